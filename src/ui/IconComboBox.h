#pragma once
// The icon list of the menu item dialog: every entry shows its icon's glyph, drawn in the icon
// font, in front of its name. Entry 0 is "(none)" and has no glyph.

#include "platform/String.h"

#include <QComboBox>
#include <memory>

class CQuorvexExtension;

class CIconComboBox : public QComboBox
{
    Q_OBJECT

public:
    explicit CIconComboBox(QWidget* pParent = nullptr);
    ~CIconComboBox() override;

    // A length given for 96 dots per inch at nDpi; resolutions within 10 % of 96 keep it.
    static int Scale(int v, int nDpi);
    int Scale(int v) const { return Scale(v, m_nDPI); }
    // Where an entry drawn in rcItem puts its glyph and its name.
    static QRect GlyphRect(const QRect& rcItem, int nDpi);
    static QRect TextRect(const QRect& rcItem, int nDpi);
    static int ItemHeight(int nDpi) { return Scale(24, nDpi); }

    // The glyph of the icon named strName in the control's icon font; empty when it has none.
    CString GetGlyph(const CString& strName);
    // The 12-point font the glyphs are drawn in: the icon font's file loaded for the application
    // when the font comes from a file, else the family of that name.
    QFont GetGlyphFont();
    // Draws one entry (nIndex -1: the empty selection field).
    void DrawEntry(QPainter& painter, const QRect& rcItem, int nIndex, bool bSelected);

    // Glyph lookups of one control share one extension object, so its glyph cache serves every
    // repaint, and the glyph font is made once. For a library font the cache is filled from one
    // reading of the font's map, so that no entry scrolled into view reads the map file again. Off: each entry drawn asks a fresh object and
    // makes its font, as a single draw would on its own (kept for comparisons).
    void SetSharedGlyphLookup(bool bShared) { m_bSharedLookup = bShared; }

    int m_nDPI;
    CString m_strIconFont;
    CString m_strFontLibraryFolder;
    // Where the Font Awesome font file is; empty: the installed family is used.
    CString m_strFontAwesomeFolder;

protected:
    void paintEvent(QPaintEvent* pEvent) override;

private:
    CQuorvexExtension& GlyphSource();

    QFont MakeGlyphFont();
    void SeedGlyphCache(CQuorvexExtension& source);

    std::unique_ptr<CQuorvexExtension> m_pGlyphSource;
    bool m_bSharedLookup = true;
    // The glyph font of the last font name and folders, made again when one of them changes.
    QFont m_glyphFont;
    CString m_strGlyphFontKey;
    bool m_bSeeded = false;
    CString m_strSeededFont; // the library font whose whole map the shared object's cache holds
};
