// A publish is all or nothing, whatever happens at any one of its steps: the disk full at any
// write, the output folder swapped for a link to another place, a linked file's name swapped for a
// link to a file outside, the program killed. The steps are those the preloaded faults count
// (support/faults/FileFaults.cpp); every one is tried.

#include "PublishChild.h"

#include <atomic>
#include <cstdio>
#include <thread>

namespace
{
using namespace publishtest;

// How many entries of two snapshots differ (changed, added or gone), and the first of them.
std::pair<size_t, std::string> Differences(const std::map<std::string, std::string>& before,
                                           const std::map<std::string, std::string>& after)
{
    size_t n = 0;
    std::string first;
    const auto note = [&](const std::string& name) {
        if (n++ == 0)
            first = name;
    };
    for (const auto& [name, bytes] : after)
        if (const auto it = before.find(name); it == before.end() || it->second != bytes)
            note(name);
    for (const auto& entry : before)
        if (!after.count(entry.first))
            note(entry.first);
    return {n, first};
}

class PublishTransaction : public PublishSafety
{
protected:
    // Each test runs a few hundred publishes: in memory where there is a file system there, since
    // what is tried is the order of the steps, not the disk (PublishSafety covers the disk).
    stdfs::path Base() const override
    {
        std::error_code ec;
        return stdfs::is_directory("/dev/shm", ec) && ::access("/dev/shm", W_OK) == 0 ? stdfs::path("/dev/shm")
                                                                                       : PublishSafety::Base();
    }

    void SetUp() override
    {
        PublishSafety::SetUp();
        // The same names in both sites, other contents; the new a.pdf is copied in several chunks.
        WriteFile(m_dir / "docs-old" / "a.pdf", "old a");
        WriteFile(m_dir / "docs-old" / "b.pdf", "old b");
        WriteFile(m_dir / "docs" / "a.pdf", Pattern('a', 3 * 1024 * 1024 + 17));
        WriteFile(m_dir / "docs" / "b.pdf", "new b");
        const stdfs::path old = Widget("old", "Old", {m_dir / "docs-old" / "a.pdf", m_dir / "docs-old" / "b.pdf"});
        m_new = Widget("new", "New", {m_dir / "docs" / "a.pdf", m_dir / "docs" / "b.pdf"});
        ASSERT_EQ(Run(PublishArgs(old, m_dir / "old-site", "Old site")).Exit(), 0);
        ASSERT_EQ(Run(PublishArgs(m_new, m_dir / "new-site", "New site")).Exit(), 0);
        m_oldFiles = Snapshot(m_dir / "old-site");
        m_newFiles = Snapshot(m_dir / "new-site");
        ASSERT_NE(m_oldFiles, m_newFiles);
    }

    void RestoreOldSite() { CopyTree(m_dir / "old-site", m_site); }
    std::vector<std::string> NewPublish(const stdfs::path& out) const { return PublishArgs(m_new, out, "New site"); }

    stdfs::path m_new;
    std::map<std::string, std::string> m_oldFiles, m_newFiles;
};

TEST_F(PublishTransaction, FullDiskAtAnyStepLeavesTheOldSiteOrNoFolder)
{
    struct CCase
    {
        const char* pszName;
        stdfs::path out;
        stdfs::path gone; // a folder the publish makes; empty where the old site is there
    };
    const CCase cases[] = {
        {"republish", m_site, {}},
        {"new folders", m_dir / "new" / "deeper" / "site", m_dir / "new"},
    };
    for (const CCase& c : cases)
    {
        SCOPED_TRACE(c.pszName);
        const auto reset = [&] { c.gone.empty() ? RestoreOldSite() : (void)stdfs::remove_all(c.gone); };
        reset();
        const CSteps steps = Count(NewPublish(c.out));
        EXPECT_EQ(Snapshot(c.out), m_newFiles);
        EXPECT_GE(steps.nSpace, 8); // at least the files and the folders of the site
        size_t nChanged = 0, nUnreported = 0;
        std::string first;
        for (long n = 1; n <= steps.nSpace; ++n)
        {
            reset();
            const CRun run = Run(NewPublish(c.out), CChild{{}, RLIM_INFINITY, {{"ENOSPC_AT", std::to_string(n)}}});
            const bool bReported = run.Exit() == 1 && IsOneLine(run.err) &&
                                   run.err.find(std::strerror(ENOSPC)) != std::string::npos;
            const bool bKept = c.gone.empty() ? Snapshot(c.out) == m_oldFiles : !stdfs::exists(c.gone);
            nUnreported += !bReported;
            nChanged += !bKept;
            if ((!bReported || !bKept) && first.empty())
                first = "at step " + std::to_string(n) + ": exit " + std::to_string(run.Exit()) + ", " + run.err;
        }
        EXPECT_EQ(nChanged, 0u) << "of " << steps.nSpace << " steps; first " << first;
        EXPECT_EQ(nUnreported, 0u) << "of " << steps.nSpace << " steps; first " << first;
    }
}

TEST_F(PublishTransaction, OutputFolderSwappedForALinkChangesNothingOutside)
{
    // A link named as the output folder is followed once, at the start, and named in the summary.
    const stdfs::path link = m_dir / "site-link";
    RestoreOldSite();
    stdfs::create_directory_symlink(m_site, link);
    const CRun linked = Run(NewPublish(link));
    EXPECT_EQ(linked.Exit(), 0) << linked.err;
    EXPECT_NE(linked.out.find(" into " + link.string() + " (a link to " + m_site.string() + ")\n"), std::string::npos)
        << linked.out;
    EXPECT_EQ(Snapshot(m_site), m_newFiles);
    EXPECT_TRUE(stdfs::is_symlink(link));

    // Outside lies a site of the same names, so that any write sent there shows.
    CopyTree(m_dir / "old-site", m_outside);
    const auto outside = Snapshot(m_outside);
    RestoreOldSite();
    const CSteps steps = Count(NewPublish(m_site));
    ASSERT_GT(steps.nAll, 0);
    const stdfs::path moved = m_dir / "site-moved";
    size_t nOutside = 0, nFailed = 0, nWrongSite = 0;
    std::string first;
    for (long i = 0; i < 50; ++i)
    {
        const long n = 1 + i % steps.nAll;
        RestoreOldSite();
        const pid_t pid = Start(NewPublish(m_site), CChild{{}, RLIM_INFINITY, {{"STOP_AT", std::to_string(n)}}});
        ASSERT_TRUE(Stopped(pid)) << "step " << n;
        stdfs::rename(m_site, moved);
        stdfs::create_directory_symlink(m_outside, m_site);
        ::kill(pid, SIGCONT);
        const CRun run = Finish(pid);
        stdfs::remove(m_site);
        stdfs::rename(moved, m_site);
        const auto [nChanged, strFirst] = Differences(outside, Snapshot(m_outside));
        nOutside += nChanged;
        nFailed += run.Exit() != 0;
        nWrongSite += Snapshot(m_site) != m_newFiles;
        if ((nChanged || run.Exit() != 0) && first.empty())
            first = "at step " + std::to_string(n) + ": " + strFirst + " " + run.err;
        if (nChanged)
            CopyTree(m_dir / "old-site", m_outside), WriteFile(m_outside / "victim", "outside the site");
    }
    EXPECT_EQ(nOutside, 0u) << "entries changed outside in 50 publishes; first " << first;
    EXPECT_EQ(nFailed, 0u) << first;
    EXPECT_EQ(nWrongSite, 0u) << "publishes whose site is not the new one";
}

TEST_F(PublishTransaction, StrictPublishesWithALinkedNameSwappedPublishNoOutsideFile)
{
    // The widget's linked file is, turn and turn about, a file of its folder and a link to a secret.
    const stdfs::path folder = m_dir / "widget", doc = folder / "doc.pdf";
    WriteFile(doc, "inside");
    WriteFile(m_outside / "secret.pdf", "SECRET");
    WriteFile(folder / "w.json", "{\"m_Items\": [{\"m_strText\": \"Doc\", \"m_strURL\": \"file://" + doc.string() + "\"}]}");
    std::atomic<bool> bStop{false};
    std::thread swapper([&] {
        const std::string strDoc = doc.string(), strLink = (folder / ".l").string(), strFile = (folder / ".f").string();
        const std::string strSecret = (m_outside / "secret.pdf").string();
        while (!bStop)
        {
            ::symlink(strSecret.c_str(), strLink.c_str());
            ::rename(strLink.c_str(), strDoc.c_str());
            const int fd = ::open(strFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            (void)!::write(fd, "inside", 6);
            ::close(fd);
            ::rename(strFile.c_str(), strDoc.c_str());
        }
    });
    size_t nPublished = 0, nRefused = 0, nLeaked = 0, nOther = 0, nLeftFolder = 0;
    std::string other;
    constexpr int kParallel = 4;
    for (int nRound = 0; nRound < 300 / kParallel; ++nRound)
    {
        std::vector<pid_t> pids;
        for (int k = 0; k < kParallel; ++k)
        {
            std::vector<std::string> args = PublishArgs(folder / "w.json", m_dir / ("out" + std::to_string(k)));
            args.push_back("--strict");
            pids.push_back(Start(args, {}, "run" + std::to_string(k)));
        }
        for (int k = 0; k < kParallel; ++k)
        {
            const stdfs::path out = m_dir / ("out" + std::to_string(k));
            const CRun run = Finish(pids[size_t(k)], "run" + std::to_string(k));
            if (run.Exit() == 0)
            {
                ++nPublished;
                nLeaked += ReadFile(out / "files" / "doc.pdf") != "inside";
            }
            else if (run.Exit() == 1 && IsOneLine(run.err))
            {
                ++nRefused;
                nLeftFolder += stdfs::exists(out);
            }
            else if (++nOther == 1)
                other = run.err;
            stdfs::remove_all(out);
        }
    }
    bStop = true;
    swapper.join();
    std::printf("300 strict publishes, the linked name swapped: %zu published the file inside, %zu refused\n",
                nPublished, nRefused);
    EXPECT_EQ(nLeaked, 0u) << "of " << nPublished << " published";
    EXPECT_EQ(nOther, 0u) << other;
    EXPECT_EQ(nLeftFolder, 0u) << "of " << nRefused << " refused";
}

TEST_F(PublishTransaction, KilledAtAnyStepLeavesWholeFilesAndTheNextPublishNoTemporary)
{
    RestoreOldSite();
    const CSteps steps = Count(NewPublish(m_site));
    ASSERT_GT(steps.nAll, 0);
    size_t nMixed = 0, nLeft = 0;
    std::string first;
    for (long n = 1; n <= steps.nAll; ++n)
    {
        RestoreOldSite();
        const pid_t pid = Start(NewPublish(m_site), CChild{{}, RLIM_INFINITY, {{"STOP_AT", std::to_string(n)}}});
        ASSERT_TRUE(Stopped(pid)) << "step " << n;
        // Every entry of the site is the old one or the new one, whole; the staging is not the site.
        for (const auto& [name, bytes] : Snapshot(m_site))
        {
            if (name.rfind(".tiervane-staging-", 0) == 0)
                continue;
            const auto itOld = m_oldFiles.find(name), itNew = m_newFiles.find(name);
            if ((itOld == m_oldFiles.end() || itOld->second != bytes) && (itNew == m_newFiles.end() || itNew->second != bytes))
                if (nMixed++ == 0)
                    first = "at step " + std::to_string(n) + ": " + name;
        }
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
        const CRun next = Run(NewPublish(m_site));
        EXPECT_EQ(next.Exit(), 0) << next.err;
        if (Snapshot(m_site) != m_newFiles && nLeft++ == 0)
            first += " left at step " + std::to_string(n) + ": " + testing::PrintToString(Temporaries(m_site));
    }
    EXPECT_EQ(nMixed, 0u) << "entries neither old nor new while stopped, of " << steps.nAll << " steps; " << first;
    EXPECT_EQ(nLeft, 0u) << "kills after which the next publish left more than the new site, of " << steps.nAll
                         << "; " << first;
}
TEST_F(PublishTransaction, WidgetSaveKilledAtAnyStepLeavesTheOldFileOrTheNewAndTheNextSaveNoTemporary)
{
    // A save goes straight to its place, through a temporary that has a name for one step.
    const stdfs::path saved = m_dir / "saved" / "widget.json";
    const std::vector<std::string> args{"convert", m_new.string(), saved.string()};
    WriteFile(saved, "the old file");
    const CSteps steps = Count(args);
    const std::string bytes = ReadFile(saved);
    ASSERT_NE(bytes, "the old file");
    ASSERT_GT(steps.nAll, 0);
    size_t nMixed = 0, nLeft = 0;
    for (long n = 1; n <= steps.nAll; ++n)
    {
        WriteFile(saved, "the old file");
        const pid_t pid = Start(args, CChild{{}, RLIM_INFINITY, {{"STOP_AT", std::to_string(n)}}});
        ASSERT_TRUE(Stopped(pid)) << "step " << n;
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
        const std::string now = ReadFile(saved);
        nMixed += now != "the old file" && now != bytes;
        ASSERT_EQ(Run(args).Exit(), 0);
        nLeft += Snapshot(saved.parent_path()) != std::map<std::string, std::string>{{"widget.json", bytes}};
    }
    EXPECT_EQ(nMixed, 0u) << "of " << steps.nAll << " steps";
    EXPECT_EQ(nLeft, 0u) << "saves after a kill that left more than the file, of " << steps.nAll << " steps";
}
} // namespace
