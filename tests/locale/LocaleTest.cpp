// Page text and the host's files are the same in every locale: Qt hands the C library the desktop's
// locale, and a decimal comma or a different case mapping must never reach a page.

#include "CommaLocale.h"
#include "host/QuorvexExtension.h"
#include "support/FolderFiles.h"
#include "util/Format.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <vector>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/wait.h>

inline void PrintTo(const CString& s, std::ostream* os)
{
    *os << '"' << text::ToUtf8(s) << '"';
}

namespace
{
namespace fs = std::filesystem;

// Finds a comma locale before each test but leaves switching to the test. The locale belongs to
// the whole process, so TearDown goes back to "C" to keep it from later tests.
class CommaLocaleTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_strLocale = testsupport::CommaLocale();
        // A fatal failure in SetUp keeps the test body from running, so a machine without such a
        // locale reports a failure instead of passing unchecked.
        ASSERT_FALSE(m_strLocale.empty()) << "no locale with a decimal comma, and localedef could not make one "
                                             "(Debian: the locales package)";
    }
    void TearDown() override { std::setlocale(LC_ALL, "C"); }

    // setlocale returns null and changes nothing when it cannot load the name; unchecked, the
    // comparisons would then run in the "C" locale twice.
    void UseCommaLocale() { ASSERT_NE(std::setlocale(LC_ALL, m_strLocale.c_str()), nullptr) << m_strLocale; }

    std::string m_strLocale;
};

CMenuItem Item(const wchar_t* pszText, const wchar_t* pszIcon = L"")
{
    CMenuItem item;
    item.m_strText = pszText;
    item.m_strIcon = pszIcon;
    item.m_strURL = L"./page.html";
    return item;
}

// Every text the widget gives the host, for a menu whose item share is no whole number.
struct CPageTexts
{
    CString strHtml, strCss, strScript, strBreakpoint, strNoBreakpoint;
    // The defaulted comparison covers every member, so a text added to the struct is compared
    // without further code.
    bool operator==(const CPageTexts&) const = default;
};

// Builds the extension from nothing on each call, so setting it up and writing its texts both
// happen in the locale now in effect. Needs at least one item, because the first one is given a
// sub-item.
CPageTexts Texts(int nItems)
{
    CQuorvexExtension ext;
    ext.m_Items.RemoveAll();
    for (int i = 0; i < nItems; ++i)
        ext.m_Items.Add(Item(i == 1 ? L"Über" : L"Item", i == 0 ? L"home" : L""));
    ext.m_Items[0].m_SubItems.Add(Item(L"Sub"));
    // Gives the 480 breakpoint a font size with a fraction, 9.3px in the stylesheet, which a
    // decimal comma would change.
    ext.m_BreakpointData.SetAt(L"480", L"7|9");
    const RECT rc{0, 0, 40, 40};
    ext.Move(&rc);
    return {ext.GetHtml(L""), ext.GetCSS(), ext.GetDocumentReadyScript(), ext.GetBreakPointCSS(0, 0, 480, 0),
            ext.GetBreakPointCSS(0, 0, 1024, 0)};
}

TEST_F(CommaLocaleTest, StylesheetBreakpointsAndMarkupDoNotFollowTheLocale)
{
    // The share is 100 divided by the item count, with at most five decimals and no trailing
    // zeros: 100 / 7 gives 14.28571 and 100 / 8 gives 12.5.
    const struct
    {
        int nItems;
        const char* pszShare;
    } cases[] = {{3, "33.33333%;"}, {4, "25%;"}, {8, "12.5%;"}, {7, "14.28571%;"}};
    for (const auto& c : cases)
    {
        // Needed in every round, since the round before left the comma locale on.
        std::setlocale(LC_ALL, "C");
        const CPageTexts inC = Texts(c.nItems);
        UseCommaLocale();
        const CPageTexts inComma = Texts(c.nItems);
        EXPECT_TRUE(inComma == inC) << c.nItems << " items";
        // Equal texts could still be wrong in the same way, so the numbers themselves are checked
        // too. The blanks before "width" keep "max-width" from matching.
        const std::string css = text::ToUtf8(inComma.strCss);
        EXPECT_NE(css.find(std::string("   width: ") + c.pszShare), std::string::npos) << c.nItems;
        EXPECT_NE(css.find(std::string("      height: ") + c.pszShare), std::string::npos) << c.nItems;
        EXPECT_NE(text::ToUtf8(inComma.strBreakpoint).find("   font-size: 9.3px;"), std::string::npos);
    }
}

// The helpers behind those texts, each in both locales: a row fails when a locale changes it.
TEST_F(CommaLocaleTest, FormattingParsingAndCaseAreTheSameInBothLocales)
{
    auto formatted = [](const wchar_t* pszFormat, double d, const wchar_t* psz) {
        CString s;
        s.Format(pszFormat, d, psz);
        return s;
    };
    auto lower = [](const wchar_t* psz) { return CString(psz).MakeLower(); };
    auto upper = [](const wchar_t* psz) { return CString(psz).MakeUpper(); };
    // A function, not a list, so that each call works the values out again in the locale set just
    // before it.
    auto results = [&] {
        return std::vector<CString>{
            FloatToString(100.0f / 3, 5),
            FloatToString(0.125f, 3),
            FloatToString(-2.5f, 1),
            formatted(L"%.2f %s", 2.5, L"Größe"),
            formatted(L"%g|%s", 1e-5, L"中文"),
            IntToString(StringToInt(L"\u2003 12")), // a blank that only some locales call space
            IntToString(StringToInt(L"+34px")),
            lower(L"ÄÉ.PDF"),
            upper(L"straße i"),
            CString(CString(L"ÉCOLE").CompareNoCase(L"école") == 0 ? L"equal" : L"different"),
        };
    };
    // Fixed values, so neither locale serves as the measure of the other. The sixth is 0 because
    // parsing stops at the wide blank; a parser that skipped it would give 12. Upper case maps one
    // character to one, so ß stays.
    const std::vector<CString> expected = {L"33.33333", L"0.125", L"-2.5", L"2.50 Größe", L"1e-05|中文", L"0",
                                           L"34",       L"äé.pdf", L"STRAßE I", L"equal"};
    std::setlocale(LC_ALL, "C");
    EXPECT_EQ(results(), expected) << "C locale";
    UseCommaLocale();
    EXPECT_EQ(results(), expected) << m_strLocale;
}

// qvxhost is a Qt program: it runs in the desktop's locale whatever the test's own is.
class HostInCommaLocale : public CommaLocaleTest
{
protected:
    void SetUp() override
    {
        CommaLocaleTest::SetUp();
        // The process id and the test name keep tests that run side by side out of each other's
        // files.
        m_dir = fs::temp_directory_path() /
                ("tiervane-locale-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an earlier run with the same process id may have left.
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
    }
    void TearDown() override
    {
        fs::remove_all(m_dir);
        CommaLocaleTest::TearDown();
    }

    // Exit status, standard output and standard error of one host command in the given locale.
    std::string Run(const std::string& strLocale, const std::string& strArgs)
    {
        // After the cd, the bare file names in the arguments and the two output files all lie in
        // m_dir. A locale built by CommaLocale is found through LOCPATH, which the started
        // programs inherit from this process.
        const std::string cmd = "cd '" + m_dir.string() + "' && LC_ALL=" + strLocale + " '" + TIERVANE_HOST_PATH +
                                "' " + strArgs + " >out.txt 2>err.txt";
        const int rc = std::system(cmd.c_str());
        // Status, output and errors go into one string, so a single comparison covers all three.
        // The status is -1 if the shell did not exit normally.
        return "status " + std::to_string(WIFEXITED(rc) ? WEXITSTATUS(rc) : -1) + "\nout:\n" + Read("out.txt") +
               "err:\n" + Read("err.txt");
    }

    std::string Read(const std::string& strName) { return testsupport::ReadFile(m_dir / strName); }

    void Write(const std::string& strName, const std::string& bytes) { testsupport::WriteFile(m_dir / strName, bytes); }

    fs::path m_dir;
};

TEST_F(HostInCommaLocale, CommandsAndTheirJsonGiveTheSameBytes)
{
    // Three items make the width 33.33333%, a number with a fraction; the breakpoint and the
    // negative duration bring more numbers through reading and writing.
    Write("menu.json", R"({"m_Items": [{"m_strText": "A", "m_strIcon": "home"},
                                        {"m_strText": "Über", "m_SubItems": [{"m_strText": "b"}]},
                                        {"m_strText": "C"}],
                           "m_BreakpointData": {"480": "7|9", "-1": "28|22"},
                           "m_nFontSizeMain": 28, "m_nDuration": -150})");
    // This file and the next spell the size with a decimal point and with an exponent. The test
    // asks only that both locales give the same answer, not that the value is accepted.
    Write("fraction.json", R"({"m_nFontSizeMain": 28.5})");
    Write("exponent.json", R"({"m_nFontSizeMain": 2.8e1})");
    const char* const commands[] = {
        "css menu.json",
        "breakpoint-css menu.json 480",
        "html menu.json",
        "info menu.json",
        "convert menu.json menu.qvx && '" TIERVANE_HOST_PATH "' convert menu.qvx back.json && cat back.json",
        "info fraction.json",
        "info exponent.json",
    };
    for (const char* pszCommand : commands)
    {
        const std::string inC = Run("C", pszCommand);
        const std::string inComma = Run(m_strLocale, pszCommand);
        EXPECT_EQ(inComma, inC) << pszCommand;
    }
    // Commands that failed alike in both locales would pass the loop, so known numbers are looked
    // for in the comma locale's output.
    const std::string css = Run(m_strLocale, "css menu.json");
    EXPECT_NE(css.find("   width: 33.33333%;"), std::string::npos);
    EXPECT_EQ(css.find("33,3"), std::string::npos);
    EXPECT_NE(Run(m_strLocale, "breakpoint-css menu.json 480").find("   font-size: 9.3px;"), std::string::npos);
    EXPECT_NE(Run(m_strLocale, "convert menu.json again.json && cat again.json").find("\"m_nDuration\": -150"),
              std::string::npos);
}
} // namespace
