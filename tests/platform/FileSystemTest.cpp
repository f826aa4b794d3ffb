// Folder search and file chores over a real temporary folder.

#include "platform/Platform.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace
{
// The fixture builds a small real tree, in which the tests check what the Windows-style search,
// copy and folder calls report. The folder name holds the process id and the test name, so tests
// running side by side do not meet, and leftovers are removed before the tree is built.
class FileSystemTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_root = std::filesystem::temp_directory_path() /
                 ("tiervane-fs-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(m_root);
        // A folder with a font's name, so the search has to tell it from a file by its attribute.
        // This also makes the parent folder that the streams below need.
        std::filesystem::create_directories(m_root / "font" / "x.ttf");
        std::ofstream(m_root / "font" / "y.ttf") << "y";
        // Has to stay out of the *.ttf matches, because the search minds case.
        std::ofstream(m_root / "font" / "b.TTF") << "b";
        std::ofstream(m_root / "font" / "a.json") << "{}";
    }
    void TearDown() override { std::filesystem::remove_all(m_root); }

    CString Root() const { return text::FromUtf8(m_root.string()); }
    std::filesystem::path m_root;
};

TEST_F(FileSystemTest, FindReportsMatchesSortedWithFolderAttribute)
{
    CFileFind finder;
    BOOL bMore = finder.FindFile(Root() + L"\\font\\*.ttf");
    std::vector<std::pair<CString, bool>> found;
    while (bMore)
    {
        // FindNextFile steps onto a match and tells whether another follows, so the name is read
        // after it, even when it returns FALSE for the last one.
        bMore = finder.FindNextFile();
        found.emplace_back(finder.GetFileName(), finder.IsDirectory() != FALSE);
    }
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0], std::make_pair(CString(L"x.ttf"), true));
    EXPECT_EQ(found[1], std::make_pair(CString(L"y.ttf"), false));
    EXPECT_EQ(finder.GetFilePath(), Root() + L"\\font\\y.ttf");

    EXPECT_FALSE(finder.FindFile(Root() + L"/font/*.svg"));
    EXPECT_FALSE(finder.FindFile(Root() + L"/missing/*.*"));
    EXPECT_TRUE(finder.FindFile(Root() + L"/*.*")); // a folder without a dot in its name matches too
}

TEST_F(FileSystemTest, CopyAndCreateGiveTheirResults)
{
    const CString src = Root() + L"\\font\\y.ttf";
    const CString dst = Root() + L"\\copy.ttf";
    EXPECT_TRUE(CopyFileW(src, dst, FALSE));
    // TRUE forbids replacing a file that exists.
    EXPECT_FALSE(CopyFileW(src, dst, TRUE));
    EXPECT_TRUE(CopyFileW(src, dst, FALSE));
    EXPECT_FALSE(CopyFileW(Root() + L"\\nothing", dst, FALSE));
    EXPECT_FALSE(CopyFileW(Root() + L"\\font", dst, FALSE));

    EXPECT_TRUE(CreateDirectoryW(Root() + L"\\new"));
    EXPECT_FALSE(CreateDirectoryW(Root() + L"\\new"));
    EXPECT_TRUE(std::filesystem::is_directory(m_root / "new"));
}
} // namespace
