#include "TreeDump.h"

#include <gtest/gtest.h>

namespace
{
TEST(XmlTree, ChildCursorWalksOnceAndEndsWithNull)
{
    CXmlDocument doc;
    doc.Parse(L"<r><a><x/><y/></a><b/></r>");
    CXmlElement* pRoot = &doc.m_Root;
    EXPECT_EQ(doc.GetNextChild(pRoot), nullptr); // no walk started yet

    CXmlElement* pA = doc.GetFirstChild(pRoot);
    ASSERT_NE(pA, nullptr);
    EXPECT_EQ(pA->m_strName, L"a");
    // A walk over another element does not disturb this one.
    EXPECT_EQ(doc.GetFirstChild(pA)->m_strName, L"x");
    EXPECT_EQ(doc.GetNextChild(pA)->m_strName, L"y");
    EXPECT_EQ(doc.GetNextChild(pA), nullptr);
    EXPECT_EQ(doc.GetNextChild(pRoot)->m_strName, L"b");
    EXPECT_EQ(doc.GetNextChild(pRoot), nullptr);
    EXPECT_EQ(doc.GetNextChild(pRoot), nullptr);
    // Starting again restarts.
    EXPECT_EQ(doc.GetFirstChild(pRoot), pA);

    CXmlElement* pLeaf = pA->m_Children.front();
    EXPECT_EQ(doc.GetFirstChild(pLeaf), nullptr);
    EXPECT_EQ(doc.GetNextChild(pLeaf), nullptr);
    EXPECT_EQ(doc.GetFirstChild(nullptr), nullptr);
    EXPECT_EQ(doc.GetNextChild(nullptr), nullptr);
}

TEST(XmlTree, ClearResetsTheRootCursor)
{
    CXmlDocument doc;
    doc.Parse(L"<r><a/><b/></r>");
    doc.GetFirstChild(&doc.m_Root);
    doc.Clear();
    EXPECT_EQ(doc.GetNextChild(&doc.m_Root), nullptr);
    doc.AddElement(&doc.m_Root, L"n", nullptr, nullptr);
    EXPECT_EQ(doc.GetFirstChild(&doc.m_Root)->m_strName, L"n");
    // A child added after a walk has ended is not reached by continuing it.
    EXPECT_EQ(doc.GetNextChild(&doc.m_Root), nullptr);
    doc.AddElement(&doc.m_Root, L"late", nullptr, nullptr);
    EXPECT_EQ(doc.GetNextChild(&doc.m_Root), nullptr);
}

TEST(XmlTree, AddElementTrimsEscapesParsesAndAppends)
{
    CXmlDocument doc;
    doc.Parse(L"<r><first/></r>");
    CXmlElement* p = doc.AddElement(&doc.m_Root, L"  item \t", L"a<b & \u00e9", L"k=\"v\" j=\"w\"");
    EXPECT_EQ(DumpElement(doc.m_Root), "r(first item[k=v;j=w;]='a&lt;b &amp; &#233;')");
    EXPECT_EQ(doc.m_Root.m_Children.back(), p);
    EXPECT_EQ(p->m_pParent, nullptr);
    EXPECT_EQ(p->m_strAttributes, L"k=\"v\" j=\"w\"");
    EXPECT_EQ(p->GetValue(), L"a<b & \u00e9");

    CXmlElement* pBare = doc.AddElement(p, L"", nullptr, nullptr);
    EXPECT_EQ(DumpElement(*p), "item[k=v;j=w;]='a&lt;b &amp; &#233;'()");
    EXPECT_TRUE(pBare->m_strValue.IsEmpty());
    EXPECT_TRUE(pBare->m_strAttributes.IsEmpty());
}

TEST(XmlTree, DestroyingADeepTreeBuiltByCodeDoesNotRecurse)
{
    auto pDoc = std::make_unique<CXmlDocument>();
    CXmlElement* p = &pDoc->m_Root;
    for (int i = 0; i < 1000000; ++i)
        p = pDoc->AddElement(p, L"e", nullptr, nullptr);
    EXPECT_EQ(FirstChildDepth(pDoc->m_Root), 1000001u);
    pDoc.reset();
}
TEST(XmlTree, TextsAndAttributesChangedByCodeAfterReadingKeepTheirValues)
{
    CXmlDocument doc;
    for (int nRound = 0; nRound < 3; ++nRound) // each reading reuses the storage of the last
    {
        doc.Parse(L"<Site><page name=\"A\" url=\"./a.html\"/><PAGE name=\"B\"/></Site>");
        CXmlElement* pPage = doc.m_Root.m_Children.front();
        // New and replaced attributes on a map whose names and values are pieces of the tag text.
        pPage->m_Attributes.SetAt(L"title", L"The first page of the site");
        pPage->m_Attributes.SetAt(L"name", L"Renamed");
        EXPECT_EQ(DumpElement(*pPage), "page[name=Renamed;url=./a.html;title=The first page of the site;]");
        EXPECT_EQ(pPage->m_strAttributes, L"name=\"A\" url=\"./a.html\""); // the raw text stays as read
        // Texts given by code are the element's own; the reading after this one must let go of them.
        pPage->m_strName = L"a name longer than any inline room";
        pPage->m_strValue = L"a value longer than any inline room";
        doc.m_Root.m_Children.back()->m_strAttributes = CString(L"k=\"v\"");
        EXPECT_EQ(text::ToUtf8(pPage->m_strName), "a name longer than any inline room");
        EXPECT_EQ(doc.m_Root.m_Children.back()->m_strAttributes.CompareNoCase(L"K=\"V\""), 0);
    }
    // Names lowered in place, as the Select Page dialog does, stay lowered in the document.
    doc.m_Root.m_strName.MakeLower();
    CXmlElement* pB = doc.m_Root.m_Children.back();
    pB->m_strName.MakeLower();
    EXPECT_EQ(DumpElement(doc.m_Root), "site(a name longer than any inline room[name=Renamed;url=./a.html;"
                                       "title=The first page of the site;]='a value longer than any inline room' "
                                       "page[name=B;])");
}
} // namespace

