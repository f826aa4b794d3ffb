#include "Resources.h"

#include <string>
#include <vector>

namespace res
{
namespace
{
struct CEntry
{
    CString name;
    CString type;
    std::span<const BYTE> data;
};

std::vector<CEntry>& Table()
{
    // Seeded from the module's own pictures here rather than by registration objects, so that
    // a program linking the module's code statically finds them too.
    static std::vector<CEntry> s_entries = [] {
        std::vector<CEntry> entries;
        for (const CBuiltinResource& r : ModuleImages())
            entries.push_back(CEntry{CString(std::to_wstring(r.nId)), r.pszType, r.data});
        return entries;
    }();
    return s_entries;
}
} // namespace

std::span<const BYTE> FindResource(const wchar_t* pszName, const wchar_t* pszType)
{
    for (const CEntry& e : Table())
        if (e.name.CompareNoCase(pszName) == 0 && e.type.CompareNoCase(pszType) == 0)
            return e.data;
    return {};
}

CResourceRegistration::CResourceRegistration(const wchar_t* pszName, const wchar_t* pszType,
                                             std::span<const BYTE> data)
{
    Table().push_back(CEntry{pszName, pszType, data});
}
} // namespace res
