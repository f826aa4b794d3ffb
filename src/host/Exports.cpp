#include "QuorvexExtension.h"
#include "SlotGuard.h"
#include "platform/Bitmap.h"
#include "res/Resources.h"

#include <algorithm>
#include <cwchar>
#include <new>

// The five functions the host finds by name.

namespace
{
const wchar_t kCaption[] = L"Tiervane";
const wchar_t kDescription[] = L"Multi-level Tiervane with animations.";

// Copies at most nMaxLength - 1 characters and a terminating NUL; returns the smaller of the
// text's length and nMaxLength.
int CopyCaption(const wchar_t* pszText, wchar_t* pszBuffer, unsigned nMaxLength)
{
    const unsigned nLength = unsigned(std::wcslen(pszText));
    if (pszBuffer && nMaxLength > 0)
    {
        const unsigned nCopy = std::min(nLength, nMaxLength - 1);
        std::wmemcpy(pszBuffer, pszText, nCopy);
        pszBuffer[nCopy] = L'\0';
    }
    return int(std::min(nLength, nMaxLength));
}
} // namespace

extern "C" {

HBITMAP GetToolbarBitmap()
{
    return RunSlot(HBITMAP(nullptr), [] {
        const auto data = res::FindResource(std::to_wstring(res::IDB_TOOLBAR).c_str(), res::kTypeBitmap);
        return data.empty() ? nullptr : CBitmap::FromBmp(data.data(), data.size());
    });
}

int GetToolbarText(wchar_t* pszBuffer, unsigned nMaxLength)
{
    return CopyCaption(kCaption, pszBuffer, nMaxLength);
}

int GetDescription(wchar_t* pszBuffer, unsigned nMaxLength)
{
    return CopyCaption(kDescription, pszBuffer, nMaxLength);
}

CQuorvexExtension* CreateExtensionObject()
{
    // NULL when memory runs out, and nothing is left constructed.
    return RunSlot(static_cast<CQuorvexExtension*>(nullptr), [] { return new CQuorvexExtension; });
}

void DeleteExtensionObject(CQuorvexExtension* pObject)
{
    delete pObject;
}
}
