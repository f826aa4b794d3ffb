#pragma once
// Rules on one stored item link: script links, and the local files that publishing copies.

#include "check/Finding.h"
#include "url/UrlReading.h"

#include <filesystem>
#include <unordered_set>

namespace check
{
// How a URL is read lives below the check, where the site structure's reader uses it too.
using url::DecodeCharacterReferences;
using url::IsJavascriptUrl;
using url::UrlAsFollowed;

// True (and a finding) when the link, as its href attribute decodes it, runs script (javascript:,
// vbscript:) or opens a data: document.
bool CheckJavascriptLink(const std::string& strLink, const std::string& strWhere, CFindings& out);

// A link with "file://" is copied into the publish folder from the path after it, read from the
// current folder when relative. That file must lie inside the widget file's folder tree (after
// symlinks) and exist. strFolder is the canonical folder of the widget file.
void CheckFileLink(const std::string& strLink, const std::filesystem::path& folder, const std::string& strWhere,
                   CFindings& out);
// The name a file:// link's file is published under, in lower case; "" for any other link.
std::string LinkedFileName(const std::string& strLink);

// A linked file is published under its own name; one of the page's own files (jQuery, the page
// layer, fonts, index.html; pageFiles, in lower case) must keep its name.
void CheckFileName(const std::string& strLink, const std::unordered_set<std::string>& pageFiles,
                   const std::string& strWhere, CFindings& out);
} // namespace check
