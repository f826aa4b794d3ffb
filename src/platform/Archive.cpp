/*
 * Buffers bytes between a CFile and typed reads and writes, with integers stored low byte first
 * and texts preceded by their length. When storing, bytes gather in m_buffer until a flush or
 * Close hands them to the file; when loading, FillBuffer refills the same buffer and Read hands
 * out the part between m_nBufPos and m_nBufFill. The integer operators rest on Write and
 * ReadExact, and counts and texts are built on those operators. Input that ends early and use in
 * the wrong direction raise CArchiveException. Call Close after storing to learn of a failed last
 * write, since the destructor swallows a CException.
 */
#include "Archive.h"

#include <algorithm>
#include <cstring>

namespace
{
// Text is read in slices so that memory only grows with bytes that actually arrived.
constexpr size_t kStringSlice = 4096;

// A code point past U+FFFF is two UTF-16 units; one past U+10FFFF is written as U+FFFD.
bool IsPair(wchar_t ch)
{
    // Through the cast a negative wchar_t becomes a huge value and fails the upper bound, so it
    // counts as one unit, like the single U+FFFD written for it.
    return char32_t(ch) >= 0x10000 && char32_t(ch) <= 0x10FFFF;
}

size_t Utf16Length(const CString& s)
{
    return size_t(s.GetLength()) + size_t(std::count_if(s.Str().begin(), s.Str().end(), IsPair));
}

// nUnits: Utf16Length(s).
void AppendUtf16(std::vector<BYTE>& out, const CString& s, size_t nUnits)
{
    // The space is made once and filled through a raw pointer, so nUnits has to equal the number
    // of units the loop writes.
    const size_t nAt = out.size();
    out.resize(nAt + 2 * nUnits);
    BYTE* p = out.data() + nAt;
    auto put = [&p](unsigned unit) {
        *p++ = BYTE(unit & 0xFF);
        *p++ = BYTE(unit >> 8);
    };
    for (const wchar_t ch : s.Str())
    {
        const char32_t cp = char32_t(ch);
        if (IsPair(ch))
        {
            // U+1F600 gives v = 0xF600, written as the units 0xD83D and 0xDE00.
            const char32_t v = cp - 0x10000;
            put(0xD800 + (v >> 10));
            put(0xDC00 + (v & 0x3FF));
        }
        else
            put(cp > 0x10FFFF ? 0xFFFD : unsigned(cp));
    }
}

// UTF-16 units, little-endian, as wide text: a lone surrogate stays as it is.
std::wstring FromUtf16(const BYTE* p, size_t nBytes)
{
    std::wstring out;
    out.reserve(nBytes / 2);
    // An odd last byte is ignored.
    for (size_t i = 0; i + 1 < nBytes; i += 2)
    {
        const unsigned unit = p[i] | (unsigned(p[i + 1]) << 8);
        // The bound on i + 3 makes sure that the second unit is there in full before it is read.
        if (unit >= 0xD800 && unit < 0xDC00 && i + 3 < nBytes)
        {
            const unsigned next = p[i + 2] | (unsigned(p[i + 3]) << 8);
            if (next >= 0xDC00 && next < 0xE000)
            {
                out += wchar_t(0x10000 + ((unit - 0xD800) << 10) + (next - 0xDC00));
                i += 2;
                continue;
            }
        }
        out += wchar_t(unit);
    }
    return out;
}
} // namespace

// The minimum is applied before the conversion to size_t, which would turn a negative size into a
// huge one.
CArchive::CArchive(CFile* pFile, UINT nMode, int nBufSize)
    : m_pFile(pFile), m_nMode(nMode), m_nBufSize(size_t(std::max(nBufSize, 128)))
{
    m_buffer.reserve(m_nBufSize);
}

CArchive::~CArchive()
{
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

void CArchive::FillBuffer()
{
    // This overwrites the old contents, so it may run only once they are used up; m_nBufFill, not
    // the vector's size, marks the end of valid bytes.
    m_buffer.resize(m_nBufSize);
    m_nBufFill = m_pFile->Read(m_buffer.data(), UINT(m_nBufSize));
    m_nBufPos = 0;
}

// A short read from the file does not end the loop, only one of zero bytes does, so a result below
// nCount means the file has ended.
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
    // The block is appended whole before the fill level is checked, so the buffer can grow past
    // m_nBufSize for a moment.
    m_buffer.insert(m_buffer.end(), p, p + nCount);
    FlushIfFull();
}

// The buffer keeps its memory for what follows; it is empty after a write that fails too.
void CArchive::Flush()
{
    if (IsStoring() && !m_buffer.empty())
    {
        try
        {
            m_pFile->Write(m_buffer.data(), UINT(m_buffer.size()));
        }
        catch (...)
        {
            m_buffer.clear();
            throw;
        }
        m_buffer.clear();
    }
}

void CArchive::Close()
{
    if (!m_bClosed)
    {
        // Set before the write, so that the destructor does not try again after a failure.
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

// Pending bytes are dropped, and the closed mark keeps both Close and the destructor from writing.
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
    // Shifts fix the order whatever the machine's own: 0x1234 is stored as 34 12.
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
    // The bit pattern is kept, so a stored 0xFFFFFFFF loads as -1.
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

// The highest value of each width announces the next wider one: 65534 takes 2 bytes, 65535 takes
// 6, and 0xFFFFFFFF takes 14.
void CArchive::WriteCount(ULONGLONG nCount)
{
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
    // The stored length counts UTF-16 units, not characters: "abc" becomes FF FE FF 03 and then
    // six bytes of text.
    const ULONGLONG nLength = Utf16Length(s);
    *this << BYTE(0xFF) << WORD(0xFFFE);
    // The two-byte length stops below 0xFFFE because ReadStringLength takes that word for the
    // wide-text marker; 0xFFFE itself goes out in four bytes.
    if (nLength < 0xFF)
        *this << BYTE(nLength);
    else if (nLength < 0xFFFE)
        *this << BYTE(0xFF) << WORD(nLength);
    else if (nLength < 0xFFFFFFFFull)
        *this << BYTE(0xFF) << WORD(0xFFFF) << DWORD(nLength);
    else
        *this << BYTE(0xFF) << WORD(0xFFFF) << DWORD(0xFFFFFFFF) << nLength;
    // Straight into the buffer, which flushes once it is full.
    AppendUtf16(m_buffer, s, size_t(nLength));
    // AppendUtf16 bypasses Write, so the fill level has to be checked here.
    FlushIfFull();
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
    if (w == 0xFFFE)
    {
        // The marker only sets the unit size; the real length follows, starting again from a
        // single byte.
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
    // Doubling a length of 0x8000000000000000 wraps to 0; dividing back exposes this, and the
    // length is refused.
    ULONGLONG nLeft = nLength * ULONGLONG(nCharSize);
    if (nLeft / ULONGLONG(nCharSize) != nLength)
        throw CArchiveException(CArchiveException::endOfFile);
    // A text in the buffer is read where it stands.
    if (nLeft <= m_nBufFill - m_nBufPos)
    {
        // The pointer holds only until the next FillBuffer, so the text is converted before
        // anything else is read.
        const BYTE* p = m_buffer.data() + m_nBufPos;
        m_nBufPos += size_t(nLeft);
        if (nCharSize == 1)
            s = text::FromAnsi(std::string_view(reinterpret_cast<const char*>(p), size_t(nLeft)));
        else
            s = CString(FromUtf16(p, size_t(nLeft)));
        return *this;
    }
    // Decoding waits for all slices, as a surrogate pair may straddle two of them; if the file
    // ends first, s keeps its old value.
    std::vector<BYTE> bytes;
    BYTE slice[kStringSlice];
    while (nLeft > 0)
    {
        const size_t n = size_t(std::min<ULONGLONG>(nLeft, kStringSlice));
        ReadExact(slice, n);
        bytes.insert(bytes.end(), slice, slice + n);
        nLeft -= n;
    }
    if (nCharSize == 1)
        s = text::FromAnsi(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    else
        s = CString(FromUtf16(bytes.data(), bytes.size()));
    return *this;
}

void CArchive::EnterRecord(int nMaxDepth)
{
    if (++m_nDepth > nMaxDepth)
    {
        // A refused call leaves the depth as it was: with a limit of 2, the third nested call
        // throws and m_nDepth stays 2.
        --m_nDepth;
        throw CArchiveException(CArchiveException::badIndex, "records nested too deeply");
    }
}
