#include "Resources.h"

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
    static std::vector<CEntry> s_entries;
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
