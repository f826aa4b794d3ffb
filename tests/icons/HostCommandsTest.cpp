// The host's icons and icon-svg commands reach the module's members by their exported names.

#include "IconTestSupport.h"

#include <cstdio>

namespace
{
// Runs the host through the shell and returns its standard output and error as one text. strArgs
// reaches the shell as written, so an argument with blanks needs its own single quotes. nStatus
// receives the raw wait status from pclose and keeps the caller's value when popen fails.
std::string RunHost(const std::string& strArgs, int& nStatus)
{
    const std::string strCommand = std::string("QT_QPA_PLATFORM=offscreen '") + TIERVANE_HOST_PATH + "' " + strArgs + " 2>&1";
    std::string out;
    if (FILE* p = ::popen(strCommand.c_str(), "r"))
    {
        char buf[4096];
        size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, p)) > 0)
            out.append(buf, n);
        nStatus = ::pclose(p);
    }
    return out;
}
} // namespace

TEST(HostCommands, IconsAndIconSvg)
{
    REQUIRE_FONT_LIBRARY();
    int nStatus = -1;
    // The host's default library lies beside its program, where the build puts it.
    std::string out = RunHost("icons 'Material Library'", nStatus);
    ASSERT_EQ(nStatus, 0) << out;
    EXPECT_EQ(out.rfind("3d Rotation|e84d\nAc Unit|eb3b\n", 0), 0u) << out.substr(0, 100);
    EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 932);

    icontest::CTempFolder tmp;
    const std::string strWidget = (tmp.Path() / "w.qvx").string();
    out = RunHost("new '" + strWidget + "'", nStatus);
    ASSERT_EQ(nStatus, 0) << out;
    out = RunHost("icon-svg '" + strWidget + "' cog", nStatus);
    ASSERT_EQ(nStatus, 0) << out;
    CQuorvexExtension ext;
    icontest::UseBuildLibrary(ext);
    // The expected text is made in this process, so the command must print the SVG alone, with
    // $ID$ still in place. Error output shares the stream, so one stray warning would fail the
    // comparison.
    EXPECT_EQ(out, text::ToUtf8(ext.GetIconSVG(L"cog", L"$ID$-icon")));
    EXPECT_NE(out.find("d=\"M"), std::string::npos);

    out = RunHost("icon-svg '" + strWidget + "'", nStatus);
    EXPECT_NE(nStatus, 0);
    EXPECT_NE(out.find("missing NAME"), std::string::npos) << out;
}
