// The reference host's link-table commands, run as a user runs them.

#include <gtest/gtest.h>

#include <QProcess>
#include <QTemporaryDir>
#include <filesystem>
#include <fstream>

namespace
{
struct CRun
{
    int nExit;
    std::string out, err;
};

// Arguments go to the process as a list with no shell between, so empty strings, backslashes and
// non-ASCII text need no quoting. A start failure or a run over 60 seconds fails the test without
// ending it, and the result is still collected.
CRun RunHost(const QStringList& args)
{
    QProcess host;
    host.start(QStringLiteral(TIERVANE_HOST_PATH), args);
    EXPECT_TRUE(host.waitForFinished(60000));
    return {host.exitCode(), host.readAllStandardOutput().toStdString(), host.readAllStandardError().toStdString()};
}

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class HostUrls : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_strWidget = m_dir.filePath(QStringLiteral("menu.json"));
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before a host opens it. In the raw string the doubled backslashes reach the
        // file, and JSON reads each pair as one.
        std::ofstream(m_strWidget.toStdString()) << R"({"m_Items":[
            {"m_strText":"Home","m_strURL":"./index.html"},
            {"m_strText":"Docs","m_strURL":"","m_SubItems":[
                {"m_strText":"Guide","m_strURL":"file://C:\\docs\\Guide.pdf","m_SubItems":[
                    {"m_strText":"Deep","m_strURL":"mailto:ana@example.com"}]},
                {"m_strText":"Café","m_strURL":"https://example.com/café?a=1&b=2"}]},
            {"m_strText":"Reload","m_strURL":"smartlink://reload"}]})";
    }

    QTemporaryDir m_dir;
    QString m_strWidget;
};

// Rows run parent first, then its children: Docs is 1, Guide 2, Deep 3, Café 4, and Reload follows
// as 5. Docs has an empty link but still takes a row.
const char kTable[] = "0\t./index.html\n"
                      "1\t\n"
                      "2\tfile://C:\\docs\\Guide.pdf\n"
                      "3\tmailto:ana@example.com\n"
                      "4\thttps://example.com/caf\xC3\xA9?a=1&b=2\n"
                      "5\tsmartlink://reload\n";

TEST_F(HostUrls, ListsEveryLinkInTableOrderAsStored)
{
    const CRun run = RunHost({"urls", m_strWidget, "--publish-folder", "pdf=files"});
    EXPECT_EQ(run.nExit, 0) << run.err;
    EXPECT_EQ(run.out, kTable); // links come back unrewritten, whatever the publish folders
}

TEST_F(HostUrls, SetUrlRewritesOneLinkAndSaves)
{
    const CRun set = RunHost({"set-url", m_strWidget, "3", QString::fromUtf8("./kontakt-\xC3\xBC.html#top")});
    EXPECT_EQ(set.nExit, 0) << set.err;
    EXPECT_EQ(set.out, "3\t./kontakt-\xC3\xBC.html#top\n");
    std::string expected = kTable;
    // The replaced link is 22 characters long; the other rows must stay as they were.
    expected.replace(expected.find("mailto:ana@example.com"), 22, "./kontakt-\xC3\xBC.html#top");
    EXPECT_EQ(RunHost({"urls", m_strWidget}).out, expected);
}

TEST_F(HostUrls, SetUrlRefusesBadIndexesAndKeepsTheFile)
{
    const std::string before = ReadFile(m_strWidget.toStdString());
    // Valid indexes are 0 to 5, so 6 is the first past the end. "3x" must be refused whole, not
    // read as 3.
    for (const char* pszIndex : {"6", "-1", "two", "", "3x"})
    {
        const CRun run = RunHost({"set-url", m_strWidget, pszIndex, "x"});
        EXPECT_EQ(run.nExit, 1) << pszIndex;
        EXPECT_NE(run.err.find("set-url"), std::string::npos) << run.err;
    }
    EXPECT_EQ(RunHost({"set-url", m_strWidget}).nExit, 1);
    // Comparing bytes also catches a refused command that saves the same menu in another layout.
    EXPECT_EQ(ReadFile(m_strWidget.toStdString()), before);
}
} // namespace
