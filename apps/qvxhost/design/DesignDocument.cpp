/*
 * Holds the edited widget as JSON and keeps the module's object in the same state. The edit
 * methods drop a request that changes nothing or cannot be done and otherwise push a step, whose
 * redo or undo calls back into an Apply method. Each Apply method changes the JSON or the size and
 * ends in Sync, which reloads the object and calls the listeners. Reset goes the other way, from
 * an object to the JSON, and starts a new history. A change to m_widget that is not followed by
 * Sync leaves the object behind.
 */
#include "design/DesignDocument.h"

#include "design/DesignCommands.h"
#include "widget/WidgetFile.h"
#include "widget/WidgetJson.h"

#include <QFile>
#include <QSize>
#include <cstdio>

using namespace designcmd;

CDesignDocument::CDesignDocument(HostContext& ctx) : m_ctx(ctx)
{
    const RECT rc = ctx.WidgetRect();
    m_nWidth = rc.right - rc.left;
    m_nHeight = rc.bottom - rc.top;
    ExtensionPtr pObject = ctx.NewObject();
    // Must be ready before New, because Sync passes the defaults to ToRecord. The object they are
    // read from is dropped, and New makes its own.
    m_defaults = widgetjson::FromRecord(StoreRecord(pObject.get()), "the defaults");
    New();
}

void CDesignDocument::New(const std::string& strPath)
{
    // Set before Reset, whose Sync moves the object to this size.
    const RECT rc = m_ctx.WidgetRect();
    m_nWidth = rc.right - rc.left;
    m_nHeight = rc.bottom - rc.top;
    Reset(m_ctx.NewObject(), strPath);
    // A new widget's menu starts empty, to be built in the outline; the rest keeps the defaults.
    m_widget["m_Items"] = Json::array();
    // Reset has already synced with the object's own items, so the emptied menu needs a second
    // pass to reach the object. Listeners therefore hear Whole twice.
    Sync(EChange::Whole, {});
}

void CDesignDocument::Open(const std::string& strPath)
{
    ExtensionPtr pObject = m_ctx.LoadWidget(strPath); // throws before anything here changes
    // Comes before Reset so that listeners called from there already see the new file's size.
    ReadSize(strPath);
    Reset(std::move(pObject), strPath);
}

void CDesignDocument::Reset(ExtensionPtr pObject, std::string strPath)
{
    m_pObject = std::move(pObject);
    m_strPath = std::move(strPath);
    m_widget = widgetjson::FromRecord(StoreRecord(m_pObject.get()), m_strPath.empty() ? "widget" : m_strPath);
    // The old steps hold paths and values of the former widget. Clearing also makes the stack
    // clean, so IsModified is false afterwards.
    m_history.clear();
    Sync(EChange::Whole, {});
}

void CDesignDocument::Save()
{
    if (m_strPath.empty())
        throw HostError("the widget has no file yet; save it under a name");
    SaveAs(m_strPath);
}

void CDesignDocument::SaveAs(const std::string& strPath)
{
    // The path and the clean mark change only after both files are written; an exception from
    // either write leaves the document modified and under its old path.
    m_ctx.SaveWidget(m_pObject.get(), strPath);
    WriteSize(strPath);
    m_strPath = strPath;
    m_history.setClean();
}

void CDesignDocument::ExportTo(const std::string& strPath)
{
    // Writes no size file and leaves the clean mark alone, so an export does not count as saving.
    m_ctx.SaveWidget(m_pObject.get(), strPath);
}

void CDesignDocument::Import(const std::string& strPath)
{
    // The loaded object lives only until the end of this statement, long enough to be turned into
    // JSON. The other file's size is not read.
    const Json imported = widgetjson::FromRecord(StoreRecord(m_ctx.LoadWidget(strPath).get()), strPath);
    if (imported != m_widget)
        m_history.push(new CReplaceWidget(*this, m_widget, imported, QStringLiteral("Import")));
}

std::string CDesignDocument::SizeFile(const std::string& strPath)
{
    return strPath + ".rect";
}

// The size file holds "WIDTHxHEIGHT", as --rect takes it.
void CDesignDocument::WriteSize(const std::string& strPath) const
{
    // A widget of 300 by 80 saved as "menu.qvx" puts "300x80" and a line end into "menu.qvx.rect".
    WriteFileAtomically(SizeFile(strPath), std::to_string(m_nWidth) + "x" + std::to_string(m_nHeight) + "\n");
}

void CDesignDocument::ReadSize(const std::string& strPath)
{
    QFile file(QString::fromStdString(SizeFile(strPath)));
    int nWidth = 0, nHeight = 0;
    // Both numbers must be there and lie within 8 to 16384; "4x80" fails and falls through to the
    // size below. At most 64 bytes are read.
    if (file.open(QIODevice::ReadOnly) &&
        std::sscanf(file.read(64).constData(), "%dx%d", &nWidth, &nHeight) == 2 && nWidth >= 8 &&
        nHeight >= 8 && nWidth <= 16384 && nHeight <= 16384)
    {
        m_nWidth = nWidth;
        m_nHeight = nHeight;
        return;
    }
    const RECT rc = m_ctx.WidgetRect(); // no size kept, or a damaged one: the command line's
    m_nWidth = rc.right - rc.left;
    m_nHeight = rc.bottom - rc.top;
}

void CDesignDocument::SetItemField(const ItemPath& path, const char* pszKey, Json value)
{
    const Json* pItem = Item(path);
    if (!pItem)
        return;
    // A value equal to the present one makes no step, so the document does not become modified.
    const auto it = pItem->find(pszKey);
    if (it != pItem->end() && *it == value)
        return;
    Json before = Json::object();
    // For m_strText this visits the label and its second copy, because CSetItemField::redo
    // overwrites both. For any other key it visits the same key twice, which merely repeats the
    // entry.
    for (const char* pszOld : {pszKey, std::string(pszKey) == "m_strText" ? "m_strTextCopy" : pszKey})
    {
        const auto old = pItem->find(pszOld);
        before[pszOld] = old == pItem->end() ? Json(nullptr) : *old;
    }
    // The label typed into a fresh item names its insertion, not a rename of its own.
    if (std::string(pszKey) == "m_strText" && value.is_string() && IsFreshInsert(path))
    {
        m_history.push(new CRelabelFresh(*this, path, QString::fromStdString(value.get<std::string>())));
        return;
    }
    m_history.push(new CSetItemField(*this, path, pszKey, std::move(before), std::move(value)));
}

void CDesignDocument::SetWidgetField(const char* pszKey, Json value)
{
    // A missing field counts as null, so setting null where nothing was makes no step.
    const auto it = m_widget.find(pszKey);
    Json before = it == m_widget.end() ? Json(nullptr) : *it;
    if (before != value)
        m_history.push(new CSetWidgetField(*this, pszKey, std::move(before), std::move(value)));
}

void CDesignDocument::InsertItems(const ItemPath& path, Json items, const QString& strVerb)
{
    Json* pSiblings = itemtree::SiblingsOf(m_widget, path);
    // One past the last sibling is allowed, which appends: with three siblings the last index may
    // be 0 to 3.
    if (!items.is_array() || items.empty() || !pSiblings || path.last() < 0 || size_t(path.last()) > pSiblings->size())
        return;
    m_history.push(new CInsertItems(*this, path, std::move(items), strVerb, false));
}

void CDesignDocument::RemoveItem(const ItemPath& path, const QString& strVerb)
{
    // The check is required, since the step's constructor reads the item at the path. The step
    // fetches the item itself, so the items passed are null.
    if (Item(path))
        m_history.push(new CInsertItems(*this, path, Json(), strVerb, true));
}

bool CDesignDocument::MoveItem(const ItemPath& from, const ItemPath& to)
{
    const Json* pItem = Item(from);
    if (!pItem || to.isEmpty() || to == from || itemtree::IsWithin(to, from))
        return false;
    // The place must exist once the item is out: its parent, and at most one past its last sibling.
    Json probe = m_widget;
    // Tried on a copy, so a refused move leaves the widget untouched. Of three siblings two
    // remain, so the last index may be at most 2.
    itemtree::TakeAt(probe, from);
    const Json* pSiblings = itemtree::SiblingsOf(probe, to);
    if (!pSiblings || to.last() < 0 || size_t(to.last()) > pSiblings->size())
        return false;
    // pItem still points into m_widget, as only the copy was changed, and its label is read before
    // the push moves the item.
    m_history.push(new CMoveItem(*this, from, to, itemtree::Label(*pItem)));
    return true;
}

void CDesignDocument::SetSize(int nWidth, int nHeight)
{
    if (nWidth != m_nWidth || nHeight != m_nHeight)
        m_history.push(new CSetSize(*this, QSize(m_nWidth, m_nHeight), QSize(nWidth, nHeight)));
}

bool CDesignDocument::TakeObjectChange(const QString& strName)
{
    // m_record holds the bytes Sync last loaded into the object, so a difference means that the
    // object was changed from outside the document.
    const Record record = StoreRecord(m_pObject.get());
    if (record == m_record)
        return false;
    Json after = widgetjson::FromRecord(record, "the edited widget");
    // m_widget still has the state before the edit and serves as the undo value. The push then
    // brings it in line with the object.
    m_history.push(new CReplaceWidget(*this, m_widget, std::move(after), strName));
    return true;
}

bool CDesignDocument::IsFreshInsert(const ItemPath& path) const
{
    // Index equal to count means that nothing is undone; the newest step is then at index minus
    // one, so with 3 steps it is command 2.
    if (m_history.index() == 0 || m_history.index() != m_history.count())
        return false;
    const auto* pInsert = dynamic_cast<const CInsertItems*>(m_history.command(m_history.index() - 1));
    return pInsert && pInsert->IsInsert() && pInsert->Path() == path;
}

void CDesignDocument::ApplyItemFields(const ItemPath& path, const Json& fields)
{
    // Fields that are not named keep their values. A path without an item changes nothing, yet
    // Sync still runs.
    if (Json* pItem = itemtree::ItemAt(m_widget, path))
        for (const auto& [strKey, value] : fields.items())
            (*pItem)[strKey] = value;
    Sync(EChange::Item, path);
}

void CDesignDocument::ApplyWidgetField(const char* pszKey, const Json& value)
{
    m_widget[pszKey] = value;
    Sync(EChange::Widget, {});
}

void CDesignDocument::ApplyInsert(const ItemPath& path, const Json& items)
{
    ItemPath place = path;
    // The place moves on with each item, which keeps their order: three items put at index 2 land
    // at 2, 3 and 4. The listeners get only the first path.
    for (const Json& item : items)
    {
        itemtree::InsertAt(m_widget, place, item);
        ++place.last();
    }
    Sync(EChange::Structure, path);
}

Json CDesignDocument::ApplyTake(const ItemPath& path, int nCount)
{
    Json taken = Json::array();
    // The path stays the same because later siblings move up: taking 2 at index 1 from A, B, C, D
    // gives B, then C. ApplyInsert at the same path puts them back in order.
    for (int i = 0; i < nCount; ++i)
        taken.push_back(itemtree::TakeAt(m_widget, path));
    Sync(EChange::Structure, path);
    return taken;
}

void CDesignDocument::ApplyWidget(const Json& widget)
{
    m_widget = widget;
    Sync(EChange::Whole, {});
}

void CDesignDocument::ApplySize(int nWidth, int nHeight)
{
    m_nWidth = nWidth;
    m_nHeight = nHeight;
    Sync(EChange::Size, {});
}

// The object takes the description through its own Serialize, as a file would give it.
void CDesignDocument::Sync(EChange change, const ItemPath& path)
{
    // The size is not part of the record, so a resize skips the conversion and the reload and only
    // moves the object.
    if (change != EChange::Size)
    {
        Record record = widgetjson::ToRecord(m_widget, m_defaults, "the widget");
        widgetfile::LoadRecord(m_pObject.get(), record, m_strPath.empty() ? "widget" : m_strPath);
        // Replaced only after the load has succeeded, so it keeps describing what the object last
        // took in.
        m_record = std::move(record);
        m_nItems = itemtree::CountItems(m_widget);
    }
    const RECT rc{0, 0, m_nWidth, m_nHeight};
    m_pObject->Move(&rc);
    // Called last, when the JSON, object, item count and size agree. For a step this happens
    // inside the stack's push, undo or redo, before it has moved its index, so a listener must not
    // push a step of its own here.
    for (const Listener& listener : m_listeners)
        listener(change, path);
}
