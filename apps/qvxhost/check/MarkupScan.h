#pragma once
// What a browser's HTML tokenizer makes of a text the widget writes into its markup unescaped:
// the elements and attributes the text itself brings.

#include "check/Finding.h"

namespace check
{
// The text stands between elements, as a label does inside its <span>. Adds a finding for every
// script element, every on...= attribute and every javascript: link in a link attribute of the
// elements the text opens, each kind once. <b> and other plain markup pass.
//
// Inside an attribute value the widget writes a double quote as "&quot;", so there a text can open
// neither an element nor an attribute.
void ScanMarkup(const std::string& strText, const std::string& strWhere, CFindings& out);
} // namespace check
