// Byte-exact archive encodings and the archive's behaviour on damaged or hostile data.

#include "platform/Platform.h"

#include <gtest/gtest.h>

namespace
{
using Bytes = std::vector<BYTE>;

// The tests turn values into bytes through a storing archive and compare them with literal bytes,
// or load literal and stored bytes through a loading one. Store hands the archive to a callback,
// closes it so that nothing stays in its buffer, and only then takes the bytes from the memory
// file. LoadString reads one string and lets the archive's exceptions pass to its caller, which
// the damage test needs. Concat and Utf16 build the longer expected encodings.
template <class WRITE>
Bytes Store(WRITE write)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        write(ar);
        ar.Close();
    }
    return file.Detach();
}


Bytes Concat(std::initializer_list<Bytes> parts)
{
    Bytes out;
    for (const Bytes& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

// Keeps the low 16 bits of each wchar_t, low byte first, so L'7' gives 37 00. It makes no
// surrogate pairs, so pass only characters up to U+FFFF.
Bytes Utf16(const std::wstring& s)
{
    Bytes out;
    for (wchar_t ch : s)
    {
        out.push_back(BYTE(ch & 0xFF));
        out.push_back(BYTE((ch >> 8) & 0xFF));
    }
    return out;
}

CString LoadString(const Bytes& bytes)
{
    CMemFile file(bytes);
    CArchive ar(&file, CArchive::load);
    CString s;
    ar >> s;
    return s;
}

// The length follows the tag FF FE FF in the narrowest field that can hold it: a byte up to 254, a
// word after the byte FF, a dword after a further FF FF. 0xFFFE moves on to the dword although it
// fits a word, because as a word it would read like the last two bytes of the tag. 70000 is
// 0x11170, stored as 70 11 01 00.
TEST(ArchiveStrings, EncodeByLength)
{
    EXPECT_EQ(Store([](CArchive& ar) { ar << CString(L""); }), (Bytes{0xFF, 0xFE, 0xFF, 0x00}));
    EXPECT_EQ(Store([](CArchive& ar) { ar << CString(L"HOME"); }),
              (Bytes{0xFF, 0xFE, 0xFF, 0x04, 0x48, 0x00, 0x4F, 0x00, 0x4D, 0x00, 0x45, 0x00}));

    struct Case
    {
        size_t nLength;
        Bytes header;
    } cases[] = {
        {254, {0xFF, 0xFE, 0xFF, 0xFE}},
        {255, {0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0x00}},
        {0xFFFD, {0xFF, 0xFE, 0xFF, 0xFF, 0xFD, 0xFF}},
        {0xFFFE, {0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00}},
        {70000, {0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0x70, 0x11, 0x01, 0x00}},
    };
    for (const Case& c : cases)
    {
        const std::wstring text(c.nLength, L'x');
        const Bytes bytes = Store([&](CArchive& ar) { ar << CString(text); });
        EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + long(c.header.size())), c.header) << c.nLength;
        EXPECT_EQ(bytes.size(), c.header.size() + 2 * c.nLength) << c.nLength;
        EXPECT_EQ(LoadString(bytes), CString(text)) << c.nLength;
    }
}

TEST(ArchiveStrings, CharactersBeyondTheBasicPlaneTravelAsSurrogatePairs)
{
    // U+1F600 less 0x10000 is 0xF600, which splits into D83D and DE00. The stored length is 4
    // because it counts UTF-16 units, not the three characters.
    const CString text(L"a\U0001F600\u00E9");
    const Bytes bytes = Store([&](CArchive& ar) { ar << text; });
    EXPECT_EQ(bytes, (Bytes{0xFF, 0xFE, 0xFF, 0x04, 0x61, 0x00, 0x3D, 0xD8, 0x00, 0xDE, 0xE9, 0x00}));
    EXPECT_EQ(LoadString(bytes), text);
}

TEST(ArchiveStrings, ManyInARowAreWrittenAndReadWhereverTheBufferFills)
{
    // Texts of many lengths, up to beyond the archive's buffer of 4096 bytes, one after another:
    // each begins, ends or is cut somewhere else in the buffer. Some hold a pair or a lone half.
    std::vector<CString> texts;
    for (int n = 0; n < 300; ++n)
    {
        // The step of 29 gives 300 different lengths: n = 144 yields 4176 characters, or 8352
        // bytes, and n = 145 wraps round to 5.
        std::wstring text(size_t(n * 29 % 4200), wchar_t(L'a' + n % 26));
        if (n % 7 == 0)
            text += L"\U0001F600";
        if (n % 11 == 0)
            text += wchar_t(0xD800);
        texts.push_back(CString(text));
    }
    Bytes each;
    for (const CString& text : texts)
    {
        // Stored alone, each text starts at the head of a fresh buffer, which gives the reference
        // for the run through one shared archive.
        const Bytes one = Store([&](CArchive& ar) { ar << text; });
        each.insert(each.end(), one.begin(), one.end());
    }
    const Bytes bytes = Store([&](CArchive& ar) {
        for (const CString& text : texts)
            ar << text;
    });
    EXPECT_EQ(bytes, each);

    CMemFile file(bytes);
    CArchive ar(&file, CArchive::load);
    for (const CString& text : texts)
    {
        CString s;
        ar >> s;
        ASSERT_EQ(s, text) << text.GetLength();
    }
}

// Without the tag the first byte is the length, counted in bytes: 02 C3 A9 yields a single
// character.
TEST(ArchiveStrings, UntaggedStringsReadAsEightBitText)
{
    EXPECT_EQ(LoadString({0x03, 'a', 'b', 'c'}), CString(L"abc"));
    EXPECT_EQ(LoadString({0x02, 0xC3, 0xA9}), CString(L"\u00E9"));      // valid UTF-8
    EXPECT_EQ(LoadString({0x02, 0xE9, 0x41}), CString(L"\u00E9A"));     // not UTF-8: byte by byte
}

// The largest value of a word or dword is the sign that a wider field follows, so 0xFFFF itself
// already takes the dword form and 0xFFFFFFFF the eight-byte form. Unlike a string length, 0xFFFE
// still fits the word.
TEST(ArchiveCounts, EncodeAcrossTheWordAndDwordBoundaries)
{
    struct Case
    {
        ULONGLONG nCount;
        Bytes bytes;
    } cases[] = {
        {0, {0x00, 0x00}},
        {0xFFFE, {0xFE, 0xFF}},
        {0xFFFF, {0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00}},
        {0x10000, {0xFF, 0xFF, 0x00, 0x00, 0x01, 0x00}},
        {0xFFFFFFFE, {0xFF, 0xFF, 0xFE, 0xFF, 0xFF, 0xFF}},
        {0xFFFFFFFF, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x00}},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(Store([&](CArchive& ar) { ar.WriteCount(c.nCount); }), c.bytes) << c.nCount;
        CMemFile file(c.bytes);
        CArchive ar(&file, CArchive::load);
        EXPECT_EQ(ar.ReadCount(), c.nCount);
    }
}

TEST(ArchiveValues, IntegersAreLittleEndian)
{
    const Bytes bytes = Store([](CArchive& ar) { ar << int(-1) << DWORD(0x00FFE5CC) << WORD(0x1234) << BYTE(7); });
    EXPECT_EQ(bytes, (Bytes{0xFF, 0xFF, 0xFF, 0xFF, 0xCC, 0xE5, 0xFF, 0x00, 0x34, 0x12, 0x07}));
}

TEST(ArchiveDamage, ShortOrHostileDataRaisesWithoutAllocatingForIt)
{
    const Bytes cases[] = {
        {},                                                     // nothing at all
        {0xFF, 0xFE},                                           // tag cut short
        {0xFF, 0xFE, 0xFF, 0x04, 0x48, 0x00},                   // text cut short
        {0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0xFF, 0x7F, 0x41, 0x00}, // 2^31 characters claimed
        {0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
         0xFF}, // 2^64 - 1 characters claimed: the byte count overflows
    };
    for (const Bytes& bytes : cases)
        EXPECT_THROW(LoadString(bytes), CArchiveException) << bytes.size();

    // A count of four billion map entries followed by one pair: the load fails at the end of the data.
    CMemFile file(Concat({{0xFF, 0xFF, 0xFE, 0xFF, 0xFF, 0xFF}, {0xFF, 0xFE, 0xFF, 0x01, 'k', 0}, {0xFF, 0xFE, 0xFF, 0x00}}));
    CArchive ar(&file, CArchive::load);
    CMapStringToString map;
    EXPECT_THROW(map.Serialize(ar), CArchiveException);
    // Pairs go into the map as they are read, so the one before the failure stays.
    EXPECT_EQ(map.GetCount(), 1);
}

TEST(ArchiveMaps, StoreInInsertionOrderAndLoadByReplacing)
{
    CMapStringToString map;
    map.SetAt(L"768", L"20|16");
    map.SetAt(L"-1", L"28|22");
    const Bytes bytes = Store([&](CArchive& ar) { map.Serialize(ar); });
    EXPECT_EQ(bytes, Concat({{0x02, 0x00}, {0xFF, 0xFE, 0xFF, 0x03}, Utf16(L"768"), {0xFF, 0xFE, 0xFF, 0x05},
                             Utf16(L"20|16"), {0xFF, 0xFE, 0xFF, 0x02}, Utf16(L"-1"), {0xFF, 0xFE, 0xFF, 0x05},
                             Utf16(L"28|22")}));

    CMapStringToString target;
    target.SetAt(L"-1", L"1|1");
    target.SetAt(L"480", L"9|9");
    CMemFile file(bytes);
    CArchive ar(&file, CArchive::load);
    // Loading does not clear the map: -1 gets the new value, 480 stays and 768 is added, which
    // makes three.
    target.Serialize(ar);
    CString value;
    ASSERT_TRUE(target.Lookup(L"-1", value));
    EXPECT_EQ(value, CString(L"28|22"));
    EXPECT_TRUE(target.Lookup(L"480", value));
    EXPECT_EQ(target.GetCount(), 3);
}
} // namespace
