#pragma once
// Makes Qt dialogs from the module's dialog templates: every control at its rectangle converted
// from dialog units with the dialog font's metrics, named by its id so handlers find it by id.

#include "res/DialogTemplates.h"

#include <QFont>
#include <QRect>
#include <QString>
#include <functional>
#include <map>

class QComboBox;
class QDialog;
class QWidget;

namespace dlg
{
using res::CDialogItem;
using res::CDialogTemplate;

// The dialog font's base units: the average width of the Latin letters and the line height.
// A horizontal dialog unit is a quarter of the first, a vertical one an eighth of the second.
struct CDialogUnits
{
    int nBaseX;
    int nBaseY;

    static CDialogUnits FromFont(const QFont& font);
    QRect ToPixels(int x, int y, int cx, int cy) const;
    int XToPixels(int x) const;
    int YToPixels(int y) const;
};

// The template's font on this system: the application's interface family at the template's size.
QFont DialogFont(const CDialogTemplate& dlg);

class CDialogBuilder
{
public:
    // Makes the control of that id instead of the template's kind (a colour picker for a push
    // button, a font list for a combo box). The builder then places, names and styles it.
    using Factory = std::function<QWidget*(const CDialogItem& item, QWidget* pParent)>;
    void SetFactory(int nId, Factory factory) { m_factories[nId] = std::move(factory); }

    // Puts the template's controls on pTarget, gives it the dialog font and the template's size
    // and returns that size in pixels.
    QSize Build(const CDialogTemplate& dlg, QWidget* pTarget) const;

    // A new dialog with the template's caption and controls; nullptr for an unknown id.
    // OK and Cancel are left to the owner, which decides what ends the dialog.
    QDialog* CreateDialog(int nId, QWidget* pParent = nullptr) const;

private:
    QWidget* MakeControl(const CDialogItem& item, QWidget* pParent) const;
    std::map<int, Factory> m_factories;
};

// The control of a built dialog by its id, or nullptr.
QWidget* GetDlgItem(const QWidget* pDialog, int nId);
template <class T>
T* GetDlgItem(const QWidget* pDialog, int nId)
{
    return qobject_cast<T*>(GetDlgItem(pDialog, nId));
}

// Adds a string as a combo box of the templates takes one: a sorted list puts it in its place
// (without regard to case), any other at the end. Returns the new entry's index.
int AddComboString(QComboBox* pCombo, const QString& strText);
} // namespace dlg
