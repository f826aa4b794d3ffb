#pragma once
// The widget a designer window edits: its file, and the history of its records for Undo and Redo.
//
// Every change is kept as a whole project record, so that Undo gives back exactly the widget as it
// was, byte for byte, whatever the properties sheet changed.

#include "Commands.h"

#include <functional>
#include <string>
#include <vector>

class CDesignDocument
{
public:
    using Record = std::vector<unsigned char>;

    explicit CDesignDocument(HostContext& ctx);

    // A new widget with the defaults; no file yet.
    void New();
    // Loads a .qvx or .json widget file; HostError when it cannot be read. The history starts anew.
    void Open(const std::string& strPath);
    // Writes the widget to its file through the atomic writer; the widget counts as saved then.
    void Save();
    void SaveAs(const std::string& strPath);
    // Writes the widget in the form the path names (.qvx or .json) without taking that file on.
    void ExportTo(const std::string& strPath);
    // Takes another widget file's contents as one undoable change of this widget.
    void Import(const std::string& strPath);

    CQuorvexExtension* Object() const { return m_pObject.get(); }
    const std::string& Path() const { return m_strPath; }
    Record CurrentRecord() const { return m_history[m_nCurrent]; }

    // Records the object's present state after an edit; false when the edit changed nothing.
    bool Commit();
    bool CanUndo() const { return m_nCurrent > 0; }
    bool CanRedo() const { return m_nCurrent + 1 < m_history.size(); }
    void Undo();
    void Redo();

    bool IsModified() const { return m_nCurrent != m_nSaved; }
    // Items of the menu at every level: one link each.
    int ItemCount() const { return m_pObject->GetURLCount(); }

    // Called after every change of the widget: an edit, Undo, Redo, Open or New.
    std::function<void()> onChanged;

private:
    void Restore(size_t nIndex);
    void StartHistory();
    void Changed();

    HostContext& m_ctx;
    ExtensionPtr m_pObject;
    std::string m_strPath;
    std::vector<Record> m_history;
    size_t m_nCurrent = 0;
    size_t m_nSaved = 0; // the history entry that matches the file; npos when none does
};
