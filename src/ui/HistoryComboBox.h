#pragma once
// The URL box of the menu item dialog: an editable combo box that offers the addresses typed
// before, kept in the current user's settings of the host application, oldest first.

#include "RegistryKey.h"

#include <QComboBox>
#include <functional>

class CHistoryComboBox : public QComboBox
{
    Q_OBJECT

public:
    explicit CHistoryComboBox(QWidget* pParent = nullptr);

    // Opens "Software\<key>\<profile>\<name>" and lists its values <name>0, <name>1, ... up to
    // the first one missing, empty or too long to read. The text in the edit field stays.
    void LoadHistory(const wchar_t* pszHistoryName);
    // Adds the current text (trimmed) and writes the whole list back; the entry's index, or -1
    // when the text is not remembered (empty, "http://" alone, or a page of the project).
    int AddToHistory();

    // Values are read with a buffer of this many characters, the terminating NUL included.
    static constexpr int kReadBufferLength = 260;

    CString m_strHistoryName;
    CRegistryKey m_Key;
    int m_nMaxCount = 16;

private:
    BOOL ReadEntry(int nIndex, CString& strText);
    void SaveAll();
    void WriteEntry(int nIndex, const CString& strText);
    CString ValueName(int nIndex) const;
    // Adding and removing entries leaves the edit field's text alone, as the user typed it.
    void KeepEditText(const std::function<void()>& change);
};
