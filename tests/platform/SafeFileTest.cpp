// The safe writer over a real folder: planted links, replaced files, the temporaries a killed
// writer leaves, a file size limit, and many writers of one file at once.

#include "platform/SafeFile.h"
#include "support/FolderFiles.h"

#include <atomic>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace
{
namespace stdfs = std::filesystem;

using testsupport::Pattern;
using testsupport::ReadFile;
using testsupport::Snapshot;
using testsupport::Temporaries;
using testsupport::WriteFile;

// The tests write into a site folder through safefile and then look at the disk, not just at the
// result: the target must hold whole content, a sibling folder outside must match the snapshot
// taken before, and no temporary may remain. Several of them loop over both kinds of temporary,
// since each has to keep the same promises. The file size limit is tried in a forked child, as it
// applies to a whole process, and the race test runs its writers and a reader as threads.
class SafeFileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_dir = stdfs::temp_directory_path() /
                ("tiervane-safe-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        stdfs::remove_all(m_dir);
        m_site = m_dir / "site";
        m_outside = m_dir / "outside";
        WriteFile(m_outside / "victim", "keep me");
        WriteFile(m_dir / "source.bin", "copied bytes");
        stdfs::create_directories(m_site);
    }
    void TearDown() override { stdfs::remove_all(m_dir); }

    // The two ways in: bytes from memory and a copy of a source file.
    using Writer = std::function<safefile::CResult(const std::string& strRelative, const safefile::COptions&)>;
    // Both writers put the same text, "copied bytes", in place, so one table of expectations
    // serves for the two. The lambdas hold their paths by value because the local strings are gone
    // when they run.
    std::vector<std::pair<const char*, Writer>> Writers() const
    {
        const std::string site = m_site.string(), source = (m_dir / "source.bin").string();
        return {
            {"write", [site](const std::string& rel, const safefile::COptions& o) {
                 return safefile::Write(site, rel, "copied bytes", o);
             }},
            {"copy", [site, source](const std::string& rel, const safefile::COptions& o) {
                 return safefile::Copy(site, rel, source, o);
             }},
        };
    }

    // Default options first, then the same with a named temporary. Callers loop over both, so an
    // option that matters to either kind belongs here.
    static std::vector<safefile::COptions> TemporaryKinds()
    {
        safefile::COptions named;
        named.bNamedTemporary = true;
        return {safefile::COptions{}, named};
    }

    // The site and the outside folder are siblings, so a link to ../outside in the site really
    // reaches the other one.
    stdfs::path m_dir, m_site, m_outside;
};

TEST_F(SafeFileTest, PlantedLinksNeverLeadOutside)
{
    // Just one of the last two pointers is set, as bOk decides. The loop uses that one unchecked,
    // so a new row must fill the right one.
    struct CCase
    {
        const char* pszRelative;
        bool bOk;
        const char* pszLandsAt; // below the site, when it succeeds
        const char* pszNamed;   // in the error, when it fails
    };
    // The rows run in order on one tree, and what an earlier row wrote is still there for the
    // later ones. A relative link counts from the folder that holds it: real/up points to "..",
    // which is the site, so real/up/z.js lands at z.js.
    const CCase cases[] = {
        {"file-link.pdf", true, "file-link.pdf", nullptr},         // link to a file outside: replaced
        {"dangling.pdf", true, "dangling.pdf", nullptr},           // link to nothing outside: replaced
        {"abs-out/x.js", false, nullptr, "abs-out"},               // absolute folder link outside
        {"rel-out/x.js", false, nullptr, "rel-out"},               // relative folder link outside
        {"real/deeper-out/x.js", false, nullptr, "deeper-out"},    // ../../ from a real folder
        {"rel-out/new/deeper/x.js", false, nullptr, "rel-out"},    // missing folders behind a link
        {"../outside/victim", false, nullptr, "outside the folder"},
        {"real/../../outside/victim", false, nullptr, "outside the folder"},
        {"to-file/x.js", false, nullptr, "to-file"},               // a link to a file used as a folder
        {"loop/x.js", false, nullptr, "Too many levels"},
        {"alias/x.js", true, "real/x.js", nullptr},                // relative link inside the site
        {"abs-alias/y.js", true, "real/y.js", nullptr},            // absolute link inside the site
        {"real/up/z.js", true, "z.js", nullptr},                   // "up" -> ".." stays inside
        {"new/folders/x.js", true, "new/folders/x.js", nullptr},
        {"", false, nullptr, "names no file"},
        {"real/..", false, nullptr, "names no file"},
    };
    for (const auto& [pszWriter, write] : Writers())
        for (const safefile::COptions& options : TemporaryKinds())
        {
            // The tree is built anew for each writer and kind of temporary, since rows that
            // succeed replace links with plain files and the next pass would no longer meet the
            // links.
            stdfs::remove_all(m_site);
            stdfs::create_directories(m_site / "real");
            stdfs::create_symlink(m_outside / "victim", m_site / "file-link.pdf");
            // The target does not exist. A writer that followed the link would create new.pdf
            // outside, and the snapshot would show it as a new entry.
            stdfs::create_symlink("../outside/new.pdf", m_site / "dangling.pdf");
            stdfs::create_directory_symlink(m_outside, m_site / "abs-out");
            stdfs::create_directory_symlink("../outside", m_site / "rel-out");
            // From real, the first ".." reaches the site and the second its parent, so this leaves
            // the site only when it is resolved from the right folder.
            stdfs::create_directory_symlink("../../outside", m_site / "real" / "deeper-out");
            stdfs::create_symlink("../outside/victim", m_site / "to-file");
            // A link to itself can never be resolved. The lookup has to end with the system's
            // error for too many links.
            stdfs::create_symlink("loop", m_site / "loop");
            stdfs::create_directory_symlink("real", m_site / "alias");
            // An absolute target is no reason to refuse: what counts is where it ends, and this
            // one ends inside the site.
            stdfs::create_directory_symlink(m_site / "real", m_site / "abs-alias");
            stdfs::create_directory_symlink("..", m_site / "real" / "up");
            const auto outside = Snapshot(m_outside);

            for (const CCase& c : cases)
            {
                SCOPED_TRACE(std::string(pszWriter) + (options.bNamedTemporary ? " named " : " unnamed ") + c.pszRelative);
                const safefile::CResult r = write(c.pszRelative, options);
                EXPECT_EQ(r.bOk, c.bOk) << r.strError;
                if (c.bOk)
                {
                    const stdfs::path landed = m_site / c.pszLandsAt;
                    // The link itself has to be replaced by a file. Reading the content alone
                    // would not show this, since reading goes through a link.
                    EXPECT_FALSE(stdfs::is_symlink(landed));
                    EXPECT_EQ(ReadFile(landed), "copied bytes");
                }
                else
                {
                    EXPECT_NE(r.strError.find(c.pszNamed), std::string::npos) << r.strError;
                    // The message names the file that was meant.
                    EXPECT_NE(r.strError.find(m_site.string()), std::string::npos) << r.strError;
                }
            }
            // Compared after all rows, failed ones included, so both a changed victim and any
            // added file or folder are noticed.
            EXPECT_EQ(Snapshot(m_outside), outside);
            EXPECT_TRUE(stdfs::is_directory(m_site / "real")); // the alias did not replace it
            EXPECT_TRUE(stdfs::is_symlink(m_site / "alias"));
            EXPECT_EQ(Temporaries(m_site), std::vector<std::string>{});
        }
}

TEST_F(SafeFileTest, ReplacesWholeOrReportsWhyNot)
{
    const std::string site = m_site.string();
    ::mkfifo((m_dir / "fifo").c_str(), 0600);
    stdfs::create_directories(m_site / "a-folder");
    WriteFile(m_dir / "private.bin", "private");
    stdfs::permissions(m_dir / "private.bin", stdfs::perms::owner_read | stdfs::perms::owner_write |
                                                  stdfs::perms::group_read);
    // The mask is fixed so that the expected mode does not depend on the user's shell: 0666
    // without the bits of 022 is 0644. It holds for the whole process, hence the old value is kept
    // to be put back.
    const mode_t mask = ::umask(022);

    for (const safefile::COptions& options : TemporaryKinds())
    {
        SCOPED_TRACE(options.bNamedTemporary ? "named" : "unnamed");
        // The old text is the longer one on purpose. Writing over it in place without cutting the
        // file would leave its tail after "new".
        WriteFile(m_site / "old.txt", "the old text, longer than the new one");
        ASSERT_TRUE(safefile::Write(site, "old.txt", "new", options).bOk);
        EXPECT_EQ(ReadFile(m_site / "old.txt"), "new");
        EXPECT_EQ(stdfs::status(m_site / "old.txt").permissions() & stdfs::perms::all,
                  stdfs::perms(0644));
        // A copy keeps the permission bits of its source.
        ASSERT_TRUE(safefile::Copy(site, "private.bin", (m_dir / "private.bin").string(), options).bOk);
        EXPECT_EQ(stdfs::status(m_site / "private.bin").permissions() & stdfs::perms::all,
                  stdfs::perms(0640));
        EXPECT_TRUE(safefile::Write(site, "empty", "", options).bOk);
        EXPECT_TRUE(stdfs::is_regular_file(m_site / "empty"));
        EXPECT_EQ(stdfs::file_size(m_site / "empty"), 0u);

        // The call is stored and run later, and its error must hold both the name and the reason.
        // The lambdas refer to locals of this pass and must not outlive it.
        struct CFailure
        {
            std::function<safefile::CResult()> run;
            const char* pszNamed;
            const char* pszReason;
        };
        const std::string missing = (m_dir / "missing.pdf").string();
        // Opening a fifo for reading normally waits for a writer, and there is none here, so that
        // copy must be refused without blocking. When the source is the folder m_dir, the text
        // looked for is the name of the target, d.pdf.
        const CFailure failures[] = {
            {[&] { return safefile::Copy(site, "m.pdf", missing, options); }, "missing.pdf", "No such file"},
            {[&] { return safefile::Copy(site, "f.pdf", (m_dir / "fifo").string(), options); }, "fifo",
             "not a regular file"},
            {[&] { return safefile::Copy(site, "d.pdf", m_dir.string(), options); }, "d.pdf", "not a regular file"},
            {[&] { return safefile::Write(site, "a-folder", "x", options); }, "a-folder", "Is a directory"},
            {[&] { return safefile::Write(site, "old.txt/x", "x", options); }, "old.txt", "not a folder"},
        };
        for (const CFailure& f : failures)
        {
            const safefile::CResult r = f.run();
            EXPECT_FALSE(r.bOk) << f.pszNamed;
            EXPECT_NE(r.strError.find(f.pszNamed), std::string::npos) << r.strError;
            EXPECT_NE(r.strError.find(f.pszReason), std::string::npos) << r.strError;
        }
        EXPECT_TRUE(stdfs::is_directory(m_site / "a-folder"));
        EXPECT_EQ(Temporaries(m_site), std::vector<std::string>{});
        EXPECT_FALSE(stdfs::exists(m_site / "m.pdf"));
    }
    ::umask(mask);

    // The root is made when asked for, and only then.
    safefile::COptions existing;
    existing.bCreateRoot = false;
    EXPECT_FALSE(safefile::Write((m_dir / "no-root").string(), "x", "x", existing).bOk);
    EXPECT_FALSE(stdfs::exists(m_dir / "no-root"));
    // With the default options two missing levels, new-root and a, are made on the way to the
    // file.
    EXPECT_TRUE(safefile::Write((m_dir / "new-root" / "a").string(), "x", "x").bOk);
    EXPECT_EQ(ReadFile(m_dir / "new-root" / "a" / "x"), "x");
    // The folder is missing and may not be made, so this fails, and the message must give the full
    // path rather than just the file name.
    const safefile::CResult plain = safefile::WritePath((m_dir / "no-root" / "x").string(), "x", existing);
    EXPECT_NE(plain.strError.find((m_dir / "no-root" / "x").string()), std::string::npos) << plain.strError;
}

TEST_F(SafeFileTest, RemovingEmptyFoldersKeepsWhatHoldsSomethingAndFollowsNoLink)
{
    stdfs::create_directories(m_site / "a" / "b");
    // Folders have to go from the bottom up: e is empty only once f is gone, and d only once e is.
    stdfs::create_directories(m_site / "d" / "e" / "f");
    WriteFile(m_site / "c" / "file", "kept");
    stdfs::create_directories(m_site / "g" / "h");
    stdfs::create_directories(m_outside / "empty" / "sub"); // what a walk through the link would remove
    // The link counts as content although it leads to an empty folder, so h goes while g and the
    // link stay.
    stdfs::create_directory_symlink(m_outside / "empty", m_site / "g" / "link");
    const auto outside = Snapshot(m_outside);

    // The result tells whether the named folder itself is gone. Here c and g keep the site alive,
    // so it is false.
    EXPECT_FALSE(safefile::RemoveEmptyFolders(m_site.string()));
    EXPECT_EQ(Snapshot(m_site), (std::map<std::string, std::string>{
                                    {"c/", ""}, {"c/file", "kept"}, {"g/", ""}, {"g/link", "-> " + (m_outside / "empty").string()}}));
    EXPECT_EQ(Snapshot(m_outside), outside);

    // A folder of nothing but empty folders goes whole; a link named as the folder is not followed.
    stdfs::create_directories(m_dir / "empty" / "x" / "y");
    stdfs::create_directory_symlink(m_outside / "empty", m_dir / "link");
    EXPECT_TRUE(safefile::RemoveEmptyFolders((m_dir / "empty").string()));
    EXPECT_FALSE(stdfs::exists(m_dir / "empty"));
    EXPECT_FALSE(safefile::RemoveEmptyFolders((m_dir / "link").string()));
    EXPECT_EQ(Snapshot(m_outside), outside);
}

// Runs the body in a child process and gives its wait status.
int InChild(const std::function<int()>& body, const std::function<void(pid_t)>& whileRunning = {})
{
    const pid_t pid = ::fork();
    // The child leaves through _exit, which skips exit handlers and does not flush the stdio
    // buffers copied from the parent. The body's return value becomes the exit code.
    if (pid == 0)
        ::_exit(body());
    // The optional callback runs in the parent before the wait, so the child's pid is still valid
    // even if the child has already ended.
    if (whileRunning)
        whileRunning(pid);
    int status = 0;
    ::waitpid(pid, &status, 0);
    return status;
}

TEST_F(SafeFileTest, FileSizeLimitIsAnErrorAndLeavesNothing)
{
    // 256 KiB against a limit of 64 KiB, so the write fails after part of the data has been
    // accepted.
    const std::string big = Pattern('b', 256 * 1024);
    WriteFile(m_dir / "big.bin", big);
    for (const safefile::COptions& options : TemporaryKinds())
        for (const bool bCopy : {false, true})
        {
            SCOPED_TRACE(std::string(bCopy ? "copy" : "write") + (options.bNamedTemporary ? " named" : " unnamed"));
            WriteFile(m_site / "big.bin", "old");
            // The limit and the ignored signal end with the child. With the signal's default
            // action the process would be killed instead of seeing EFBIG.
            const int status = InChild([&] {
                ::signal(SIGXFSZ, SIG_IGN); // as the host does
                const rlimit limit{64 * 1024, 64 * 1024};
                ::setrlimit(RLIMIT_FSIZE, &limit);
                const safefile::CResult r = bCopy ? safefile::Copy(m_site.string(), "big.bin", (m_dir / "big.bin").string(), options)
                                                  : safefile::Write(m_site.string(), "big.bin", big, options);
                const bool bNamed = r.strError.find((m_site / "big.bin").string()) != std::string::npos;
                const bool bReason = r.strError.find(std::strerror(EFBIG)) != std::string::npos;
                // A failed expectation in the child would not reach the parent's test result, so
                // all checks are folded into the exit code: 0 when all of them hold, 1 otherwise.
                return !r.bOk && r.nErrno == EFBIG && bNamed && bReason ? 0 : 1;
            });
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
            EXPECT_EQ(ReadFile(m_site / "big.bin"), "old");
            EXPECT_EQ(Temporaries(m_site), std::vector<std::string>{});
        }
}

TEST_F(SafeFileTest, SaveByPathSweepsOnlyTheTemporariesKilledWritersLeft)
{
    // What a writer killed between naming its temporary and the rename leaves, beside names that
    // only look alike and the temporary of a writer still at work (it holds its lock).
    WriteFile(m_site / "data.bin", "old");
    // A temporary's name is a dot, the target's name, a fixed middle part and eight characters.
    // Both of these fit, and nobody holds a lock on them.
    const std::vector<std::string> left{".data.bin.tiervane-tmp-abcd1234", ".data.bin.tiervane-tmp-0000zzzz"};
    // Each of the first four breaks the pattern in one place: five characters at the end, no
    // middle part, another target, no leading dot. The last one fits and is spared only for its
    // lock, and it must stay last because kept.back() is locked below.
    const std::vector<std::string> kept{".data.bin.tiervane-tmp-short", ".data.bin.abcd1234", ".other.bin.tiervane-tmp-abcd1234",
                                        "data.bin.tiervane-tmp-abcd1234", ".data.bin.tiervane-tmp-live0000"};
    for (const std::string& name : left)
        WriteFile(m_site / name, "left");
    for (const std::string& name : kept)
        WriteFile(m_site / name, "kept");
    const int live = ::open((m_site / kept.back()).c_str(), O_RDONLY | O_CLOEXEC);
    // The lock belongs to this open file, not to the process, so an attempt through another
    // descriptor fails even within the same process.
    ASSERT_EQ(::flock(live, LOCK_EX), 0);
    for (const bool bCopy : {false, true})
    {
        SCOPED_TRACE(bCopy ? "copy" : "write");
        WriteFile(m_dir / "source.bin", "new");
        const safefile::CResult r = bCopy ? safefile::CopyPath((m_dir / "source.bin").string(), (m_site / "data.bin").string())
                                          : safefile::WritePath((m_site / "data.bin").string(), "new");
        ASSERT_TRUE(r.bOk) << r.strError;
        EXPECT_EQ(ReadFile(m_site / "data.bin"), "new");
        for (const std::string& name : left)
            EXPECT_FALSE(stdfs::exists(m_site / name)) << name;
        for (const std::string& name : kept)
            EXPECT_EQ(ReadFile(m_site / name), "kept") << name;
        // The save has just swept these, so they are planted again for the pass that copies.
        for (const std::string& name : left)
            WriteFile(m_site / name, "left");
    }
    ::close(live);
}

TEST_F(SafeFileTest, ConcurrentWritersOfOneFileLeaveOneWholeSource)
{
    // Eight writers of the same file below a folder none of them has made yet, and a reader that
    // checks every version it sees; several rounds.
    std::vector<std::string> sources;
    // Every source has its own letter and length, from 530788 bytes for 'A' up in steps of 100, so
    // a file cut short or mixed from two writers equals none of them.
    for (char c = 'A'; c < 'A' + 8; ++c)
        sources.push_back(Pattern(c, 512 * 1024 + size_t(c) * 100));
    const auto isSource = [&](const std::string& s) {
        return std::find(sources.begin(), sources.end(), s) != sources.end();
    };
    for (int nRound = 0; nRound < 4; ++nRound)
    {
        // Without the site, the writers of every round also race to create the folders.
        stdfs::remove_all(m_site);
        // Each writer takes one off after its three writes, and the reader stops at zero. The
        // threads only count in atomics, and the expectations run after the joins.
        std::atomic<int> nRunning{int(sources.size())};
        std::atomic<int> nMixed{0}, nFailed{0};
        std::vector<std::thread> writers;
        for (const std::string& source : sources)
            writers.emplace_back([&, source] {
                for (int i = 0; i < 3; ++i)
                    if (!safefile::Write(m_site.string(), "files/shared.pdf", source).bOk)
                        ++nFailed;
                --nRunning;
            });
        std::thread reader([&] {
            while (nRunning > 0)
            {
                // Before the first write lands there is no file, which is no error. Once open, the
                // stream stays with the version it opened, even if another replaces it by a
                // rename.
                std::ifstream in(m_site / "files" / "shared.pdf", std::ios::binary);
                if (!in)
                    continue;
                const std::string seen((std::istreambuf_iterator<char>(in)), {});
                if (!isSource(seen))
                    ++nMixed;
            }
        });
        for (std::thread& t : writers)
            t.join();
        reader.join();
        EXPECT_EQ(nFailed, 0);
        EXPECT_EQ(nMixed, 0) << "round " << nRound;
        EXPECT_TRUE(isSource(ReadFile(m_site / "files" / "shared.pdf")));
        EXPECT_EQ(Temporaries(m_site), std::vector<std::string>{});
    }
}
} // namespace
