#pragma once
// The plan of one page: which widgets go on it, their ids and rectangles, the breakpoints, the
// title and the folder it is written into.

#include "publish/Text.h"

#include <vector>

namespace publish
{
struct CPlan
{
    std::vector<std::string> files; // widget files, in the order given
    std::vector<std::string> ids;   // one element id per widget file
    std::vector<int> breakpoints;   // widest first
    stdfs::path root;               // the publish folder
    std::string strTitle;           // the page title, as given
    std::string strLang = "en";     // the page's language, a language tag (--lang)
    std::string strDescription;     // the page's description, or "" for none (--description)
    bool bLayer = true;             // the host's page layer goes on the page (not --plain)
    std::string strLabel;           // the name of each menu's trigger (--label)
};

// A widget of the page, loaded and placed.
struct CWidget
{
    ExtensionPtr pObject;
    std::string strId;
    RECT rc;
};

// Reads and checks the command line; HostError on a missing or malformed option.
CPlan MakePlan(const HostContext& ctx);

// Loads the widgets and places them side by side from the top left corner, each in its rectangle.
std::vector<CWidget> LoadWidgets(HostContext& ctx, const CPlan& plan);
} // namespace publish
