// Menu items: deep copies, records, and the pre-order numbering of the whole tree.

#include "host/QuorvexExtension.h"
#include "support/Records.h"

#include <gtest/gtest.h>
#include <string>

namespace
{
// A record of an item with one sub-item per level, built by hand so that any depth can be stored.
std::vector<BYTE> ChainRecord(int nDepth)
{
    // One item takes 26 bytes before its count: six for "x", four for each of the four empty
    // strings, and four FF bytes for no colour.
    const std::vector<BYTE> item = {0xFF, 0xFE, 0xFF, 0x01, 'x', 0, // text
                                    0xFF, 0xFE, 0xFF, 0x00, 0xFF, 0xFE, 0xFF, 0x00, 0xFF, 0xFE, 0xFF, 0x00,
                                    0xFF, 0xFE, 0xFF, 0x00, 0xFF, 0xFF, 0xFF, 0xFF};
    std::vector<BYTE> out;
    // A sub-item's record follows directly after its parent's count, so a chain is the same bytes
    // repeated and needs no recursion here. Depth 3 gives the counts 1, 1, 0.
    for (int i = 0; i < nDepth; ++i)
    {
        out.insert(out.end(), item.begin(), item.end());
        const BYTE nSubs = i + 1 < nDepth ? 1 : 0;
        out.push_back(nSubs);
        out.push_back(0);
    }
    return out;
}

TEST(MenuItem, CopiesAreIndependentAtEveryDepth)
{
    CMenuItem source;
    source.m_strText = L"top";
    source.m_crColor = 0x123456;
    source.m_SubItems.SetSize(2);
    source.m_SubItems[0].m_SubItems.SetSize(1);
    source.m_SubItems[0].m_SubItems[0].m_SubItems.SetSize(1);
    // The text sits on the fourth level, so a copy that shared sub-items at any level above it
    // would let the change below reach the source.
    source.m_SubItems[0].m_SubItems[0].m_SubItems[0].m_strText = L"great-grandchild";

    CMenuItem copy(source);
    copy.m_SubItems[0].m_SubItems[0].m_SubItems[0].m_strText = L"changed";
    EXPECT_EQ(source.m_SubItems[0].m_SubItems[0].m_SubItems[0].m_strText, CString(L"great-grandchild"));

    CMenuItem assigned;
    // Assignment has to drop the five old sub-items and end with the source's two.
    assigned.m_SubItems.SetSize(5);
    assigned = source;
    EXPECT_EQ(assigned.m_SubItems.GetSize(), 2);
    EXPECT_EQ(assigned.m_crColor, 0x123456u);
    EXPECT_EQ(testsupport::StoreRecord(assigned), testsupport::StoreRecord(source));

    const std::vector<BYTE> before = testsupport::StoreRecord(source);
    // Still the same object under another name. An assignment that emptied its target before
    // copying would lose the whole tree here.
    CMenuItem& self = source;
    source = self;
    EXPECT_EQ(testsupport::StoreRecord(source), before);
}

TEST(MenuItem, RecordCarriesNoColourAsFourFFBytes)
{
    CMenuItem item;
    item.m_strText = L"A";
    const std::vector<BYTE> bytes = testsupport::StoreRecord(item);
    const std::vector<BYTE> expected = {0xFF, 0xFE, 0xFF, 0x01, 'A', 0,    0xFF, 0xFE, 0xFF, 0x00, 0xFF, 0xFE,
                                        0xFF, 0x00, 0xFF, 0xFE, 0xFF, 0x00, 0xFF, 0xFE, 0xFF, 0x00, 0xFF, 0xFF,
                                        0xFF, 0xFF, 0x00, 0x00};
    EXPECT_EQ(bytes, expected);
    CMenuItem loaded;
    // Starts from 0, which is black and a real colour, so the -1 checked below must come from the
    // record.
    loaded.m_crColor = 0;
    testsupport::LoadRecord(loaded, bytes);
    EXPECT_EQ(loaded.m_crColor, COLORREF(-1));
    EXPECT_EQ(loaded.m_strText, CString(L"A"));
}

TEST(MenuItem, NestingBeyondTheLimitIsRefusedNotFollowed)
{
    CMenuItem ok;
    // A chain of exactly kMaxMenuDepth levels is still accepted; the limit counts the top item as
    // level one.
    testsupport::LoadRecord(ok, ChainRecord(kMaxMenuDepth));
    int nDepth = 1;
    // Follows the only sub-item downwards until an item has none, to confirm that no level was
    // dropped silently.
    for (const CMenuItem* p = &ok; p->m_SubItems.GetSize() == 1; p = &p->m_SubItems[0])
        ++nDepth;
    EXPECT_EQ(nDepth, kMaxMenuDepth);

    CMenuItem deep;
    EXPECT_THROW(testsupport::LoadRecord(deep, ChainRecord(kMaxMenuDepth + 1)), CArchiveException);
    // Far deeper than any stack could follow: still a clean refusal.
    CMenuItem hostile;
    // At 28 bytes a level this record is 5.6 million bytes long, and loading has to stop at the
    // limit instead of recursing through it.
    EXPECT_THROW(testsupport::LoadRecord(hostile, ChainRecord(200000)), CArchiveException);
}

TEST(MenuItem, BarItemsHaveNoColourInTheirRecord)
{
    CMenuBarItem item;
    item.m_strText = L"A";
    item.m_SubItems.SetSize(1);
    CMemFile file;
    CArchive ar(&file, CArchive::store);
    item.Serialize(ar);
    // Closing flushes what the archive still buffers; before that the file length may be too
    // small.
    ar.Close();
    // five strings of the item (6 + 4 x 4 bytes), its count, and the sub-item's five strings and count
    EXPECT_EQ(file.GetLength(), 6u + 16u + 2u + 20u + 2u);
}

TEST(MenuTraversal, CountsAndFindsInPreOrder)
{
    CQuorvexExtension ext;
    // The count covers the items below the given one and not the item itself, so HOME gives 0.
    EXPECT_EQ(ext.GetURLCountMenu(&ext.m_Items[0]), 0);
    EXPECT_EQ(ext.GetURLCountMenu(&ext.m_Items[1]), 4);

    const wchar_t* kOrder[] = {L"HOME", L"BLOG", L"Design", L"HTML", L"CSS", L"JavaScript",
                               L"WORK", L"Web Design", L"Typography", L"Applications", L"ABOUT"};
    for (int i = 0; i < 11; ++i)
    {
        // Each search needs its own counter starting at -1, so that the first item visited, HOME,
        // gets index 0.
        int nCounter = -1;
        CMenuItem* pItem = ext.GetMenuItem(i, nCounter, nullptr);
        ASSERT_NE(pItem, nullptr) << i;
        EXPECT_EQ(pItem->m_strText, CString(kOrder[i]));
    }
    // -1 equals the counter's starting value and must still not match an item.
    for (int nIndex : {11, -1})
    {
        int nCounter = -1;
        EXPECT_EQ(ext.GetMenuItem(nIndex, nCounter, nullptr), nullptr) << nIndex;
    }
}

TEST(RuntimeClasses, MenuClassesAreRegisteredForCreationByName)
{
    for (const char* pszName : {"CMenuItem", "CMenuBarItem"})
    {
        const CRuntimeClass* pClass = CRuntimeClass::FromName(pszName);
        ASSERT_NE(pClass, nullptr) << pszName;
        EXPECT_EQ(pClass->m_wSchema, 1u);
        // CreateObject returns a new object that the caller owns, so the pointer deletes it after
        // each round.
        std::unique_ptr<CObject> pObject(pClass->CreateObject());
        ASSERT_NE(pObject, nullptr);
        // Compared as text, and asked of the object itself, so a class that created its base type
        // would fail.
        EXPECT_EQ(std::string(pObject->GetRuntimeClass()->m_lpszClassName), pszName);
    }
}
} // namespace
