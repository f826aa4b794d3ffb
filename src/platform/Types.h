#pragma once
// Basic value types of the extension interface, with the widths the archive relies on.

#include <cstddef>
#include <cstdint>

typedef int BOOL;
#ifndef TRUE
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif

typedef std::uint8_t BYTE;
typedef std::uint16_t WORD;
typedef std::uint32_t DWORD;
typedef std::uint32_t UINT;
typedef std::int32_t LONG;
typedef std::uint64_t ULONGLONG;
typedef std::int64_t LONGLONG;
typedef std::uintptr_t INT_PTR;
typedef DWORD COLORREF;
typedef const wchar_t* LPCTSTR;
typedef const wchar_t* LPCWSTR;
typedef wchar_t* LPTSTR;

struct RECT
{
    LONG left;
    LONG top;
    LONG right;
    LONG bottom;
};

struct POINT
{
    LONG x;
    LONG y;
};

struct SIZE
{
    LONG cx;
    LONG cy;
};

constexpr COLORREF RGB(BYTE r, BYTE g, BYTE b)
{
    return COLORREF(r) | (COLORREF(g) << 8) | (COLORREF(b) << 16);
}
constexpr BYTE GetRValue(COLORREF c) { return BYTE(c & 0xFF); }
constexpr BYTE GetGValue(COLORREF c) { return BYTE((c >> 8) & 0xFF); }
constexpr BYTE GetBValue(COLORREF c) { return BYTE((c >> 16) & 0xFF); }

// Opaque handles of the interface: the module hands out pointers to the layer's own objects.
class CDeviceContext;
class CBitmap;
typedef CDeviceContext* HDC;
typedef CBitmap* HBITMAP;
class QWidget;
typedef QWidget* HWND;

// Module exports keep their plain names and stay visible from the shared object.
#define QVX_EXPORT __attribute__((visibility("default")))
