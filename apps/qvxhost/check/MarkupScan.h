#pragma once
// What a browser's HTML tokenizer makes of a text the widget writes into its markup unescaped:
// the elements and attributes the text itself brings.

#include "check/Finding.h"

namespace check
{
enum class EMarkupStart
{
    Content,        // the text stands between elements (a label inside <span>)
    AttributeValue, // the text stands inside a double-quoted attribute value (title="...")
};

// Adds a finding for every script element, every on...= attribute and every javascript: link in a
// link attribute of the elements the text opens, each kind once. <b> and other plain markup pass.
void ScanMarkup(const std::string& strText, EMarkupStart start, const std::string& strWhere, CFindings& out);
} // namespace check
