// qvxhost as a user runs it: widget files in both forms, and clear failures on bad input.

#include "HostRun.h"

namespace
{
using namespace hosttest;

// The record goes to JSON and back, and the two records are compared byte for byte, so a field
// dropped or altered in either direction shows. The steps use ASSERT because each one reads the
// file written by the one before.
TEST_F(HostCommandLine, RecordAndJsonConvertLosslessly)
{
    ASSERT_EQ(Run("new a.qvx").nStatus, 0);
    ASSERT_EQ(Run("convert a.qvx a.json").nStatus, 0);
    ASSERT_EQ(Run("convert a.json b.qvx").nStatus, 0);
    const std::string a = Read("a.qvx");
    EXPECT_EQ(Read("b.qvx"), a);
    ASSERT_GE(a.size(), 10u);
    // The length of 10 is passed because the literal holds zero bytes; without it the string would
    // end after the first byte. The bytes are a little-endian 32-bit version, 0x64 = 100, a 32-bit
    // id of 0 and a 16-bit count of 4 top-level items.
    EXPECT_EQ(a.substr(0, 10), std::string("\x64\0\0\0\0\0\0\0\x04\0", 10));

    const std::string json = Read("a.json");
    EXPECT_NE(json.find("\"m_crText\": \"#383D41\""), std::string::npos);
    EXPECT_NE(json.find("\"m_crColor\": null"), std::string::npos);
    EXPECT_NE(json.find("\"m_bInlineSVG\": false"), std::string::npos);
    // The list is compared whole, so a temporary file left by any of the three runs fails here.
    EXPECT_EQ(Files(), (std::vector<std::string>{"a.json", "a.qvx", "b.qvx"}));
}

TEST_F(HostCommandLine, JsonKeysLeftOutKeepTheirDefaults)
{
    Write("w.json", R"({"m_nID": 9, "m_crIcon": "#FF0000", "m_bInlineSVG": true,
        "m_Items": [{"m_strText": "Ünïcode \u00e9 \ud83d\ude00", "m_crColor": "#0000FF",
                     "m_SubItems": [{"m_strText": "sub", "m_strURL": "mailto:a@b.c"}]}]})");
    const Result convert = Run("convert w.json w.qvx");
    ASSERT_EQ(convert.nStatus, 0) << convert.strErr;
    ASSERT_EQ(Run("convert w.qvx back.json").nStatus, 0);
    const std::string back = Read("back.json");
    // The font name, the font size and the "-1" entry are not in w.json. Finding them after a trip
    // through the record shows that the defaults were really stored.
    for (const char* pszExpected : {"\"m_nID\": 9", "\"m_crIcon\": \"#FF0000\"", "\"m_bInlineSVG\": true",
                                    "\"m_crColor\": \"#0000FF\"", "\"m_strURL\": \"mailto:a@b.c\"",
                                    "\"m_strFontName\": \"Arial\"", "\"m_nFontSizeMain\": 28",
                                    "\"-1\": \"28|22\"", "Ünïcode é 😀"})
        EXPECT_NE(back.find(pszExpected), std::string::npos) << pszExpected;
    // One top-level item replaced the sample menu.
    EXPECT_EQ(back.find("HOME"), std::string::npos);
}

TEST_F(HostCommandLine, BadInputGivesOneLineAndNoOutputFile)
{
    ASSERT_EQ(Run("new good.qvx").nStatus, 0);
    const std::string good = Read("good.qvx");
    Write("short.qvx", good.substr(0, good.size() / 2));
    std::string corrupt = good;
    // Offset 10 is the first byte of the first item, after 4 bytes of version, 4 of id and 2 of
    // item count.
    corrupt[10] = '\x01'; // the first string loses its tag and reads as 8-bit text of the wrong length
    corrupt.resize(60);
    Write("corrupt.qvx", corrupt);
    Write("unknown.json", R"({"m_nWidth": 3})");
    Write("wrongtype.json", R"({"m_nIconSize": "big"})");
    Write("badcolour.json", R"({"m_Items": [{"m_crColor": "red"}]})");
    Write("badtext.json", R"({"m_Items": [{}, {"m_SubItems": [{"m_strText": "a"}, {"m_strURL": 5}]}]})");
    Write("badentry.json", R"({"m_BreakpointData": {"-1": "28|22", "600": 7}})");
    Write("notjson.json", "{ nope");

    // Each file is paired with text its error line must contain. Indexes in the paths count from
    // zero: the fault in badtext.json is in the second sub-item of the second item, hence
    // m_Items[1].m_SubItems[1]. Nothing writes missing.qvx.
    const std::pair<const char*, const char*> cases[] = {
        {"short.qvx", "short.qvx"},         {"corrupt.qvx", "corrupt.qvx"},
        {"unknown.json", "m_nWidth"},
        {"wrongtype.json", "m_nIconSize must be a 32-bit integer"},
        {"badcolour.json", "m_Items[0].m_crColor must be a colour \"#RRGGBB\", not \"red\""},
        {"badtext.json", "m_Items[1].m_SubItems[1].m_strURL must be a string"},
        {"badentry.json", "m_BreakpointData.600 must be a string"},
        {"notjson.json", "notjson.json"},
        {"missing.qvx", "missing.qvx"},
    };
    for (const auto& [pszFile, pszNamed] : cases)
    {
        const Result r = Run(std::string("convert ") + pszFile + " out.qvx");
        EXPECT_EQ(r.nStatus, 1) << pszFile;
        EXPECT_TRUE(IsOneLine(r.strErr)) << pszFile << ": " << r.strErr;
        EXPECT_NE(r.strErr.find(pszNamed), std::string::npos) << r.strErr;
        // The cases share one output name, so a file left by one would fail the later ones too.
        EXPECT_FALSE(Exists("out.qvx")) << pszFile;
    }

    // A failed conversion leaves an existing output as it was.
    Write("out.qvx", good);
    EXPECT_EQ(Run("convert short.qvx out.qvx").nStatus, 1);
    EXPECT_EQ(Read("out.qvx"), good);
}

TEST_F(HostCommandLine, FailedSaveKeepsTheOldFile)
{
    ASSERT_EQ(Run("new a.qvx").nStatus, 0);
    Write("old.json", "{}");
    // A file size limit makes the write fail midway, as a full disk does; root is not exempt.
    const std::string cmd = std::string("cd '") + m_dir.string() + "' && sh -c 'trap \"\" XFSZ; ulimit -f 1; exec \"$0\" \"$@\"' '" +
                            TIERVANE_HOST_PATH + "' convert a.qvx old.json >out.txt 2>err.txt";
    // The shell takes the host's path as $0 and the remaining words as $@. The ignored XFSZ
    // carries over through exec, so a write past the limit returns an error to the host instead of
    // killing it.
    const int rc = std::system(cmd.c_str());
    // A host killed by a signal must not pass as a reported failure, so the exit code counts only
    // after a normal exit.
    EXPECT_TRUE(WIFEXITED(rc) && WEXITSTATUS(rc) == 1) << rc;
    const std::string err = Read("err.txt");
    EXPECT_TRUE(IsOneLine(err)) << err;
    EXPECT_NE(err.find("old.json"), std::string::npos) << err;
    EXPECT_EQ(Read("old.json"), "{}");
    EXPECT_EQ(Files(), (std::vector<std::string>{"a.qvx", "old.json"}));

    // A folder that refuses writes. Permissions do not stop root, so root gets a read-only mount of
    // the folder in a mount namespace of its own instead.
    fs::create_directory(m_dir / "locked");
    ASSERT_EQ(Run("new locked/a.qvx").nStatus, 0);
    const std::string before = Read("locked/a.qvx");
    const std::string locked = (m_dir / "locked").string();
    Result r;
    if (::geteuid() != 0)
    {
        // Execute permission still lets paths inside the folder be resolved; without write
        // permission no file can be created, renamed or removed there.
        fs::permissions(m_dir / "locked", fs::perms::owner_read | fs::perms::owner_exec);
        r = Run("convert a.qvx locked/a.qvx");
        // Write permission comes back before the checks, since TearDown could not empty the folder
        // without it.
        fs::permissions(m_dir / "locked", fs::perms::owner_all);
    }
    else
    {
        // The probe tries the same mount in a namespace that ends with its shell, so there is
        // nothing to unmount.
        const std::string probe = "unshare -m sh -c 'mount --bind -o ro \"" + locked + "\" \"" + locked + "\"' 2>/dev/null";
        if (std::system(probe.c_str()) != 0)
            GTEST_SKIP() << "no mount namespace here to make a read-only folder for root";
        // Only the host sees the read-only mount. The output files lie outside the locked folder
        // and stay writable.
        r = RunShell("unshare -m sh -c 'mount --bind -o ro \"" + locked + "\" \"" + locked +
                     "\" && exec \"$0\" convert a.qvx locked/a.qvx' '" + std::string(TIERVANE_HOST_PATH) + "'");
    }
    EXPECT_EQ(r.nStatus, 1);
    EXPECT_TRUE(IsOneLine(r.strErr)) << r.strErr;
    EXPECT_NE(r.strErr.find("locked/a.qvx"), std::string::npos) << r.strErr;
    EXPECT_EQ(Read("locked/a.qvx"), before);
}

TEST_F(HostCommandLine, SlotTextIsPrintedExactly)
{
    ASSERT_EQ(Run("new a.qvx").nStatus, 0);
    const Result r = Run("breakpoint-css a.qvx -1");
    ASSERT_EQ(r.nStatus, 0) << r.strErr;
    EXPECT_EQ(r.strOut.substr(0, 40), "#$ID$.open .menu-link .text-item \r\n{\r\n  ");
    // A distance of 3 from the last "}\r\n" to the end means that nothing follows it, not even an
    // added newline.
    EXPECT_EQ(r.strOut.size() - r.strOut.rfind("}\r\n"), 3u);
    EXPECT_EQ(Run("breakpoint-css a.qvx wide").nStatus, 1);

    const Result info = Run("info");
    ASSERT_EQ(info.nStatus, 0) << info.strErr;
    EXPECT_NE(info.strOut.find("caption: Tiervane"), std::string::npos);
    EXPECT_NE(info.strOut.find("version: 11"), std::string::npos);
    EXPECT_NE(info.strOut.find("\"Web Design\""), std::string::npos);
}
} // namespace

#include "support/RandomWidget.h"

namespace
{
using namespace hosttest;

TEST_F(HostCommandLine, RandomWidgetsConvertToJsonAndBackIdentical)
{
    // The fixed seed gives the same widgets on every run, so the number in a failure message is
    // enough to find the widget again.
    std::mt19937 rng(7);
    for (int i = 0; i < 40; ++i)
    {
        CQuorvexExtension ext;
        testsupport::Randomize(ext, rng);
        // Loading merges the stored map into the new object's own "-1" entry, which comes first;
        // a record that starts its map with that key reads back in the same order.
        CMapStringToString map;
        // If the widget has its own "-1" entry, the loop below replaces this random text with it.
        map.SetAt(L"-1", testsupport::RandomText(rng, 8));
        for (const auto& pair : ext.m_BreakpointData.Pairs())
            map.SetAt(pair.key, pair.value);
        ext.m_BreakpointData = map;
        const auto bytes = testsupport::StoreRecord(ext);
        Write("r.qvx", std::string(bytes.begin(), bytes.end()));
        const Result there = Run("convert r.qvx r.json");
        ASSERT_EQ(there.nStatus, 0) << there.strErr;
        const Result back = Run("convert r.json s.qvx");
        ASSERT_EQ(back.nStatus, 0) << back.strErr;
        ASSERT_EQ(Read("s.qvx"), Read("r.qvx")) << "widget " << i;
    }
}
} // namespace
