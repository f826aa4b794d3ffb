// The user guide that Help opens: printed at build time beside the module, with the pictures of
// the dialogs.

#include "util/ModuleFiles.h"

#include <gtest/gtest.h>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

namespace
{
// Derives the guide's path from the module path, reads the whole file as raw bytes and checks
// signature, picture count and page count by plain text search, without a PDF parser.
TEST(HelpDocumentTest, TheGuideLiesBesideTheModuleWithItsPictures)
{
    const CString strGuide = GetHelpFilePath(text::FromUtf8(TIERVANE_MODULE_PATH));
    // An unchanged path would make the checks below read the module itself.
    ASSERT_NE(strGuide, text::FromUtf8(TIERVANE_MODULE_PATH));
    const std::string strPath = text::ToUtf8(strGuide);
    if (!std::filesystem::exists(strPath))
        GTEST_SKIP() << strPath << " is made by the helpdoc target, which this build has not run";
    std::ifstream in(strPath, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    const std::string pdf = bytes.str();
    EXPECT_EQ(pdf.rfind("%PDF-", 0), 0u);
    size_t nPictures = 0;
    // Resuming at pos + 1 steps past the match just counted, so the loop ends.
    for (size_t pos = pdf.find("/Subtype /Image"); pos != std::string::npos; pos = pdf.find("/Subtype /Image", pos + 1))
        ++nPictures;
    EXPECT_EQ(nPictures, 4u) << "the two pages and the two dialogs";
    std::smatch pages;
    // Asserted, because the next line reads the captured number.
    ASSERT_TRUE(std::regex_search(pdf, pages, std::regex("/Count ([0-9]+)")));
    EXPECT_GE(std::stoi(pages[1]), 4);
}
} // namespace
