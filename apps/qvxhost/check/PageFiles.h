#pragma once
// The names of the files a page publishes of its own, which no linked file may take.

#include "Commands.h"

#include <string>
#include <unordered_set>

namespace check
{
// index.html, the page layer's script, either jQuery, Font Awesome's files and the fonts the
// widget asks of the font library, in lower case.
std::unordered_set<std::string> PageFileNames(const HostContext& ctx, CQuorvexExtension* pObject);
} // namespace check
