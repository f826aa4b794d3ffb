#pragma once
// The plan of one page: which widgets go on it, their ids and rectangles, the breakpoints, the
// title and the folder it is written into. What the page is made of, for publish and the check alike.

#include "compose/Text.h"

#include <vector>

namespace compose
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
} // namespace compose
