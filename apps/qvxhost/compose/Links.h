#pragma once
// Each widget's links rewritten for the published page: page actions, pages of the site named by
// their address or their name, and local files named without a folder.

#include "compose/Plan.h"
#include "site/SiteStructure.h"

#include <string>
#include <unordered_map>

namespace compose
{
// A page's address as the published page reaches it; the page is written at the site's root.
std::string PageUrl(const CSiteNode& page);

// The link as the published page needs it, or the link itself when the host has nothing to say.
std::string RewriteLink(const std::string& strLink, const CSiteStructure& site);

// The links of the widgets' link tables that rewriting changed: their text before, and after.
using CRewrittenLinks = std::unordered_map<std::string, std::string>;

// Rewrites every link of every widget through its link table, and says which it changed.
CRewrittenLinks RewriteLinks(std::vector<CWidget>& widgets, const CSiteStructure& site);
} // namespace compose
