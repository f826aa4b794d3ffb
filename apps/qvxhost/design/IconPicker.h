#pragma once
// A dialog that finds an icon of the widget's icon font by typing part of its name.

#include <QDialog>

class QLineEdit;
class QListWidget;

class CIconPicker : public QDialog
{
public:
    CIconPicker(const QStringList& names, const QString& strCurrent, QWidget* pParent = nullptr);
    // The chosen name; empty for no icon.
    QString Chosen() const;

private:
    void ApplyFilter(const QString& strText);

    QLineEdit* m_pSearch;
    QListWidget* m_pList;
};
