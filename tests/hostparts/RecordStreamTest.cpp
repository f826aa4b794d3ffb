// A record read while another thread writes it: the reader gets every value in order however the
// writer's pieces fall, sees the end once the writer ends, and stops when the writer fails.

#include "widget/RecordStream.h"

#include <gtest/gtest.h>

#include <future>
#include <string>
#include <vector>

namespace
{
TEST(RecordStream, TheReaderGetsWhatTheWriterWritesAndThenItsEnd)
{
    constexpr int kTexts = 3000;
    CRecordStream stream;
    // Texts of growing length, so that the archive's pieces of 4096 bytes cut them anywhere.
    const auto text = [](int n) { return CString(std::wstring(size_t(n % 97) * 7, wchar_t(L'a' + n % 26))); };
    std::future<void> writing = std::async(std::launch::async, [&] {
        CArchive ar(&stream, CArchive::store);
        for (int n = 0; n < kTexts; ++n)
            ar << DWORD(n) << text(n);
        ar.Close();
        stream.End();
    });
    CArchive ar(&stream, CArchive::load);
    for (int n = 0; n < kTexts; ++n)
    {
        DWORD nRead = 0;
        CString strRead;
        ar >> nRead >> strRead;
        ASSERT_EQ(nRead, DWORD(n));
        ASSERT_EQ(strRead, text(n)) << n;
    }
    writing.get();
    BYTE b;
    EXPECT_THROW(ar >> b, CArchiveException); // ended: no more bytes
}

TEST(RecordStream, AWriterThatFailsStopsTheReader)
{
    CRecordStream stream;
    const BYTE bytes[] = {1, 2, 3};
    stream.Write(bytes, 3);
    BYTE read[8] = {};
    EXPECT_EQ(stream.Read(read, 8), 3u);
    EXPECT_EQ(read[2], 3);
    // The reader waits for more, until the writer fails.
    std::future<UINT> waiting = std::async(std::launch::async, [&] { return stream.Read(read, 8); });
    stream.Fail();
    EXPECT_THROW(waiting.get(), CFileException);
}
} // namespace
