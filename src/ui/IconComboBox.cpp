/*
 * Draws the entries of an icon list, each with its glyph in front of its name, in the drop-down
 * list and in the closed box alike. The list's delegate and paintEvent both end in DrawEntry,
 * which takes the character from GetGlyph and its font from GetGlyphFont. Library fonts are looked
 * up through GlyphSource, which keeps one extension object between draws and fills its cache once
 * for a font. Font name and folders are compared at each use, so changing those fields is enough
 * to make the next draw follow them.
 */
#include "IconComboBox.h"

#include "controls/ApplicationFonts.h"
#include "host/QuorvexExtension.h"
#include "icons/IconTables.h"
#include "util/Format.h"

#include <QAbstractItemView>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QStyledItemDelegate>
#include <QStylePainter>
#include <map>
#include <set>

namespace
{
QString ToQ(const CString& s)
{
    return QString::fromStdWString(s.Str());
}

class CIconItemDelegate : public QStyledItemDelegate
{
public:
    explicit CIconItemDelegate(CIconComboBox* pCombo) : QStyledItemDelegate(pCombo), m_pCombo(pCombo) {}

    // The row is passed on as the combo box's own index, so list and combo box must keep the same
    // order. The base class paints nothing here; DrawEntry fills the background itself.
    void paint(QPainter* pPainter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        m_pCombo->DrawEntry(*pPainter, option.rect, index.row(), option.state & QStyle::State_Selected);
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // The base class measures the plain entry; the extra 24 is the distance by which TextRect
        // shifts the name to make room for the glyph.
        return QSize(QStyledItemDelegate::sizeHint(option, index).width() + m_pCombo->Scale(24),
                     CIconComboBox::ItemHeight(m_pCombo->m_nDPI));
    }

private:
    CIconComboBox* m_pCombo;
};
} // namespace


CIconComboBox::CIconComboBox(QWidget* pParent) : QComboBox(pParent)
{
    QScreen* pScreen = QGuiApplication::primaryScreen();
    // Read once, so all later measures of this control use the same resolution; without a screen
    // 96 leaves lengths unscaled.
    m_nDPI = pScreen ? int(pScreen->logicalDotsPerInchX() + 0.5) : 96;
    setItemDelegate(new CIconItemDelegate(this));
}

// Defined here because the unique_ptr member needs the complete CQuorvexExtension to delete it,
// and the header only declares that class.
CIconComboBox::~CIconComboBox() = default;

int CIconComboBox::Scale(int v, int nDpi)
{
    if (nDpi == 96)
        return v;
    // At 144 dpi the factor is 1.5 and 24 becomes 36. At 105 dpi it is about 1.09, below the
    // limit, so 24 stays 24; resolutions under 96 never shrink a length either.
    double f = nDpi * (1.0 / 96);
    if (f < 1.1)
        f = 1.0;
    return int(v * f + 0.5);
}

QRect CIconComboBox::GlyphRect(const QRect& rcItem, int nDpi)
{
    QRect rc = rcItem;
    rc.setWidth(Scale(18, nDpi));
    return rc.translated(Scale(2, nDpi), 0);
}

QRect CIconComboBox::TextRect(const QRect& rcItem, int nDpi)
{
    return rcItem.translated(Scale(24, nDpi), 0);
}

CQuorvexExtension& CIconComboBox::GlyphSource()
{
    // The object's cache answers by font and icon name, so a change of folder needs a new object.
    if (!m_bSharedLookup || !m_pGlyphSource || m_pGlyphSource->m_strFontLibraryFolder != m_strFontLibraryFolder)
    {
        m_pGlyphSource = std::make_unique<CQuorvexExtension>();
        m_pGlyphSource->m_strFontLibraryFolder = m_strFontLibraryFolder;
        // The new object has none of the seeded entries, so the font's map must be read again even
        // when the font name is unchanged.
        m_bSeeded = false;
    }
    // Set on each call, since the font can change while the object stays.
    m_pGlyphSource->m_strIconFont = m_strIconFont;
    if (m_bSharedLookup && (!m_bSeeded || m_strSeededFont != m_strIconFont))
        SeedGlyphCache(*m_pGlyphSource);
    return *m_pGlyphSource;
}

void CIconComboBox::SeedGlyphCache(CQuorvexExtension& source)
{
    // Marked before the map is read: if reading throws, later draws do not repeat the seeding for
    // this font and leave each name to GetIconFontGlyph.
    m_bSeeded = true;
    m_strSeededFont = m_strIconFont;
    // GetGlyph answers these two fonts without the extension object, but MakeGlyphFont still comes
    // through here for them.
    if (IsFontAwesome(m_strIconFont) || IsMaterialIcons(m_strIconFont))
        return;
    // The answer GetIconFontGlyph would give for each name of the map: the code of the first
    // entry whose name matches without regard to case.
    CStringArray arrMap;
    source.GetIconFontMap(m_strIconFont, arrMap);
    std::map<std::wstring, CString> first;
    for (const CString& strEntry : arrMap)
    {
        CString strFolded = ExtractSubString(strEntry, 0, L'|');
        for (wchar_t& ch : strFolded.Str())
            ch = text::FoldCase(ch);
        // A later duplicate must not replace the first entry, even when the first one has no
        // usable code.
        if (first.count(strFolded.Str()))
            continue;
        unsigned nCode = ReadGlyphCode(ExtractSubString(strEntry, 1, L'|'));
        // A value beyond the last Unicode code point keeps its low 16 bits, so 0x11F015 becomes
        // 0xF015. A result of zero is stored as an empty string, which DrawEntry takes as no
        // glyph.
        if (nCode > 0x10FFFF)
            nCode &= 0xFFFF;
        first[strFolded.Str()] = nCode ? CString(wchar_t(nCode)) : CString();
    }
    // The second pass stores an answer under each name as the map spells it. With "Home" listed
    // before "home", both keys get the code of "Home". Answers already in the cache are kept.
    for (const CString& strEntry : arrMap)
    {
        const CString strName = ExtractSubString(strEntry, 0, L'|');
        const CString strKey = m_strIconFont + L"|" + strName;
        CString strKnown;
        if (source.m_GlyphCache.Lookup(strKey, strKnown))
            continue;
        CString strFolded = strName;
        for (wchar_t& ch : strFolded.Str())
            ch = text::FoldCase(ch);
        source.m_GlyphCache.SetAt(strKey, first[strFolded.Str()]);
    }
}

CString CIconComboBox::GetGlyph(const CString& strName)
{
    if (IsFontAwesome(m_strIconFont))
        return GetFontAwesomeGlyph(strName);
    if (IsMaterialIcons(m_strIconFont))
        return GetMaterialIconGlyph(strName);
    return GlyphSource().GetIconFontGlyph(m_strIconFont, strName);
}

QFont CIconComboBox::GetGlyphFont()
{
    const CString strKey = m_strIconFont + L"|" + m_strFontLibraryFolder + L"|" + m_strFontAwesomeFolder;
    // The key is stored only after the font has been made, so a failure in MakeGlyphFont leaves
    // the old key and the next draw tries again.
    if (!m_bSharedLookup || strKey != m_strGlyphFontKey)
    {
        m_glyphFont = MakeGlyphFont();
        m_strGlyphFontKey = strKey;
    }
    return m_glyphFont;
}

QFont CIconComboBox::MakeGlyphFont()
{
    CQuorvexExtension& source = GlyphSource();
    QString strFamily;
    QString strFile;
    if (IsFontAwesome(m_strIconFont))
    {
        if (!m_strFontAwesomeFolder.IsEmpty())
        {
            source.m_strFontAwesomeFolder = m_strFontAwesomeFolder;
            strFile = ToQ(source.GetFontAwesomeFileName());
        }
    }
    else
        strFile = ToQ(source.GetIconFontFileName(m_strIconFont));
    // The family comes from the font file when there is one. With no file, or a file that yields
    // no family, the family name given by the extension object is used instead.
    if (!strFile.isEmpty())
        strFamily = FamilyOfIconFontFile(strFile);
    if (strFamily.isEmpty())
        strFamily = ToQ(source.GetFamilyName(m_strIconFont));
    QFont font(strFamily);
    font.setPointSize(12);
    font.setWeight(QFont::Normal);
    font.setItalic(false);
    font.setUnderline(false);
    return font;
}

void CIconComboBox::DrawEntry(QPainter& painter, const QRect& rcItem, int nIndex, bool bSelected)
{
    const QPalette& pal = palette();
    painter.fillRect(rcItem, pal.color(bSelected ? QPalette::Highlight : QPalette::Base));
    painter.setPen(pal.color(bSelected ? QPalette::HighlightedText : QPalette::Text));
    if (nIndex < 0)
    {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = rcItem;
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
        return;
    }
    const QString strName = itemText(nIndex);
    if (nIndex > 0)
    {
        // Drawing runs inside Qt's paint events: a map file that fails to read leaves the glyph out.
        CString strGlyph;
        QFont glyphFont;
        try
        {
            strGlyph = GetGlyph(CString(strName.toStdWString()));
            glyphFont = GetGlyphFont();
        }
        catch (const std::exception&)
        {
            // The glyph may have been found before making its font failed; emptying it keeps it
            // from being drawn in the wrong font. The name is still drawn.
            strGlyph.Empty();
        }
        if (!strGlyph.IsEmpty())
        {
            const QFont oldFont = painter.font();
            painter.setFont(glyphFont);
            painter.drawText(GlyphRect(rcItem, m_nDPI), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                             ToQ(strGlyph));
            // The name below must appear in the control's own font, not in the icon font.
            painter.setFont(oldFont);
        }
    }
    painter.drawText(TextRect(rcItem, m_nDPI), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, strName);
}

void CIconComboBox::paintEvent(QPaintEvent*)
{
    // The closed box: the style's frame and arrow, and the current entry drawn as in the list.
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    // Text and icon are taken out of the option because DrawEntry paints the entry's content
    // itself.
    option.currentText.clear();
    option.currentIcon = QIcon();
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    const QRect rcField = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    painter.save();
    // TextRect shifts the field without narrowing it, so a long name could otherwise run over the
    // arrow.
    painter.setClipRect(rcField);
    DrawEntry(painter, rcField, currentIndex(), hasFocus() && currentIndex() >= 0);
    painter.restore();
}
