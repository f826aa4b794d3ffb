#pragma once
// The module's own resources, found by name (a decimal id such as "31390") and type.

#include "platform/Platform.h"

#include <span>

namespace res
{
constexpr const wchar_t* kTypeBitmap = L"BITMAP";
constexpr const wchar_t* kTypeIcon = L"ICON";
constexpr const wchar_t* kTypeDialog = L"DIALOG";

constexpr int IDB_TOOLBAR = 31390;

// The bytes of a resource; empty when the module holds none of that name and type.
std::span<const BYTE> FindResource(const wchar_t* pszName, const wchar_t* pszType);

// Registers a resource; resource files do this while the module's static objects are made.
struct CResourceRegistration
{
    CResourceRegistration(const wchar_t* pszName, const wchar_t* pszType, std::span<const BYTE> data);
};
} // namespace res
