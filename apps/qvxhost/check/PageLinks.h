#pragma once
// Rules on item links that the host resolves: its smartlink:// actions, and pages of the site
// structure named by address or name, with their bookmarks.

#include "check/Finding.h"

class CSiteStructure;

namespace check
{
// An action the host does not know stays in the page as a dead link; checked with or without a site.
void CheckAction(const std::string& strLink, const std::string& strWhere, CFindings& out);

// A page link (no scheme, not a bookmark of the page itself) or a neighbour action that the site
// structure does not resolve.
void CheckPageLink(const std::string& strLink, const CSiteStructure& site, const std::string& strWhere,
                   CFindings& out);
} // namespace check
