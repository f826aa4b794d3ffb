#pragma once
// A site structure's document read in parts at once. The elements down to the first that holds more
// than one element are read first, in order; the subtrees below that one are then read in runs, each
// on a thread of its own. A part numbers its own elements and pages from where the first part ends,
// as the parts before it are not counted yet: its numbers are moved into place once all are read.

#include "site/PageIndex.h"
#include "site/SiteStructure.h"

#include <cstdint>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

namespace pugi
{
class xml_document;
}

struct CSitePart
{
    static constexpr uint32_t kTop = UINT32_MAX; // no element, no page

    uint32_t nElementBase = 0; // the number of this part's first element, as the part counts
    uint32_t nPageBase = 0;    // and of its first page
    uint32_t nElements = 0;    // elements read
    CSiteTable<CSiteNode> pages;       // views into the document's texts
    CSiteTable<uint32_t> pageParents;  // each page's enclosing element
    CSiteTable<CSiteBookmark> bookmarks;
    uint32_t nCurrent = kTop;          // the part's first current page
    uint32_t nCurrentElement = kTop;   // its element
    uint32_t nSiblingsOf = kTop;       // the element enclosing it
    uint32_t nParent = kTop;           // the page nearest around it
    std::exception_ptr pError;         // what stopped the part

    // A number as the whole document counts, given how many elements or pages the parts between the
    // first and this one hold. Numbers below the base are the first part's, which counts from zero.
    static uint32_t Moved(uint32_t n, uint32_t nBase, uint32_t nBefore)
    {
        return n == kTop || n < nBase ? n : n + nBefore;
    }
};

// The file parsed into the document where it was read, and read into parts in document order: one
// part for a file below nMinSplit bytes, or when its texts are not the file's own (parsed from
// another encoding). HostError when it is not valid, or for its first fault in document order.
std::vector<CSitePart> ReadSiteParts(pugi::xml_document& document, char* pFile, size_t nSize, size_t nMinSplit,
                                     const std::string& strPath);

// Whether the document's texts stand in the file it was parsed from, rather than in its own memory.
bool TextsInFile(const pugi::xml_document& document, std::string_view file);
