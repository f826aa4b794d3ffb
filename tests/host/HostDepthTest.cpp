// Menus as deep as the module takes them, in both widget forms and through every command that reads
// them; deeper ones refused in one short line; and the widget rectangle's limit.

#include "HostRun.h"

#include "host/QuorvexExtension.h"
#include "support/Records.h"

namespace
{
using namespace hosttest;

// A chain of items, each the only sub-item of the one before, as a JSON description.
std::string ChainJson(size_t nLevels, const std::string& strLeaf = "")
{
    std::string s = R"({"m_Items":)";
    for (size_t i = 0; i < nLevels; ++i)
        s += R"([{"m_strText":"x","m_SubItems":)";
    s += "[" + strLeaf + "]";
    for (size_t i = 0; i < nLevels; ++i)
        s += "}]";
    return s + "}";
}

// The same chain as a project record, written item by item, since the module stores no deeper
// menu than it loads.
std::string ChainRecord(size_t nLevels)
{
    CQuorvexExtension ext;
    ext.m_Items.RemoveAll();
    const std::vector<BYTE> empty = testsupport::StoreRecord(ext);
    CMemFile file;
    CArchive ar(&file, CArchive::store);
    for (size_t i = 0; i < nLevels; ++i)
    {
        ar.WriteCount(1);
        ar << CString(L"x") << CString() << CString() << CString() << CString() << DWORD(0xFFFFFFFF);
    }
    ar.WriteCount(0);
    ar.Close();
    const std::vector<BYTE> items = file.Detach();
    // Version and id, the items in place of the empty list's count, then the rest as stored.
    return std::string(empty.begin(), empty.begin() + 8) + std::string(items.begin(), items.end()) +
           std::string(empty.begin() + 10, empty.end());
}

TEST_F(HostCommandLine, MenusAsDeepAsTheModuleTakes)
{
    Write("deep.json", ChainJson(1000));
    Write("deep.qvx", ChainRecord(1000));
    const std::string assets = " --assets '" TIERVANE_ASSETS_DIR "'";
    for (const char* pszFile : {"deep.json", "deep.qvx"})
    {
        const std::string file = pszFile;
        const Result info = Run("info " + file);
        ASSERT_EQ(info.nStatus, 0) << file << ": " << info.strErr;
        EXPECT_NE(info.strOut.find("menu (1000 items):"), std::string::npos) << file;
        // The deepest item, indented by its level.
        EXPECT_NE(info.strOut.find("\n" + std::string(2000, ' ') + "\"x"), std::string::npos) << file;
        EXPECT_EQ(Run("convert " + file + " back.json").nStatus, 0) << file;
        EXPECT_EQ(Run("convert back.json back.qvx").nStatus, 0) << file;
        // Both forms hold the same widget: the chain as the module stores it.
        EXPECT_EQ(Read("back.qvx"), Read("deep.qvx")) << file;
        const Result publish = Run("publish " + file + " --out site" + assets);
        EXPECT_EQ(publish.nStatus, 0) << file << ": " << publish.strErr;
        EXPECT_EQ(Run("urls " + file).strOut.substr(0, 6), "0\t\n1\t\n") << file;
    }
}

TEST_F(HostCommandLine, DeeperMenusGiveOneShortLine)
{
    Write("1001.json", ChainJson(1001));
    Write("million.json", ChainJson(1000000));
    Write("arrays.json", R"({"m_Items":)" + std::string(1000000, '[') + std::string(1000000, ']') + "}");
    Write("1001.qvx", ChainRecord(1001));
    // A fault deep inside an accepted depth is named without spelling out the whole path.
    Write("colour.json", ChainJson(900, R"({"m_crColor":"red"})"));
    Write("key.json", ChainJson(999, R"({"m_strColour":"#FFFFFF"})"));
    const std::pair<const char*, const char*> cases[] = {
        {"1001.json", "nested more than 1000 levels"}, {"million.json", "nested more than 1000 levels"},
        {"arrays.json", "nested more than 1000 levels"}, {"1001.qvx", "not a valid widget record"},
        {"colour.json", "(level 901).m_crColor"},         {"key.json", "m_strColour"},
    };
    for (const auto& [pszFile, pszSays] : cases)
        for (const char* pszCommand : {"convert %s out.qvx", "publish %s --out site", "info %s"})
        {
            char command[128];
            std::snprintf(command, sizeof command, pszCommand, pszFile);
            const Result r = Run(command);
            EXPECT_EQ(r.nStatus, 1) << command;
            EXPECT_TRUE(IsOneLine(r.strErr)) << command << ": " << r.strErr.substr(0, 300);
            EXPECT_LT(r.strErr.size(), 200u) << command;
            EXPECT_NE(r.strErr.find(pszSays), std::string::npos) << command << ": " << r.strErr;
            EXPECT_NE(r.strErr.find(pszFile), std::string::npos) << command << ": " << r.strErr;
        }
    EXPECT_FALSE(Exists("out.qvx"));
}

TEST_F(HostCommandLine, RepeatedJsonKeysKeepTheirFirstPlaceAndLastValue)
{
    // Below and above the size from which an object's keys are looked up through an index.
    std::string many = R"("-1":"1|1")";
    for (int i = 1; i <= 20; ++i)
        many += ",\"" + std::to_string(i * 10) + "\":\"v" + std::to_string(i) + "\"";
    std::string manyExpected = R"({"-1":"1|1")";
    for (int i = 1; i <= 20; ++i)
        manyExpected += ",\"" + std::to_string(i * 10) + "\":\"" + (i == 3 ? std::string("late") : std::string("v") + std::to_string(i)) + "\"";
    const std::pair<std::string, std::string> cases[] = {
        {R"({"m_nID":1,"m_BreakpointData":{"-1":"28|22","600":"a","-1":"20|10"},"m_nID":7})",
         R"(m_BreakpointData: {"-1":"20|10","600":"a"})"},
        {R"({"m_BreakpointData":{)" + many + R"(,"30":"late"}})", "m_BreakpointData: " + manyExpected + "}"},
    };
    for (const auto& [json, expected] : cases)
    {
        Write("w.json", json);
        const Result r = Run("info w.json");
        ASSERT_EQ(r.nStatus, 0) << r.strErr;
        EXPECT_NE(r.strOut.find(expected), std::string::npos) << r.strOut;
    }
    EXPECT_NE(Run("info w.json").strOut.find("m_nID: 0"), std::string::npos);
    Write("w.json", cases[0].first);
    EXPECT_NE(Run("info w.json").strOut.find("m_nID: 7"), std::string::npos);
}

TEST_F(HostCommandLine, WidgetRectangleHasALimit)
{
    ASSERT_EQ(Run("new w.qvx").nStatus, 0);
    for (const char* pszRect : {"2147483647x2", "16385x1", "1x16385", "99999999999999999999x3"})
        for (const char* pszCommand : {"preview w.qvx --png p.png --rect ", "publish w.qvx --out site --rect "})
        {
            const Result r = Run(pszCommand + std::string(pszRect));
            EXPECT_EQ(r.nStatus, 1) << pszCommand << pszRect;
            EXPECT_TRUE(IsOneLine(r.strErr)) << r.strErr;
            EXPECT_NE(r.strErr.find("at most 16384 pixels"), std::string::npos) << r.strErr;
        }
    EXPECT_FALSE(Exists("p.png"));
    for (const char* pszRect : {"x3", "3x", "3x4x5", "-3x4", "0x4", "3X4"})
        EXPECT_NE(Run(std::string("preview w.qvx --png p.png --rect ") + pszRect).strErr.find("WIDTHxHEIGHT"),
                  std::string::npos)
            << pszRect;
    const Result edge = Run("preview w.qvx --png p.png --rect 16384x2");
    EXPECT_EQ(edge.nStatus, 0) << edge.strErr;
    EXPECT_TRUE(Exists("p.png"));
}
} // namespace
