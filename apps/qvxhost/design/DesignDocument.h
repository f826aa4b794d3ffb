#pragma once
// The widget a designer window edits: its file, its menu as a tree of items, its size, and the
// history of its changes. Every change is one named step on the undo stack ("Rename “Blog”");
// typing into one field makes one step. The module's object always holds the present state, so
// the canvas draws it, the sheet edits it and the page is published from it.

#include "Commands.h"
#include "design/ItemTree.h"

#include <QUndoStack>
#include <functional>
#include <string>
#include <vector>

class CDesignDocument
{
public:
    using Record = std::vector<unsigned char>;
    enum class EChange
    {
        Whole,     // a new widget, a file opened, the sheet's or an import's change
        Structure, // items added, removed or moved
        Item,      // one item's fields
        Widget,    // the widget's own settings
        Size,      // the widget rectangle
    };

    explicit CDesignDocument(HostContext& ctx);

    // A new widget with the defaults and an empty menu; Save writes it to strPath when one is given.
    void New(const std::string& strPath = std::string());
    // Loads a .qvx or .json widget file and its size; HostError when it cannot be read.
    void Open(const std::string& strPath);
    // Writes the widget (and its size beside it, see SizeFile) through the atomic writer.
    void Save();
    void SaveAs(const std::string& strPath);
    // Writes the widget in the form the path names (.qvx or .json) without taking that file on.
    void ExportTo(const std::string& strPath);
    // Takes another widget file's contents as one undoable change of this widget.
    void Import(const std::string& strPath);

    CQuorvexExtension* Object() const { return m_pObject.get(); }
    const std::string& Path() const { return m_strPath; }
    const Record& CurrentRecord() const { return m_record; }
    const Json& Widget() const { return m_widget; }
    const Json* Item(const ItemPath& path) const { return itemtree::ItemAt(m_widget, path); }
    int ItemCount() const { return m_nItems; }
    int Width() const { return m_nWidth; }
    int Height() const { return m_nHeight; }

    QUndoStack& History() { return m_history; }
    bool IsModified() const { return !m_history.isClean(); }
    void Undo() { m_history.undo(); }
    void Redo() { m_history.redo(); }
    bool CanUndo() const { return m_history.canUndo(); }

    // ---- edits, one undo step each ----
    // Consecutive changes of the same field of the same item make one step.
    void SetItemField(const ItemPath& path, const char* pszKey, Json value);
    void SetWidgetField(const char* pszKey, Json value);
    // Items (a JSON array) put at path and after it; verb names the step ("Insert", "Paste").
    void InsertItems(const ItemPath& path, Json items, const QString& strVerb);
    void RemoveItem(const ItemPath& path, const QString& strVerb = QStringLiteral("Delete"));
    // Moves the item at from so that it ends up at to (a path in the tree without it); false when
    // the move is impossible (into its own subtree, or to a place that does not exist).
    bool MoveItem(const ItemPath& from, const ItemPath& to);
    void SetSize(int nWidth, int nHeight);
    // After the properties sheet changed the object: one step when something changed.
    bool TakeObjectChange(const QString& strName);
    // Whether the last step is the insertion of the item at path (its label is being typed).
    bool IsFreshInsert(const ItemPath& path) const;

    // Calls listener after every change, with the item it concerns (empty for none).
    using Listener = std::function<void(EChange, const ItemPath&)>;
    void Listen(Listener listener) { m_listeners.push_back(std::move(listener)); }

    // ---- what the undo steps apply ----
    void ApplyItemFields(const ItemPath& path, const Json& fields);
    void ApplyWidgetField(const char* pszKey, const Json& value);
    void ApplyInsert(const ItemPath& path, const Json& items);
    Json ApplyTake(const ItemPath& path, int nCount);
    void ApplyWidget(const Json& widget);
    void ApplySize(int nWidth, int nHeight);

    // The file beside a widget file that keeps the widget's size: "menu.qvx" → "menu.qvx.rect".
    static std::string SizeFile(const std::string& strPath);

private:
    void Reset(ExtensionPtr pObject, std::string strPath);
    void Sync(EChange change, const ItemPath& path);
    void WriteSize(const std::string& strPath) const;
    void ReadSize(const std::string& strPath);

    HostContext& m_ctx;
    ExtensionPtr m_pObject;
    std::string m_strPath;
    Json m_widget;
    Json m_defaults;
    Record m_record;
    int m_nItems = 0;
    int m_nWidth = 40, m_nHeight = 40;
    QUndoStack m_history;
    std::vector<Listener> m_listeners;
};
