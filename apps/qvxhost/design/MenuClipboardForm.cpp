/*
 * Turns menu items into a binary block for the clipboard and back. Encode writes the number of
 * top-level items, then for each item its strings, the number of its sub-items and those sub-items
 * in the same form. Decode reads in that same order, so the two must change together. Both keep a
 * stack of their own instead of recursing. Put and Take connect them to the system clipboard.
 */
#include "design/MenuClipboardForm.h"

#include "HostError.h"
#include "host/QuorvexExtension.h"
#include "widget/RecordLayout.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <vector>

namespace menuclipboard
{
namespace
{
constexpr size_t kBlockStep = 4096; // the sheet hands its block over in steps of this size

// A field that is missing or not a string is written as an empty string, so each item has the
// fixed number of strings that Decode expects.
void WriteItemStrings(CArchive& ar, const Json& item)
{
    for (int i = 0; i < widgetjson::kItemStrings; ++i)
        ar << text::FromUtf8(itemtree::Text(item, widgetjson::kItemKeys[i]).toStdString());
}

// The result must outlive the call, since Encode keeps its address on the stack; hence the static
// empty array.
const Json& SubItemsOf(const Json& item)
{
    static const Json s_none = Json::array();
    const auto it = item.find("m_SubItems");
    return it != item.end() && it->is_array() ? *it : s_none;
}
} // namespace

const QString& Format()
{
    // Qt on Windows takes the quoted value as the name of the native clipboard format.
    static const QString s_format = QStringLiteral("application/x-qt-windows-mime;value=\"QVX_MENU_DATA\"");
    return s_format;
}

QByteArray Encode(const Json& items)
{
    CMemFile file(kBlockStep);
    {
        CArchive ar(&file, CArchive::store, 4096);
        // Pre-order with an explicit stack: each array's count, then each item and its own array.
        struct CLevel
        {
            const Json* pArray;
            size_t nNext;
        };
        ar.WriteCount(items.size());
        std::vector<CLevel> stack{{&items, 0}};
        while (!stack.empty())
        {
            CLevel& level = stack.back();
            if (level.nNext == level.pArray->size())
            {
                stack.pop_back();
                continue;
            }
            // nNext moves on before the push below, after which level can no longer be used.
            const Json& item = (*level.pArray)[level.nNext++];
            WriteItemStrings(ar, item);
            const Json& sub = SubItemsOf(item);
            ar.WriteCount(sub.size());
            if (!sub.empty())
                stack.push_back({&sub, 0}); // invalidates level
        }
        // Close flushes the archive's buffer into the file, so it has to come before Detach.
        ar.Close();
    }
    std::vector<BYTE> block = file.Detach();
    // Rounds up to whole steps and fills with zeros: 5000 bytes become 8192. Decode stops by its
    // counts and ignores the filling.
    block.resize((block.size() + kBlockStep - 1) / kBlockStep * kBlockStep, 0);
    return QByteArray(reinterpret_cast<const char*>(block.data()), qsizetype(block.size()));
}

Json Decode(const QByteArray& bytes)
{
    CMemFile file(reinterpret_cast<const BYTE*>(bytes.constData()), size_t(bytes.size()));
    CArchive ar(&file, CArchive::load, 4096);
    Json items = Json::array();
    try
    {
        struct CLevel
        {
            Json* pArray;
            ULONGLONG nLeft;
        };
        std::vector<CLevel> stack{{&items, ar.ReadCount()}};
        while (!stack.empty())
        {
            CLevel& level = stack.back();
            if (level.nLeft == 0)
            {
                stack.pop_back();
                continue;
            }
            --level.nLeft;
            CString strings[widgetjson::kItemStrings];
            for (CString& s : strings)
                ar >> s;
            // Starting from a new item puts the empty m_SubItems array in place for the steps
            // below.
            Json item = itemtree::NewItem(QString(), QString());
            for (int i = 0; i < widgetjson::kItemStrings; ++i)
                item[widgetjson::kItemKeys[i]] = text::ToUtf8(strings[i]);
            const ULONGLONG nSub = ar.ReadCount();
            level.pArray->push_back(std::move(item));
            // Taken after the push, which moves the item. The pointer holds while the sub-items
            // are read, because the parent's array does not grow again until their level is
            // popped.
            Json* pSub = &level.pArray->back()["m_SubItems"];
            if (nSub == 0)
                continue;
            // The stack includes the top level, so at most kMaxMenuDepth levels are open at once.
            if (stack.size() >= size_t(kMaxMenuDepth))
                throw HostError("the items on the clipboard are nested too deep");
            stack.push_back({pSub, nSub}); // invalidates level
        }
    }
    catch (const CArchiveException&)
    {
        throw HostError("the items on the clipboard are damaged");
    }
    return items;
}

void Put(const Json& items)
{
    auto* pData = new QMimeData;
    pData->setData(Format(), Encode(items));
    QGuiApplication::clipboard()->setMimeData(pData); // the clipboard owns it from here on
}

// Without this format on the clipboard the result is an empty array; a damaged block makes Decode
// throw HostError.
Json Take()
{
    const QMimeData* pData = QGuiApplication::clipboard()->mimeData();
    if (!pData || !pData->hasFormat(Format()))
        return Json::array();
    return Decode(pData->data(Format()));
}
} // namespace menuclipboard
