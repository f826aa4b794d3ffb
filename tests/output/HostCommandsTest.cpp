// The reference host's publishing commands, run as a user runs them: the raw slot texts byte for
// byte, and a published page with its files, breakpoints and substituted placeholders.

#include "OutputTestSupport.h"
#include "support/FolderFiles.h"

#include <QProcess>
#include <QTemporaryDir>
#include <filesystem>
#include <fstream>

using namespace outputtest;
namespace stdfs = std::filesystem;

namespace
{
// The streams are kept as the raw bytes the process wrote, with no text conversion, so comparisons
// see every CR LF and UTF-8 byte.
struct CRun
{
    int nExit;
    std::string out, err;
};

// Runs the host as a process of its own, waits up to 60 seconds and then collects its exit code
// and output. A timeout is recorded as a test failure but does not stop the caller, because
// gtest's ASSERT macros cannot be used in a function that returns a value.
CRun RunHost(const QStringList& args, const QString& strDir = QString())
{
    QProcess host;
    // Without a folder the host inherits the working directory of the test program.
    if (!strDir.isEmpty())
        host.setWorkingDirectory(strDir);
    // The arguments go to the process as a list and not through a shell, so spaces, quotes and
    // markup in a label or title arrive as one argument.
    host.start(QStringLiteral(TIERVANE_HOST_PATH), args);
    EXPECT_TRUE(host.waitForFinished(60000));
    return {host.exitCode(), host.readAllStandardOutput().toStdString(), host.readAllStandardError().toStdString()};
}

using testsupport::ReadFile;

// The path is absolute, so it stays valid when RunHost is given another working directory.
const QString kWidget = QStringLiteral(TIERVANE_SOURCE_DIR "/tests/browser/fixtures/fa.json");
} // namespace

// The expected markup and stylesheet come from the same class in this process, so those two
// comparisons check how the host loads a widget and prints the result, not the wording itself. The
// script is held against a checked-in text.
TEST(HostCommands, SlotTextsAsTheModuleReturnsThem)
{
    // The fixture, as the host prepares it: rectangle 40 x 40, no publish folders.
    CQuorvexExtension ext;
    const RECT rc{0, 0, 40, 40};
    ext.Move(&rc);
    // The constructor fills in a sample menu. Emptying the list before SetSize(1) gives a blank
    // item, where shrinking it would keep the first sample item and its values.
    ext.m_Items.RemoveAll();
    ext.m_Items.SetSize(1);
    ext.m_Items[0].m_strText = L"Überblick <b>";
    ext.m_Items[0].m_strURL = L"file://C:\\docs\\a b.pdf";
    QTemporaryDir tmp;
    const QString strWidget = tmp.filePath(QStringLiteral("w.json"));
    std::ofstream(strWidget.toStdString())
        << R"({"m_Items":[{"m_strText":"Überblick <b>","m_strURL":"file://C:\\docs\\a b.pdf"}]})";

    EXPECT_EQ(RunHost({"html", strWidget}).out, text::ToUtf8(ext.GetHtml(L"")));
    EXPECT_EQ(RunHost({"css", strWidget}).out, text::ToUtf8(ext.GetCSS()));
    EXPECT_EQ(RunHost({"script", strWidget}).out, ReadData("document-ready.js"));
    // These lists end their lines with a bare LF, unlike the CR LF of the slot texts.
    EXPECT_EQ(RunHost({"resources", kWidget}).out, "jquery-1.11.1.min.js\nfontawesome-webfont.ttf\n");
    EXPECT_EQ(RunHost({"fonts", kWidget}).out, "Arial\n");
}

TEST(HostCommands, PublishWritesThePageAndWhatItNeeds)
{
    QTemporaryDir tmp;
    const stdfs::path out = tmp.filePath(QStringLiteral("site")).toStdString();
    // The breakpoints are passed in ascending order on purpose: the page must hold them the other
    // way round, as checked at the end. The folder "site" does not exist yet, so the host has to
    // create it.
    const CRun run = RunHost({"publish", kWidget, QStringLiteral(TIERVANE_SOURCE_DIR "/tests/browser/fixtures/material.json"),
                              "--out", QString::fromStdString(out.string()), "--id", "one", "--id", "two", "--breakpoint",
                              "480", "--breakpoint", "1024", "--publish-folder", "js=scripts", "--publish-folder",
                              "pdf=files", "--title", "A & B"},
                             QStringLiteral(TIERVANE_SOURCE_DIR "/tests/browser/fixtures"));
    ASSERT_EQ(run.nExit, 0) << run.err;
    // The js and pdf files land in the folders mapped to their extensions; fonts, the stylesheet
    // and the page have no mapping and stay at the top level.
    for (const char* pszFile : {"index.html", "scripts/jquery-3.8.0.min.js", "fontawesome-webfont.ttf",
                                "fontawesome-webfont.woff2", "font-awesome.min.css", "MaterialIcons-Regular.ttf",
                                "MaterialIcons-Regular.woff2", "scripts/tiervane-layer.js", "files/price list.pdf"})
    {
        EXPECT_TRUE(stdfs::is_regular_file(out / pszFile)) << pszFile;
        // The added line end makes the path close its line, so a longer file name that starts the
        // same does not match.
        EXPECT_NE(run.out.find((out / pszFile).string() + "\n"), std::string::npos) << pszFile;
    }
    // The nine are the files listed above, index.html included. An additional file would change
    // the number.
    EXPECT_NE(run.out.find("published 2 widgets, 9 files into"), std::string::npos) << run.out;

    const std::string page = ReadFile(out / "index.html");
    EXPECT_EQ(page.find("$ID$"), std::string::npos);
    EXPECT_EQ(page.find("$WIDTH$"), std::string::npos);
    EXPECT_NE(page.find("<title>A &amp; B</title>"), std::string::npos);
    EXPECT_NE(page.find("<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">"), std::string::npos);
    // The resources command names jquery-1.11.1.min.js for the first of these widgets, but the
    // published page loads 3.8.0.
    EXPECT_NE(page.find("<script src=\"./scripts/jquery-3.8.0.min.js\"></script>"), std::string::npos);
    EXPECT_NE(page.find("<link rel=\"stylesheet\" href=\"./font-awesome.min.css\">"), std::string::npos);
    // A browser takes the first source whose format it supports, so woff2 has to stand before
    // truetype to be used.
    EXPECT_NE(page.find("   font-family: \"Material Icons\";\r\n   src: url(\"./MaterialIcons-Regular.woff2\") format(\"woff2\"), "
                        "url(\"./MaterialIcons-Regular.ttf\") format(\"truetype\");"),
              std::string::npos);
    EXPECT_NE(page.find("$('#two .menu-link.sub')"), std::string::npos);
    EXPECT_NE(page.find("<div id=\"one-container\" style=\"position: absolute; left: 16px; top: 16px; width: 40px; height: 40px;\">"
                        "\r\n<a href=\"#one\" id=\"one-button\">"),
              std::string::npos);
    EXPECT_NE(page.find("   width: 40px; \r\n"), std::string::npos);
    // Wider breakpoints first, so that the narrower rules win; their rules indented inside.
    const size_t n1024 = page.find("@media (max-width: 1024px)\r\n{\r\n   #one.open .menu-link .text-item \r\n   {\r\n");
    const size_t n480 = page.find("@media (max-width: 480px)\r\n{\r\n   #one.open");
    // Both positions are tested against npos first: npos is the largest size_t, so a missing 480
    // block would otherwise pass the order check. At a width of 400px both blocks apply, and
    // between equal selectors the later one wins.
    EXPECT_NE(n1024, std::string::npos);
    EXPECT_NE(n480, std::string::npos);
    EXPECT_LT(n1024, n480);
}

TEST(HostCommands, PublishAddsThePageLayerUnlessPlain)
{
    const std::string layerScript = ReadFile(TIERVANE_SOURCE_DIR "/apps/qvxhost/compose/layer/tiervane-layer.js");
    // An empty text here would let an empty published script pass the comparison further down.
    ASSERT_FALSE(layerScript.empty());
    const struct
    {
        QStringList args;
        const char* pszCalls; // the ready script's last lines, or nullptr for no layer at all
    } cases[] = {
        {{}, "   tiervaneLayer.enhance(\"one\", {\"label\":\"Menu\"});\r\n"
             "   tiervaneLayer.enhance(\"two\", {\"label\":\"Menu\"});\r\n});\r\n</script>"},
        // Any text is a safe label: quoted as a script string, with no way to end the script element.
        {{"--label", "Haupt \"menü\" </script><b>"},
         "   tiervaneLayer.enhance(\"one\", {\"label\":\"Haupt \\\"men\\u00fc\\\" \\u003c/script>\\u003cb>\"});\r\n"
         "   tiervaneLayer.enhance(\"two\", {\"label\":\"Haupt \\\"men\\u00fc\\\" \\u003c/script>\\u003cb>\"});\r\n});\r\n</script>"},
        {{"--plain"}, nullptr},
        {{"--plain", "--label", "Ignored"}, nullptr},
    };
    // Every case publishes into a fresh folder, so a layer script written by one case cannot be
    // found by the next.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        QTemporaryDir tmp;
        const stdfs::path out = tmp.filePath(QStringLiteral("site")).toStdString();
        const CRun run = RunHost(QStringList{"publish", kWidget, QStringLiteral(TIERVANE_SOURCE_DIR "/tests/browser/fixtures/material.json"),
                                             "--out", QString::fromStdString(out.string()), "--id", "one", "--id", "two",
                                             "--publish-folder", "js=scripts"} + c.args,
                                 QStringLiteral(TIERVANE_SOURCE_DIR "/tests/browser/fixtures"));
        ASSERT_EQ(run.nExit, 0) << run.err;
        const std::string page = ReadFile(out / "index.html");
        const std::string jquery = "<script src=\"./scripts/jquery-3.8.0.min.js\"></script>\r\n";
        const size_t nJQuery = page.find(jquery);
        ASSERT_NE(nJQuery, std::string::npos);
        if (!c.pszCalls)
        {
            EXPECT_FALSE(stdfs::exists(out / "scripts" / "tiervane-layer.js"));
            EXPECT_EQ(page.find("tiervane"), std::string::npos);
            // The doubled id is the mark of the layer's own rules, so its absence shows that they
            // were left out too.
            EXPECT_EQ(page.find("#one#one"), std::string::npos);
            EXPECT_NE(page.find("   });\r\n});\r\n</script>"), std::string::npos); // the widgets' scripts end the page
            continue;
        }
        EXPECT_EQ(ReadFile(out / "scripts" / "tiervane-layer.js"), layerScript);
        // The layer's script after jQuery, its call after both widgets' scripts, its rules after both
        // widgets' rules, for each widget under its own id and without the notes of its source.
        EXPECT_EQ(page.find("<script src=\"./scripts/tiervane-layer.js\"></script>\r\n"), nJQuery + jquery.size());
        // The expected text runs up to the closing script tag, so a match also proves that nothing
        // follows the calls in that script.
        const size_t nCalls = page.find(c.pszCalls);
        ASSERT_NE(nCalls, std::string::npos) << page.substr(page.find("tiervaneLayer") - 100);
        // The last occurrence is taken, so the whole of the second widget's script must come
        // first. If it is missing, rfind gives npos and the comparison fails.
        EXPECT_LT(page.rfind("$('#two .menu-link.sub')"), nCalls);
        // Two ids and a class outweigh the one id and class of a rule such as #one.open, whatever
        // their order.
        const size_t nOneRules = page.find("#one#one.open\r\n{\r\n   z-index: 2147483600;\r\n}\r\n");
        const size_t nTwoRules = page.find("#two#two.open\r\n{\r\n   z-index: 2147483600;\r\n}\r\n");
        EXPECT_LT(page.rfind("#two.close .menu-link"), nOneRules);
        EXPECT_LT(nOneRules, nTwoRules);
        // With this and the comparison above, the rules for the first id are proven present as
        // well.
        EXPECT_NE(nTwoRules, std::string::npos);
        EXPECT_EQ(page.find("$ID$"), std::string::npos);
        EXPECT_EQ(page.find("/*"), std::string::npos);
    }
}

// The refused cases are an id with a space, one that starts with a digit, one that would end a
// quoted script string, and two ids for a single widget.
TEST(HostCommands, PublishRefusesIdsThatCannotNameAnElement)
{
    QTemporaryDir tmp;
    const QString strOut = tmp.filePath(QStringLiteral("site"));
    for (const QStringList& args : {QStringList{"--id", "a b"}, QStringList{"--id", "1st"}, QStringList{"--id", "x');alert(1);//"},
                                    QStringList{"--id", "a", "--id", "b"}})
    {
        const CRun run = RunHost(QStringList{"publish", kWidget, "--out", strOut} + args);
        EXPECT_EQ(run.nExit, 1) << args.join(' ').toStdString();
        EXPECT_NE(run.err.find("qvxhost: publish:"), std::string::npos) << run.err;
    }
    // The runs share one output folder, so a single look after the loop shows that none of them
    // wrote a page.
    EXPECT_FALSE(stdfs::exists(stdfs::path(strOut.toStdString()) / "index.html"));
}
