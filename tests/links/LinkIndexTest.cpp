// The link table reads through an index of the items in link order: it must give what walking the
// tree from the first item for every index gives, and follow every change of the menu's shape.

#include "host/QuorvexExtension.h"
#include "support/MenuWalk.h"
#include "support/RandomWidget.h"
#include "support/Records.h"
#include "util/Format.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace
{
CMenuItem* WalkToIndex(CQuorvexExtension& ext, int nIndex)
{
    int nCounter = -1;
    return WalkToIndex(ext.m_Items, nIndex, nCounter);
}

int CountByWalk(const CMenuItemArray& items)
{
    int n = items.GetSize();
    for (const CMenuItem& item : items)
        n += CountByWalk(item.m_SubItems);
    return n;
}

// Every link through the slots, with indexes on both sides of the range, against the walk.
void ExpectSameAsWalk(CQuorvexExtension& ext, const std::string& strWhat)
{
    const int nCount = CountByWalk(ext.m_Items);
    EXPECT_EQ(ext.GetURLCount(), nCount) << strWhat;
    for (int i = -2; i < nCount + 2; ++i)
    {
        const CMenuItem* pItem = WalkToIndex(ext, i);
        ASSERT_EQ(ext.GetURL(i), pItem ? pItem->m_strURL : CString()) << strWhat << " index " << i;
    }
}

// Gives every item a link of its own, so that a wrong item cannot pass for the right one.
void NumberLinks(CMenuItemArray& items, int& n)
{
    for (CMenuItem& item : items)
    {
        item.m_strURL = L"./page" + IntToString(n++) + L".html";
        NumberLinks(item.m_SubItems, n);
    }
}

void NumberLinks(CQuorvexExtension& ext)
{
    int n = 0;
    NumberLinks(ext.m_Items, n);
}

TEST(LinkIndex, ReadsAndWritesWhatTheWalkFindsOnRandomMenus)
{
    std::mt19937 rng(1234);
    for (int nMenu = 0; nMenu < 40; ++nMenu)
    {
        CQuorvexExtension ext;
        testsupport::Randomize(ext, rng);
        const std::string strWhat = "menu " + std::to_string(nMenu);
        ExpectSameAsWalk(ext, strWhat);

        // Written through the slot, read back through the walk: each item got its own index's link.
        const int nCount = ext.GetURLCount();
        for (int i = -1; i <= nCount; ++i)
            ext.SetURL(i, (L"set" + IntToString(i)).GetString());
        for (int i = 0; i < nCount; ++i)
            ASSERT_EQ(WalkToIndex(ext, i)->m_strURL, L"set" + IntToString(i)) << strWhat << " index " << i;

        // The module's own traversal members count and find as the walk does, below any item.
        for (int i = 0; i < nCount; ++i)
        {
            CMenuItem* pItem = WalkToIndex(ext, i);
            ASSERT_EQ(ext.GetURLCountMenu(pItem), CountByWalk(pItem->m_SubItems)) << strWhat;
            for (int k = 0; k <= pItem->m_SubItems.GetSize(); ++k)
            {
                int nCounter = -1, nWalkCounter = -1;
                CMenuItem* pFound = ext.GetMenuItem(k, nCounter, pItem);
                ASSERT_EQ(pFound, WalkToIndex(pItem->m_SubItems, k, nWalkCounter)) << strWhat;
                ASSERT_EQ(nCounter, nWalkCounter) << strWhat;
            }
        }
    }
}

// Each way the module itself changes the menu, after the index was built over the old shape.
TEST(LinkIndex, FollowsLoadingAndTheDefaults)
{
    std::mt19937 rng(99);
    const struct
    {
        const char* pszWhat;
        void (*change)(CQuorvexExtension& ext, std::mt19937& rng);
    } changes[] = {
        {"loading another record",
         [](CQuorvexExtension& ext, std::mt19937& rng) {
             CQuorvexExtension other;
             testsupport::Randomize(other, rng);
             NumberLinks(other);
             testsupport::LoadRecord(ext, testsupport::StoreRecord(other));
         }},
        {"loading a record that ends early",
         [](CQuorvexExtension& ext, std::mt19937& rng) {
             CQuorvexExtension other;
             testsupport::Randomize(other, rng);
             NumberLinks(other);
             std::vector<BYTE> record = testsupport::StoreRecord(other);
             record.resize(record.size() / 2);
             EXPECT_ANY_THROW(testsupport::LoadRecord(ext, record));
         }},
        {"the defaults",
         [](CQuorvexExtension& ext, std::mt19937&) {
             ext.m_Items.RemoveAll();
             ext.SetDefaults();
         }},
    };
    for (const auto& c : changes)
    {
        CQuorvexExtension ext;
        testsupport::Randomize(ext, rng);
        NumberLinks(ext);
        ExpectSameAsWalk(ext, std::string(c.pszWhat) + ", before");
        ext.GetURL(0); // the index over the old shape
        c.change(ext, rng);
        for (int i = -1; i < CountByWalk(ext.m_Items) + 1; ++i)
        {
            const CMenuItem* pItem = WalkToIndex(ext, i);
            ASSERT_EQ(ext.GetURL(i), pItem ? pItem->m_strURL : CString()) << c.pszWhat << " index " << i;
        }
    }
}

TEST(LinkIndex, ChainsOfAnyDepthWithoutRecursion)
{
    // Built by code, deeper than any file may bring; destroyed level by level at the end.
    constexpr int kDepth = 100000;
    CQuorvexExtension ext;
    ext.m_Items.RemoveAll();
    ext.m_Items.SetSize(1);
    CMenuItem* pItem = &ext.m_Items[0];
    for (int n = 1; n < kDepth; ++n)
    {
        pItem->m_SubItems.SetSize(1);
        pItem = &pItem->m_SubItems[0];
    }
    pItem->m_strURL = L"./bottom.html";
    ext.InvalidateLinkIndex();
    EXPECT_EQ(ext.GetURLCount(), kDepth);
    EXPECT_EQ(ext.GetURL(kDepth - 1), L"./bottom.html");
    EXPECT_EQ(ext.GetURLCountMenu(&ext.m_Items[0]), kDepth - 1);
    int nCounter = -1;
    EXPECT_EQ(ext.GetMenuItem(kDepth - 1, nCounter, nullptr), pItem);

    // Taken apart from the bottom so that no destructor recurses either.
    std::vector<CMenuItem*> chain{&ext.m_Items[0]};
    while (!chain.back()->m_SubItems.IsEmpty())
        chain.push_back(&chain.back()->m_SubItems[0]);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        (*it)->m_SubItems.RemoveAll();
}
} // namespace
