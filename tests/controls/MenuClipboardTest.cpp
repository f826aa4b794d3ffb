// Whole menus through the clipboard: what travels, what does not, and damaged clipboard data.

#include "support/MenuCompare.h"
#include "QtTestApp.h"
#include "host/QuorvexExtension.h"
#include "menu/MenuClipboard.h"

#include <QClipboard>
#include <QMimeData>
#include <QPushButton>
#include <gtest/gtest.h>

namespace
{
// The copy text is derived from the text, so the two text fields of an item differ and a mix-up
// between them shows in a comparison. Sub-items stay empty for the caller to add.
CMenuItem Item(const wchar_t* pszText, const wchar_t* pszURL, const wchar_t* pszTarget, const wchar_t* pszIcon,
               COLORREF crColor)
{
    CMenuItem item;
    item.m_strText = pszText;
    item.m_strTextCopy = CString(pszText) + L" copy";
    item.m_strURL = pszURL;
    item.m_strTarget = pszTarget;
    item.m_strIcon = pszIcon;
    item.m_crColor = crColor;
    return item;
}

// A menu three levels deep, every field set, colours everywhere.
CMenuItemArray ThreeLevelMenu()
{
    CMenuItem grandchild = Item(L"Deep \u00e9\u4e2d", L"file:///tmp/a.pdf", L"_blank", L"adjust", 0x123456);
    CMenuItem child = Item(L"Child", L"./page.html#top", L"frame", L"home", 0x00FF00);
    child.m_SubItems.Add(grandchild);
    child.m_SubItems.Add(Item(L"Second", L"mailto:a@b.c", L"", L"", 0x0000FF));
    CMenuItem top = Item(L"Top", L"http://example.org/", L"_self", L"star", 0xFF0000);
    top.m_SubItems.Add(child);
    CMenuItemArray arr;
    arr.Add(top);
    // COLORREF(-1) wraps to 0xFFFFFFFF, outside the 24-bit range of the other items' colours.
    arr.Add(Item(L"Plain", L"", L"", L"", COLORREF(-1)));
    return arr;
}

// Gives the raw bytes, padding included. The result is empty both when the clipboard holds nothing
// and when it holds other formats.
QByteArray ClipboardBlock()
{
    const QMimeData* pData = QGuiApplication::clipboard()->mimeData();
    return pData ? pData->data(MenuDataFormat()) : QByteArray();
}

// The clipboard takes ownership of the mime data, so it must not be deleted here. Whatever was on
// the clipboard before is replaced.
void PutBlock(const QByteArray& bytes)
{
    auto* pData = new QMimeData;
    pData->setData(MenuDataFormat(), bytes);
    QGuiApplication::clipboard()->setMimeData(pData);
}

class MenuClipboardTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The application object has to exist before the clipboard is touched. The clipboard
        // outlives a single test, so it is emptied to keep one test's block out of the next.
        TestApp();
        QGuiApplication::clipboard()->clear();
    }
};
} // namespace

TEST_F(MenuClipboardTest, CopiedMenuPastesIntoAnotherWidgetWithoutColours)
{
    CQuorvexExtension source, target;
    source.m_Items = ThreeLevelMenu();
    // The result is not a count of items: this menu has two at the top and five in all.
    EXPECT_EQ(CopyMenuItemsToClipboard(source.m_Items), 1);
    EXPECT_TRUE(QGuiApplication::clipboard()->mimeData()->formats().contains(
        "application/x-qt-windows-mime;value=\"QVX_MENU_DATA\""));
    // The block comes in whole allocation steps.
    EXPECT_EQ(ClipboardBlock().size() % 4096, 0);

    ASSERT_EQ(target.m_Items.GetSize(), 4); // the sample menu, about to be replaced
    EXPECT_TRUE(PasteMenuItemsFromClipboard(target.m_Items));
    testsupport::ExpectSameWithoutColour(source.m_Items, target.m_Items, "");
    EXPECT_EQ(source.m_Items[0].m_crColor, COLORREF(0xFF0000)); // the source keeps its colours
}

TEST_F(MenuClipboardTest, BlockHoldsTheBarItemRecords)
{
    CMenuBarItemArray arr;
    CMenuBarItem item;
    item.m_strText = L"HOME";
    arr.Add(item);
    CopyMenuToClipboard(arr);
    const QByteArray block = ClipboardBlock();
    // count 1, "HOME", four empty strings, no sub-items; then only padding.
    const unsigned char expected[] = {0x01, 0x00, 0xFF, 0xFE, 0xFF, 0x04, 'H', 0, 'O', 0, 'M', 0, 'E', 0,
                                      0xFF, 0xFE, 0xFF, 0x00, 0xFF, 0xFE, 0xFF, 0x00, 0xFF, 0xFE, 0xFF, 0x00,
                                      0xFF, 0xFE, 0xFF, 0x00, 0x00, 0x00};
    // The expected part is 32 bytes: 2 for the count, 4 + 8 for "HOME" with its prefix, 4 for each
    // of the four empty strings and 2 for the sub-item count.
    ASSERT_GE(block.size(), qsizetype(sizeof expected));
    EXPECT_EQ(block.left(sizeof expected), QByteArray(reinterpret_cast<const char*>(expected), sizeof expected));
    // As many zeros as there are bytes left means that the padding holds nothing else.
    EXPECT_EQ(block.mid(sizeof expected).count('\0'), block.size() - qsizetype(sizeof expected));
}

TEST_F(MenuClipboardTest, EmptyMenuOrNoMenuPastesNothing)
{
    CMenuItemArray empty;
    CopyMenuItemsToClipboard(empty);
    // An empty menu still puts a block on the clipboard, one that starts with a zero count. The
    // length 2 is given because a plain C string would end at the first zero.
    EXPECT_EQ(ClipboardBlock().left(2), QByteArray("\0\0", 2));
    CMenuBarItemArray arrBar;
    EXPECT_FALSE(PasteMenuFromClipboard(arrBar));

    CQuorvexExtension target;
    EXPECT_FALSE(PasteMenuItemsFromClipboard(target.m_Items));
    EXPECT_EQ(target.m_Items.GetSize(), 4);

    // Text replaces the whole clipboard content, the block of the empty menu included.
    QGuiApplication::clipboard()->setText("HOME");
    EXPECT_FALSE(PasteMenuItemsFromClipboard(target.m_Items));
    EXPECT_EQ(target.m_Items[0].m_strText, L"HOME");
}

TEST_F(MenuClipboardTest, DamagedBlocksLeaveTheMenuUnchanged)
{
    // The records alone, stored here from the converted menu: the clipboard block starts with them.
    CMenuItem root;
    // The conversion works on an item and what hangs below it, so the menu gets a root. The root's
    // own fields are not stored: just its sub-item array is serialized.
    root.m_SubItems = ThreeLevelMenu();
    CMenuBarItem barRoot;
    ConvertToBarItems(root, barRoot);
    CMemFile file;
    CArchive ar(&file, CArchive::store);
    barRoot.m_SubItems.Serialize(ar);
    ar.Close();
    // Closing the archive flushed its buffer into the memory file; read any earlier, the bytes
    // could be incomplete.
    const QByteArray valid(reinterpret_cast<const char*>(file.Data().data()), qsizetype(file.Data().size()));
    CopyMenuItemsToClipboard(ThreeLevelMenu());
    ASSERT_EQ(ClipboardBlock().left(valid.size()), valid);

    std::vector<QByteArray> damaged;
    // Cuts of 1, 4, 7 and so on bytes fall inside counts, string prefixes and text alike. The full
    // length is left out, since that block is valid.
    for (qsizetype n = 1; n < valid.size(); n += 3)
        damaged.push_back(valid.left(n));
    damaged.push_back(QByteArray("\xFF\xFF\xFF\xFF\xFF\x7F", 6));                // a hostile count, no records
    damaged.push_back(QByteArray("\x01\x00\xFF\xFE\xFF\xFF\xFF\xFF", 8));        // a string running past the end
    // Each 22-byte round is five empty strings and a sub-item count of 1, so it opens one more
    // level: 3,000 rounds make 66,002 bytes, and the last level promises an item that never comes.
    QByteArray deep("\x01\x00", 2);                                              // nesting without end
    for (int i = 0; i < 3000; ++i)
        deep.append(QByteArray("\xFF\xFE\xFF\x00\xFF\xFE\xFF\x00\xFF\xFE\xFF\x00\xFF\xFE\xFF\x00\xFF\xFE\xFF\x00\x01\x00", 22));
    damaged.push_back(deep);

    for (const QByteArray& bytes : damaged)
    {
        PutBlock(bytes);
        CMenuBarItemArray arrBar;
        // The two paste functions report damage differently: this one throws, the one below
        // returns false and leaves the target as it was. The size in the message tells which block
        // failed.
        EXPECT_THROW(PasteMenuFromClipboard(arrBar), CArchiveException) << bytes.size();

        CQuorvexExtension target;
        EXPECT_FALSE(PasteMenuItemsFromClipboard(target.m_Items)) << bytes.size();
        ASSERT_EQ(target.m_Items.GetSize(), 4) << bytes.size();
        EXPECT_EQ(target.m_Items[1].m_strText, L"BLOG");
        EXPECT_EQ(target.m_Items[1].m_SubItems.GetSize(), 4);
    }
    // The records without any padding are a whole menu.
    PutBlock(valid);
    CMenuItemArray arr;
    EXPECT_TRUE(PasteMenuItemsFromClipboard(arr));
    testsupport::ExpectSameWithoutColour(ThreeLevelMenu(), arr, "");
}

TEST_F(MenuClipboardTest, MenuOnTheClipboardIsToldApartFromOtherContent)
{
    QGuiApplication::clipboard()->clear();
    EXPECT_FALSE(IsMenuOnClipboard());
    CopyMenuItemsToClipboard(ThreeLevelMenu());
    EXPECT_TRUE(IsMenuOnClipboard());
    // The clipboard is not empty here, so the answer has to come from the format and not from
    // whether there is content.
    QGuiApplication::clipboard()->setText("not a menu");
    EXPECT_FALSE(IsMenuOnClipboard());
}
