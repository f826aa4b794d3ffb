#pragma once
// The undo steps of the designer, one class per kind of change. Each keeps only what it changes,
// so that a 40,000-item widget keeps a long history in little memory.

#include "design/DesignDocument.h"

#include <QSize>
#include <QUndoCommand>

namespace designcmd
{
// “Blog”, as steps name the items they change.
QString Quoted(const QString& strLabel);

class CSetItemField : public QUndoCommand
{
public:
    // before: the fields the change overwrites, as they were (a label's second copy too).
    CSetItemField(CDesignDocument& doc, ItemPath path, const char* pszKey, Json before, Json after);
    void redo() override;
    void undo() override { m_doc.ApplyItemFields(m_path, m_before); }
    int id() const override { return 1; }
    bool mergeWith(const QUndoCommand* pOther) override;

private:
    CDesignDocument& m_doc;
    ItemPath m_path;
    const char* m_pszKey;
    Json m_before, m_after;
};

class CSetWidgetField : public QUndoCommand
{
public:
    CSetWidgetField(CDesignDocument& doc, const char* pszKey, Json before, Json after);
    void redo() override { m_doc.ApplyWidgetField(m_pszKey, m_after); }
    void undo() override { m_doc.ApplyWidgetField(m_pszKey, m_before); }
    int id() const override { return 2; }
    bool mergeWith(const QUndoCommand* pOther) override;

private:
    CDesignDocument& m_doc;
    const char* m_pszKey;
    Json m_before, m_after;
};

// Items put in (Insert, Paste, Duplicate) or, reversed, taken out (Delete, Cut).
class CInsertItems : public QUndoCommand
{
public:
    CInsertItems(CDesignDocument& doc, ItemPath path, Json items, const QString& strVerb, bool bRemove);
    void redo() override { m_bRemove ? Take() : Put(); }
    void undo() override { m_bRemove ? Put() : Take(); }
    const ItemPath& Path() const { return m_path; }
    bool IsInsert() const { return !m_bRemove; }
    // The label typed into a fresh item (a CRelabelFresh) becomes part of its insertion.
    int id() const override { return m_bRemove ? -1 : kFreshLabel; }
    bool mergeWith(const QUndoCommand* pOther) override;
    static constexpr int kFreshLabel = 4;

private:
    void Put() { m_doc.ApplyInsert(m_path, m_items); }
    void Take() { m_items = m_doc.ApplyTake(m_path, int(m_items.size())); }
    void Name();

    CDesignDocument& m_doc;
    ItemPath m_path;
    Json m_items;
    QString m_strVerb;
    bool m_bRemove;
};

// The label typed into the item just inserted; pushed, it merges into that insertion.
class CRelabelFresh : public QUndoCommand
{
public:
    CRelabelFresh(CDesignDocument& doc, ItemPath path, QString strLabel);
    void redo() override;
    void undo() override {}
    int id() const override { return CInsertItems::kFreshLabel; }
    const ItemPath& Path() const { return m_path; }
    const QString& Label() const { return m_strLabel; }

private:
    CDesignDocument& m_doc;
    ItemPath m_path;
    QString m_strLabel;
};

class CMoveItem : public QUndoCommand
{
public:
    CMoveItem(CDesignDocument& doc, ItemPath from, ItemPath to, const QString& strLabel);
    void redo() override;
    void undo() override;

private:
    CDesignDocument& m_doc;
    ItemPath m_from, m_to;
};

class CSetSize : public QUndoCommand
{
public:
    CSetSize(CDesignDocument& doc, QSize before, QSize after);
    void redo() override { m_doc.ApplySize(m_after.width(), m_after.height()); }
    void undo() override { m_doc.ApplySize(m_before.width(), m_before.height()); }
    int id() const override { return 3; }
    bool mergeWith(const QUndoCommand* pOther) override;

private:
    CDesignDocument& m_doc;
    QSize m_before, m_after;
};

// The whole widget at once: the properties sheet's OK, an import.
class CReplaceWidget : public QUndoCommand
{
public:
    CReplaceWidget(CDesignDocument& doc, Json before, Json after, const QString& strName);
    void redo() override { m_doc.ApplyWidget(m_after); }
    void undo() override { m_doc.ApplyWidget(m_before); }

private:
    CDesignDocument& m_doc;
    Json m_before, m_after;
};
} // namespace designcmd
