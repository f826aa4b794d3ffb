#include "StylesheetText.h"
#include "icons/GlyphMap.h"
#include "util/Format.h"
#include "util/NameIndex.h"

#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

// Rules for menu icons: inline SVG boxes, or the sizing of icon-font characters and, for icon fonts
// other than Font Awesome (which brings its own rules), the character each icon class draws.

using namespace std::string_view_literals;

namespace
{
// The class of an icon name as the markup writes it (SpacesToDashes: blanks and full stops become
// "-"), as a CSS identifier: a leading digit, or a digit after a leading "-", becomes a code point
// escape, so "3d rotation" is written "\\33 d-rotation"; other ASCII characters that have a meaning
// in selectors get a backslash. Letters, digits, "-", "_" and everything beyond ASCII stay.
void AppendIconClass(std::wstring& out, const CString& strName)
{
    static const wchar_t kHex[] = L"0123456789abcdef";
    auto dashed = [](wchar_t ch) { return ch == L' ' || ch == L'.' ? L'-' : ch; };
    const int nLength = strName.GetLength();
    for (int i = 0; i < nLength; ++i)
    {
        const wchar_t ch = dashed(strName[i]);
        const bool bDigit = ch >= L'0' && ch <= L'9';
        if (ch >= 0x80 || ch == L'_' || (ch >= L'a' && ch <= L'z') || (ch >= L'A' && ch <= L'Z') ||
            (bDigit && i > 1) || (bDigit && i == 1 && dashed(strName[0]) != L'-') || (ch == L'-' && nLength > 1))
            out += ch;
        else if (ch == 0)
            out += L'\xFFFD';
        else if (ch < 0x20 || ch == 0x7F || bDigit)
        {
            // A code point escape ends with a blank, so that a following hex digit is not taken in.
            out += L'\\';
            if (ch >= 0x10)
                out += kHex[(ch >> 4) & 0xF];
            out += kHex[ch & 0xF];
            out += L' ';
        }
        else
        {
            // Any other ASCII character, a lone "-" among them, is taken literally after a backslash.
            out += L'\\';
            out += ch;
        }
    }
}

// The codes of a list of icon names, from one reading of the font's glyph map: for each name, the
// codes of all entries whose name field equals it, in the order of the map. All codes share one
// text; each name keeps a chain of its pieces.
class CIconCodes
{
public:
    CIconCodes(const CQuorvexExtension& ext, const CStringArray& arrNames)
        : m_places(size_t(arrNames.GetSize())), m_first(size_t(arrNames.GetSize()), kNone), m_last(m_first)
    {
        m_placeOf.reserve(size_t(arrNames.GetSize()));
        for (int i = 0; i < arrNames.GetSize(); ++i)
            m_placeOf.push_back(m_places.Insert(arrNames[i].Str(), size_t(i)).first);
        auto match = [this](std::wstring_view name, std::wstring_view code) { Match(name, code); };
        // The map is read and walked once. A built-in table is searched for each name instead when
        // the names are few: a search costs about as much as stepping over three or four entries.
        if (m_places.Size() * 4 < size_t(BuiltInMapSize(ext.m_strIconFont)))
        {
            for (size_t i = 0; i < m_placeOf.size(); ++i)
                if (m_placeOf[i] == i)
                    VisitBuiltInEntry(ext.m_strIconFont, arrNames[int(i)], match);
            return;
        }
        if (VisitIconFontMap(ext.m_strFontLibraryFolder, ext.m_strIconFont, match) == 0)
            VisitFallbackMap(match);
    }

    // Appends the codes of the name at place nIndex of the list (a name listed twice keeps them at
    // its first place).
    void Append(std::wstring& out, size_t nIndex) const
    {
        for (size_t n = m_first[m_placeOf[nIndex]]; n != kNone; n = m_pieces[n].nNext)
            out.append(m_pool, m_pieces[n].nStart, m_pieces[n].nLength);
    }
    size_t Length() const { return m_pool.size(); }

private:
    static constexpr size_t kNone = size_t(-1);
    struct Piece
    {
        size_t nStart, nLength, nNext;
    };

    void Match(std::wstring_view name, std::wstring_view code)
    {
        // The entry is "name|code" split at its first two bars; a bar inside either part moves them.
        if (name.find(L'|') != name.npos || code.find(L'|') != code.npos)
        {
            const CString strEntry = CString(name) + L"|" + CString(code);
            Add(ExtractSubString(strEntry, 0, L'|').Str(), ExtractSubString(strEntry, 1, L'|').Str());
            return;
        }
        Add(name, code);
    }

    void Add(std::wstring_view name, std::wstring_view code)
    {
        const size_t nPlace = m_places.Find(name);
        if (nPlace == CNameIndex::npos)
            return;
        m_pieces.push_back({m_pool.size(), code.size(), kNone});
        m_pool.append(code);
        const size_t nPiece = m_pieces.size() - 1;
        (m_first[nPlace] == kNone ? m_first[nPlace] : m_pieces[m_last[nPlace]].nNext) = nPiece;
        m_last[nPlace] = nPiece;
    }

    CNameIndex m_places;           // name -> its first place in the list
    std::vector<size_t> m_placeOf; // per place: the first place of its name
    std::vector<size_t> m_first, m_last;                    // per place: its first and last piece
    std::vector<Piece> m_pieces;
    std::wstring m_pool;
};
} // namespace

void css::AppendIconRules(CString& out, const CQuorvexExtension& ext, const CStringArray& arrIconNames, int nFontSize,
                          int nMargin)
{
    if (arrIconNames.IsEmpty())
        return;

    const CString strPixels = FontSizeToPixels(nFontSize);
    if (ext.m_bInlineSVG)
    {
        Line(out, L".$ID$-icon");
        Line(out, L"{");
        Line(out, L"   fill: ", ColorToHtml(ext.m_crText), L";");
        Line(out, L"   font-size: 0;");
        Line(out, L"   margin-right: 0.5em;");
        Line(out, L"   overflow: visible;");
        Line(out, L"   width: ", strPixels, L"px;");
        Line(out, L"   height: ", strPixels, L"px;");
        Line(out, L"   line-height: ", strPixels, L"px;");
        Line(out, L"   vertical-align: middle;");
        Line(out, L"}");
        return;
    }

    const CString strMargin = IntToString(std::abs(nMargin));
    Line(out, L"#$ID$ li i");
    Line(out, L"{");
    Line(out, L"   font-size: ", strPixels, L"px;");
    if (nMargin > 0)
        Line(out, L"   margin-right: ", strMargin, L"px;");
    else if (nMargin < 0)
        Line(out, L"   margin-left: ", strMargin, L"px;");
    // A little wider than the glyph, so that no icon is clipped.
    Line(out, L"   width: ", IntToString(StringToInt(strPixels) + 2), L"px;");
    Line(out, L"}");
    if (IsFontAwesome(ext.m_strIconFont))
        return;

    Line(out, L"#$ID$ i");
    Line(out, L"{");
    Line(out, L"   position: relative;");
    Line(out, L"   left: 0;");
    Line(out, L"   top: 0;");
    Line(out, L"   display: inline-block;");
    Line(out, L"   font-family: \"", ext.m_strIconFont, L"\";");
    Line(out, L"   font-style: normal;");
    Line(out, L"   font-weight: normal;");
    Line(out, L"   line-height: 1;");
    Line(out, L"}");
    const CIconCodes codes(ext, arrIconNames);
    // Room for every rule at once: a long stylesheet grown step by step is copied again and again.
    size_t nRoom = size_t(out.GetLength()) + codes.Length();
    for (const CString& strName : arrIconNames)
        nRoom += 40 + 2 * size_t(strName.GetLength());
    std::wstring& text = out.Str();
    text.reserve(nRoom);
    for (int i = 0; i < arrIconNames.GetSize(); ++i)
    {
        text += L"#$ID$ ."sv;
        AppendIconClass(text, arrIconNames[i]);
        text += L":before\r\n{\r\n   content: \"\\"sv;
        codes.Append(text, size_t(i));
        text += L"\";\r\n}\r\n"sv;
    }
}

CString CQuorvexExtension::GetIconCSS(CStringArray& arrIconNames, int nFontSize, int nMargin)
{
    CString out;
    css::AppendIconRules(out, *this, arrIconNames, nFontSize, nMargin);
    return out;
}
