#pragma once
// A copy of a widget's record in which its texts may change, read and written in one pass: what
// goes through the JSON description takes a tree of the whole menu, built and torn down again.

#include "host/QuorvexExtension.h"

#include <string>
#include <vector>

namespace widgetrecord
{
// The texts of one item, as the record holds them.
struct CItemTexts
{
    CString strText, strURL, strTarget, strIcon, strTextCopy;
};

class CRecordTexts
{
public:
    virtual ~CRecordTexts() = default;
    // A text of the widget's own: "m_strFontName", "m_strBreakpoint", "m_strIconFont".
    virtual void OnText(const char* pszKey, CString& strText) = 0;
    // One item's texts; strPath names it as the JSON description does ("m_Items[1].m_SubItems[0]").
    // Items come in stored order: each item, then its sub-items, then its next sibling.
    virtual void OnItem(const std::string& strPath, CItemTexts& texts) = 0;
    // A flag of the widget's own ("m_bInlineSVG"), read only; the flags are stored after the items.
    virtual void OnFlag(const char* /*pszKey*/, DWORD /*nValue*/) {}
};

// The record with every text as the handler leaves it, everything else as it was; HostError on a
// malformed record. Written into a file, or returned.
void CopyRecord(const std::vector<unsigned char>& record, CRecordTexts& texts, const std::string& strSource,
                CFile& outFile);
std::vector<unsigned char> CopyRecord(const std::vector<unsigned char>& record, CRecordTexts& texts,
                                      const std::string& strSource);
} // namespace widgetrecord
