// Icon rules: inline SVG boxes, sizing of icon-font characters, and the characters of library fonts.

#include "OutputTestSupport.h"

using namespace outputtest;

namespace
{
CStringArray Names(std::initializer_list<const wchar_t*> names)
{
    CStringArray arr;
    for (const wchar_t* psz : names)
        arr.Add(psz);
    return arr;
}

const wchar_t kLibraryFontRule[] = L"#$ID$ i\r\n{\r\n   position: relative;\r\n   left: 0;\r\n   top: 0;\r\n"
                                   L"   display: inline-block;\r\n   font-family: \"%s\";\r\n   font-style: normal;\r\n"
                                   L"   font-weight: normal;\r\n   line-height: 1;\r\n}\r\n";
} // namespace

TEST(IconStylesheet, EmptyListGivesNothingWhateverTheSettings)
{
    CQuorvexExtension ext;
    CStringArray none;
    for (BOOL bInline : {FALSE, TRUE})
        for (const wchar_t* pszFont : {L"Font Awesome", L"Material Icons", L"Twice"})
        {
            ext.m_bInlineSVG = bInline;
            ext.m_strIconFont = pszFont;
            EXPECT_EQ(ext.GetIconCSS(none, 28, 4), CString()) << pszFont;
        }
}

TEST(IconStylesheet, InlineSvgBox)
{
    CQuorvexExtension ext;
    ext.m_bInlineSVG = TRUE;
    ext.m_strIconFont = L"Material Icons"; // neither font nor margin plays a part
    auto names = Names({L"home"});
    EXPECT_EQ(ext.GetIconCSS(names, 28, -4),
              CString(L".$ID$-icon\r\n{\r\n   fill: #383D41;\r\n   font-size: 0;\r\n   margin-right: 0.5em;\r\n"
                      L"   overflow: visible;\r\n   width: 37px;\r\n   height: 37px;\r\n   line-height: 37px;\r\n"
                      L"   vertical-align: middle;\r\n}\r\n"));
}

TEST(IconStylesheet, FontAwesomeSizingOnly)
{
    CQuorvexExtension ext;
    auto names = Names({L"home", L"star"});
    const struct
    {
        int nSize, nMargin;
        const wchar_t* pszText;
    } cases[] = {
        {28, 0, L"#$ID$ li i\r\n{\r\n   font-size: 37px;\r\n   width: 39px;\r\n}\r\n"},
        {28, 4, L"#$ID$ li i\r\n{\r\n   font-size: 37px;\r\n   margin-right: 4px;\r\n   width: 39px;\r\n}\r\n"},
        {28, -4, L"#$ID$ li i\r\n{\r\n   font-size: 37px;\r\n   margin-left: 4px;\r\n   width: 39px;\r\n}\r\n"},
        {7, 0, L"#$ID$ li i\r\n{\r\n   font-size: 9.3px;\r\n   width: 11px;\r\n}\r\n"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ext.GetIconCSS(names, c.nSize, c.nMargin), CString(c.pszText)) << c.nSize << " " << c.nMargin;
}

TEST(IconStylesheet, LibraryFontCharacters)
{
    CQuorvexExtension ext;
    ext.m_strIconFont = L"Material Icons";
    auto names = Names({L"account balance", L"no such icon"});
    CString strRule;
    strRule.Format(kLibraryFontRule, L"Material Icons");
    EXPECT_EQ(ext.GetIconCSS(names, 28, 0),
              L"#$ID$ li i\r\n{\r\n   font-size: 37px;\r\n   width: 39px;\r\n}\r\n" + strRule +
                  L"#$ID$ .account-balance:before\r\n{\r\n   content: \"\\e84f\";\r\n}\r\n"
                  L"#$ID$ .no-such-icon:before\r\n{\r\n   content: \"\\\";\r\n}\r\n");

    // A map that holds a name twice gives both codes, in the order of the map.
    ext.m_strFontLibraryFolder = text::FromUtf8(DataPath("fontlib/"));
    ext.m_strIconFont = L"Twice";
    auto twice = Names({L"star", L"moon", L"star"});
    const CString css = ext.GetIconCSS(twice, 28, 0);
    // A name listed twice gets its rule twice, both with all of its codes.
    EXPECT_EQ(CountLine(css, L"#$ID$ .star:before"), 2);
    EXPECT_EQ(CountLine(css, L"   content: \"\\e900e902\";"), 2) << text::ToUtf8(css);
    EXPECT_GE(css.Find(L"#$ID$ .moon:before\r\n{\r\n   content: \"\\e901\";\r\n}\r\n"), 0);
    EXPECT_GE(css.Find(L"   font-family: \"Twice\";"), 0);
}

TEST(IconStylesheet, ClassSelectorsAreValidIdentifiers)
{
    // The markup writes the name after SpacesToDashes as the class; the selector must match it.
    const struct
    {
        const wchar_t *pszName, *pszSelector;
    } cases[] = {
        {L"3d rotation", L"#$ID$ .\\33 d-rotation:before"},
        {L"10k", L"#$ID$ .\\31 0k:before"},
        {L"9", L"#$ID$ .\\39 :before"},
        {L"-2x", L"#$ID$ .-\\32 x:before"},
        {L"-", L"#$ID$ .\\-:before"},
        {L"--x", L"#$ID$ .--x:before"},
        {L"_under", L"#$ID$ ._under:before"},
        {L"account balance", L"#$ID$ .account-balance:before"},
        {L"basic.book", L"#$ID$ .basic-book:before"},
        {L"a2b", L"#$ID$ .a2b:before"},
        {L"x:y/z+w", L"#$ID$ .x\\:y\\/z\\+w:before"},
        {L"say \"x\"", L"#$ID$ .say-\\\"x\\\":before"},
        {L"tab\tstop", L"#$ID$ .tab\\9 stop:before"},
        {L"\u00fcber-\u6f22", L"#$ID$ .\u00fcber-\u6f22:before"},
    };
    CQuorvexExtension ext;
    ext.m_strIconFont = L"Material Icons";
    for (const auto& c : cases)
    {
        auto names = Names({c.pszName});
        EXPECT_EQ(CountLine(ext.GetIconCSS(names, 28, 0), c.pszSelector), 1)
            << text::ToUtf8(c.pszName) << "\n" << text::ToUtf8(ext.GetIconCSS(names, 28, 0));
    }
    // The escaped name still finds its code.
    auto names = Names({L"3d rotation"});
    EXPECT_EQ(CountLine(ext.GetIconCSS(names, 28, 0), L"   content: \"\\e84d\";"), 1);
}

TEST(IconStylesheet, CodesAsTheWholeMapGivesThem)
{
    // Every name of a map, or a few of them, and some it lacks and one twice: each content line
    // holds the codes of all entries with that name, in map order, as splitting each "name|code"
    // entry at its bars gives. (A built-in table is searched for a few names, walked for many.)
    const wchar_t* const fonts[] = {L"Material Icons", L"Glyphicons Halflings", L"Twice", L"No such font"};
    for (const wchar_t* pszFont : fonts)
        for (const bool bFew : {false, true})
        {
            CQuorvexExtension ext;
            ext.m_strFontLibraryFolder = text::FromUtf8(DataPath("fontlib/"));
            ext.m_strIconFont = pszFont;
            CStringArray arrMap;
            ext.GetIconFontMap(pszFont, arrMap);
            CStringArray names;
            const int nStep = bFew ? std::max(1, arrMap.GetSize() / 5) : 1;
            for (int i = arrMap.GetSize() - 1; i >= 0; i -= nStep)
                names.Add(ExtractSubString(arrMap[i], 0, L'|'));
            names.Add(L"not in any map");
            names.Add(L"home");
            names.Add(CString(L"home\0x", 6)); // not "home"
            names.Add(names[0]);
            std::vector<CString> expected;
            for (const CString& strName : names)
            {
                CString strCodes;
                for (const CString& strEntry : arrMap)
                    if (ExtractSubString(strEntry, 0, L'|') == strName)
                        strCodes += ExtractSubString(strEntry, 1, L'|');
                expected.push_back(L"   content: \"\\" + strCodes + L"\";");
            }
            std::vector<CString> actual;
            for (const CString& line : Lines(ext.GetIconCSS(names, 28, 0)))
                if (line.Left(12) == L"   content: ")
                    actual.push_back(line);
            EXPECT_EQ(actual, expected) << text::ToUtf8(pszFont) << (bFew ? ", a few names" : ", every name");
        }
}
