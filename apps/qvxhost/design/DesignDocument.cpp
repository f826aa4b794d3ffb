/*
 * Keeps one live widget object beside a list of its records, with one index for the present state
 * and one for the saved state. Edits are made on the object first and then committed; Undo and
 * Redo load a neighbouring record back into the same object. The widget counts as modified when
 * the two indexes differ.
 */
#include "design/DesignDocument.h"

#include "widget/WidgetFile.h"

namespace
{
constexpr size_t kNone = size_t(-1);
}

CDesignDocument::CDesignDocument(HostContext& ctx) : m_ctx(ctx), m_pObject(ctx.NewObject())
{
    StartHistory();
}

void CDesignDocument::New()
{
    m_pObject = m_ctx.NewObject();
    m_strPath.clear();
    StartHistory();
    Changed();
}

void CDesignDocument::Open(const std::string& strPath)
{
    ExtensionPtr pObject = m_ctx.LoadWidget(strPath); // throws before anything here changes
    m_pObject = std::move(pObject);
    m_strPath = strPath;
    StartHistory();
    Changed();
}

void CDesignDocument::Save()
{
    if (m_strPath.empty())
        throw HostError("the widget has no file yet; save it under a name");
    m_ctx.SaveWidget(m_pObject.get(), m_strPath);
    m_nSaved = m_nCurrent;
}

void CDesignDocument::SaveAs(const std::string& strPath)
{
    m_ctx.SaveWidget(m_pObject.get(), strPath);
    // Taken on only after the write succeeded; when SaveWidget throws, the old path and saved mark
    // stay.
    m_strPath = strPath;
    m_nSaved = m_nCurrent;
}

void CDesignDocument::ExportTo(const std::string& strPath)
{
    m_ctx.SaveWidget(m_pObject.get(), strPath);
}

void CDesignDocument::Import(const std::string& strPath)
{
    const Record record = StoreRecord(m_ctx.LoadWidget(strPath).get());
    widgetfile::LoadRecord(m_pObject.get(), record, strPath);
    if (Commit())
        Changed();
}

bool CDesignDocument::Commit()
{
    Record record = StoreRecord(m_pObject.get());
    if (record == m_history[m_nCurrent])
        return false;
    // A new change drops whatever could have been redone.
    m_history.resize(m_nCurrent + 1);
    // Saved at entry 3, undone to 1, then edited: entry 3 is gone, so no index may match the file.
    // Without this, two more edits would reach index 3 and look saved.
    if (m_nSaved != kNone && m_nSaved > m_nCurrent)
        m_nSaved = kNone;
    m_history.push_back(std::move(record));
    ++m_nCurrent;
    return true;
}

void CDesignDocument::Undo()
{
    if (CanUndo())
        Restore(m_nCurrent - 1);
}

void CDesignDocument::Redo()
{
    if (CanRedo())
        Restore(m_nCurrent + 1);
}

void CDesignDocument::Restore(size_t nIndex)
{
    widgetfile::LoadRecord(m_pObject.get(), m_history[nIndex], m_strPath.empty() ? "widget" : m_strPath);
    m_nCurrent = nIndex;
    Changed();
}

void CDesignDocument::StartHistory()
{
    m_history.assign(1, StoreRecord(m_pObject.get()));
    m_nCurrent = 0;
    m_nSaved = 0;
}

void CDesignDocument::Changed()
{
    if (onChanged)
        onChanged();
}
