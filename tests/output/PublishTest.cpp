// What the widget adds to a published page besides markup and styles: the document-ready script,
// the resource and font lists, and the files it writes into the publish folder.

#include "OutputTestSupport.h"
#include "res/Resources.h"
#include "util/Format.h"
#include "util/ModuleFiles.h"
#include "support/FolderFiles.h"

#include <QTemporaryDir>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <vector>

using namespace outputtest;
namespace stdfs = std::filesystem;

namespace
{
// Exercises the extension object's publish calls directly, with real files in temporary folders
// instead of a running host. The script, resource and font tests only change settings and inspect
// the returned text or list. The copy tests share a fixture that puts a source folder and a
// publish folder side by side under one root: a test sets the publish folders, adds links, runs
// the copy, and compares complete folder listings, so a stray file fails as surely as a missing
// one. The last tests cover writing a module resource to disk and deriving the help file's path.
const BYTE kResourceBytes[] = {'l', 'o', 'g', 'o', 0, 0xFF};
// Registered at namespace scope so that the resource is in place before the tests run. The
// embedded zero and the 0xFF byte would expose a save that treats the data as text, and the
// mixed-case name lets the saved file's lower-casing show.
const res::CResourceRegistration g_testResource(L"Test.Logo.BIN", L"DATA", kResourceBytes);

using testsupport::ReadFile;
using testsupport::WriteFile;

// Every file below a folder, as paths relative to it.
std::set<std::string> Tree(const stdfs::path& root)
{
    // Folders get a trailing slash, so an empty folder still shows up and can't be taken for a
    // file. The iterator doesn't descend into symlinked folders by default: such a link is listed
    // as "files/", but nothing behind it appears. The root must exist, or the iterator throws.
    std::set<std::string> files;
    for (const auto& entry : stdfs::recursive_directory_iterator(root))
        files.insert(entry.path().lexically_relative(root).string() + (entry.is_directory() ? "/" : ""));
    return files;
}

CString W(const stdfs::path& path)
{
    return text::FromUtf8(path.string());
}
} // namespace

TEST(DocumentReadyScript, SameTextForEveryObjectAndSetting)
{
    CQuorvexExtension ext;
    const std::string expected = ReadData("document-ready.js");
    ExpectSameLines(ext.GetDocumentReadyScript(), expected);
    // An empty menu, inline icons and another icon font must leave the script as it was; the text
    // depends on none of them.
    ext.m_Items.RemoveAll();
    ext.m_bInlineSVG = TRUE;
    ext.m_strIconFont = L"Material Icons";
    ExpectSameLines(ext.GetDocumentReadyScript(), expected);
}

TEST(DocumentReadyScript, EveryHandlerIsBoundInsideItsOwnWidget)
{
    // With two widgets on a page, a handler bound by class alone would run twice per click.
    CQuorvexExtension ext;
    std::vector<CString> bindings;
    for (const CString& line : Lines(ext.GetDocumentReadyScript()))
        if (line.Find(L".on(") >= 0 || line.Find(L".click(") >= 0 || line.Find(L".bind(") >= 0)
            bindings.push_back(line);
    // The whole list is compared, so an additional handler fails here too, even one bound
    // correctly. Each selector starts from the $ID$ placeholder, which is what confines it to one
    // widget.
    const std::vector<CString> expected = {
        L"   $('#$ID$-button').on('click', function()",
        L"   $('#$ID$-close').on('click', function()",
        L"   $('#$ID$ .menu-link.sub').on('click', function()",
    };
    EXPECT_EQ(bindings, expected);
}

TEST(PublishResources, ResourceList)
{
    const struct
    {
        const wchar_t* pszFont;
        BOOL bInline;
        int nLevel; // where the icon sits: 0 top-level, 1 sub-item, 2 below that, -1 nowhere
        // Expected only when the icons come from the font rather than inline SVG, the font is Font
        // Awesome under either spelling, and an icon sits on one of the first two levels.
        bool bFontAwesome;
    } cases[] = {
        {L"Font Awesome", FALSE, 1, true},  {L"FontAwesome", FALSE, 0, true},
        {L"Font Awesome", TRUE, 1, false},  {L"Material Icons", FALSE, 1, false},
        {L"Font Awesome", FALSE, 2, false}, {L"Font Awesome", FALSE, -1, false},
    };
    for (const auto& c : cases)
    {
        CQuorvexExtension ext;
        ext.m_strIconFont = c.pszFont;
        ext.m_bInlineSVG = c.bInline;
        CMenuItem& blog = ext.m_Items[1];
        if (c.nLevel == 0)
            blog.m_strIcon = L"home";
        if (c.nLevel == 1)
            blog.m_SubItems[3].m_strIcon = L"home";
        if (c.nLevel == 2)
        {
            // The sub-item has to be given a child before an icon can be set on the third level.
            blog.m_SubItems[0].m_SubItems.SetSize(1);
            blog.m_SubItems[0].m_SubItems[0].m_strIcon = L"home";
        }
        CStringArray list;
        list.Add(L"jquery-1.11.1.min.js");
        list.Add(L"other.js");
        ext.IncludeResource(list);
        // The second call must add nothing: neither jQuery, which the list held from the start,
        // nor the font file added by the first call.
        ext.IncludeResource(list);
        SCOPED_TRACE(testing::Message() << text::ToUtf8(c.pszFont) << " inline " << c.bInline << " level " << c.nLevel);
        // Two entries were there beforehand, so the count is 2, or 3 with the font file, which is
        // appended behind them.
        ASSERT_EQ(list.GetSize(), c.bFontAwesome ? 3 : 2);
        EXPECT_EQ(list[0], CString(L"jquery-1.11.1.min.js"));
        if (c.bFontAwesome)
        {
            EXPECT_EQ(list[2], CString(L"fontawesome-webfont.ttf"));
        }
    }

    CQuorvexExtension ext;
    CStringArray empty;
    // With an empty list the jQuery entry is added. The default menu brings no font file, so it
    // stays the only one.
    ext.IncludeResource(empty);
    ASSERT_EQ(empty.GetSize(), 1);
    EXPECT_EQ(empty[0], CString(L"jquery-1.11.1.min.js"));
}

TEST(PublishResources, FontList)
{
    CQuorvexExtension ext;
    CStringArray fonts;
    fonts.Add(L"Arial");
    // The default font adds nothing to a list that already holds Arial; only the different name
    // set below is appended.
    ext.IncludeFonts(fonts);
    EXPECT_EQ(fonts.GetSize(), 1);
    ext.m_strFontName = L"Times New Roman";
    ext.IncludeFonts(fonts);
    ASSERT_EQ(fonts.GetSize(), 2);
    EXPECT_EQ(fonts[1], CString(L"Times New Roman"));
}

// Gives each test its own temporary root with three source files in docs, an empty site folder and
// an extension without menu items, so that copies come only from links the test adds.
// NeverWritesOutsideThePublishFolder lists the complete root, so a file added to SetUp must be
// added to its expectation as well.
class CopyFilesTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_tmp.isValid());
        m_root = m_tmp.path().toStdString();
        m_docs = m_root / "docs";
        m_site = m_root / "site";
        WriteFile(m_docs / "a.pdf", "pdf one");
        WriteFile(m_docs / "deep.zip", "zip");
        WriteFile(m_docs / "notes.txt", "text");
        stdfs::create_directories(m_site);
        m_ext.m_Items.RemoveAll();
    }

    // Returns the stored item, not the local one, so that a test can hang sub-items on it. Use the
    // reference before the next Add, since growing the array may move its elements.
    CMenuItem& Add(const CString& strURL)
    {
        CMenuItem item;
        item.m_strURL = strURL;
        m_ext.m_Items.Add(item);
        return m_ext.m_Items[m_ext.m_Items.GetSize() - 1];
    }

    CString Site() const { return W(m_site) + L"/"; }

    // Deletes the whole root when the fixture is destroyed, so the paths below are valid only
    // during the test.
    QTemporaryDir m_tmp;
    stdfs::path m_root, m_docs, m_site;
    CQuorvexExtension m_ext;
};

TEST_F(CopyFilesTest, CopiesWhereTheLinksPoint)
{
    CStringArray folders;
    // An entry pairs an extension with a folder. Written in mixed case here, it still matches
    // a.pdf and yields the lower-case folder "files".
    folders.Add(L"PDF|Files");
    m_ext.SetPublishFolders(folders);
    Add(L"file://" + W(m_docs / "a.pdf"));
    CMenuItem& parent = Add(L"http://example.test/a.pdf");
    CMenuItem sub;
    sub.m_strURL = L"mailto:x@example.test";
    CMenuItem deep;
    // Sits on the third level, below two items whose own links aren't files. It must still be
    // copied, so the walk can't stop at a link it skips. No entry names zip, so it lands directly
    // in the site folder.
    deep.m_strURL = L"file://" + W(m_docs / "deep.zip");
    sub.m_SubItems.Add(deep);
    parent.m_SubItems.Add(sub);
    // Windows separators in a link reach the same file.
    CString strBackslashed = W(m_docs / "notes.txt");
    strBackslashed.Replace(L'/', L'\\');
    Add(L"file://" + strBackslashed);

    EXPECT_EQ(m_ext.CopyFiles(Site(), L"ignored"), 1);
    EXPECT_EQ(Tree(m_site), (std::set<std::string>{"files/", "files/a.pdf", "deep.zip", "notes.txt"}));
    EXPECT_EQ(ReadFile(m_site / "files" / "a.pdf"), "pdf one");
    // The markup has to apply the same folder mapping as the copy, or the published link would
    // miss the file.
    EXPECT_GE(m_ext.GetHtml(L"").Find(L"href=\"./files/a.pdf\""), 0);

    // A second publish overwrites the earlier copies.
    WriteFile(m_docs / "a.pdf", "pdf two");
    m_ext.CopyFiles(Site(), L"");
    EXPECT_EQ(ReadFile(m_site / "files" / "a.pdf"), "pdf two");
}

TEST_F(CopyFilesTest, WithoutPublishFoldersEverythingLandsInTheFolder)
{
    Add(L"file://" + W(m_docs / "a.pdf"));
    Add(L"file://" + W(m_docs / "notes.txt"));
    EXPECT_EQ(m_ext.CopyFiles(Site(), L""), 1);
    EXPECT_EQ(Tree(m_site), (std::set<std::string>{"a.pdf", "notes.txt"}));
}

TEST_F(CopyFilesTest, ReportsAFailedCopyAndStillCopiesTheRest)
{
    // The widget's own copies fail where the file cannot be read or the place cannot be written;
    // every other file is still copied, and nothing outside the publish folder changes.
    const stdfs::path outside = m_root / "outside";
    WriteFile(outside / "victim.pdf", "keep");
    struct CCase
    {
        const char* pszName;
        const wchar_t* pszFolders; // publish folder entry for ".pdf"
        // Prepares the obstacle for a case; it runs after the site folder has been emptied and
        // before anything is copied.
        std::function<void()> plant;
        CString strLink;
        int nResult;
        std::set<std::string> tree; // of the site afterwards, besides notes.txt
    };
    // The result is 1 when every copy worked and 0 when one failed. A missing source still leaves
    // "files/" behind, because the folder is made even if the copy then fails. A sub-folder that
    // is a link to elsewhere is refused, and "../escape" creates no folder at all.
    const CCase cases[] = {
        {"all copied", L"pdf|files", [] {}, L"file://" + W(m_docs / "a.pdf"), 1, {"files/", "files/a.pdf"}},
        {"missing source", L"pdf|files", [] {}, L"file://" + W(m_docs / "missing.pdf"), 0, {"files/"}},
        {"source is a folder", L"pdf|files", [] {}, L"file://" + W(m_root / "x.pdf"), 0, {"files/"}},
        {"sub-folder links outside", L"pdf|files",
         [&] { stdfs::create_directory_symlink(outside, m_site / "files"); }, L"file://" + W(m_docs / "a.pdf"), 0,
         {"files/"}},
        {"sub-folder above the site", L"pdf|../escape", [] {}, L"file://" + W(m_docs / "a.pdf"), 0, {}},
        {"copy links outside", L"pdf|files",
         [&] {
             stdfs::create_directories(m_site / "files");
             // A link standing where the copy goes must be replaced by a regular file. Writing
             // through it would overwrite victim.pdf, which the checks at the end of the loop
             // would catch.
             stdfs::create_symlink(outside / "victim.pdf", m_site / "files" / "a.pdf");
         },
         L"file://" + W(m_docs / "a.pdf"), 1, {"files/", "files/a.pdf"}},
    };
    // A folder whose name ends in .pdf, so that it passes for a PDF link and maps to "files" like
    // the real one.
    stdfs::create_directories(m_root / "x.pdf");
    for (const CCase& c : cases)
    {
        SCOPED_TRACE(c.pszName);
        // Removes a planted symlink itself and not its target, so the outside folder survives into
        // the next case.
        stdfs::remove_all(m_site);
        stdfs::create_directories(m_site);
        c.plant();
        m_ext.m_Items.RemoveAll();
        CStringArray folders;
        folders.Add(c.pszFolders);
        m_ext.SetPublishFolders(folders);
        Add(c.strLink);
        // Added after the link under test, so finding its copy proves that a failure doesn't end
        // the run.
        Add(L"file://" + W(m_docs / "notes.txt"));
        EXPECT_EQ(m_ext.CopyFiles(Site(), L""), c.nResult);
        std::set<std::string> expected = c.tree;
        expected.insert("notes.txt");
        EXPECT_EQ(Tree(m_site), expected);
        EXPECT_EQ(ReadFile(m_site / "notes.txt"), "text");
        if (c.tree.count("files/a.pdf"))
        {
            EXPECT_FALSE(stdfs::is_symlink(m_site / "files" / "a.pdf"));
            EXPECT_EQ(ReadFile(m_site / "files" / "a.pdf"), "pdf one");
        }
        EXPECT_EQ(Tree(outside), (std::set<std::string>{"victim.pdf"}));
        EXPECT_EQ(ReadFile(outside / "victim.pdf"), "keep");
        EXPECT_FALSE(stdfs::exists(m_root / "escape"));
    }
}

TEST_F(CopyFilesTest, NeverWritesOutsideThePublishFolder)
{
    // The copy is named by the link's last component alone; "", "." and ".." name no file.
    const stdfs::path outside = m_root / "outside";
    WriteFile(outside / "x", "secret source");
    const CString strSite = Site();
    // The first two links climb out of docs to a real source, once with each separator. Reading
    // from there is allowed, but both copies are named plain "x" and land in the site folder. The
    // other five have no usable last component and produce no file.
    const CString links[] = {
        L"file://" + W(m_docs) + L"/../outside/x",
        L"file://" + W(m_docs) + L"\\..\\outside\\x",
        L"file://" + W(m_docs) + L"/..",
        L"file://" + W(m_docs) + L"/.",
        L"file://" + W(m_docs) + L"/",
        L"file://..",
        L"file://",
    };
    for (const CString& link : links)
        Add(link);
    m_ext.CopyFiles(strSite, L"");
    EXPECT_EQ(Tree(m_site), (std::set<std::string>{"x"}));
    EXPECT_EQ(ReadFile(m_site / "x"), "secret source");
    EXPECT_EQ(Tree(m_root), (std::set<std::string>{"docs/", "docs/a.pdf", "docs/deep.zip", "docs/notes.txt", "outside/",
                                                   "outside/x", "site/", "site/x"}));
    // The markup points at the copy that exists.
    EXPECT_GE(m_ext.GetHtml(L"").Find(L"href=\"./x\""), 0);
}

TEST_F(CopyFilesTest, PrepareImagesFolderCreatesTheMappedFolder)
{
    CStringArray folders;
    folders.Add(L"js|scripts");
    m_ext.SetPublishFolders(folders);
    // The returned folder ends in a backslash, ready for a file name to be appended, and exists on
    // disk afterwards. An extension without an entry, like css below, gives an empty string.
    EXPECT_EQ(m_ext.PrepareImagesFolder(Site(), L"x.js"), CString(L"scripts\\"));
    EXPECT_TRUE(stdfs::is_directory(m_site / "scripts"));
    EXPECT_EQ(m_ext.PrepareImagesFolder(Site(), L"x.css"), CString());
    // CopyFiles asks for the script folder although the widget has no script file of its own.
    const stdfs::path other = m_root / "other";
    EXPECT_EQ(m_ext.CopyFiles(W(other) + L"/", L""), 1);
    EXPECT_EQ(Tree(other), (std::set<std::string>{"scripts/"}));
}

TEST_F(CopyFilesTest, SaveResourceToFile)
{
    // A resource the module lacks writes nothing and still reports success.
    EXPECT_EQ(SaveResourceToFile(L"qv.multilevelmenu.js", L"JS", W(m_site)), 1);
    EXPECT_TRUE(Tree(m_site).empty());

    // Trailing separators are dropped; the file takes the lower-cased resource name.
    EXPECT_EQ(SaveResourceToFile(L"Test.Logo.BIN", L"DATA", W(m_site) + L"\\\\"), 1);
    EXPECT_EQ(Tree(m_site), (std::set<std::string>{"test.logo.bin"}));
    // The length is passed explicitly because the string would otherwise end at the embedded zero,
    // after four of its six bytes.
    EXPECT_EQ(ReadFile(m_site / "test.logo.bin"), std::string("logo\0\xFF", 6));

    // A folder that cannot hold the file reports failure.
    EXPECT_EQ(SaveResourceToFile(L"Test.Logo.BIN", L"DATA", W(m_root / "no" / "such")), 0);
}

TEST(HelpFile, NamedAfterTheModule)
{
    // Only an extension at the very end of the file name is exchanged for .pdf, with either slash
    // as separator. Any other path comes back unchanged, including a file name that consists of
    // nothing but the extension.
    const std::pair<const wchar_t*, const wchar_t*> cases[] = {
        {L"/opt/qv/Tiervane.uqvx", L"/opt/qv/Tiervane.pdf"},
        {L"/opt/qv/Tiervane.qvx", L"/opt/qv/Tiervane.pdf"},
        {L"/opt/qv/Tiervane.qvx64", L"/opt/qv/Tiervane.pdf"},
        {L"/opt/qv/tests", L"/opt/qv/tests"},
        // Folders named like the extensions keep their names; only the file's extension changes.
        {L"/home/me/backup.qvx-files/Tiervane.uqvx", L"/home/me/backup.qvx-files/Tiervane.pdf"},
        {L"/home/me/a.uqvx/b.qvx64/Tiervane.qvx", L"/home/me/a.uqvx/b.qvx64/Tiervane.pdf"},
        {L"/home/me/old.uqvx/Tiervane", L"/home/me/old.uqvx/Tiervane"},
        {L"C:\\Modules.qvx\\Tiervane.uqvx", L"C:\\Modules.qvx\\Tiervane.pdf"},
        {L"/home/me/Tiervane.uqvx.bak", L"/home/me/Tiervane.uqvx.bak"},
        {L"/home/me/.uqvx", L"/home/me/.uqvx"},
    };
    for (const auto& [pszModule, pszHelp] : cases)
        EXPECT_EQ(GetHelpFilePath(pszModule), CString(pszHelp)) << text::ToUtf8(pszModule);
}
