#pragma once
// The project's site structure as the publishing host reads it: folders and pages, and the current
// page among them.

#include "Commands.h"

#include <memory>
#include <string>
#include <vector>

struct CSiteNode
{
    std::string strKind; // "page", "folder" or another element name, lower case
    std::string strName;
    std::string strUrl;
    bool bCurrent = false;
    CSiteNode* pParent = nullptr;
    std::vector<std::unique_ptr<CSiteNode>> children;
};

class CSiteStructure
{
public:
    CSiteStructure();
    // Reads the structure from an XML file; HostError when it cannot be read or is not valid.
    void Load(const std::string& strPath);

    // The page a link names, by its url or by its name; nullptr when none does.
    const CSiteNode* FindPage(const std::string& strLink) const;
    const CSiteNode* Current() const { return m_pCurrent; }

    // Neighbours of the current page: the nearest enclosing page, its first child page, and the
    // pages before and after it among its siblings.
    const CSiteNode* Parent() const;
    const CSiteNode* FirstChild() const;
    const CSiteNode* Sibling(int nStep) const;

private:
    std::unique_ptr<CSiteNode> m_pRoot;
    const CSiteNode* m_pCurrent = nullptr;
};

// The site structure of --site-structure, or an empty one.
CSiteStructure LoadSite(const HostContext& ctx);
