#pragma once
// Markers around the text of each field, so that the page assembled from marked copies shows which
// stretch of it each field made. A marker is made of private-use characters, which the same
// characters in a field's own text cannot imitate: those become U+FFFD, as inert in a page and as
// long.

#include "check/PageParse.h"

#include <string>
#include <string_view>
#include <vector>

namespace check
{
// The text of field n, wrapped in its markers: as UTF-8, or as the widget's own wide text.
std::string MarkField(const std::string& strText, size_t nField);
std::wstring MarkField(std::wstring_view strText, size_t nField);

// The text with its markers taken out, and the spans they enclosed, in text order. A field the
// module cut short ends where the next begins.
std::string StripMarkers(const std::string& marked, std::vector<CFieldSpan>& spans);
} // namespace check
