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
constexpr int IDI_ITEM = 31717;   // a menu item, also a page of the site
constexpr int IDI_MENU = 31718;   // the menu, also the site
constexpr int IDI_FOLDER = 131;   // a folder of the site
constexpr int IDD_STYLE = 31388;
constexpr int IDD_GENERAL = 31389;
constexpr int IDD_MENU_ITEM = 31391;
constexpr int IDD_SELECT_PAGE = 31716;

// The bytes of a resource; empty when the module holds none of that name and type.
std::span<const BYTE> FindResource(const wchar_t* pszName, const wchar_t* pszType);

// The pictures compiled into the module; the registry starts with them.
struct CBuiltinResource
{
    int nId;
    const wchar_t* pszType;
    std::span<const BYTE> data;
};
std::span<const CBuiltinResource> ModuleImages();

// Registers a resource; resource files do this while the module's static objects are made.
struct CResourceRegistration
{
    CResourceRegistration(const wchar_t* pszName, const wchar_t* pszType, std::span<const BYTE> data);
};
} // namespace res
