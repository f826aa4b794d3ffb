#pragma once
// Runs qvxhost as a user runs it, in a folder of its own per test, and reads what it wrote.

#include "support/FolderFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace hosttest
{
namespace fs = std::filesystem;

struct Result
{
    int nStatus;
    std::string strOut;
    std::string strErr;
};

class HostCommandLine : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_dir = fs::temp_directory_path() /
                ("tiervane-host-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
    }
    void TearDown() override { fs::remove_all(m_dir); }

    Result Run(const std::string& strArgs) { return RunShell(std::string("'") + TIERVANE_HOST_PATH + "' " + strArgs); }

    // A shell command in the test folder, its output caught as Run catches the host's.
    Result RunShell(const std::string& strCommand)
    {
        const std::string cmd = std::string("cd '") + m_dir.string() + "' && " + strCommand + " >out.txt 2>err.txt";
        const int rc = std::system(cmd.c_str());
        return Result{WIFEXITED(rc) ? WEXITSTATUS(rc) : -1, Read("out.txt"), Read("err.txt")};
    }

    std::string Read(const std::string& strName) { return testsupport::ReadFile(m_dir / strName); }

    void Write(const std::string& strName, const std::string& bytes) { testsupport::WriteFile(m_dir / strName, bytes); }

    bool Exists(const std::string& strName) const { return fs::exists(m_dir / strName); }

    // Only the intended file is in the folder: no temporary left behind.
    std::vector<std::string> Files() const
    {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(m_dir))
            if (e.path().filename() != "out.txt" && e.path().filename() != "err.txt")
                names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path m_dir;
};

inline bool IsOneLine(const std::string& s)
{
    return !s.empty() && s.back() == '\n' && s.find('\n') == s.size() - 1;
}
} // namespace hosttest
