#pragma once
// Compares two menus item by item, as a menu pasted from the clipboard must match the one copied:
// every text, link, target and icon at every depth, and no colour.

#include "menu/MenuItem.h"

#include <gtest/gtest.h>
#include <string>

namespace testsupport
{
inline void ExpectSameWithoutColour(const CMenuItemArray& expected, const CMenuItemArray& actual,
                                    const std::string& strPath)
{
    ASSERT_EQ(actual.GetSize(), expected.GetSize()) << strPath;
    for (int i = 0; i < expected.GetSize(); ++i)
    {
        const CMenuItem& e = expected[i];
        const CMenuItem& a = actual[i];
        const std::string strHere = strPath + "/" + std::to_string(i);
        EXPECT_EQ(a.m_strText, e.m_strText) << strHere;
        EXPECT_EQ(a.m_strURL, e.m_strURL) << strHere;
        EXPECT_EQ(a.m_strTarget, e.m_strTarget) << strHere;
        EXPECT_EQ(a.m_strIcon, e.m_strIcon) << strHere;
        EXPECT_EQ(a.m_strTextCopy, e.m_strTextCopy) << strHere;
        EXPECT_EQ(a.m_crColor, COLORREF(-1)) << strHere;
        ExpectSameWithoutColour(e.m_SubItems, a.m_SubItems, strHere);
    }
}
} // namespace testsupport
