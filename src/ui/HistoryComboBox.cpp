/*
 * Keeps the entries of an editable combo box in numbered registry values. LoadHistory opens the
 * key and sets the name that later writes use, so it has to come before AddToHistory. Both change
 * the list inside KeepEditText, because adding or removing entries can move Qt's current index and
 * with it the text being typed.
 */
#include "HistoryComboBox.h"

#include "util/Format.h"

#include <QLineEdit>

namespace
{
QString ToQ(const CString& s)
{
    return QString::fromStdWString(s.Str());
}

CString FromQ(const QString& s)
{
    return CString(s.toStdWString());
}
} // namespace

CHistoryComboBox::CHistoryComboBox(QWidget* pParent) : QComboBox(pParent)
{
    setEditable(true);
    // Keeps Enter from adding the raw text; AddToHistory trims and filters it first.
    setInsertPolicy(QComboBox::NoInsert);
    setDuplicatesEnabled(true);
}

CString CHistoryComboBox::ValueName(int nIndex) const
{
    CString strName;
    strName.Format(L"%s%d", m_strHistoryName.GetString(), nIndex);
    return strName;
}

void CHistoryComboBox::KeepEditText(const std::function<void()>& change)
{
    const QString strText = currentText();
    change();
    // The index is cleared before the text is put back, since changing it can empty the edit
    // field; the other order could lose the text.
    setCurrentIndex(-1);
    setEditText(strText);
}

void CHistoryComboBox::LoadHistory(const wchar_t* pszHistoryName)
{
    CString strKey;
    strKey.Format(L"Software\\%s\\%s\\%s", GetAppRegistryKey().GetString(), GetAppProfileName().GetString(),
                  pszHistoryName);
    if (m_Key.CreateKey(strKey) != ERROR_SUCCESS)
        return;
    m_strHistoryName = pszHistoryName;

    KeepEditText([this] {
        CString strValue;
        for (int i = 0; ReadEntry(i, strValue); ++i)
        {
            // A stored "a|b" becomes the entry "a" with "b" as its data, and SaveAll joins the two
            // again in the same way.
            const CString strText = ExtractSubString(strValue, 0, L'|');
            const CString strExtra = ExtractSubString(strValue, 1, L'|');
            addItem(ToQ(strText), ToQ(strExtra));
        }
    });
}

BOOL CHistoryComboBox::ReadEntry(int nIndex, CString& strText)
{
    wchar_t buffer[kReadBufferLength];
    DWORD nBytes = kReadBufferLength * 2; // the buffer's full size, in the registry's two bytes a character
    if (m_Key.QueryValue(buffer, ValueName(nIndex), &nBytes) != ERROR_SUCCESS)
        return FALSE;
    strText = buffer;
    return !strText.IsEmpty();
}

int CHistoryComboBox::AddToHistory()
{
    CString strText = FromQ(currentText());
    strText.TrimLeft();
    strText.TrimRight();
    if (strText.IsEmpty() || strText.Find(L"./") >= 0 || strText == L"http://")
        return -1;

    int nIndex = findText(ToQ(strText), Qt::MatchFixedString); // whole text, without regard to case
    if (nIndex < 0)
    {
        // With 16 entries and a limit of 16, entry 0 is dropped, the others move down by one and
        // the new text becomes entry 15. That shift is why the whole list is written back
        // afterwards.
        KeepEditText([&] {
            if (count() >= m_nMaxCount)
                removeItem(0);
            addItem(ToQ(strText), QString(""));
        });
        nIndex = count() - 1;
    }
    SaveAll();
    return nIndex;
}

void CHistoryComboBox::SaveAll()
{
    for (int i = 0; i < count(); ++i)
    {
        CString strValue = FromQ(itemText(i));
        const QVariant extra = itemData(i);
        if (extra.isValid())
            strValue += L"|" + FromQ(extra.toString());
        WriteEntry(i, strValue);
    }
}

void CHistoryComboBox::WriteEntry(int nIndex, const CString& strText)
{
    m_Key.SetStringValue(strText, ValueName(nIndex)); // failures go unreported
}
