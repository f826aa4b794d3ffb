#pragma once
// The side panel that edits what the outline selects: one item (label, link and its kind,
// target, icon, colour) or, with no item selected, the widget (font, sizes, colours, breakpoint).
// Each keystroke is a change of the document, so the live page follows the typing; the typing
// in one field makes one undo step.

#include "design/DesignDocument.h"
#include "design/LinkText.h"

#include <QWidget>
#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QStackedWidget;

class CInspector : public QWidget
{
public:
    explicit CInspector(CDesignDocument& doc, QWidget* pParent = nullptr);

    // Shows the item at path, or the widget for an empty path.
    void Show(const ItemPath& path);
    const ItemPath& Shown() const { return m_path; }
    // Gives the keyboard to the field that edits this key ("m_strURL", "m_strFontName", ...).
    void FocusField(const std::string& strKey);
    // The problem the link field shows, or empty.
    QString LinkProblem() const;

    // The names the widget's icon font offers, for the icon picker.
    std::function<QStringList()> iconNames;

private:
    QWidget* BuildItemPage();
    void ConnectItemPage(QPushButton* pPick);
    QWidget* BuildWidgetPage();
    void Reload();
    void LoadItem(const Json& item);
    void LoadWidget();
    void OnLinkEdited();
    void MarkLink(const QString& strLink);
    void SetItem(const char* pszKey, Json value);
    void SetWidget(const char* pszKey, Json value);
    void PickIcon();
    void PickColour(QPushButton* pButton, const std::function<void(const QString&)>& take, bool bNone);
    void SetBreakpointSizes();

    CDesignDocument& m_doc;
    ItemPath m_path;
    bool m_bLoading = false;
    bool m_bEditing = false;
    QStackedWidget* m_pPages;
    QLabel* m_pTitle;
    // the item page
    QLineEdit* m_pLabel;
    QComboBox* m_pLinkKind;
    QLineEdit* m_pLink;
    QLabel* m_pLinkProblem;
    QComboBox* m_pTarget;
    QLineEdit* m_pIcon;
    QPushButton* m_pColour;
    // the widget page
    QLineEdit* m_pFont;
    QSpinBox* m_pSizeMain;
    QSpinBox* m_pSizeSub;
    QPushButton* m_pTextColour;
    QPushButton* m_pIconColour;
    QPushButton* m_pBorderColour;
    QPushButton* m_pBackground;
    QLineEdit* m_pBreakpoint;
    QSpinBox* m_pBreakMain;
    QSpinBox* m_pBreakSub;
};
