// qvxhost publish and widget saves when the folder and the disk behave as they do in real life:
// links planted in the publish folder, publishes at the same time, a file size limit, a full disk,
// and failures before anything is written. Faults at every step: PublishTransactionTest.cpp.

#include "PublishChild.h"

#include <fstream>
#include <functional>
#include <map>

namespace
{
using namespace publishtest;

TEST_F(PublishSafety, PlantedLinksChangeNothingOutsideTheSite)
{
    WriteFile(m_dir / "docs" / "a.pdf", "the linked file");
    const stdfs::path widget = Widget("w", "A", m_dir / "docs" / "a.pdf");
    struct CCase
    {
        const char* pszName;
        // Called inside the loop, once the site folder has been made afresh; the links cannot be
        // planted while the table is built.
        std::function<void()> plant;
        int nExit;
        // On success this is a path below the site, where the linked file's bytes must be found.
        // On failure it is the quoted folder name that the error must contain.
        const char* pszError; // in the one error line; the copy's place when it succeeds
    };
    const CCase cases[] = {
        {"page is a link to a file outside", [&] { stdfs::create_symlink(m_outside / "victim", m_site / "index.html"); },
         0, "files/a.pdf"},
        {"linked copy is a link outside",
         [&] {
             stdfs::create_directories(m_site / "files");
             stdfs::create_symlink(m_outside / "victim", m_site / "files" / "a.pdf");
         },
         0, "files/a.pdf"},
        {"asset is a dangling link outside",
         [&] {
             // Writing through this link would create new.js in the outside folder, which the
             // comparison of the snapshots would show.
             stdfs::create_directories(m_site / "scripts");
             stdfs::create_symlink(m_outside / "new.js", m_site / "scripts" / JQueryFile());
         },
         0, "files/a.pdf"},
        {"linked files' folder links outside", [&] { stdfs::create_directory_symlink(m_outside, m_site / "files"); }, 1,
         "\"files\""},
        {"scripts folder links outside", [&] { stdfs::create_directory_symlink("../outside", m_site / "scripts"); }, 1,
         "\"scripts\""},
        {"linked files' folder links inside",
         [&] {
             // A link that stays within the site is followed: the copy lands in real/, while the
             // page still refers to ./files/a.pdf.
             stdfs::create_directories(m_site / "real");
             stdfs::create_directory_symlink("real", m_site / "files");
         },
         0, "real/a.pdf"},
    };
    for (const CCase& c : cases)
    {
        SCOPED_TRACE(c.pszName);
        stdfs::remove_all(m_site);
        stdfs::create_directories(m_site);
        c.plant();
        // Taken after planting and before the publish, so a difference can only come from the
        // host.
        const auto outside = Snapshot(m_outside);
        const CRun run = Run(PublishArgs(widget, m_site));
        EXPECT_EQ(run.Exit(), c.nExit) << run.err;
        EXPECT_EQ(Snapshot(m_outside), outside);
        if (c.nExit == 0)
        {
            // In the first case the page was a link. It must have been replaced by a file of its
            // own, not written through.
            EXPECT_FALSE(stdfs::is_symlink(m_site / "index.html"));
            EXPECT_NE(ReadFile(m_site / "index.html").find("./files/a.pdf"), std::string::npos);
            // The victim file has other contents, so a planted link that was left in place would
            // fail here.
            EXPECT_EQ(ReadFile(m_site / c.pszError), "the linked file");
            EXPECT_EQ(ReadFile(m_site / "scripts" / JQueryFile()),
                      ReadFile(stdfs::path(TIERVANE_ASSETS_DIR) / "jquery" / "dist" / "jquery.min.js"));
        }
        else
        {
            EXPECT_TRUE(IsOneLine(run.err)) << run.err;
            EXPECT_NE(run.err.find(c.pszError), std::string::npos) << run.err;
            EXPECT_NE(run.err.find("outside the folder"), std::string::npos) << run.err;
            // No failing case plants a page, so one found here would mean that the publish wrote
            // it before refusing the folder.
            EXPECT_FALSE(stdfs::exists(m_site / "index.html"));
        }
        EXPECT_EQ(Temporaries(m_site), std::vector<std::string>{});
    }
}

TEST_F(PublishSafety, ConcurrentPublishesLeaveEveryFileWholeFromOneSource)
{
    // Eight widgets link files of the same name with different contents; each page is known from a
    // publish of its own.
    std::vector<stdfs::path> widgets;
    // The permitted results: the eight linked files and the eight pages, each at the index of its
    // widget.
    std::vector<std::string> sources, pages;
    for (int i = 0; i < 8; ++i)
    {
        const std::string strName(1, char('A' + i));
        // Length and fill both differ: A has 1048576 bytes, B 1052675. A file with parts from two
        // writers, or a short one over the tail of a longer one, therefore equals none of the
        // sources.
        sources.push_back(Pattern(strName[0], 1024 * 1024 + size_t(i) * 4099));
        WriteFile(m_dir / strName / "shared.pdf", sources.back());
        widgets.push_back(Widget(strName, "Item " + strName, m_dir / strName / "shared.pdf"));
        // The title and file name are the same as in the rounds below, so the page made alone can
        // be compared byte for byte.
        const CRun run = Run(PublishArgs(widgets.back(), m_dir / ("alone-" + strName), "Page " + strName));
        ASSERT_EQ(run.Exit(), 0) << run.err;
        pages.push_back(ReadFile(m_dir / ("alone-" + strName) / "index.html"));
    }
    const auto isOneOf = [](const std::vector<std::string>& list, const std::string& s) {
        return std::find(list.begin(), list.end(), s) != list.end();
    };
    const std::string jquery = ReadFile(stdfs::path(TIERVANE_ASSETS_DIR) / "jquery" / "dist" / "jquery.min.js");
    // The site is not removed between rounds: the first creates its files, the later ones replace
    // files that are already there.
    for (int nRound = 0; nRound < 3; ++nRound)
    {
        SCOPED_TRACE("round " + std::to_string(nRound));
        // All eight are started before the first is waited for; otherwise the publishes would not
        // overlap.
        std::vector<pid_t> pids;
        for (int i = 0; i < 8; ++i)
            pids.push_back(Start(PublishArgs(widgets[size_t(i)], m_site, std::string("Page ") + char('A' + i)), {},
                                 "run" + std::to_string(i)));
        for (int i = 0; i < 8; ++i)
        {
            const CRun run = Finish(pids[size_t(i)], "run" + std::to_string(i));
            EXPECT_EQ(run.Exit(), 0) << run.err;
        }
        // Each file is checked by itself. The page of one publish beside the PDF of another
        // passes; what must not occur is a mixture within one file.
        EXPECT_TRUE(isOneOf(sources, ReadFile(m_site / "files" / "shared.pdf")));
        EXPECT_TRUE(isOneOf(pages, ReadFile(m_site / "index.html")));
        EXPECT_EQ(ReadFile(m_site / "scripts" / JQueryFile()), jquery);
        EXPECT_EQ(Temporaries(m_site), std::vector<std::string>{});
    }
}

TEST_F(PublishSafety, FileSizeLimitIsReportedAndLeavesNoTemporary)
{
    WriteFile(m_dir / "docs" / "big.pdf", Pattern('b', 512 * 1024));
    const stdfs::path widget = Widget("w", "Big", m_dir / "docs" / "big.pdf");
    ASSERT_EQ(Run({"new", (m_dir / "saved.json").string()}).Exit(), 0);
    ASSERT_EQ(Run(PublishArgs(Widget("small", "Small", m_dir / "saved.json"), m_site)).Exit(), 0);
    const auto site = Snapshot(m_site);
    struct CCase
    {
        rlim_t nLimit;
        std::vector<std::string> args;
        std::string strNamed;
    };
    const CCase cases[] = {
        {256 * 1024, PublishArgs(widget, m_site), "big.pdf"},            // the widget's own copy
        {16 * 1024, PublishArgs(widget, m_site), JQueryFile()}, // an asset
        // The limit holds for the error output too, so it leaves room for the one line.
        {512, {"convert", widget.string(), (m_dir / "saved.json").string()}, "saved.json"},
    };
    const std::string saved = ReadFile(m_dir / "saved.json");
    for (const CCase& c : cases)
    {
        SCOPED_TRACE(c.strNamed);
        // The host ignores SIGXFSZ itself; the child leaves it at its default.
        const CRun run = Run(c.args, CChild{{}, c.nLimit, {}});
        EXPECT_EQ(run.Exit(), 1) << run.nStatus << " " << run.err;
        EXPECT_TRUE(IsOneLine(run.err)) << run.err;
        EXPECT_NE(run.err.find(c.strNamed), std::string::npos) << run.err;
        EXPECT_NE(run.err.find(std::strerror(EFBIG)), std::string::npos) << run.err;
        EXPECT_EQ(Temporaries(m_dir), std::vector<std::string>{});
        EXPECT_EQ(ReadFile(m_site / "index.html"), site.at("index.html"));
        EXPECT_EQ(ReadFile(m_dir / "saved.json"), saved);
    }
}

TEST_F(PublishSafety, FullDiskOnRepublishKeepsTheEarlierSite)
{
    // A small disk of the test's own: a tmpfs in a mount namespace of its own. The first publish
    // fits; the second fails part-way, after the disk was filled or with a file too big for it.
    const std::string probe = "unshare -m sh -c 'mount -t tmpfs -o size=1m tmpfs \"" + m_dir.string() + "\"' 2>/dev/null";
    if (std::system(probe.c_str()) != 0)
        GTEST_SKIP() << "no mount namespace here for a small disk";
    WriteFile(m_dir / "docs" / "small.pdf", Pattern('s', 8 * 1024));
    WriteFile(m_dir / "docs" / "big.pdf", Pattern('b', 2 * 1024 * 1024));
    const stdfs::path first = Widget("first", "First", m_dir / "docs" / "small.pdf");
    struct CCase
    {
        const char* pszName;
        stdfs::path second;
        bool bFill; // fill the disk between the two publishes
        std::string strNamed;
    };
    const CCase cases[] = {
        {"linked file too big", Widget("big", "Second", m_dir / "docs" / "big.pdf"), false, "big.pdf"},
        {"disk filled", Widget("again", "Second", m_dir / "docs" / "small.pdf"), true, JQueryFile()},
    };
    const auto quote = [](const stdfs::path& p) { return std::string("'") + p.string() + "'"; };
    const auto join = [&](const std::vector<std::string>& args) {
        std::string s = quote(TIERVANE_HOST_PATH);
        for (const std::string& a : args)
            s += " " + quote(a);
        return s;
    };
    for (const CCase& c : cases)
    {
        SCOPED_TRACE(c.pszName);
        const stdfs::path disk = m_dir / "disk", site = disk / "site";
        stdfs::remove_all(disk);
        stdfs::remove_all(m_dir / "before");
        stdfs::remove_all(m_dir / "after");
        stdfs::create_directories(disk);
        const std::string script =
            "mount -t tmpfs -o size=1m tmpfs " + quote(disk) + " || exit 9; " + join(PublishArgs(first, site)) +
            " >/dev/null || exit 8; cp -a " + quote(site) + " " + quote(m_dir / "before") + "; " +
            (c.bFill ? "dd if=/dev/zero of=" + quote(disk / "filler") + " bs=4096 2>/dev/null; " : std::string()) +
            join(PublishArgs(c.second, site)) + " >" + quote(m_dir / "second.out") + " 2>" +
            quote(m_dir / "second.err") + "; echo $? >" + quote(m_dir / "second.rc") + "; cp -a " + quote(site) + " " +
            quote(m_dir / "after");
        std::ofstream(m_dir / "script.sh") << script;
        const int rc = std::system(("unshare -m sh " + quote(m_dir / "script.sh")).c_str());
        ASSERT_TRUE(WIFEXITED(rc) && WEXITSTATUS(rc) == 0) << rc;
        EXPECT_EQ(ReadFile(m_dir / "second.rc"), "1\n");
        const std::string err = ReadFile(m_dir / "second.err");
        EXPECT_TRUE(IsOneLine(err)) << err;
        EXPECT_NE(err.find(c.strNamed), std::string::npos) << err;
        EXPECT_NE(err.find(std::strerror(ENOSPC)), std::string::npos) << err;
        // Every file of the earlier site is as it was, the page included, and nothing was added.
        const auto before = Snapshot(m_dir / "before");
        ASSERT_TRUE(before.count("index.html"));
        EXPECT_EQ(Snapshot(m_dir / "after"), before);
    }
}

TEST_F(PublishSafety, PublishThatFailsBeforeOrAtItsFirstWriteLeavesNoFolder)
{
    WriteFile(m_dir / "docs" / "a.pdf", "a");
    stdfs::create_directories(m_dir / "docs" / "folder.pdf");
    WriteFile(m_dir / "no-jquery" / "font-awesome" / "css" / "x.css", "");
    ::mkfifo((m_dir / "docs" / "fifo.pdf").c_str(), 0600);
    stdfs::create_directories(m_dir / "kept");
    const stdfs::path widget = Widget("w", "A", m_dir / "docs" / "a.pdf");
    struct CCase
    {
        const char* pszName;
        std::vector<std::string> args;
        std::string strNamed;
        stdfs::path gone;              // the first folder of the path that did not exist before
        rlim_t nLimit = RLIM_INFINITY; // a file size limit that the first write runs into
    };
    std::vector<std::string> missingAssets = PublishArgs(widget, m_site);
    missingAssets[5] = (m_dir / "no-jquery").string();
    const CCase cases[] = {
        {"assets without jQuery", missingAssets, "no-jquery/jquery", m_site},
        {"missing linked file", PublishArgs(Widget("m", "M", m_dir / "docs" / "missing.pdf"), m_site), "missing.pdf",
         m_site},
        {"linked folder", PublishArgs(Widget("f", "F", m_dir / "docs" / "folder.pdf"), m_site), "folder.pdf", m_site},
        {"linked FIFO", PublishArgs(Widget("p", "P", m_dir / "docs" / "fifo.pdf"), m_site), "fifo.pdf", m_site},
        {"missing widget", PublishArgs(m_dir / "none.json", m_site), "none.json", m_site},
        // The first file goes into a sub-folder: it, the folder and the folders above it that the
        // publish made are gone again; a folder that was there stays.
        {"first write too big, new folders", PublishArgs(widget, m_dir / "new" / "deeper" / "site"), JQueryFile(),
         m_dir / "new", 16 * 1024},
        {"first write too big, existing parent", PublishArgs(widget, m_dir / "kept" / "site/"), JQueryFile(),
         m_dir / "kept" / "site", 16 * 1024},
    };
    for (const CCase& c : cases)
    {
        SCOPED_TRACE(c.pszName);
        const CRun run = Run(c.args, CChild{{}, c.nLimit, {}});
        EXPECT_EQ(run.Exit(), 1) << run.err;
        EXPECT_TRUE(IsOneLine(run.err)) << run.err;
        EXPECT_NE(run.err.find(c.strNamed), std::string::npos) << run.err;
        EXPECT_FALSE(stdfs::exists(c.gone));
    }
    EXPECT_TRUE(stdfs::is_directory(m_dir / "kept"));
    // Where the folder should be there is a file: it stays as it was.
    WriteFile(m_site, "a file");
    const CRun run = Run(PublishArgs(Widget("w", "A", m_dir / "docs" / "a.pdf"), m_site));
    EXPECT_EQ(run.Exit(), 1);
    EXPECT_TRUE(IsOneLine(run.err)) << run.err;
    EXPECT_EQ(ReadFile(m_site), "a file");
}
} // namespace
