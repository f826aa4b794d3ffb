/*
 * Reads and writes binary data through one byte buffer in front of a file, in the direction fixed
 * by the mode. When storing, bytes collect in the buffer until it is full, flushed or closed; when
 * loading, a fill count and a position track what is left of the last block. Numbers are stored
 * low byte first, and counts and string lengths use short forms with escape values for longer
 * ones. Wrong direction, missing data and too deep nesting raise archive exceptions.
 */
#include "Archive.h"

#include <algorithm>
#include <cstring>

namespace
{
// Text is read in slices so that memory only grows with bytes that actually arrived.
constexpr size_t kStringSlice = 4096;

// Writes each character as UTF-16, low byte first. The reserve is a lower bound, as characters
// above 0xFFFF take two units.
void AppendUtf16(std::vector<BYTE>& out, const CString& s)
{
    out.reserve(out.size() + size_t(s.GetLength()) * 2);
    auto put = [&out](unsigned unit) {
        out.push_back(BYTE(unit & 0xFF));
        out.push_back(BYTE(unit >> 8));
    };
    for (const wchar_t ch : s.Str())
    {
        // The unsigned type turns a negative wchar_t into a huge value, which is then stored as
        // 0xFFFD like other values beyond Unicode. Unpaired surrogates pass unchanged.
        const char32_t cp = char32_t(ch);
        if (cp >= 0x10000 && cp <= 0x10FFFF)
        {
            // 0x1F600 leaves 0xF600, which splits into 0xD83D and 0xDE00.
            const char32_t v = cp - 0x10000;
            put(0xD800 + (v >> 10));
            put(0xDC00 + (v & 0x3FF));
        }
        else
            put(cp > 0x10FFFF ? 0xFFFD : unsigned(cp));
    }
}
} // namespace

CArchive::CArchive(CFile* pFile, UINT nMode, int nBufSize)
    : m_pFile(pFile), m_nMode(nMode), m_nBufSize(size_t(std::max(nBufSize, 128)))
{
    m_buffer.reserve(m_nBufSize);
}

CArchive::~CArchive()
{
    // Closed or aborted archives write nothing more here.
    if (!m_bClosed && IsStoring() && !(m_nMode & bNoFlushOnDelete))
    {
        try
        {
            Flush();
        }
        catch (const CException&)
        {
            // A destructor must not throw; callers that care call Close().
        }
    }
}

// Overwrites the buffer, so call it only when the previous block is used up.
void CArchive::FillBuffer()
{
    m_buffer.resize(m_nBufSize);
    m_nBufFill = m_pFile->Read(m_buffer.data(), UINT(m_nBufSize));
    m_nBufPos = 0;
}

// Returns less than asked only when the file yields no more bytes. With 30 bytes buffered, a
// request for 100 takes those, refills and goes on.
UINT CArchive::Read(void* pBuffer, UINT nCount)
{
    if (IsStoring())
        throw CArchiveException(CArchiveException::writeOnly);
    auto* p = static_cast<BYTE*>(pBuffer);
    UINT nDone = 0;
    while (nDone < nCount)
    {
        if (m_nBufPos == m_nBufFill)
        {
            FillBuffer();
            if (m_nBufFill == 0)
                break;
        }
        const size_t n = std::min<size_t>(nCount - nDone, m_nBufFill - m_nBufPos);
        std::memcpy(p + nDone, m_buffer.data() + m_nBufPos, n);
        m_nBufPos += n;
        nDone += UINT(n);
    }
    return nDone;
}

// Turns a short read into an exception; the bytes that did arrive are already consumed.
void CArchive::ReadExact(void* pBuffer, size_t nCount)
{
    if (Read(pBuffer, UINT(nCount)) != nCount)
        throw CArchiveException(CArchiveException::endOfFile);
}

void CArchive::Write(const void* pBuffer, UINT nCount)
{
    if (IsLoading())
        throw CArchiveException(CArchiveException::readOnly);
    const auto* p = static_cast<const BYTE*>(pBuffer);
    // The whole block is appended before the size check, so the buffer may exceed its nominal size
    // and goes out in one write.
    m_buffer.insert(m_buffer.end(), p, p + nCount);
    if (m_buffer.size() >= m_nBufSize)
        Flush();
}

void CArchive::Flush()
{
    if (IsStoring() && !m_buffer.empty())
    {
        // The buffer is emptied before the file is written. If the write throws, a later flush or
        // the destructor does not send the same bytes again.
        std::vector<BYTE> pending;
        pending.swap(m_buffer);
        m_pFile->Write(pending.data(), UINT(pending.size()));
    }
}

void CArchive::Close()
{
    if (!m_bClosed)
    {
        // Set before writing, so that neither a second call nor the destructor repeats a write
        // that failed.
        m_bClosed = true;
        if (IsStoring())
        {
            std::vector<BYTE> pending;
            pending.swap(m_buffer);
            if (!pending.empty())
                m_pFile->Write(pending.data(), UINT(pending.size()));
        }
    }
}

void CArchive::Abort()
{
    m_buffer.clear();
    m_bClosed = true;
}

CArchive& CArchive::operator<<(BYTE v)
{
    Write(&v, 1);
    return *this;
}

CArchive& CArchive::operator<<(WORD v)
{
    // Shifts fix the byte order whatever the machine uses: 0x1234 becomes 34 12.
    const BYTE b[2] = {BYTE(v), BYTE(v >> 8)};
    Write(b, 2);
    return *this;
}

CArchive& CArchive::operator<<(DWORD v)
{
    const BYTE b[4] = {BYTE(v), BYTE(v >> 8), BYTE(v >> 16), BYTE(v >> 24)};
    Write(b, 4);
    return *this;
}

CArchive& CArchive::operator<<(ULONGLONG v)
{
    *this << DWORD(v) << DWORD(v >> 32);
    return *this;
}

CArchive& CArchive::operator>>(BYTE& v)
{
    ReadExact(&v, 1);
    return *this;
}

CArchive& CArchive::operator>>(WORD& v)
{
    BYTE b[2];
    ReadExact(b, 2);
    v = WORD(b[0] | (b[1] << 8));
    return *this;
}

CArchive& CArchive::operator>>(DWORD& v)
{
    BYTE b[4];
    ReadExact(b, 4);
    v = DWORD(b[0]) | (DWORD(b[1]) << 8) | (DWORD(b[2]) << 16) | (DWORD(b[3]) << 24);
    return *this;
}

CArchive& CArchive::operator>>(int& v)
{
    DWORD d;
    *this >> d;
    v = int(d);
    return *this;
}

CArchive& CArchive::operator>>(ULONGLONG& v)
{
    DWORD lo, hi;
    *this >> lo >> hi;
    v = ULONGLONG(lo) | (ULONGLONG(hi) << 32);
    return *this;
}

void CArchive::WriteCount(ULONGLONG nCount)
{
    // 0xFFFF announces a longer form, so that value itself needs it too. A count of 70000 is
    // stored as FF FF 70 11 01 00.
    if (nCount < 0xFFFF)
        *this << WORD(nCount);
    else
    {
        *this << WORD(0xFFFF);
        if (nCount < 0xFFFFFFFFull)
            *this << DWORD(nCount);
        else
            *this << DWORD(0xFFFFFFFF) << nCount;
    }
}

ULONGLONG CArchive::ReadCount()
{
    WORD w;
    *this >> w;
    if (w != 0xFFFF)
        return w;
    DWORD d;
    *this >> d;
    if (d != 0xFFFFFFFF)
        return d;
    ULONGLONG q;
    *this >> q;
    return q;
}

CArchive& CArchive::operator<<(const CString& s)
{
    // The length counts UTF-16 units, not characters. The text AB is stored as FF FE FF 02 41 00
    // 42 00.
    std::vector<BYTE> units;
    AppendUtf16(units, s);
    const ULONGLONG nLength = units.size() / 2;
    *this << BYTE(0xFF) << WORD(0xFFFE);
    // 300 units give FF 2C 01. The two-byte form stops before 0xFFFE, because that value marks
    // wide text when read.
    if (nLength < 0xFF)
        *this << BYTE(nLength);
    else if (nLength < 0xFFFE)
        *this << BYTE(0xFF) << WORD(nLength);
    else if (nLength < 0xFFFFFFFFull)
        *this << BYTE(0xFF) << WORD(0xFFFF) << DWORD(nLength);
    else
        *this << BYTE(0xFF) << WORD(0xFFFF) << DWORD(0xFFFFFFFF) << nLength;
    if (!units.empty())
        Write(units.data(), UINT(units.size()));
    return *this;
}

ULONGLONG CArchive::ReadStringLength(int& nCharSize)
{
    nCharSize = 1;
    BYTE b;
    *this >> b;
    if (b < 0xFF)
        return b;
    WORD w;
    *this >> w;
    // The mark for wide text is followed by a fresh length that starts again with one byte.
    if (w == 0xFFFE)
    {
        nCharSize = 2;
        *this >> b;
        if (b < 0xFF)
            return b;
        *this >> w;
    }
    if (w < 0xFFFF)
        return w;
    DWORD d;
    *this >> d;
    if (d < 0xFFFFFFFF)
        return d;
    ULONGLONG q;
    *this >> q;
    return q;
}

CArchive& CArchive::operator>>(CString& s)
{
    int nCharSize;
    const ULONGLONG nLength = ReadStringLength(nCharSize);
    std::vector<BYTE> bytes;
    ULONGLONG nLeft = nLength * ULONGLONG(nCharSize);
    // Dividing back detects a byte count that wrapped when doubled; it is reported like a missing
    // end.
    if (nLeft / ULONGLONG(nCharSize) != nLength)
        throw CArchiveException(CArchiveException::endOfFile);
    BYTE slice[kStringSlice];
    while (nLeft > 0)
    {
        // A false length in a short file fails at the first incomplete slice, before memory for
        // the claimed size is taken.
        const size_t n = size_t(std::min<ULONGLONG>(nLeft, kStringSlice));
        ReadExact(slice, n);
        bytes.insert(bytes.end(), slice, slice + n);
        nLeft -= n;
    }
    if (nCharSize == 1)
    {
        s = text::FromAnsi(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
        return *this;
    }
    std::wstring out;
    out.reserve(bytes.size() / 2);
    for (size_t i = 0; i + 1 < bytes.size(); i += 2)
    {
        const unsigned unit = bytes[i] | (unsigned(bytes[i + 1]) << 8);
        // Joins a surrogate pair into one character, so 0xD83D and 0xDE00 give 0x1F600 again. An
        // unpaired unit is kept as it is.
        if (unit >= 0xD800 && unit < 0xDC00 && i + 3 < bytes.size())
        {
            const unsigned next = bytes[i + 2] | (unsigned(bytes[i + 3]) << 8);
            if (next >= 0xDC00 && next < 0xE000)
            {
                out += wchar_t(0x10000 + ((unit - 0xD800) << 10) + (next - 0xDC00));
                i += 2;
                continue;
            }
        }
        out += wchar_t(unit);
    }
    s = CString(std::move(out));
    return *this;
}

void CArchive::EnterRecord(int nMaxDepth)
{
    // A limit of 3 admits three nested records and refuses the fourth. The count is taken back
    // before the throw, so a refused entry needs no matching exit.
    if (++m_nDepth > nMaxDepth)
    {
        --m_nDepth;
        throw CArchiveException(CArchiveException::badIndex, "records nested too deeply");
    }
}
