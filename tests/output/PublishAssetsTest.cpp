// The front-end files a published page takes along: which jQuery, and fonts as WOFF2 with the TTF
// behind it, in the page's font rules and in Font Awesome's stylesheet, wherever the publish folders
// put them.

#include "OutputTestSupport.h"
#include "support/FolderFiles.h"

#include <QProcess>
#include <QTemporaryDir>
#include <filesystem>
#include <fstream>
#include <regex>

namespace stdfs = std::filesystem;

namespace
{
int RunPublish(const QStringList& args, std::string* pErr = nullptr)
{
    QProcess host;
    host.setWorkingDirectory(QStringLiteral(TIERVANE_SOURCE_DIR "/tests/browser/fixtures"));
    host.start(QStringLiteral(TIERVANE_HOST_PATH), QStringList{"publish"} + args);
    EXPECT_TRUE(host.waitForFinished(60000));
    if (pErr)
        *pErr = host.readAllStandardError().toStdString();
    return host.exitCode();
}

using testsupport::ReadFile;

// The published files below a folder, relative to it.
std::vector<std::string> Files(const stdfs::path& root)
{
    std::vector<std::string> files;
    for (const auto& entry : stdfs::recursive_directory_iterator(root))
        if (entry.is_regular_file())
            files.push_back(stdfs::relative(entry.path(), root).generic_string());
    std::sort(files.begin(), files.end());
    return files;
}

// The url(...) targets of a font rule, in order.
std::vector<std::string> Urls(const std::string& rule)
{
    static const std::regex kUrl(R"(url\(["']?([^"')]+)["']?\) format\(["']?([a-z0-9]+)["']?\))");
    std::vector<std::string> urls;
    for (auto it = std::sregex_iterator(rule.begin(), rule.end(), kUrl); it != std::sregex_iterator(); ++it)
        urls.push_back((*it)[1].str() + " " + (*it)[2].str());
    return urls;
}
} // namespace

TEST(PublishAssets, CurrentJQueryUnlessLegacyIsAskedFor)
{
    const struct
    {
        bool bLegacy;
        const char *pszFile, *pszBanner;
    } cases[] = {
        {false, "jquery-3.8.0.min.js", "/*! jQuery v3.8.0 |"},
        {true, "jquery-1.11.1.min.js", "/*! jQuery v1.11.1 |"},
    };
    for (const auto& c : cases)
    {
        QTemporaryDir tmp;
        const stdfs::path out = tmp.filePath(QStringLiteral("site")).toStdString();
        QStringList args{"fa.json", "--out", QString::fromStdString(out.string()), "--publish-folder", "js=js"};
        if (c.bLegacy)
            args << "--jquery-legacy";
        std::string err;
        ASSERT_EQ(RunPublish(args, &err), 0) << err;
        const std::string script = ReadFile(out / "js" / c.pszFile);
        EXPECT_EQ(script.rfind(c.pszBanner, 0), 0u) << c.pszFile;
        EXPECT_NE(ReadFile(out / "index.html").find(std::string("<script src=\"./js/") + c.pszFile + "\"></script>"),
                  std::string::npos);
        // One jQuery only.
        int nScripts = 0;
        for (const std::string& file : Files(out))
            nScripts += file.rfind("js/jquery-", 0) == 0;
        EXPECT_EQ(nScripts, 1) << c.pszFile;
    }
}

TEST(PublishAssets, FontsAsWoff2WithTheTtfBehind)
{
    // Where the fonts land for the publish-folder entries given, and the links the page and Font
    // Awesome's stylesheet then carry.
    const struct
    {
        QStringList folders;
        const char *pszFaWoff2, *pszFaTtf, *pszCss; // Font Awesome's files and stylesheet
        std::vector<std::string> fromCss;           // its font rule's links, seen from the stylesheet
        const char *pszMaterialWoff2, *pszMaterialTtf;
    } cases[] = {
        {{}, "fontawesome-webfont.woff2", "fontawesome-webfont.ttf", "font-awesome.min.css",
         {"fontawesome-webfont.woff2 woff2", "fontawesome-webfont.ttf truetype"}, "MaterialIcons-Regular.woff2",
         "MaterialIcons-Regular.ttf"},
        // WOFF2 files follow the TTF files when no entry names their own folder.
        {{"ttf=fonts", "css=css"}, "fonts/fontawesome-webfont.woff2", "fonts/fontawesome-webfont.ttf",
         "css/font-awesome.min.css", {"../fonts/fontawesome-webfont.woff2 woff2", "../fonts/fontawesome-webfont.ttf truetype"},
         "fonts/MaterialIcons-Regular.woff2", "fonts/MaterialIcons-Regular.ttf"},
        {{"ttf=fonts", "woff2=web/w2", "css=web"}, "web/w2/fontawesome-webfont.woff2", "fonts/fontawesome-webfont.ttf",
         "web/font-awesome.min.css", {"w2/fontawesome-webfont.woff2 woff2", "../fonts/fontawesome-webfont.ttf truetype"},
         "web/w2/MaterialIcons-Regular.woff2", "fonts/MaterialIcons-Regular.ttf"},
    };
    for (const auto& c : cases)
    {
        QTemporaryDir tmp;
        const stdfs::path out = tmp.filePath(QStringLiteral("site")).toStdString();
        QStringList args{"fa.json", "material.json", "--out", QString::fromStdString(out.string()), "--id", "a", "--id", "b"};
        for (const QString& folder : c.folders)
            args << "--publish-folder" << folder;
        std::string err;
        ASSERT_EQ(RunPublish(args, &err), 0) << err;
        const std::string strCase = c.folders.join(' ').toStdString();
        for (const char* pszFile : {c.pszFaWoff2, c.pszFaTtf, c.pszCss, c.pszMaterialWoff2, c.pszMaterialTtf})
            EXPECT_TRUE(stdfs::is_regular_file(out / pszFile)) << strCase << ": " << pszFile;
        // The WOFF2 files are real WOFF2 fonts, the TTF files TrueType.
        EXPECT_EQ(ReadFile(out / c.pszFaWoff2).substr(0, 4), "wOF2");
        EXPECT_EQ(ReadFile(out / c.pszMaterialWoff2).substr(0, 4), "wOF2");
        EXPECT_EQ(ReadFile(out / c.pszMaterialTtf).substr(0, 4), std::string("\0\1\0\0", 4));

        const std::string page = ReadFile(out / "index.html");
        const size_t nRule = page.find("   font-family: \"Material Icons\";");
        ASSERT_NE(nRule, std::string::npos) << strCase;
        EXPECT_EQ(Urls(page.substr(nRule, page.find('}', nRule) - nRule)),
                  (std::vector<std::string>{std::string("./") + c.pszMaterialWoff2 + " woff2",
                                            std::string("./") + c.pszMaterialTtf + " truetype"}))
            << strCase;

        const std::string css = ReadFile(out / c.pszCss);
        std::smatch rule;
        ASSERT_TRUE(std::regex_search(css, rule, std::regex("@font-face\\{[^}]*\\}"))) << strCase;
        EXPECT_EQ(Urls(rule.str()), c.fromCss) << strCase << ": " << rule.str();
        // Relative links from the stylesheet reach the files; no other font format is left in it.
        for (const std::string& url : Urls(rule.str()))
            EXPECT_TRUE(stdfs::is_regular_file((out / c.pszCss).parent_path() / url.substr(0, url.find(' '))))
                << strCase << ": " << url;
        EXPECT_EQ(rule.str().find(".eot"), std::string::npos);
    }
}

TEST(PublishAssets, LibraryFontWithoutWoff2KeepsItsTtfAlone)
{
    // A font library of the user's own may hold only the TTF: the rule then names it alone.
    QTemporaryDir tmp;
    const stdfs::path library = tmp.filePath(QStringLiteral("fontlib")).toStdString();
    stdfs::create_directories(library / "Plain Icons");
    stdfs::copy_file(stdfs::path(TIERVANE_ASSETS_DIR) / "material-design-icons-iconfont/dist/fonts/MaterialIcons-Regular.ttf",
                     library / "Plain Icons" / "plain.ttf");
    const stdfs::path widget = tmp.filePath(QStringLiteral("w.json")).toStdString();
    std::ofstream(widget) << R"({"m_strIconFont":"Plain Icons","m_Items":[{"m_strText":"A","m_strIcon":"e88a"}]})";
    const stdfs::path out = tmp.filePath(QStringLiteral("site")).toStdString();
    std::string err;
    ASSERT_EQ(RunPublish({QString::fromStdString(widget.string()), "--out", QString::fromStdString(out.string()),
                          "--font-library", QString::fromStdString(library.string())},
                         &err),
              0)
        << err;
    const std::string page = ReadFile(out / "index.html");
    EXPECT_NE(page.find("   font-family: \"Plain Icons\";\r\n   src: url(\"./plain.ttf\") format(\"truetype\");\r\n"),
              std::string::npos)
        << page.substr(0, 600);
    EXPECT_FALSE(stdfs::exists(out / "plain.woff2"));
}
