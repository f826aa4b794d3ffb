#include "MenuClipboard.h"


#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QWidget>
#include <new>

namespace
{
constexpr UINT kBlockStep = 4096; // the block grows in steps of this size

// Registered once with the module, before any widget exists, and shared by all of them.
const QString g_cfMenuData = QStringLiteral("application/x-qt-windows-mime;value=\"QVX_MENU_DATA\"");

// Without an application object there is no clipboard; the host always has one.
QClipboard* Clipboard()
{
    return QGuiApplication::instance() ? QGuiApplication::clipboard() : nullptr;
}

// dst should be freshly made: its strings are overwritten, but sub-items are appended to those it
// already holds.
void FillBarItem(const CMenuItem& src, CMenuBarItem& dst)
{
    dst.m_strText = src.m_strText;
    dst.m_strURL = src.m_strURL;
    dst.m_strTarget = src.m_strTarget;
    dst.m_strIcon = src.m_strIcon;
    dst.m_strTextCopy = src.m_strTextCopy;
    ConvertToBarItems(src, dst);
}

void FillMenuItem(const CMenuBarItem& src, CMenuItem& dst)
{
    dst.m_strText = src.m_strText;
    dst.m_strURL = src.m_strURL;
    dst.m_strTarget = src.m_strTarget;
    dst.m_strIcon = src.m_strIcon;
    dst.m_strTextCopy = src.m_strTextCopy;
    dst.m_crColor = COLORREF(-1);
    ConvertToMenuItems(src, dst);
}
} // namespace

const QString& MenuDataFormat()
{
    return g_cfMenuData;
}

int CopyMenuToClipboard(CMenuBarItemArray& arrItems)
{
    CMemFile file(kBlockStep);
    CArchive ar(&file, CArchive::store, 4096);
    arrItems.Serialize(ar);
    // Close writes out what the archive still buffers, so it has to come before Detach takes the
    // bytes from the file.
    ar.Close();
    // Rounding up to full steps turns 5000 bytes into 8192, the rest filled with zeros, and leaves
    // 4096 as 4096.
    std::vector<BYTE> block = file.Detach();
    // The block is handed over whole, in its allocation steps; readers stop after the records.
    block.resize((block.size() + kBlockStep - 1) / kBlockStep * kBlockStep, 0);

    auto* pData = new QMimeData;
    pData->setData(g_cfMenuData, QByteArray(reinterpret_cast<const char*>(block.data()), qsizetype(block.size())));
    if (QClipboard* pClipboard = Clipboard())
        pClipboard->setMimeData(pData); // the clipboard owns the data from here on
    else
        delete pData;
    return 1;
}

BOOL PasteMenuFromClipboard(CMenuBarItemArray& arrItems)
{
    QClipboard* pClipboard = Clipboard();
    const QMimeData* pData = pClipboard ? pClipboard->mimeData() : nullptr;
    if (pData && pData->hasFormat(g_cfMenuData))
    {
        const QByteArray bytes = pData->data(g_cfMenuData);
        CMemFile file(reinterpret_cast<const BYTE*>(bytes.constData()), size_t(bytes.size()));
        CArchive ar(&file, CArchive::load, 4096);
        try
        {
            arrItems.Serialize(ar);
        }
        catch (...)
        {
            // Abort gives up the archive without the normal Close, which could raise a second
            // exception over the one under way. Items loaded so far may remain in arrItems, so a
            // caller that needs all or nothing loads into a scratch array.
            ar.Abort();
            throw;
        }
        ar.Close();
    }
    // The array is counted, not the load: one that came in filled gives TRUE even when the
    // clipboard offers no menu.
    return arrItems.GetSize() > 0;
}

BOOL IsMenuOnClipboard()
{
    QClipboard* pClipboard = Clipboard();
    const QMimeData* pData = pClipboard ? pClipboard->mimeData() : nullptr;
    return pData && pData->hasFormat(g_cfMenuData);
}

void ConvertToBarItems(const CMenuItem& src, CMenuBarItem& dst)
{
    for (const CMenuItem& sub : src.m_SubItems)
    {
        CMenuBarItem item;
        FillBarItem(sub, item);
        dst.m_SubItems.Add(item);
    }
}

void ConvertToMenuItems(const CMenuBarItem& src, CMenuItem& dst)
{
    // Loading refuses menus nested deeper than kMaxMenuDepth, which also bounds this recursion for
    // pasted data.
    for (const CMenuBarItem& sub : src.m_SubItems)
    {
        CMenuItem item;
        FillMenuItem(sub, item);
        dst.m_SubItems.Add(item);
    }
}

int CopyMenuItemsToClipboard(const CMenuItemArray& arrItems)
{
    CMenuBarItemArray arrBar;
    for (const CMenuItem& src : arrItems)
    {
        CMenuBarItem item;
        FillBarItem(src, item);
        arrBar.Add(item);
    }
    return CopyMenuToClipboard(arrBar);
}

BOOL PasteMenuItemsFromClipboard(CMenuItemArray& arrItems)
{
    CMenuBarItemArray arrBar;
    try
    {
        // A missing format and a stored menu without items both end here, so neither can empty the
        // current menu.
        if (!PasteMenuFromClipboard(arrBar))
            return FALSE;
    }
    catch (const CException&)
    {
        // Damaged clipboard data: the menu stays as it was.
        return FALSE;
    }
    catch (const std::bad_alloc&)
    {
        return FALSE;
    }
    // Converted in full before the move below, so an exception while items are copied leaves
    // arrItems unchanged.
    CMenuItemArray arrNew;
    for (const CMenuBarItem& src : arrBar)
    {
        CMenuItem item;
        FillMenuItem(src, item);
        arrNew.Add(item);
    }
    arrItems = std::move(arrNew);
    return TRUE;
}
