#pragma once
// qvxhost started as a child the way the publish tests need it: its own folder per test, extra
// environment, a file size limit, faults preloaded (support/faults/FileFaults.cpp), and a stop
// before a chosen step so that a test can act on the folder or kill it there.

#include "support/FolderFiles.h"

#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace publishtest
{
namespace stdfs = std::filesystem;

using testsupport::Pattern;
using testsupport::ReadFile;
using testsupport::Snapshot;
using testsupport::Temporaries;
using testsupport::WriteFile;

// One error line; the warnings that publish prints about the widget's content come before it.
inline bool IsOneLine(const std::string& s)
{
    std::string errors;
    size_t start = 0;
    while (start < s.size())
    {
        const size_t end = s.find('\n', start);
        const std::string line = s.substr(start, end == std::string::npos ? std::string::npos : end + 1 - start);
        if (line.find(": warning: ") == std::string::npos)
            errors += line;
        start = end == std::string::npos ? s.size() : end + 1;
    }
    return !errors.empty() && errors.back() == '\n' && errors.find('\n') == errors.size() - 1;
}

// The file name jQuery is published under: its package's version in the name.
inline std::string JQueryFile()
{
    const std::string manifest = ReadFile(stdfs::path(TIERVANE_ASSETS_DIR) / "jquery" / "package.json");
    const size_t key = manifest.find("\"version\"");
    const size_t open = manifest.find('"', manifest.find(':', key) + 1);
    const size_t close = manifest.find('"', open + 1);
    EXPECT_NE(key, std::string::npos);
    return "jquery-" + manifest.substr(open + 1, close - open - 1) + ".min.js";
}

struct CRun
{
    int nStatus = -1; // wait status
    std::string out, err;
    int Exit() const { return WIFEXITED(nStatus) ? WEXITSTATUS(nStatus) : -1; }
};

// How a child is started: extra environment, a file size limit, faults (FileFaults.cpp) preloaded
// for the calls below the test's folder.
struct CChild
{
    std::vector<std::pair<std::string, std::string>> env;
    rlim_t nFileSizeLimit = RLIM_INFINITY;
    std::vector<std::pair<std::string, std::string>> faults; // TIERVANE_FAULT_... without the prefix
};

// What a run without faults did below the test's folder: the calls that take space, all calls.
struct CSteps
{
    long nSpace = 0, nAll = 0;
};

class PublishSafety : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_dir = Base() /
                ("tiervane-publish-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        stdfs::remove_all(m_dir);
        stdfs::create_directories(m_dir);
        m_dir = stdfs::canonical(m_dir); // as the kernel names the files the faults look at
        m_site = m_dir / "site";
        m_outside = m_dir / "outside";
        WriteFile(m_outside / "victim", "outside the site");
    }
    void TearDown() override { stdfs::remove_all(m_dir); }
    // Where the test's folder is made.
    virtual stdfs::path Base() const { return stdfs::temp_directory_path(); }

    // A widget with one item that links to a local file.
    stdfs::path Widget(const std::string& strName, const std::string& strText, const stdfs::path& linked)
    {
        const stdfs::path path = m_dir / (strName + ".json");
        WriteFile(path, "{\"m_Items\": [{\"m_strText\": \"" + strText + "\", \"m_strURL\": \"file://" +
                            linked.string() + "\"}]}");
        return path;
    }

    // A widget with one item per linked file.
    stdfs::path Widget(const std::string& strName, const std::string& strText, const std::vector<stdfs::path>& linked)
    {
        std::string items;
        for (const stdfs::path& file : linked)
            items += std::string(items.empty() ? "" : ", ") + "{\"m_strText\": \"" + strText + " " +
                     file.filename().string() + "\", \"m_strURL\": \"file://" + file.string() + "\"}";
        const stdfs::path path = m_dir / (strName + ".json");
        WriteFile(path, "{\"m_Items\": [" + items + "]}");
        return path;
    }

    std::vector<std::string> PublishArgs(const stdfs::path& widget, const stdfs::path& out,
                                         const std::string& strTitle = "Tiervane") const
    {
        return {"publish", widget.string(), "--out", out.string(), "--assets", TIERVANE_ASSETS_DIR,
                "--publish-folder", "pdf=files", "--publish-folder", "js=scripts", "--title", strTitle};
    }

    pid_t Start(const std::vector<std::string>& args, const CChild& child = {}, const std::string& strTag = "run")
    {
        const std::string strOut = (m_dir / (strTag + ".out")).string();
        const std::string strErr = (m_dir / (strTag + ".err")).string();
        // Everything the child needs is made before the fork: a test may run threads of its own.
        std::vector<std::string> env;
        std::string strAsanOptions;
        for (char** p = environ; *p; ++p)
            if (std::string_view(*p).starts_with("ASAN_OPTIONS="))
                strAsanOptions = *p + std::strlen("ASAN_OPTIONS=");
            else
                env.push_back(*p);
        // The first of two same-named variables is the one read: the sanitizer's options go once.
        if (!child.faults.empty())
            strAsanOptions += std::string(strAsanOptions.empty() ? "" : ":") + "verify_asan_link_order=0";
        if (!strAsanOptions.empty())
            env.push_back("ASAN_OPTIONS=" + strAsanOptions);
        for (const auto& [name, value] : child.env)
            env.push_back(name + "=" + value);
        if (!child.faults.empty())
        {
            env.push_back(std::string("LD_PRELOAD=") + TIERVANE_FAULTS_PATH);
            env.push_back("TIERVANE_FAULT_BELOW=" + m_dir.string());
            for (const auto& [name, value] : child.faults)
                env.push_back("TIERVANE_FAULT_" + name + "=" + value);
        }
        std::vector<char*> envp, argv{const_cast<char*>(TIERVANE_HOST_PATH)};
        for (std::string& e : env)
            envp.push_back(e.data());
        envp.push_back(nullptr);
        for (const std::string& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        const rlimit limit{child.nFileSizeLimit, child.nFileSizeLimit};
        const pid_t pid = ::fork();
        if (pid == 0)
        {
            const int out = ::open(strOut.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            const int err = ::open(strErr.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            ::dup2(out, 1);
            ::dup2(err, 2);
            if (child.nFileSizeLimit != RLIM_INFINITY)
                ::setrlimit(RLIMIT_FSIZE, &limit);
            ::execve(TIERVANE_HOST_PATH, argv.data(), envp.data());
            ::_exit(127);
        }
        return pid;
    }

    CRun Finish(pid_t pid, const std::string& strTag = "run")
    {
        CRun run;
        ::waitpid(pid, &run.nStatus, 0);
        run.out = ReadFile(m_dir / (strTag + ".out"));
        run.err = ReadFile(m_dir / (strTag + ".err"));
        return run;
    }

    CRun Run(const std::vector<std::string>& args, const CChild& child = {}) { return Finish(Start(args, child)); }

    // Whether the child stopped itself (TIERVANE_FAULT_STOP_AT) rather than ending.
    static bool Stopped(pid_t pid)
    {
        int status = 0;
        return ::waitpid(pid, &status, WUNTRACED) == pid && WIFSTOPPED(status);
    }

    // How many calls a run makes below the test's folder.
    CSteps Count(const std::vector<std::string>& args)
    {
        const stdfs::path report = m_dir / "steps.txt";
        const CRun run = Run(args, CChild{{}, RLIM_INFINITY, {{"REPORT", report.string()}}});
        EXPECT_EQ(run.Exit(), 0) << run.err;
        CSteps steps;
        std::istringstream(ReadFile(report)) >> steps.nSpace >> steps.nAll;
        stdfs::remove(report);
        return steps;
    }

    // The folder made the same as another, as a copy of it.
    static void CopyTree(const stdfs::path& from, const stdfs::path& to)
    {
        stdfs::remove_all(to);
        stdfs::copy(from, to, stdfs::copy_options::recursive | stdfs::copy_options::copy_symlinks);
    }

    stdfs::path m_dir, m_site, m_outside;
};

} // namespace publishtest
