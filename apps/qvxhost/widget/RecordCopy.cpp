#include "widget/RecordCopy.h"

#include "HostError.h"
#include "widget/RecordLayout.h"

#include <algorithm>
#include <climits>

namespace widgetrecord
{
namespace
{
using widgetjson::Field;
using widgetjson::kFields;
using widgetjson::Kind;

// A value read, shown to the handler, and written as the handler leaves it.
template <class T, class Visit>
void CopyValue(CArchive& in, CArchive& out, Visit&& visit)
{
    T v;
    in >> v;
    visit(v);
    out << v;
}

template <class T>
void CopyValue(CArchive& in, CArchive& out)
{
    CopyValue<T>(in, out, [](T&) {});
}

// The item tree in stored order, without recursion: each level is a count and the items it counts.
void CopyItems(CArchive& in, CArchive& out, CRecordTexts& texts)
{
    struct CLevel
    {
        ULONGLONG nLeft;
        size_t nNext;
        std::string strPath; // of the array: "m_Items" or "...m_SubItems"
    };
    ULONGLONG nCount = in.ReadCount();
    out.WriteCount(nCount);
    std::vector<CLevel> stack{{nCount, 0, "m_Items"}};
    CItemTexts item;
    while (!stack.empty())
    {
        CLevel& level = stack.back();
        if (level.nLeft == 0)
        {
            stack.pop_back();
            continue;
        }
        --level.nLeft;
        std::string strPath;
        strPath.reserve(level.strPath.size() + 24); // the index and its brackets too
        strPath.append(level.strPath).append("[").append(std::to_string(level.nNext++)).append("]");
        in >> item.strText >> item.strURL >> item.strTarget >> item.strIcon >> item.strTextCopy;
        texts.OnItem(strPath, item);
        out << item.strText << item.strURL << item.strTarget << item.strIcon << item.strTextCopy;
        CopyValue<DWORD>(in, out); // the colour
        nCount = in.ReadCount();
        out.WriteCount(nCount);
        if (nCount == 0)
            continue;
        if (stack.size() >= size_t(kMaxMenuDepth))
            throw CArchiveException(CArchiveException::badIndex, "menu nested too deeply");
        stack.push_back({nCount, 0, strPath + ".m_SubItems"}); // invalidates level
    }
}

void CopyMap(CArchive& in, CArchive& out)
{
    ULONGLONG nCount = in.ReadCount();
    out.WriteCount(nCount);
    CString s;
    for (; nCount > 0; --nCount)
        for (int i = 0; i < 2; ++i) // key and value
        {
            in >> s;
            out << s;
        }
}
} // namespace

void CopyRecord(const std::vector<unsigned char>& record, CRecordTexts& texts, const std::string& strSource,
                CFile& outFile)
{
    CMemFile inFile(record);
    CArchive in(&inFile, CArchive::load);
    CArchive out(&outFile, CArchive::store);
    try
    {
        CopyValue<int>(in, out); // the version
        for (const Field& f : kFields)
            switch (f.kind)
            {
            case Kind::Int:
            case Kind::Colour: CopyValue<DWORD>(in, out); break;
            case Kind::Flag: CopyValue<DWORD>(in, out, [&](DWORD n) { texts.OnFlag(f.pszName, n); }); break;
            case Kind::Text: CopyValue<CString>(in, out, [&](CString& s) { texts.OnText(f.pszName, s); }); break;
            case Kind::Items: CopyItems(in, out, texts); break;
            case Kind::Map: CopyMap(in, out); break;
            }
    }
    catch (const CArchiveException& e)
    {
        throw HostError(strSource + ": not a widget record: " + e.what());
    }
    out.Close();
}

std::vector<unsigned char> CopyRecord(const std::vector<unsigned char>& record, CRecordTexts& texts,
                                      const std::string& strSource)
{
    // The copy is about as large as the record: taken in one piece, not grown by doubling.
    CMemFile outFile(UINT(std::min<size_t>(record.size() + record.size() / 4 + 1024, UINT_MAX / 2)));
    CopyRecord(record, texts, strSource, outFile);
    return outFile.Detach();
}
} // namespace widgetrecord
