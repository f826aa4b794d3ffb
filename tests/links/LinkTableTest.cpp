/*
 * Checks how a CQuorvexExtension numbers, stores and rewrites the links of its menu tree. Each
 * test builds a new object, so it starts from the eleven sample items and shares no state with the
 * others. Indexes go in through SetURL and come back through GetURL, while reads of m_Items
 * confirm which item was reached. The publish folder list given to SetPublishFolders then decides
 * what GetPublishSubFolder and GetRealURL answer.
 */
#include "host/QuorvexExtension.h"

#include <gtest/gtest.h>

#include <ostream>

// GoogleTest finds this through the argument's type when an expectation fails, so it stands
// outside the unnamed namespace below.
void PrintTo(const CString& s, std::ostream* os)
{
    *os << '"' << text::ToUtf8(s) << '"';
}

namespace
{
// The sample menu in link order: HOME, BLOG, Design, HTML, CSS, JavaScript, WORK, Web Design,
// Typography, Applications, ABOUT.
const wchar_t* const kSampleOrder[] = {L"HOME", L"BLOG",       L"Design",     L"HTML",         L"CSS",  L"JavaScript",
                                       L"WORK", L"Web Design", L"Typography", L"Applications", L"ABOUT"};

// An item is numbered before its sub-items, and those before its next sibling: BLOG is 1, its four
// sub-items are 2 to 5, and WORK is 6.
TEST(LinkTable, IndexesRunInPreOrderOverTheWholeTree)
{
    CQuorvexExtension ext;
    ASSERT_EQ(ext.GetURLCount(), 11);
    // All links are written before the first is read, so a write that lands on the wrong item
    // shows up in the second loop.
    for (int i = 0; i < 11; ++i)
        ext.SetURL(i, (CString(L"./") + kSampleOrder[i] + L".html").GetString());
    for (int i = 0; i < 11; ++i)
        EXPECT_EQ(ext.GetURL(i), CString(L"./") + kSampleOrder[i] + L".html") << i;
    // Had SetURL and GetURL the same wrong order, the loops above would still pass. Reading the
    // tree directly rules that out: index 2 is BLOG's first sub-item, 7 is WORK's first and 10 is
    // ABOUT.
    EXPECT_EQ(ext.m_Items[1].m_SubItems[0].m_strURL, L"./Design.html");
    EXPECT_EQ(ext.m_Items[2].m_SubItems[0].m_strURL, L"./Web Design.html");
    EXPECT_EQ(ext.m_Items[3].m_strURL, L"./ABOUT.html");
}

TEST(LinkTable, SetUrlChangesOneItemAndIgnoresBadIndexes)
{
    CQuorvexExtension ext;
    ext.SetURL(7, L"smartlink://reload");
    // With eleven items the last index is 10, so 11 is just past the end and -1 just before the
    // start.
    ext.SetURL(11, L"lost");
    ext.SetURL(-1, L"lost");
    for (int i = 0; i < 11; ++i)
        EXPECT_EQ(ext.GetURL(i), i == 7 ? L"smartlink://reload" : L"") << i;
    EXPECT_EQ(ext.m_Items[2].m_SubItems[0].m_strText, L"Web Design");
    EXPECT_EQ(ext.GetURL(11), L"");
    EXPECT_EQ(ext.GetURL(-1), L"");
}

// The two added items take indexes 6 and 7 after JavaScript at 5, which moves WORK from 6 to 8 and
// the count from 11 to 13.
TEST(LinkTable, CountsItemsAtEveryDepth)
{
    CQuorvexExtension ext;
    CMenuItem deep;
    deep.m_strText = L"deep";
    deep.m_strURL = L"file://C:\\docs\\deep.pdf";
    CMenuItem middle;
    middle.m_SubItems.Add(deep);
    ext.m_Items[1].m_SubItems[3].m_SubItems.Add(middle); // below JavaScript
    EXPECT_EQ(ext.GetURLCount(), 13);
    EXPECT_EQ(ext.GetURL(7), L"file://C:\\docs\\deep.pdf");
    EXPECT_EQ(ext.GetURL(8), L""); // WORK
}

TEST(LinkTable, SiteStructureIsParsedAndReplaced)
{
    CQuorvexExtension ext;
    ext.SetSiteStructure(L"<site><page name=\"index\" url=\"./index.html\"/></site>");
    ASSERT_EQ(ext.m_SiteStructure.m_Root.m_Children.size(), 1u);
    EXPECT_EQ(ext.m_SiteStructure.m_Root.m_Children.front()->GetAttribute(L"url"), L"./index.html");
    ext.SetSiteStructure(L"<site/>");
    EXPECT_TRUE(ext.m_SiteStructure.m_Root.m_Children.empty());
    // A null pointer also replaces the previous structure, leaving a root without a name.
    ext.SetSiteStructure(nullptr);
    EXPECT_TRUE(ext.m_SiteStructure.m_Root.m_strName.IsEmpty());
}

TEST(LinkTable, PublishFoldersAreReplacedAndLowerCasedWhenLookedUp)
{
    CQuorvexExtension ext;
    CStringArray first;
    first.Add(L"zip|archives");
    ext.SetPublishFolders(first);
    CStringArray folders;
    folders.Add(L"PDF|Files");
    folders.Add(L"pdf|docs");
    ext.SetPublishFolders(folders);
    ASSERT_EQ(ext.m_PublishFolders.GetSize(), 2);
    // Two entries match pdf and the later one wins. This lookup has to precede the next two
    // checks, which expect the stored entries in lower case, folder part included.
    EXPECT_EQ(ext.GetPublishSubFolder(L"file://C:\\a\\b.pdf"), L"docs");
    EXPECT_EQ(ext.m_PublishFolders[0], L"pdf|files");
    EXPECT_EQ(ext.m_PublishFolders[1], L"pdf|docs");
    EXPECT_EQ(folders[0], L"PDF|Files"); // the host's list is a copy
    EXPECT_EQ(ext.GetPublishSubFolder(L"x.zip"), L"");
}

TEST(LinkTable, PublishSubFolderByExtension)
{
    // Only the text after the last dot counts, so a.tar.gz is looked up as gz.
    const struct
    {
        const wchar_t* pszPath;
        const wchar_t* pszFolder;
    } cases[] = {
        {L"file://C:\\docs\\Report.PDF", L"files"},
        {L"C:\\docs.pdf\\readme", L""},     // the dot is in a folder name
        {L"/home/me/docs.pdf/readme", L""}, // also with slashes
        {L"/home/me/a.tar.gz", L"tarballs"},
        {L"C:\\docs\\noextension", L""},    // not even the entry with an empty extension
        {L"C:\\docs\\dot.", L"empty"},      // "." has no letters left, which the empty entry matches
        {L"file://x.mp3", L"media"},  // text after a second '|' is not part of the folder
        {L"", L""},
    };
    CQuorvexExtension ext;
    CStringArray folders;
    folders.Add(L"pdf|files");
    folders.Add(L"gz|tarballs");
    folders.Add(L"|empty");
    folders.Add(L"mp3|media|extra");
    ext.SetPublishFolders(folders);
    for (const auto& c : cases)
    {
        EXPECT_EQ(ext.GetPublishSubFolder(c.pszPath), CString(c.pszFolder)) << text::ToUtf8(c.pszPath);
    }
}

TEST(LinkTable, RealUrlRewritesLocalFileLinks)
{
    const struct
    {
        const wchar_t* pszURL;
        const wchar_t* pszWithoutEntry;
        const wchar_t* pszWithPdfEntry;
    } cases[] = {
        {L"file://C:\\docs\\report.pdf", L"./report.pdf", L"./files/report.pdf"},
        {L"file://C:\\docs\\x.zip", L"./x.zip", L"./x.zip"},
        {L"mailto:someone", L"mailto:someone", L"mailto:someone"},
        {L"http://example.com/a/b.pdf", L"http://example.com/a/b.pdf", L"http://example.com/a/b.pdf"},
        {L"file://x.pdf", L"file://x.pdf", L"file://x.pdf"},
        {L"see file://C:\\d\\a.pdf", L"see ./a.pdf", L"see ./files/a.pdf"},
        // Paths of this system: slashes after "file://" separate folders as backslashes do.
        {L"file:///home/me/docs/report.pdf", L"./report.pdf", L"./files/report.pdf"},
        {L"file://C:\\docs/sub\\x.pdf", L"./x.pdf", L"./files/x.pdf"},
        // A backslash before "file://" does not count.
        {L"a\\b file://x.pdf", L"a\\b file://x.pdf", L"a\\b file://x.pdf"},
        {L"file://C:\\d\\", L"./", L"./"},
    };
    CQuorvexExtension ext;
    // The first pass runs before any folder is set; the second repeats the same links on the same
    // object with the pdf entry.
    for (const auto& c : cases)
        EXPECT_EQ(ext.GetRealURL(c.pszURL), c.pszWithoutEntry) << text::ToUtf8(c.pszURL);
    CStringArray folders;
    folders.Add(L"pdf|files");
    ext.SetPublishFolders(folders);
    for (const auto& c : cases)
        EXPECT_EQ(ext.GetRealURL(c.pszURL), c.pszWithPdfEntry) << text::ToUtf8(c.pszURL);
    EXPECT_EQ(ext.GetURL(0), L""); // stored links are not touched
}
} // namespace
