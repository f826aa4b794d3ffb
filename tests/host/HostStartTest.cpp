// How qvxhost finds its module: beside itself or where it is told, never in the current folder;
// without /proc it cannot know where it is, and refuses to start. The shipped program and module
// carry none of the tests' fault hooks.

#include "HostRun.h"

#include <cstdio>
#include <sstream>

namespace
{
using namespace hosttest;

// The lines qvxhost itself printed. A sanitizer's runtime cannot read /proc either and adds
// warnings of its own, which are not the program's message.
long HostLines(const std::string& strErr)
{
    std::istringstream lines(strErr);
    long nLines = 0;
    for (std::string strLine; std::getline(lines, strLine);)
    {
#if defined(__SANITIZE_ADDRESS__)
        if (strLine.starts_with("==") || strLine.starts_with("False positive") || strLine.starts_with("For details"))
            continue;
#endif
        ++nLines;
    }
    return nLines;
}

TEST_F(HostCommandLine, ModuleNeverComesFromTheCurrentFolder)
{
    // The current folder holds a module that would work; another that is broken.
    fs::create_directories(m_dir / "working");
    fs::copy_file(TIERVANE_MODULE_PATH, m_dir / "working" / "Tiervane.uqvx");
    Write("broken/Tiervane.uqvx", "not a module");
    Write("w.json", "{\"m_Items\": [{\"m_strText\": \"A\"}]}");
    const std::string host = std::string("'") + TIERVANE_HOST_PATH + "'";
    const std::string publish = " publish ../w.json --out site --assets '" + std::string(TIERVANE_ASSETS_DIR) + "'";
    // A mount namespace of the command's own hides /proc.
    if (RunShell("unshare -m sh -c 'mount -t tmpfs none /proc' 2>/dev/null").nStatus != 0)
        GTEST_SKIP() << "no mount namespace here to hide /proc";
    struct CCase
    {
        const char* pszName;
        std::string strCommand;
        int nExit;
    };
    const CCase cases[] = {
        {"no /proc, a working module here",
         "(cd working && unshare -m sh -c \"mount -t tmpfs none /proc && exec " + host + publish + "\")", 1},
        {"a broken module here", "(cd broken && " + host + publish + ")", 0},
    };
    for (const CCase& c : cases)
    {
        SCOPED_TRACE(c.pszName);
        const Result r = RunShell(c.strCommand);
        EXPECT_EQ(r.nStatus, c.nExit) << r.strErr;
        if (c.nExit == 0)
            continue;
        EXPECT_EQ(HostLines(r.strErr), 1) << r.strErr;
        EXPECT_NE(r.strErr.find("/proc/self/exe"), std::string::npos) << r.strErr;
        EXPECT_FALSE(Exists("working/site"));
    }
}

TEST_F(HostCommandLine, ShippedProgramAndModuleCarryNoTestHook)
{
    for (const char* pszFile : {TIERVANE_HOST_PATH, TIERVANE_MODULE_PATH})
    {
        SCOPED_TRACE(pszFile);
        const std::string bytes = testsupport::ReadFile(pszFile);
        ASSERT_GT(bytes.size(), 1000u);
        for (const char* pszHook : {"TIERVANE_FAULT_", "TIERVANE_STOP_WHILE_WRITING"})
            EXPECT_EQ(bytes.find(pszHook), std::string::npos) << pszHook;
    }
}
} // namespace
