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
    auto twice = Names({L"star", L"moon"});
    const CString css = ext.GetIconCSS(twice, 28, 0);
    EXPECT_GE(css.Find(L"#$ID$ .star:before\r\n{\r\n   content: \"\\e900e902\";\r\n}\r\n"), 0) << text::ToUtf8(css);
    EXPECT_GE(css.Find(L"#$ID$ .moon:before\r\n{\r\n   content: \"\\e901\";\r\n}\r\n"), 0);
    EXPECT_GE(css.Find(L"   font-family: \"Twice\";"), 0);
}
