// qvxhost check and publish's warnings, run as a user runs them: a table of risky widgets with the
// findings each must give (near misses give none), clean widgets that give none, and publish with
// warnings and with --strict.

#include "support/FolderFiles.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QTemporaryDir>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace
{
namespace stdfs = std::filesystem;

struct CRun
{
    int nExit;
    std::string out, err;
};

CRun RunHost(const QStringList& args, const stdfs::path& dir)
{
    QProcess host;
    host.setWorkingDirectory(QString::fromStdString(dir.string()));
    host.start(QStringLiteral(TIERVANE_HOST_PATH), args);
    EXPECT_TRUE(host.waitForFinished(60000));
    return {host.exitStatus() == QProcess::NormalExit ? host.exitCode() : -1,
            host.readAllStandardOutput().toStdString(), host.readAllStandardError().toStdString()};
}

using testsupport::ReadFile;
using testsupport::WriteFile;

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// The kinds about items as the page shows them; the tables of risky texts leave them to their own
// table, so that their widgets need no labels.
const std::set<std::string> kItemKinds = {"depth-hidden", "empty-label"};

bool IsLinkForm(const std::string& line)
{
    return line.find(": link-empty: ") != std::string::npos || line.find(": link-malformed: ") != std::string::npos;
}

// The lines without the empty and malformed links most of these widgets have; those have a test of their own.
std::vector<std::string> LinesBesideLinkForms(const std::string& text)
{
    std::vector<std::string> lines;
    for (const std::string& line : Lines(text))
        if (!IsLinkForm(line))
            lines.push_back(line);
    return lines;
}

// "FILE: WHERE: KIND: WHAT" lines, as "WHERE: KIND" per file, those of the kinds left out aside; with
// bLinkForms, empty and malformed links too.
std::map<std::string, std::set<std::string>> FindingsByFile(const std::string& out,
                                                            const std::set<std::string>& leftOut = {},
                                                            bool bLinkForms = false)
{
    std::map<std::string, std::set<std::string>> byFile;
    for (const std::string& line : bLinkForms ? Lines(out) : LinesBesideLinkForms(out))
    {
        const size_t nFile = line.find(": ");
        const size_t nWhere = line.find(": ", nFile + 2);
        const size_t nKind = line.find(": ", nWhere + 2);
        EXPECT_NE(nKind, std::string::npos) << "not a finding line: " << line;
        if (nKind != std::string::npos && !leftOut.count(line.substr(nWhere + 2, nKind - nWhere - 2)))
            byFile[line.substr(0, nFile)].insert(line.substr(nFile + 2, nKind - nFile - 2));
    }
    return byFile;
}

const std::string kSiteStructure = TIERVANE_SOURCE_DIR "/examples/site.xml";
const std::string kFontLibrary = TIERVANE_SOURCE_DIR "/tests/output/data/fontlib";
const stdfs::path kFixtures = TIERVANE_SOURCE_DIR "/tests/browser/fixtures";

struct CCase
{
    const char* pszName;   // the widget is written as NAME.json
    const char* pszWidget; // its JSON description; $TMP$ stands for the test's folder
    std::set<std::string> expected; // "WHERE: KIND" of each finding; none for a near miss
};

// Widgets lie in TMP/w, with TMP/w/docs/a.pdf, the folder TMP/w/docs/sub, the symlink
// TMP/w/docs/link.txt to TMP/outside.txt; the check runs in TMP/w with the example site structure.
const CCase kCases[] = {
    // Script elements.
    {"script-text", R"J({"m_Items":[{"m_strText":"<script>alert(1)</script>"}]})J", {"m_Items[0].m_strText: script"}},
    {"script-case-slash", R"J({"m_Items":[{"m_strText":"<ScRiPt/src=//x.test/a.js></ScRiPt>"}]})J",
     {"m_Items[0].m_strText: script"}},
    // Inside the style element a script element is text until the element ends.
    {"script-after-style", R"J({"m_strBreakpoint":"480px)</style><script>alert(1)</script>"})J",
     {"m_strBreakpoint: style-close", "m_strBreakpoint: script", "m_strBreakpoint: breakpoint"}},
    {"script-in-style", R"J({"m_strBreakpoint":"480px)<script>alert(1)</script>"})J", {"m_strBreakpoint: breakpoint"}},
    {"plain-markup", R"J({"m_Items":[{"m_strText":"<b>Bold</b> &amp; <i class=\"x\">more</i><br/>"}]})J", {}},
    // Elements beyond label markup are named as such, not as script.
    {"not-script", R"J({"m_Items":[{"m_strText":"<scripture> <noscript>x</noscript> 1 < script"}]})J",
     {"m_Items[0].m_strText: markup"}},
    {"script-in-comment", R"J({"m_Items":[{"m_strText":"<!-- <script>alert(1)</script> -->"}]})J", {}},

    // Event handlers.
    {"handler-img", R"J({"m_Items":[{"m_strText":"<img src=x onerror=alert(1)>"}]})J",
     {"m_Items[0].m_strText: handler", "m_Items[0].m_strText: markup"}},
    {"handler-slash", R"J({"m_Items":[{"m_strText":"<svg/onload=alert(1)>"}]})J",
     {"m_Items[0].m_strText: handler", "m_Items[0].m_strText: svg"}},
    {"handler-case-blanks", R"J({"m_Items":[{"m_strText":"<IMG SRC=x OnError = \"alert(1)\">"}]})J",
     {"m_Items[0].m_strText: handler", "m_Items[0].m_strText: markup"}},
    {"handler-unclosed", R"J({"m_Items":[{"m_strText":"<img src=x onerror=alert(1)"}]})J",
     {"m_Items[0].m_strText: handler", "m_Items[0].m_strText: markup"}},
    {"handler-after-style", R"J({"m_strIconFont":"X</style ><img src=x onerror=alert(1)>"})J",
     {"m_strIconFont: style-close", "m_strIconFont: handler", "m_strIconFont: font-path", "m_strIconFont: markup"}},
    // The widget writes a quote inside an attribute value as &quot;: no text leaves its attribute.
    {"quotes-stay-in-attributes", R"J({"m_Items":[{"m_strText":"Home\" onfocus=\"alert(1)\" autofocus=\"",
        "m_strTarget":"_blank\"><script>alert(1)</script>","m_strURL":"https://example.test/\" onclick=\"alert(1)",
        "m_strIcon":"home\" onclick=\"alert(1)"}]})J",
     {"m_Items[0].m_strIcon: icon-unknown"}},
    {"onion", R"J({"m_Items":[{"m_strText":"onion=3 <b class=\"onion\">Onion</b> <i title='onclick=1'>x</i> Weston=5"}]})J",
     {}},
    // An unquoted value runs to the next blank, "/" included; an end tag's attributes are dropped.
    {"handler-near", R"J({"m_Items":[{"m_strText":"<img src=x/onerror=alert(1)>"},{"m_strText":"<b>x</b onclick=alert(1)>"}]})J",
     {"m_Items[0].m_strText: markup"}},

    // Script links, spelled as browsers accept them.
    {"js-links",
     R"J({"m_Items":[{"m_strURL":"javascript:alert(1)"},{"m_strURL":" \u0001\u001fJaVaScRiPt:alert(1) "},
        {"m_strURL":"java\tscr\nipt:alert(1)"},{"m_strURL":"&#106;avascript:alert(1)"},
        {"m_strURL":"&#x6A;avascript&colon;alert(1)"},{"m_strURL":"&#0000106avascript&#58alert(1)"},
        {"m_strURL":"jav&Tab;ascript:alert(1)"}]})J",
     {"m_Items[0].m_strURL: javascript-link", "m_Items[1].m_strURL: javascript-link",
      "m_Items[2].m_strURL: javascript-link", "m_Items[3].m_strURL: javascript-link",
      "m_Items[4].m_strURL: javascript-link", "m_Items[5].m_strURL: javascript-link",
      "m_Items[6].m_strURL: javascript-link"}},
    {"js-in-markup", R"J({"m_Items":[{"m_strText":"<a href=\"jav&#x09;ascript:alert(1)\">x</a>"},
        {"m_strText":"<iframe src=javascript:alert(1)></iframe>"},
        {"m_strText":"<svg><a><animate attributeName=href values=javascript:alert(1) /><text>x</text></a></svg>"}]})J",
     {"m_Items[0].m_strText: javascript-link", "m_Items[0].m_strText: markup", "m_Items[1].m_strText: javascript-link",
      "m_Items[1].m_strText: frame", "m_Items[2].m_strText: javascript-link", "m_Items[2].m_strText: svg",
      "m_Items[2].m_strText: animation", "m_Items[2].m_strText: markup"}},
    {"script-srcdoc", R"J({"m_Items":[{"m_strText":"<iframe srcdoc=\"&lt;script&gt;alert(1)&lt;/script&gt;\"></iframe>"}]})J",
     {"m_Items[0].m_strText: script", "m_Items[0].m_strText: frame"}},
    // A reference is decoded once; a scheme needs a letter first; the host's own actions are fine.
    {"js-near", R"J({"m_Items":[{"m_strURL":"https://example.test/javascript:x"},{"m_strURL":"notjavascript:1"},
        {"m_strURL":"./javascript:alert(1)"},{"m_strURL":"&amp;#106;avascript:alert(1)"},
        {"m_strURL":"smartlink://back"},{"m_strText":"<abbr title=\"javascript:x\">x</abbr>"}]})J",
     {}},

    // Text that ends the style element.
    {"style-font", R"J({"m_strFontName":"Arial</style><script>alert(1)</script>"})J",
     {"m_strFontName: style-close", "m_strFontName: script", "m_strFontName: font-path"}},
    {"style-icon-font", R"J({"m_strIconFont":"Twice</STYLE\t>"})J",
     {"m_strIconFont: style-close", "m_strIconFont: font-path"}},
    {"style-breakpoint", R"J({"m_strBreakpoint":"480px)</style >"})J",
     {"m_strBreakpoint: style-close", "m_strBreakpoint: breakpoint"}},
    // Rules of its own: the menu font ends its declaration, the icon font its quoted name.
    {"style-break", R"J({"m_strFontName":"Arial; } body { display: none","m_strIconFont":"Twice\"; } a { color: red",
        "m_strBreakpoint":"480px) { body { background: url(//x.test/t.png) } } @media (x"})J",
     {"m_strFontName: style-break", "m_strIconFont: style-break", "m_strBreakpoint: style-break",
      "m_strBreakpoint: breakpoint"}},
    {"style-break-near", R"J({"m_strFontName":"\"Open Sans\", Arial, sans-serif","m_strIconFont":"Font Awesome 5 Free; Solid",
        "m_strBreakpoint":"480"})J",
     {}},
    // A label is page content, not style; an icon name goes into the style escaped.
    {"style-near", R"J({"m_strFontName":"Lifestyle Sans","m_strBreakpoint":"</styles","m_strIconFont":"Twice",
        "m_Items":[{"m_strText":"</style>","m_strIcon":"star</style>"}]})J",
     {"m_Items[0].m_strIcon: icon-unknown", "m_strBreakpoint: breakpoint"}},

    {"font-path", R"J({"m_strFontName":"../../../etc","m_strIconFont":".."})J",
     {"m_strFontName: font-path", "m_strIconFont: font-path"}},

    // Local files: read from the current folder as publishing reads them, backslashes as slashes.
    {"file-inside", R"J({"m_Items":[{"m_strURL":"file://docs/a.pdf"},{"m_strURL":"file://docs\\a.pdf"},
        {"m_strURL":"file://$TMP$/w/docs/a.pdf"},{"m_strURL":"file://./docs/../docs/a.pdf"}]})J",
     {}},
    {"file-missing", R"J({"m_Items":[{"m_strURL":"file://docs/none.pdf"},{"m_strURL":"file://docs/sub"},
        {"m_strURL":"file://docs/"},{"m_SubItems":[{"m_SubItems":[{"m_strURL":"file://docs/deep.zip"}]}]}]})J",
     {"m_Items[0].m_strURL: file-missing", "m_Items[1].m_strURL: file-missing", "m_Items[2].m_strURL: file-missing",
      "m_Items[3].m_SubItems[0].m_SubItems[0].m_strURL: file-missing"}},
    {"file-outside", R"J({"m_Items":[{"m_strURL":"file://../outside.txt"},{"m_strURL":"file://$TMP$/outside.txt"},
        {"m_strURL":"file:///etc/passwd"},{"m_strURL":"file://docs/link.txt"},
        {"m_strURL":"https://example.test/get?u=file:///etc/passwd"}]})J",
     {"m_Items[0].m_strURL: file-outside", "m_Items[1].m_strURL: file-outside", "m_Items[2].m_strURL: file-outside",
      "m_Items[3].m_strURL: file-outside", "m_Items[4].m_strURL: file-outside"}},

    // Icon names, exactly as the page's classes and rules name them.
    {"icons-font-awesome", R"J({"m_strIconFont":"Font Awesome","m_Items":[{"m_strIcon":"home"},{"m_strIcon":"hom"},{"m_strIcon":"Home"}]})J",
     {"m_Items[1].m_strIcon: icon-unknown", "m_Items[2].m_strIcon: icon-unknown"}},
    {"icons-fontawesome-spelling", R"J({"m_strIconFont":"FontAwesome","m_Items":[{"m_strIcon":"home"}]})J", {}},
    {"icons-material", R"J({"m_strIconFont":"Material Icons","m_Items":[{"m_strIcon":"account circle"},{"m_strIcon":"account_circle"}]})J",
     {"m_Items[1].m_strIcon: icon-unknown"}},
    {"icons-library", R"J({"m_strIconFont":"Twice","m_Items":[{"m_strIcon":"star"},{"m_strIcon":"moon"},{"m_strIcon":"sun"}]})J",
     {"m_Items[2].m_strIcon: icon-unknown"}},
    {"icons-font-missing", R"J({"m_strIconFont":"Nowhere","m_Items":[{"m_strIcon":"home"}]})J",
     {"m_Items[0].m_strIcon: icon-unknown"}},

    // Pages of the site structure (current page "index", first of index, blog, contact).
    {"pages-found", R"J({"m_Items":[{"m_strURL":"index"},{"m_strURL":"bread#rye"},{"m_strURL":"./products/bread.html#rye"},
        {"m_strURL":"Contact"},{"m_strURL":"smartlink://next"},{"m_strURL":"#top"},{"m_strURL":"mailto:a@example.test"}]})J",
     {}},
    {"pages-missing", R"J({"m_Items":[{"m_strURL":"nosuch"},{"m_strURL":"bread#nosuch"},{"m_strURL":"smartlink://previous"},
        {"m_strURL":"smartlink://parent"},{"m_strURL":"smartlink://child"}]})J",
     {"m_Items[0].m_strURL: page-unknown", "m_Items[1].m_strURL: bookmark-unknown", "m_Items[2].m_strURL: page-unknown",
      "m_Items[3].m_strURL: page-unknown", "m_Items[4].m_strURL: page-unknown"}},
    {"actions", R"J({"m_Items":[{"m_strURL":"smartlink://reload"},{"m_strURL":"smartlink://refresh"},{"m_strURL":"SMARTLINK://back"}]})J",
     {"m_Items[1].m_strURL: action-unknown", "m_Items[2].m_strURL: action-unknown"}},
};

class CheckCommand : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_tmp.isValid());
        m_root = stdfs::canonical(m_tmp.path().toStdString());
        m_widgets = m_root / "w";
        WriteFile(m_root / "outside.txt", "private");
        WriteFile(m_widgets / "docs" / "a.pdf", "pdf");
        stdfs::create_directories(m_widgets / "docs" / "sub");
        stdfs::create_symlink("../../outside.txt", m_widgets / "docs" / "link.txt");
    }

    std::string Widget(const char* pszName, std::string json)
    {
        for (size_t n; (n = json.find("$TMP$")) != std::string::npos;)
            json.replace(n, 5, m_root.string());
        WriteFile(m_widgets / (std::string(pszName) + ".json"), json);
        return std::string(pszName) + ".json";
    }

    QTemporaryDir m_tmp;
    stdfs::path m_root, m_widgets;
};

TEST_F(CheckCommand, RiskyWidgetsGiveTheirFindingsAndNearMissesNone)
{
    QStringList args{"check", "--site-structure", QString::fromStdString(kSiteStructure), "--font-library",
                     QString::fromStdString(kFontLibrary)};
    for (const CCase& c : kCases)
        args << QString::fromStdString(Widget(c.pszName, c.pszWidget));
    const CRun run = RunHost(args, m_widgets);
    EXPECT_EQ(run.nExit, 1);
    EXPECT_EQ(run.err, "");
    const auto byFile = FindingsByFile(run.out, kItemKinds);
    for (const CCase& c : kCases)
    {
        const auto it = byFile.find(std::string(c.pszName) + ".json");
        EXPECT_EQ(it == byFile.end() ? std::set<std::string>() : it->second, c.expected) << c.pszName;
    }
}

TEST_F(CheckCommand, ItemsThePageLinksFromWithEmptyOrMalformedLinksAreNamed)
{
    // A top-level item with sub-items only opens them; below the second level the page shows nothing.
    const std::string strFile = Widget("forms", R"J({"m_Items":[
        {"m_strText":"Opens","m_SubItems":[{"m_strURL":""},{"m_strURL":" "},{"m_strURL":"https://example.test/"},
            {"m_SubItems":[{"m_strURL":""}],"m_strURL":"#top"}]},
        {"m_strURL":"http://https://blog.example.test/"},{"m_strURL":"https:///path"},{"m_strURL":"www.example.test"},
        {"m_strURL":"mailto:"},{"m_strURL":"mailto:someone"},{"m_strURL":"file://"},{"m_strURL":"#"},
        {"m_strURL":"https://exa mple.test/"},
        {"m_strURL":"https://example.test:8080/a?b#c"},{"m_strURL":"mailto:a@example.test?subject=x"},
        {"m_strURL":"smartlink://back"},{"m_strURL":"page"},{"m_strURL":"https://bücher.example/"}]})J");
    const CRun run = RunHost({"check", QString::fromStdString(strFile)}, m_widgets);
    EXPECT_EQ(run.nExit, 1);
    const std::set<std::string> expected = {
        "m_Items[0].m_SubItems[0].m_strURL: link-empty", "m_Items[0].m_SubItems[1].m_strURL: link-empty",
        "m_Items[1].m_strURL: link-malformed", "m_Items[2].m_strURL: link-malformed",
        "m_Items[3].m_strURL: link-malformed", "m_Items[4].m_strURL: link-malformed",
        "m_Items[5].m_strURL: link-malformed", "m_Items[6].m_strURL: link-malformed", "m_Items[6].m_strURL: file-missing",
        "m_Items[7].m_strURL: link-malformed", "m_Items[8].m_strURL: link-malformed",
    };
    EXPECT_EQ(FindingsByFile(run.out, kItemKinds, true)["forms.json"], expected) << run.out;
}

TEST_F(CheckCommand, FindingLinesNameTheTextOnOneLine)
{
    const std::string strFile = Widget("lines", R"J({"m_Items":[{"m_strText":"a\n<script>\r\n\"x\"</script>"},
        {"m_strText":"b","m_strURL":"&#x6A;avascript&colon;alert(1)"},{"m_strText":"c","m_strURL":"file://../outside.txt"}]})J");
    const CRun run = RunHost({"check", QString::fromStdString(strFile)}, m_widgets);
    EXPECT_EQ(run.nExit, 1);
    // The rules on each field come first, then what the texts make of the parsed page.
    const std::vector<std::string> expected = {
        "lines.json: m_Items[1].m_strURL: javascript-link: item 2, link: a link that runs script: "
        "\"&#x6A;avascript&colon;alert(1)\", read as \"javascript:alert(1)\"",
        "lines.json: m_Items[2].m_strURL: file-outside: item 3, link: a file:// link outside the widget's folder \"" +
            m_widgets.string() + "\": \"file://../outside.txt\" (reads \"" + (m_root / "outside.txt").string() + "\")",
        "lines.json: m_Items[0].m_strText: script: item 1, text: a <script> element in "
        "\"a\\x0A<script>\\x0D\\x0A\\\"x\\\"</script>\"",
    };
    EXPECT_EQ(LinesBesideLinkForms(run.out), expected);
}

TEST_F(CheckCommand, CopyCheckedAgainstTheFolderItCameFrom)
{
    // A copy outside the folder tree, as of unsaved edits, with links meant for that tree.
    const std::string json = R"J({"m_Items":[{"m_strText":"A","m_strURL":"file://$TMP$/w/docs/a.pdf"}]})J";
    Widget("copy", json);
    const stdfs::path copy = m_root / "copies" / "copy.json";
    stdfs::create_directories(copy.parent_path());
    stdfs::rename(m_widgets / "copy.json", copy);
    const QString strCopy = QString::fromStdString(copy.string());
    EXPECT_EQ(FindingsByFile(RunHost({"check", strCopy}, m_widgets).out)[copy.string()],
              std::set<std::string>{"m_Items[0].m_strURL: file-outside"});
    const CRun run = RunHost({"check", strCopy, "--widget-folder", QString::fromStdString(m_widgets.string())}, m_widgets);
    EXPECT_EQ(run.nExit, 0) << run.out;
}

TEST_F(CheckCommand, FindingDeepInTheTree)
{
    // Deep, within what the host reads from a widget file; the walk keeps its own stack.
    constexpr int kDepth = 900;
    std::string json = R"J({"m_Items":)J", where = "m_Items[0]";
    for (int i = 1; i < kDepth; ++i)
    {
        json += R"J([{"m_SubItems":)J";
        where += ".m_SubItems[0]";
    }
    json += R"J([{"m_strURL":"javascript:x"}])J";
    for (int i = 1; i < kDepth; ++i)
        json += "}]";
    json += "}";
    const CRun run = RunHost({"check", QString::fromStdString(Widget("deep", json))}, m_widgets);
    EXPECT_EQ(run.nExit, 1) << run.err;
    EXPECT_EQ(FindingsByFile(run.out, kItemKinds)["deep.json"], std::set<std::string>{where + ".m_strURL: javascript-link"});
    // The branch below the shown levels is named once, at its top, with every item it hides.
    const std::string strTop = "m_Items[0].m_SubItems[0].m_SubItems[0]";
    EXPECT_NE(run.out.find("deep.json: " + strTop + ": depth-hidden: item 1 \xE2\x80\xBA sub-item 1 \xE2\x80\xBA sub-item 1: an item below the 2 levels "
                           "the page shows is not published: \"\" and " + std::to_string(kDepth - 3) + " items below it\n"),
              std::string::npos)
        << run.out.substr(0, 2000);
}

// Items the page leaves out, and shown items whose link has no text; labels of markup or blanks
// alone count as none only when they hold no character at all but blanks.
TEST_F(CheckCommand, HiddenDepthsAndEmptyLabelsAreNamed)
{
    const CCase cases[] = {
        {"shown", R"J({"m_Items":[{"m_strText":"Home"},{"m_strText":"Blog","m_SubItems":[{"m_strText":"Design"}]}]})J", {}},
        {"empty-labels", R"J({"m_Items":[{"m_strText":""},{"m_strText":" \t\n","m_strIcon":"home"},{"m_strURL":"x.html"},
            {"m_strText":"Blog","m_SubItems":[{"m_strText":"Design"},{"m_strText":""}]}]})J",
         {"m_Items[0].m_strText: empty-label", "m_Items[1].m_strText: empty-label", "m_Items[2].m_strText: empty-label",
          "m_Items[3].m_SubItems[1].m_strText: empty-label"}},
        {"hidden", R"J({"m_Items":[{"m_strText":"A","m_SubItems":[{"m_strText":"B","m_SubItems":[
            {"m_strText":"C1","m_SubItems":[{"m_strText":"D","m_SubItems":[{"m_strText":""}]}]},{"m_strText":"C2"}]}]}]})J",
         {"m_Items[0].m_SubItems[0].m_SubItems[0]: depth-hidden", "m_Items[0].m_SubItems[0].m_SubItems[1]: depth-hidden"}},
        // Hidden items are still checked for what reaches the page in other ways (copied files).
        {"hidden-file", R"J({"m_Items":[{"m_strText":"A","m_SubItems":[{"m_strText":"B","m_SubItems":[
            {"m_strText":"C","m_strURL":"file://docs/none.pdf"}]}]}]})J",
         {"m_Items[0].m_SubItems[0].m_SubItems[0]: depth-hidden",
          "m_Items[0].m_SubItems[0].m_SubItems[0].m_strURL: file-missing"}},
    };
    QStringList args{"check"};
    for (const CCase& c : cases)
        args << QString::fromStdString(Widget(c.pszName, c.pszWidget));
    const CRun run = RunHost(args, m_widgets);
    EXPECT_EQ(run.nExit, 1);
    const auto byFile = FindingsByFile(run.out);
    for (const CCase& c : cases)
    {
        const auto it = byFile.find(std::string(c.pszName) + ".json");
        EXPECT_EQ(it == byFile.end() ? std::set<std::string>() : it->second, c.expected) << c.pszName;
    }
    EXPECT_NE(run.out.find("hidden.json: m_Items[0].m_SubItems[0].m_SubItems[0]: depth-hidden: item 1 \xE2\x80\xBA sub-item 1 \xE2\x80\xBA "
                           "sub-item 1: an item below the 2 levels the page shows is not published: \"C1\" and 2 items below it\n"),
              std::string::npos)
        << run.out;
}

TEST_F(CheckCommand, CleanWidgetsGiveNothingAndExitZero)
{
    // The sample of a new widget in both forms, and the fixtures, checked from their folder as they
    // are published, against the example site.
    for (const char* pszFile : {"sample.json", "sample.qvx"})
        ASSERT_EQ(RunHost({"new", QString::fromStdString((m_widgets / pszFile).string())}, m_widgets).nExit, 0);
    QStringList args{"check", "--site-structure", QString::fromStdString(kSiteStructure)};
    for (const char* pszFile : {"fa.json", "material.json", "svg.json", "long.json", "many.json"})
        args << pszFile;
    const CRun run = RunHost(args, kFixtures);
    EXPECT_EQ(LinesBesideLinkForms(run.out), std::vector<std::string>()) << run.out;
    EXPECT_EQ(run.err, "");
    // The sample's items link nowhere yet: that is all the check names.
    for (const char* pszFile : {"sample.json", "sample.qvx"})
    {
        const std::string strSample = (m_widgets / pszFile).string();
        const CRun sample = RunHost({"check", QString::fromStdString(strSample)}, kFixtures);
        EXPECT_EQ(sample.err, "");
        EXPECT_EQ(LinesBesideLinkForms(sample.out), std::vector<std::string>()) << sample.out;
        EXPECT_EQ(FindingsByFile(sample.out, {}, true)[strSample].count("m_Items[0].m_strURL: link-empty"), 1u) << sample.out;
    }

    // Without a site structure, links to pages are not looked up.
    const std::string strPages = Widget("pages", R"J({"m_Items":[{"m_strText":"a","m_strURL":"nosuch"},
        {"m_strText":"b","m_strURL":"smartlink://previous"}]})J");
    const CRun noSite = RunHost({"check", QString::fromStdString(strPages)}, m_widgets);
    EXPECT_EQ(noSite.nExit, 0) << noSite.out;
    EXPECT_EQ(noSite.out, "");
}

TEST_F(CheckCommand, UnreadableFilesAreNamedAndTheOthersStillChecked)
{
    WriteFile(m_widgets / "broken.json", "{\"m_Items\": [");
    const std::string strRisky = Widget("risky", R"J({"m_Items":[{"m_strText":"<script>x</script>"}]})J");
    const CRun run = RunHost({"check", "broken.json", "missing.json", QString::fromStdString(strRisky)}, m_widgets);
    EXPECT_EQ(run.nExit, 2);
    EXPECT_EQ(FindingsByFile(run.out)["risky.json"], std::set<std::string>{"m_Items[0].m_strText: script"});
    const std::vector<std::string> err = Lines(run.err);
    ASSERT_EQ(err.size(), 2u) << run.err;
    EXPECT_EQ(err[0].rfind("qvxhost: check: broken.json: ", 0), 0u) << err[0];
    EXPECT_EQ(err[1].rfind("qvxhost: check: missing.json: ", 0), 0u) << err[1];
    EXPECT_EQ(RunHost({"check"}, m_widgets).nExit, 1);
}

class PublishWarnings : public CheckCommand
{
protected:
    void SetUp() override
    {
        CheckCommand::SetUp();
        m_strRisky = Widget("risky", R"J({"m_Items":[{"m_strText":"<b>Sale</b><script>alert(1)</script>",
            "m_strURL":"javascript:alert(2)"},{"m_strText":"","m_SubItems":[{"m_strText":"B","m_SubItems":[{"m_strText":"C"}]}]},
            {"m_strText":"Prices","m_strURL":"file://docs/none.pdf"}]})J");
        const CRun check = RunHost({"check", QString::fromStdString(m_strRisky)}, m_widgets);
        ASSERT_EQ(check.nExit, 1);
        // Links that lead nowhere are the check's alone: a page being built may have them.
        for (const std::string& line : LinesBesideLinkForms(check.out))
            m_warnings.push_back("qvxhost: publish: warning: " + line);
        ASSERT_EQ(m_warnings.size(), 5u) << check.out;
        // What the page leaves out or leaves nameless is warned like the rest.
        EXPECT_EQ(m_warnings[1], "qvxhost: publish: warning: risky.json: m_Items[1].m_strText: empty-label: item 2, text: an "
                                 "item with no text: the page shows a link without a name");
        EXPECT_EQ(m_warnings[2], "qvxhost: publish: warning: risky.json: m_Items[1].m_SubItems[0].m_SubItems[0]: "
                                 "depth-hidden: item 2 \xE2\x80\xBA sub-item 1 \xE2\x80\xBA sub-item 1: an item below "
                                 "the 2 levels the page shows is not published: \"C\"");
    }

    std::string m_strRisky;
    std::vector<std::string> m_warnings; // the check's lines as publish must warn them
};

TEST_F(PublishWarnings, WarnsWithTheCheckLinesAndPublishesThePageUnchanged)
{
    // A linked file that does not exist is a finding, and then a copy that fails: the warnings
    // come first, then one error line that names the file, and nothing is written.
    const CRun missing = RunHost({"publish", QString::fromStdString(m_strRisky), "--out", "site"}, m_widgets);
    EXPECT_EQ(missing.nExit, 1);
    const std::vector<std::string> lines = Lines(missing.err);
    ASSERT_EQ(lines.size(), m_warnings.size() + 1) << missing.err;
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.end() - 1), m_warnings);
    EXPECT_EQ(lines.back().rfind("qvxhost: publish: cannot read docs/none.pdf: ", 0), 0u) << lines.back();
    EXPECT_FALSE(stdfs::exists(m_widgets / "site"));

    // With the file in place the other findings are still warned, and the page goes out.
    WriteFile(m_widgets / "docs" / "none.pdf", "prices");
    const CRun run = RunHost({"publish", QString::fromStdString(m_strRisky), "--out", "site"}, m_widgets);
    ASSERT_EQ(run.nExit, 0) << run.err;
    std::vector<std::string> warnings;
    for (const std::string& line : Lines(run.err))
        if (line.rfind("qvxhost: publish: warning: ", 0) == 0)
            warnings.push_back(line);
    std::vector<std::string> expected;
    for (const std::string& line : m_warnings)
        if (line.find(": file-missing: ") == std::string::npos)
            expected.push_back(line);
    EXPECT_EQ(warnings, expected);
    // The module's page text as it always is: the author's texts unescaped.
    const std::string page = ReadFile(m_widgets / "site" / "index.html");
    EXPECT_NE(page.find("<a class=\"text-item\" href=\"javascript:alert(2)\" title=\"<b>Sale</b><script>alert(1)</script>\">"
                        "<span><b>Sale</b><script>alert(1)</script></span>"),
              std::string::npos);
}

// Links rewritten through the site are judged as the page has them, in publish as in check: pages
// by name with and without a bookmark, the current page's neighbour, and a link the site lacks.
TEST_F(PublishWarnings, LinksRewrittenThroughTheSiteGiveTheCheckLines)
{
    const std::string strWidget = Widget("linked", R"J({"m_Items":[
        {"m_strText":"Bread <img src=x onerror=alert(1)>","m_strURL":"bread"},
        {"m_strText":"Rye","m_strURL":"bread#rye","m_strTarget":"_blank"},
        {"m_strText":"Next","m_strURL":"smartlink://next"},
        {"m_strText":"Gone","m_strURL":"no-such-page#x"}]})J");
    const QString strSite = QString::fromStdString(kSiteStructure);
    const CRun check = RunHost({"check", QString::fromStdString(strWidget), "--site-structure", strSite}, m_widgets);
    std::vector<std::string> expected;
    for (const std::string& line : LinesBesideLinkForms(check.out))
        expected.push_back("qvxhost: publish: warning: " + line);
    ASSERT_EQ(expected.size(), 3u) << check.out;
    EXPECT_NE(check.out.find("linked.json: m_Items[0].m_strText: handler: "), std::string::npos) << check.out;
    EXPECT_NE(check.out.find("linked.json: m_Items[3].m_strURL: page-unknown: "), std::string::npos) << check.out;

    const CRun run = RunHost({"publish", QString::fromStdString(strWidget), "--out", "site", "--site-structure", strSite},
                             m_widgets);
    ASSERT_EQ(run.nExit, 0) << run.err;
    std::vector<std::string> warnings;
    for (const std::string& line : Lines(run.err))
        if (line.rfind("qvxhost: publish: warning: ", 0) == 0)
            warnings.push_back(line);
    EXPECT_EQ(warnings, expected);
    const std::string page = ReadFile(m_widgets / "site" / "index.html");
    for (const char* pszHref : {"href=\"./products/bread.html\"", "href=\"./products/bread.html#rye\"",
                                "href=\"no-such-page#x\""})
        EXPECT_NE(page.find(pszHref), std::string::npos) << pszHref;
}

// A private-use character in a label is of the kind the check's field markers are made of: its marked
// copy holds U+FFFD there, so the copy's page is not publish's own and the copy's text is parsed
// again. The warnings are still the check's, and as strict.
TEST_F(PublishWarnings, APageTheMarkedCopyDoesNotMirrorGivesTheCheckFindings)
{
    const std::string strWidget =
        Widget("private", "{\"m_Items\":[{\"m_strText\":\"\xEE\x80\x80<img src=x onerror=alert(1)>\","
                          "\"m_strURL\":\"a.html\"}]}");
    const CRun check = RunHost({"check", QString::fromStdString(strWidget)}, m_widgets);
    ASSERT_EQ(check.nExit, 1) << check.err;
    std::vector<std::string> expected;
    for (const std::string& line : LinesBesideLinkForms(check.out))
        expected.push_back("qvxhost: publish: warning: " + line);
    ASSERT_EQ(expected.size(), 2u) << check.out;
    EXPECT_EQ(expected[0].rfind("qvxhost: publish: warning: private.json: m_Items[0].m_strText: markup: ", 0), 0u);
    EXPECT_EQ(expected[1].rfind("qvxhost: publish: warning: private.json: m_Items[0].m_strText: handler: ", 0), 0u);

    const CRun run = RunHost({"publish", QString::fromStdString(strWidget), "--out", "site", "--strict"}, m_widgets);
    EXPECT_EQ(run.nExit, 1);
    expected.push_back("qvxhost: publish: 2 findings and --strict: nothing published");
    EXPECT_EQ(Lines(run.err), expected);
    EXPECT_FALSE(stdfs::exists(m_widgets / "site"));
}

TEST_F(PublishWarnings, StrictPublishesNothingWhenTheCheckFindsAnything)
{
    const CRun run = RunHost({"publish", QString::fromStdString(m_strRisky), "--out", "site", "--strict"}, m_widgets);
    EXPECT_EQ(run.nExit, 1);
    std::vector<std::string> expected = m_warnings;
    expected.push_back("qvxhost: publish: 5 findings and --strict: nothing published");
    EXPECT_EQ(Lines(run.err), expected);
    EXPECT_EQ(run.out, "");
    EXPECT_FALSE(stdfs::exists(m_widgets / "site"));

    // A clean widget publishes under --strict as ever, without a warning.
    const stdfs::path out = m_root / "clean-site";
    const CRun clean = RunHost({"publish", "fa.json", "--out", QString::fromStdString(out.string()), "--strict",
                                "--site-structure", QString::fromStdString(kSiteStructure)},
                               kFixtures);
    EXPECT_EQ(clean.nExit, 0) << clean.err;
    EXPECT_EQ(clean.err.find("warning"), std::string::npos) << clean.err;
    EXPECT_TRUE(stdfs::is_regular_file(out / "index.html"));
    EXPECT_TRUE(stdfs::is_regular_file(out / "price list.pdf"));
}
} // namespace

namespace
{
TEST_F(PublishWarnings, SanitizePublishesLabelMarkupOnlyAndNoScriptLinks)
{
    WriteFile(m_widgets / "docs" / "none.pdf", "prices");
    const CRun run = RunHost({"publish", QString::fromStdString(m_strRisky), "--out", "site", "--sanitize"}, m_widgets);
    ASSERT_EQ(run.nExit, 0) << run.err;
    const std::string page = ReadFile(m_widgets / "site" / "index.html");
    EXPECT_NE(page.find("<a class=\"text-item\" href=\"\" title=\"<b>Sale</b>&lt;script>alert(1)&lt;/script>\">"
                        "<span><b>Sale</b>&lt;script>alert(1)&lt;/script></span>"),
              std::string::npos);
    EXPECT_EQ(page.find("javascript:alert(2)"), std::string::npos);
    // Warnings are of what is published: of the sanitized page only what sanitizing leaves as it is,
    // the nameless item and the levels the page does not show.
    std::vector<std::string> expected;
    for (const std::string& line : m_warnings)
        if (line.find(": empty-label: ") != std::string::npos || line.find(": depth-hidden: ") != std::string::npos)
            expected.push_back(line);
    EXPECT_EQ(Lines(run.err), expected) << run.err;
    // Without those, --strict publishes the sanitized page too.
    const std::string strScript = Widget("script", R"J({"m_Items":[{"m_strText":"<b>Sale</b><script>alert(1)</script>",
        "m_strURL":"javascript:alert(2)"}]})J");
    EXPECT_EQ(RunHost({"publish", QString::fromStdString(strScript), "--out", "strict", "--strict"}, m_widgets).nExit, 1);
    EXPECT_EQ(RunHost({"publish", QString::fromStdString(strScript), "--out", "strict", "--sanitize", "--strict"},
                      m_widgets).nExit, 0);
}

TEST_F(PublishWarnings, ALinkedFileNamedLikeThePagesOwnIsRefusedAndSanitizedAway)
{
    // jQuery's name is the attack table's; these are the page's other own files, in any case.
    for (const char* pszName : {"index.html", "tiervane-layer.js", "Tiervane-Layer.JS"})
    {
        SCOPED_TRACE(pszName);
        WriteFile(m_widgets / "docs" / pszName, "alert(1)");
        const std::string strWidget = Widget("taken", R"J({"m_Items":[{"m_strText":"File","m_strURL":"file://docs/)J" +
                                                          std::string(pszName) + R"J("}]})J");
        const CRun run = RunHost({"publish", QString::fromStdString(strWidget), "--out", "site"}, m_widgets);
        EXPECT_EQ(run.nExit, 1);
        EXPECT_NE(run.err.find("qvxhost: publish: the linked file \"docs/" + std::string(pszName) +
                               "\" would replace the page's own"),
                  std::string::npos)
            << run.err;
        EXPECT_FALSE(stdfs::exists(m_widgets / "site"));

        const CRun clean = RunHost({"publish", QString::fromStdString(strWidget), "--out", "site", "--sanitize"}, m_widgets);
        EXPECT_EQ(clean.nExit, 0) << clean.err;
        EXPECT_EQ(ReadFile(m_widgets / "site" / "tiervane-layer.js").find("alert(1)"), std::string::npos);
        EXPECT_NE(ReadFile(m_widgets / "site" / "index.html").find("<script src=\"./tiervane-layer.js\">"), std::string::npos);
        stdfs::remove_all(m_widgets / "site");
    }
}
} // namespace
