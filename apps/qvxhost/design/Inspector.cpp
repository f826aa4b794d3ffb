/*
 * Fills a form from the design document and writes each edit straight back to it. Show picks the
 * path and the page, and Reload fills the fields through LoadItem or LoadWidget; edits go the
 * other way through SetItem or SetWidget. Two flags keep the directions apart: m_bLoading drops
 * the signals that filling the fields sets off, and m_bEditing makes the document listener ignore
 * the panel's own changes. A change from elsewhere passes the listener, which shows the path again
 * or reloads the fields.
 */
#include "design/Inspector.h"

#include "check/LinkForm.h"
#include "design/IconPicker.h"

#include <QColorDialog>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace
{
// The order is that of linktext::EKind: the combo box index is cast to the kind and back, so a new
// kind needs its entry at the same place here and in kLinkPlaceholders.
const char* const kKindNames[] = {"Web address", "Page of the site", "Local file", "E-mail", "Bookmark"};
const char* const kLinkPlaceholders[] = {"https://example.com/", "the page's url, as in the site structure",
                                         "/full/path/to/file.pdf", "name@example.com", "a name on this page"};

// A missing key and a value of another type both read as empty, so a null m_crColor shows as no
// colour.
QString JsonText(const Json& object, const char* pszKey)
{
    const auto it = object.find(pszKey);
    return it != object.end() && it->is_string() ? QString::fromStdString(it->get<std::string>()) : QString();
}

// Falls back to nDefault also for a number with a fraction, such as 12.5.
int JsonInt(const Json& object, const char* pszKey, int nDefault)
{
    const auto it = object.find(pszKey);
    return it != object.end() && it->is_number_integer() ? it->get<int>() : nDefault;
}

// The button's text doubles as the colour's store: PickColour reads it back to preset its dialog.
void ShowColour(QPushButton* pButton, const QString& strColour)
{
    pButton->setText(strColour.isEmpty() ? QStringLiteral("None") : strColour);
    QPixmap swatch(14, 14);
    swatch.fill(strColour.isEmpty() ? QColor(Qt::transparent) : QColor(strColour));
    pButton->setIcon(QIcon(swatch));
}

QSpinBox* SizeSpin(const char* pszName)
{
    auto* pSpin = new QSpinBox;
    pSpin->setObjectName(QString::fromUtf8(pszName));
    pSpin->setRange(1, 200);
    pSpin->setSuffix(QStringLiteral(" pt"));
    return pSpin;
}

QLineEdit* Field(const char* pszName)
{
    auto* pEdit = new QLineEdit;
    pEdit->setObjectName(QString::fromUtf8(pszName));
    return pEdit;
}
} // namespace

CInspector::CInspector(CDesignDocument& doc, QWidget* pParent)
    : QWidget(pParent), m_doc(doc), m_pPages(new QStackedWidget), m_pTitle(new QLabel)
{
    setObjectName(QStringLiteral("inspector"));
    QFont title = m_pTitle->font();
    title.setBold(true);
    m_pTitle->setFont(title);
    // Show relies on this order: index 0 is the item page, index 1 the widget page.
    m_pPages->addWidget(BuildItemPage());
    m_pPages->addWidget(BuildWidgetPage());
    auto* pLayout = new QVBoxLayout(this);
    pLayout->addWidget(m_pTitle);
    pLayout->addWidget(m_pPages);
    pLayout->addStretch(1);
    m_doc.Listen([this](CDesignDocument::EChange change, const ItemPath& path) {
        // The inspector's own typing is already in its fields; anything else is shown anew.
        if (m_bEditing)
            return;
        // Items may have moved or gone, so the path is looked up again; when it leads nowhere, the
        // panel falls back to the widget.
        if (change == CDesignDocument::EChange::Structure || change == CDesignDocument::EChange::Whole)
            Show(m_doc.Item(m_path) ? m_path : ItemPath());
        else if (change == CDesignDocument::EChange::Widget || path == m_path)
            Reload();
    });
    // Comes last because it fills fields that the two Build methods create.
    Show({});
}

QWidget* CInspector::BuildItemPage()
{
    m_pLabel = Field("inspectorLabel");
    m_pLinkKind = new QComboBox;
    m_pLinkKind->setObjectName(QStringLiteral("inspectorLinkKind"));
    for (const char* pszKind : kKindNames)
        m_pLinkKind->addItem(QString::fromUtf8(pszKind));
    m_pLink = Field("inspectorLink");
    m_pLinkProblem = new QLabel;
    m_pLinkProblem->setObjectName(QStringLiteral("inspectorLinkProblem"));
    m_pLinkProblem->setWordWrap(true);
    m_pTarget = new QComboBox;
    m_pTarget->setObjectName(QStringLiteral("inspectorTarget"));
    m_pTarget->setEditable(true);
    m_pTarget->addItems({QString(), QStringLiteral("_self"), QStringLiteral("_blank"), QStringLiteral("_parent"),
                         QStringLiteral("_top")});
    m_pIcon = Field("inspectorIcon");
    auto* pPick = new QPushButton(QStringLiteral("Choose…"));
    pPick->setObjectName(QStringLiteral("inspectorPickIcon"));
    m_pColour = new QPushButton;
    m_pColour->setObjectName(QStringLiteral("inspectorColour"));

    auto* pIconRow = new QHBoxLayout;
    pIconRow->setContentsMargins(0, 0, 0, 0);
    pIconRow->addWidget(m_pIcon, 1);
    pIconRow->addWidget(pPick);
    auto* pPage = new QWidget;
    auto* pForm = new QFormLayout(pPage);
    pForm->addRow(QStringLiteral("&Label:"), m_pLabel);
    pForm->addRow(QStringLiteral("Link &to:"), m_pLinkKind);
    pForm->addRow(QStringLiteral("Lin&k:"), m_pLink);
    pForm->addRow(QString(), m_pLinkProblem);
    pForm->addRow(QStringLiteral("&Target:"), m_pTarget);
    auto* pIconLabel = new QLabel(QStringLiteral("&Icon:"));
    pIconLabel->setBuddy(m_pIcon); // a row of two has no buddy of its own
    pForm->addRow(pIconLabel, pIconRow);
    pForm->addRow(QStringLiteral("&Colour:"), m_pColour);
    ConnectItemPage(pPick);
    return pPage;
}

void CInspector::ConnectItemPage(QPushButton* pPick)
{
    // Line edits report through textEdited, which setText does not set off, so loading an item
    // writes nothing back.
    QObject::connect(m_pLabel, &QLineEdit::textEdited, this,
                     [this](const QString& s) { SetItem("m_strText", s.toStdString()); });
    QObject::connect(m_pLink, &QLineEdit::textEdited, this, [this] { OnLinkEdited(); });
    QObject::connect(m_pLinkKind, &QComboBox::activated, this, [this](int nKind) {
        m_pLink->setPlaceholderText(QString::fromUtf8(kLinkPlaceholders[nKind]));
        OnLinkEdited();
    });
    // Unlike textEdited, currentTextChanged also fires when LoadItem sets the text, hence the test
    // of m_bLoading.
    QObject::connect(m_pTarget, &QComboBox::currentTextChanged, this, [this](const QString& s) {
        if (!m_bLoading)
            SetItem("m_strTarget", s.toStdString());
    });
    QObject::connect(m_pIcon, &QLineEdit::textEdited, this,
                     [this](const QString& s) { SetItem("m_strIcon", s.toStdString()); });
    QObject::connect(pPick, &QPushButton::clicked, this, [this] { PickIcon(); });
    QObject::connect(m_pColour, &QPushButton::clicked, this, [this] {
        // No colour is stored as null, not as an empty string.
        PickColour(m_pColour, [this](const QString& s) { SetItem("m_crColor", s.isEmpty() ? Json() : Json(s.toStdString())); },
                   true);
    });
}

QWidget* CInspector::BuildWidgetPage()
{
    m_pFont = Field("inspectorFont");
    m_pSizeMain = SizeSpin("inspectorFontSize");
    m_pSizeSub = SizeSpin("inspectorSubFontSize");
    // The click handler keeps pszKey as a bare pointer, so the keys passed in must be string
    // literals or live as long as the button.
    auto colour = [this](const char* pszName, const char* pszKey) {
        auto* pButton = new QPushButton;
        pButton->setObjectName(QString::fromUtf8(pszName));
        QObject::connect(pButton, &QPushButton::clicked, this, [this, pButton, pszKey] {
            PickColour(pButton, [this, pszKey](const QString& s) { SetWidget(pszKey, s.toStdString()); }, false);
        });
        return pButton;
    };
    m_pTextColour = colour("inspectorTextColour", "m_crText");
    m_pIconColour = colour("inspectorIconColour", "m_crIcon");
    m_pBorderColour = colour("inspectorBorderColour", "m_crBorder");
    m_pBackground = colour("inspectorBackground", "m_crBackground");
    m_pBreakpoint = Field("inspectorBreakpoint");
    m_pBreakMain = SizeSpin("inspectorBreakpointFontSize");
    m_pBreakSub = SizeSpin("inspectorBreakpointSubFontSize");

    auto* pPage = new QWidget;
    auto* pForm = new QFormLayout(pPage);
    pForm->addRow(QStringLiteral("&Font:"), m_pFont);
    pForm->addRow(QStringLiteral("&Size:"), m_pSizeMain);
    pForm->addRow(QStringLiteral("S&ub-item size:"), m_pSizeSub);
    pForm->addRow(QStringLiteral("&Text colour:"), m_pTextColour);
    pForm->addRow(QStringLiteral("&Icon colour:"), m_pIconColour);
    pForm->addRow(QStringLiteral("B&order colour:"), m_pBorderColour);
    pForm->addRow(QStringLiteral("&Background:"), m_pBackground);
    pForm->addRow(QStringLiteral("Brea&kpoint:"), m_pBreakpoint);
    pForm->addRow(QStringLiteral("Size below it:"), m_pBreakMain);
    pForm->addRow(QStringLiteral("Sub-item size below it:"), m_pBreakSub);

    QObject::connect(m_pFont, &QLineEdit::textEdited, this,
                     [this](const QString& s) { SetWidget("m_strFontName", s.toStdString()); });
    // The spin boxes fire valueChanged for setValue as well; SetWidget and SetBreakpointSizes drop
    // those calls while m_bLoading is set.
    QObject::connect(m_pSizeMain, &QSpinBox::valueChanged, this, [this](int n) { SetWidget("m_nFontSizeMain", n); });
    QObject::connect(m_pSizeSub, &QSpinBox::valueChanged, this, [this](int n) { SetWidget("m_nFontSizeSub", n); });
    QObject::connect(m_pBreakpoint, &QLineEdit::textEdited, this,
                     [this](const QString& s) { SetWidget("m_strBreakpoint", s.toStdString()); });
    QObject::connect(m_pBreakMain, &QSpinBox::valueChanged, this, [this] { SetBreakpointSizes(); });
    QObject::connect(m_pBreakSub, &QSpinBox::valueChanged, this, [this] { SetBreakpointSizes(); });
    return pPage;
}

void CInspector::Show(const ItemPath& path)
{
    // A path without an item becomes the empty path, which stands for the widget throughout this
    // class.
    m_path = m_doc.Item(path) ? path : ItemPath();
    m_pPages->setCurrentIndex(m_path.isEmpty() ? 1 : 0);
    Reload();
}

// Chooses by what the document finds at m_path, and holds m_bLoading during the whole fill, so
// that setting a spin box or the target does not write back to the document.
void CInspector::Reload()
{
    m_bLoading = true;
    if (const Json* pItem = m_doc.Item(m_path))
        LoadItem(*pItem);
    else
        LoadWidget();
    m_bLoading = false;
}

void CInspector::LoadItem(const Json& item)
{
    QString strPlace;
    // Paths count from 0, the title from 1: {2, 0} reads "Item 3 › 1".
    for (int n : m_path)
        strPlace += (strPlace.isEmpty() ? QString() : QStringLiteral(" › ")) + QString::number(n + 1);
    m_pTitle->setText(QStringLiteral("Item %1").arg(strPlace));
    m_pLabel->setText(JsonText(item, "m_strText"));
    const QString strLink = JsonText(item, "m_strURL");
    const linktext::EKind kind = linktext::KindOf(strLink);
    m_pLinkKind->setCurrentIndex(int(kind));
    m_pLink->setPlaceholderText(QString::fromUtf8(kLinkPlaceholders[int(kind)]));
    m_pLink->setText(linktext::FieldText(strLink, kind));
    MarkLink(strLink);
    m_pTarget->setCurrentText(JsonText(item, "m_strTarget"));
    m_pIcon->setText(JsonText(item, "m_strIcon"));
    ShowColour(m_pColour, JsonText(item, "m_crColor"));
}

void CInspector::LoadWidget()
{
    const Json& widget = m_doc.Widget();
    m_pTitle->setText(QStringLiteral("Widget"));
    m_pFont->setText(JsonText(widget, "m_strFontName"));
    // 28 and 22 appear when the description has no whole number for the size; showing them does
    // not store them.
    m_pSizeMain->setValue(JsonInt(widget, "m_nFontSizeMain", 28));
    m_pSizeSub->setValue(JsonInt(widget, "m_nFontSizeSub", 22));
    ShowColour(m_pTextColour, JsonText(widget, "m_crText"));
    ShowColour(m_pIconColour, JsonText(widget, "m_crIcon"));
    ShowColour(m_pBorderColour, JsonText(widget, "m_crBorder"));
    ShowColour(m_pBackground, JsonText(widget, "m_crBackground"));
    const QString strBreakpoint = JsonText(widget, "m_strBreakpoint");
    m_pBreakpoint->setText(strBreakpoint);
    const Json map = widget.value("m_BreakpointData", Json::object());
    // The map leads from a breakpoint's text to both sizes in one string: "24|18" gives 24 and 18.
    // Without an entry the boxes repeat the normal sizes, which is why those are set first. A part
    // that is not a number becomes 0, which the spin box raises to its minimum of 1.
    const QString strSizes = JsonText(map, strBreakpoint.toStdString().c_str());
    m_pBreakMain->setValue(strSizes.isEmpty() ? m_pSizeMain->value() : strSizes.section(QLatin1Char('|'), 0, 0).toInt());
    m_pBreakSub->setValue(strSizes.isEmpty() ? m_pSizeSub->value() : strSizes.section(QLatin1Char('|'), 1, 1).toInt());
}

void CInspector::OnLinkEdited()
{
    const auto kind = linktext::EKind(m_pLinkKind->currentIndex());
    const QString strLink = linktext::Compose(kind, m_pLink->text());
    MarkLink(strLink);
    SetItem("m_strURL", strLink.toStdString());
}

void CInspector::MarkLink(const QString& strLink)
{
    // Only where the page links from the item, as the check judges it: the page writes the links
    // of top-level items without sub-items and of their sub-items, nothing deeper.
    const Json* pItem = m_doc.Item(m_path);
    // Item {2} is judged while it has no sub-items, {2, 0} whether it has any or not, and {2, 0,
    // 1} not at all.
    const bool bOnThePage = m_path.size() == 2
        || (m_path.size() == 1 && pItem && pItem->value("m_SubItems", Json::array()).empty());
    const auto problem = bOnThePage ? check::LinkFormProblem(strLink.toStdString()) : std::nullopt;
    const QString strProblem = problem ? QString::fromStdString(problem->strWhat) : QString();
    m_pLinkProblem->setText(strProblem.isEmpty() ? QString() : QStringLiteral("⚠ ") + strProblem);
    m_pLinkProblem->setVisible(!strProblem.isEmpty());
    m_pLink->setToolTip(strProblem);
    m_pLink->setProperty("problem", !strProblem.isEmpty());
    m_pLink->setStyleSheet(strProblem.isEmpty() ? QString() : QStringLiteral("QLineEdit { border: 2px solid #C62828; }"));
}

QString CInspector::LinkProblem() const
{
    return m_pLinkProblem->text();
}

// An empty path means the widget is shown, so there is no item to write to. m_bEditing covers the
// listeners called before SetItemField returns; without it a key press would reload the very field
// being typed in and move its cursor.
void CInspector::SetItem(const char* pszKey, Json value)
{
    if (m_bLoading || m_path.isEmpty())
        return;
    m_bEditing = true;
    m_doc.SetItemField(m_path, pszKey, std::move(value));
    m_bEditing = false;
}

// Works like SetItem, with the same two flags, but needs no path.
void CInspector::SetWidget(const char* pszKey, Json value)
{
    if (m_bLoading)
        return;
    m_bEditing = true;
    m_doc.SetWidgetField(pszKey, std::move(value));
    m_bEditing = false;
}

// Serves both boxes, since the two sizes share one string: 24 and 18 are stored as "24|18" under
// the breakpoint now in the field. It changes a copy of the whole map, so the entries of other
// breakpoints are kept.
void CInspector::SetBreakpointSizes()
{
    // LoadWidget sets the boxes one after the other, so during a load they can hold a new size
    // beside an old one.
    if (m_bLoading)
        return;
    Json map = m_doc.Widget().value("m_BreakpointData", Json::object());
    map[m_pBreakpoint->text().toStdString()] =
        QStringLiteral("%1|%2").arg(m_pBreakMain->value()).arg(m_pBreakSub->value()).toStdString();
    SetWidget("m_BreakpointData", std::move(map));
}

void CInspector::PickIcon()
{
    // Without an iconNames callback the picker offers just its row for no icon.
    CIconPicker picker(iconNames ? iconNames() : QStringList(), m_pIcon->text(), this);
    if (picker.exec() != QDialog::Accepted)
        return;
    m_pIcon->setText(picker.Chosen());
    // The setText above does not set off textEdited, so the choice has to be stored here.
    SetItem("m_strIcon", picker.Chosen().toStdString());
}

// Leaves without calling take when the dialog is cancelled. With bNone there is a third way out,
// which reaches take as an empty string.
void CInspector::PickColour(QPushButton* pButton, const std::function<void(const QString&)>& take, bool bNone)
{
    const QString strNow = pButton->text();
    // The text "None" does not start with '#', so the dialog then opens on white.
    QColorDialog dialog(QColor(strNow.startsWith('#') ? strNow : QStringLiteral("#FFFFFF")), this);
    dialog.setObjectName(QStringLiteral("colourDialog"));
    QPushButton* pNone = nullptr;
    if (bNone)
    {
        pNone = new QPushButton(QStringLiteral("No Colour"));
        dialog.layout()->addWidget(pNone);
        // QDialog uses 0 for Rejected and 1 for Accepted, which leaves 2 free for no colour. The
        // cast is needed because QColorDialog declares its own done as protected.
        QObject::connect(pNone, &QPushButton::clicked, &dialog, [&dialog] { static_cast<QDialog&>(dialog).done(2); });
    }
    const int nResult = dialog.exec();
    if (nResult == QDialog::Rejected)
        return;
    // QColor::name gives lower case, so "#c62828" is handed on as "#C62828".
    const QString strColour = nResult == 2 ? QString() : dialog.currentColor().name().toUpper();
    // The button is updated here because the listener ignores the change that take makes.
    ShowColour(pButton, strColour);
    take(strColour);
}

// Sets the focus without switching pages, so the item or the widget that owns the key should be
// shown first. A key not listed here falls back to the label field.
void CInspector::FocusField(const std::string& strKey)
{
    QWidget* pField = m_pLabel;
    if (strKey == "m_strURL")
        pField = m_pLink;
    else if (strKey == "m_strTarget")
        pField = m_pTarget;
    else if (strKey == "m_strIcon")
        pField = m_pIcon;
    else if (strKey == "m_crColor")
        pField = m_pColour;
    else if (strKey == "m_strFontName" || strKey == "m_strIconFont")
        pField = m_pFont;
    else if (strKey == "m_strBreakpoint")
        pField = m_pBreakpoint;
    pField->setFocus(Qt::OtherFocusReason);
    // With the text selected, the next key press replaces it. The target's combo box and the
    // colour button just take the focus.
    if (auto* pEdit = qobject_cast<QLineEdit*>(pField))
        pEdit->selectAll();
}
