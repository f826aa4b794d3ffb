#pragma once
// The check as the host runs it on a loaded widget: its fields read from its stored record, its
// icon font's names asked of the module once per font, the site structure of the command line.

#include "Commands.h"
#include "check/Finding.h"

#include <map>
#include <unordered_set>

class CSiteStructure;

namespace check
{
class CHostChecker
{
public:
    // pSite: the site structure to check page links against, or nullptr.
    CHostChecker(HostContext& ctx, const CSiteStructure* pSite);

    // The findings of a widget loaded from strPath, before the host rewrites any of its links.
    CFindings Check(CQuorvexExtension* pObject, const std::string& strPath);
    // Also names items that link nowhere (`check` does; publish, whose pages may be drafts, does not).
    void SetLinkForms(bool bOn) { m_bLinkForms = bOn; }

private:
    const std::unordered_set<std::string>& IconNames(CQuorvexExtension* pObject, const std::string& strFont);

    HostContext& m_ctx;
    const CSiteStructure* m_pSite;
    bool m_bLinkForms = false;
    std::map<std::string, std::unordered_set<std::string>> m_icons; // by icon font
};

// Writes each finding as one line to the stream, with a prefix; returns their number.
size_t PrintFindings(std::FILE* out, const std::string& strPrefix, const std::string& strFile,
                     const CFindings& findings);
} // namespace check
