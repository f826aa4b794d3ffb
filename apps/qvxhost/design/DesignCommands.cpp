/*
 * Names, applies and merges the steps that CDesignDocument pushes on its undo stack. A push calls
 * redo at once, and the steps change the widget only through the document's Apply methods, which
 * also bring the object and the listeners up to date. The stack offers a new step to the last one
 * only when their ids match and are not -1. Field and size steps then merge by keeping their first
 * "before" and taking the newest "after". A path in a step is valid only at that step's own place
 * in the history.
 */
#include "design/DesignCommands.h"

#include <QSize>
#include <cstring>

namespace designcmd
{
namespace
{
// What a step that changes this field is called.
QString FieldVerb(const char* pszKey)
{
    // The item verbs are followed by the quoted label, hence "Change Link of"; the widget verbs
    // stand alone. The strings are compared by content, so the key may come from any buffer.
    static const struct
    {
        const char* pszKey;
        const char* pszVerb;
    } kVerbs[] = {
        {"m_strText", "Rename"},          {"m_strURL", "Change Link of"},
        {"m_strTarget", "Change Target of"}, {"m_strIcon", "Change Icon of"},
        {"m_crColor", "Change Colour of"}, {"m_strFontName", "Change Font"},
        {"m_nFontSizeMain", "Change Font Size"}, {"m_nFontSizeSub", "Change Sub-Item Font Size"},
        {"m_crText", "Change Text Colour"}, {"m_crIcon", "Change Icon Colour"},
        {"m_crBorder", "Change Border Colour"}, {"m_crBackground", "Change Background"},
        {"m_strBreakpoint", "Change Breakpoint"}, {"m_BreakpointData", "Change Breakpoint Font Sizes"},
    };
    for (const auto& v : kVerbs)
        if (std::strcmp(v.pszKey, pszKey) == 0)
            return QString::fromUtf8(v.pszVerb);
    // A field without a row still gets a usable name.
    return QStringLiteral("Change");
}

// A path that finds no item gives an empty label, which Quoted turns into a bare pair of quotation
// marks.
QString LabelAt(const CDesignDocument& doc, const ItemPath& path)
{
    const Json* pItem = doc.Item(path);
    return pItem ? itemtree::Label(*pItem) : QString();
}
} // namespace

QString Quoted(const QString& strLabel)
{
    // Line breaks and runs of spaces become single spaces, so the name stays on one line.
    QString strShort = strLabel.simplified();
    // A label of 45 characters becomes 39 and an ellipsis, 40 in all; one of exactly 40 stays
    // whole.
    if (strShort.size() > 40)
        strShort = strShort.left(39) + QChar(0x2026);
    return QChar(0x201C) + strShort + QChar(0x201D);
}

// The key is kept as a pointer and not copied, so it must outlive the step, as a string literal
// does. The label is looked up before redo has run.
CSetItemField::CSetItemField(CDesignDocument& doc, ItemPath path, const char* pszKey, Json before, Json after)
    : m_doc(doc), m_path(std::move(path)), m_pszKey(pszKey), m_before(std::move(before)), m_after(std::move(after))
{
    // A rename is named by the new label, any other change by the item's label.
    const QString strLabel = std::strcmp(pszKey, "m_strText") == 0 && m_after.is_string()
                                 ? QString::fromStdString(m_after.get<std::string>())
                                 : LabelAt(doc, m_path);
    setText(FieldVerb(pszKey) + QLatin1Char(' ') + Quoted(strLabel));
}

void CSetItemField::redo()
{
    // Both label fields go in one call, so the object is rebuilt and the listeners are called
    // once.
    Json fields = Json::object();
    fields[m_pszKey] = m_after;
    // The label's second copy follows it, as the properties sheet keeps it.
    if (std::strcmp(m_pszKey, "m_strText") == 0)
        fields["m_strTextCopy"] = m_after;
    m_doc.ApplyItemFields(m_path, fields);
}

bool CSetItemField::mergeWith(const QUndoCommand* pOther)
{
    // The cast holds because the stack merges only equal ids, and this class alone returns 1. An
    // id reused by another class would break it.
    const auto* p = static_cast<const CSetItemField*>(pOther);
    if (p->m_path != m_path || std::strcmp(p->m_pszKey, m_pszKey) != 0)
        return false;
    // m_before stays: typing "B", "Bl", "Blo", "Blog" leaves one step whose undo returns to the
    // label before the "B".
    m_after = p->m_after;
    setText(p->text());
    return true;
}

CSetWidgetField::CSetWidgetField(CDesignDocument& doc, const char* pszKey, Json before, Json after)
    : m_doc(doc), m_pszKey(pszKey), m_before(std::move(before)), m_after(std::move(after))
{
    setText(FieldVerb(pszKey));
}

bool CSetWidgetField::mergeWith(const QUndoCommand* pOther)
{
    const auto* p = static_cast<const CSetWidgetField*>(pOther);
    if (std::strcmp(p->m_pszKey, m_pszKey) != 0)
        return false;
    // The text needs no update, since it depends only on the key, which is the same.
    m_after = p->m_after;
    return true;
}

// A removal passes no items, so the item at the path is read here and must exist, as RemoveItem
// checks. The array's size also tells Take how many items to remove.
CInsertItems::CInsertItems(CDesignDocument& doc, ItemPath path, Json items, const QString& strVerb, bool bRemove)
    : m_doc(doc), m_path(std::move(path)), m_items(std::move(items)), m_strVerb(strVerb), m_bRemove(bRemove)
{
    if (m_bRemove)
        m_items = Json::array({*doc.Item(m_path)}); // for the name; redo takes the real one
    Name();
}

void CInsertItems::Name()
{
    const QString strFirst = m_items.empty() ? QString() : itemtree::Label(m_items[0]);
    QString strName = m_strVerb + QLatin1Char(' ') + Quoted(strFirst);
    // Three pasted items with "Blog" first give: Paste “Blog” and 2 more.
    if (m_items.size() > 1)
        strName += QStringLiteral(" and %1 more").arg(m_items.size() - 1);
    setText(strName);
}

namespace
{
Json LabelFields(const QString& strLabel)
{
    Json fields = Json::object();
    fields["m_strText"] = strLabel.toStdString();
    fields["m_strTextCopy"] = strLabel.toStdString();
    return fields;
}
} // namespace

// Another insertion has the same id and is offered here too; the cast then fails and the two stay
// separate steps.
bool CInsertItems::mergeWith(const QUndoCommand* pOther)
{
    const auto* pLabel = dynamic_cast<const CRelabelFresh*>(pOther);
    if (!pLabel || pLabel->Path() != m_path || m_items.empty())
        return false;
    // The document already has the label. The stored copy needs it as well, so that a redo after
    // an undo puts the item back with it.
    m_items[0].update(LabelFields(pLabel->Label()));
    Name();
    return true;
}

CRelabelFresh::CRelabelFresh(CDesignDocument& doc, ItemPath path, QString strLabel)
    : m_doc(doc), m_path(std::move(path)), m_strLabel(std::move(strLabel))
{
}

void CRelabelFresh::redo()
{
    m_doc.ApplyItemFields(m_path, LabelFields(m_strLabel));
}

CMoveItem::CMoveItem(CDesignDocument& doc, ItemPath from, ItemPath to, const QString& strLabel)
    : m_doc(doc), m_from(std::move(from)), m_to(std::move(to))
{
    setText(QStringLiteral("Move ") + Quoted(strLabel));
}

void CMoveItem::redo()
{
    // The item is taken out before it is put back, so m_to counts in the tree without it. With A,
    // B, C, moving 0 to 2 leaves B, C and then gives B, C, A; undo takes index 2 and inserts at 0.
    m_doc.ApplyInsert(m_to, m_doc.ApplyTake(m_from, 1));
}

void CMoveItem::undo()
{
    m_doc.ApplyInsert(m_from, m_doc.ApplyTake(m_to, 1));
}

CSetSize::CSetSize(CDesignDocument& doc, QSize before, QSize after) : m_doc(doc), m_before(before), m_after(after)
{
    setText(QStringLiteral("Resize to %1 × %2 px").arg(after.width()).arg(after.height()));
}

bool CSetSize::mergeWith(const QUndoCommand* pOther)
{
    // There is no condition: resizes in a row always become one, so 300 to 301 to 302 is undone
    // straight back to 300.
    m_after = static_cast<const CSetSize*>(pOther)->m_after;
    setText(pOther->text());
    return true;
}

// Holds two full copies of the widget, unlike the other steps, and sets no id, so it never merges.
CReplaceWidget::CReplaceWidget(CDesignDocument& doc, Json before, Json after, const QString& strName)
    : m_doc(doc), m_before(std::move(before)), m_after(std::move(after))
{
    setText(strName);
}
} // namespace designcmd
