// Memory that runs out inside a slot: each slot is called again and again with the first, second,
// third ... allocation failing (and every one after it), until a call runs through without a
// failure. No exception may reach the host; a text slot gives its whole text or nothing, and the
// object works as before once memory is back.
//
// This program replaces the global allocation functions, which is why it is a program of its own.

#include "host/QuorvexExtension.h"
#include "platform/Bitmap.h"
#include "support/Records.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <new>
#include <string>
#include <unistd.h>

namespace
{
// Allocations still allowed before they fail; negative while no failure is planned.
long g_nAllowed = -1;
bool g_bFailed = false;

void* Allocate(std::size_t nSize)
{
    if (g_nAllowed == 0)
    {
        g_bFailed = true;
        throw std::bad_alloc();
    }
    if (g_nAllowed > 0)
        --g_nAllowed;
    void* p = std::malloc(nSize ? nSize : 1);
    if (!p)
        throw std::bad_alloc();
    return p;
}
} // namespace

void* operator new(std::size_t nSize)
{
    return Allocate(nSize);
}
void* operator new[](std::size_t nSize)
{
    return Allocate(nSize);
}
void operator delete(void* p) noexcept
{
    std::free(p);
}
void operator delete[](void* p) noexcept
{
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept
{
    std::free(p);
}

inline void PrintTo(const CString& s, std::ostream* os)
{
    *os << '"' << text::ToUtf8(s) << '"';
}

namespace
{
// The object every call starts from: sample menu with links and icons, a breakpoint, publish
// folders and a site structure.
void Prepare(CQuorvexExtension& ext)
{
    ext.m_Items[0].m_strIcon = L"home";
    ext.m_Items[1].m_SubItems[1].m_strIcon = L"star";
    ext.m_Items[1].m_SubItems[2].m_strURL = L"file://C:\\docs\\a.pdf";
    ext.m_Items[3].m_strURL = L"./about.html";
    ext.m_BreakpointData.SetAt(L"480", L"20|16");
    CStringArray folders;
    folders.Add(L"pdf|files");
    ext.SetPublishFolders(folders);
    ext.SetSiteStructure(L"<site><page name=\"a\" url=\"./a.html\"><page name=\"b\" url=\"./b.html\"/></page></site>");
    const RECT rc{0, 0, 40, 40};
    ext.Move(&rc);
}

std::string Utf8(const CString& s)
{
    return text::ToUtf8(s);
}

std::string Join(const CStringArray& arr)
{
    std::string out;
    for (const CString& s : arr)
        out += Utf8(s) + "\n";
    return out;
}

std::filesystem::path Folder()
{
    return std::filesystem::temp_directory_path() / ("tiervane-slots-" + std::to_string(::getpid()));
}

// What the host holds around one call: its arguments, made before, and the result.
struct CCall
{
    CString strText;
    int nValue = 0;
    CStringArray arr;
};

// One slot: arrange (memory plentiful), the slot call alone (memory failing), then what it left,
// as text (memory plentiful again). acceptable tells which results a failed call may give besides
// the full one.
struct CSlotCase
{
    const char* pszName;
    void (*arrange)(CCall& call);
    void (*act)(CQuorvexExtension& ext, CCall& call);
    std::string (*observe)(CQuorvexExtension& ext, CCall& call);
    bool (*acceptable)(const std::string& strResult, const std::string& strFull);
};

void Nothing(CCall&) {}
std::string Text(CQuorvexExtension&, CCall& call)
{
    return Utf8(call.strText);
}
std::string Value(CQuorvexExtension&, CCall& call)
{
    return std::to_string(call.nValue);
}
std::string List(CQuorvexExtension&, CCall& call)
{
    return Join(call.arr);
}
bool Empty(const std::string& s, const std::string&)
{
    return s.empty();
}
bool Zero(const std::string& s, const std::string&)
{
    return s == "0";
}
bool Prefix(const std::string& s, const std::string& strFull)
{
    return strFull.compare(0, s.size(), s) == 0;
}

const CSlotCase kCases[] = {
    {"GetHtml", Nothing, [](CQuorvexExtension& ext, CCall& c) { c.strText = ext.GetHtml(L""); }, Text, Empty},
    {"GetHtml, inline SVG icons", Nothing,
     [](CQuorvexExtension& ext, CCall& c) {
         ext.m_bInlineSVG = TRUE;
         c.strText = ext.GetHtml(L"");
     },
     Text, Empty},
    {"GetCSS", Nothing, [](CQuorvexExtension& ext, CCall& c) { c.strText = ext.GetCSS(); }, Text, Empty},
    {"GetDocumentReadyScript", Nothing,
     [](CQuorvexExtension& ext, CCall& c) { c.strText = ext.GetDocumentReadyScript(); }, Text, Empty},
    {"GetBreakPointCSS", Nothing,
     [](CQuorvexExtension& ext, CCall& c) { c.strText = ext.GetBreakPointCSS(0, 0, 1024, 0); }, Text, Empty},
    {"GetFontLibrary", Nothing, [](CQuorvexExtension& ext, CCall& c) { c.strText = ext.GetFontLibrary(); }, Text,
     Empty},
    {"GetURL", Nothing, [](CQuorvexExtension& ext, CCall& c) { c.strText = ext.GetURL(10); }, Text, Empty},
    {"GetURLCount", Nothing, [](CQuorvexExtension& ext, CCall& c) { c.nValue = ext.GetURLCount(); }, Value, Zero},
    {"SetURL", [](CCall& c) { c.strText = L"./a-much-longer-link-than-a-short-string-holds.html"; },
     [](CQuorvexExtension& ext, CCall& c) { ext.SetURL(10, c.strText); },
     [](CQuorvexExtension& ext, CCall&) { return Utf8(ext.m_Items[3].m_strURL); },
     [](const std::string& s, const std::string&) { return s == "./about.html"; }},
    {"SetPublishFolders",
     [](CCall& c) {
         for (const wchar_t* psz : {L"zip|archives-of-the-site", L"mp3|music-and-other-sounds", L"gz|tarballs-too"})
             c.arr.Add(psz);
     },
     [](CQuorvexExtension& ext, CCall& c) { ext.SetPublishFolders(c.arr); },
     [](CQuorvexExtension& ext, CCall&) { return Join(ext.m_PublishFolders); },
     [](const std::string& s, const std::string&) { return s == "pdf|files\n"; }}, // the old list, whole
    {"IncludeResource", Nothing, [](CQuorvexExtension& ext, CCall& c) { ext.IncludeResource(c.arr); }, List,
     Prefix}, // names are added one by one
    {"IncludeFonts", Nothing, [](CQuorvexExtension& ext, CCall& c) { ext.IncludeFonts(c.arr); }, List, Empty},
    {"LoadBreakpointData", Nothing, [](CQuorvexExtension& ext, CCall&) { ext.LoadBreakpointData(1024, 0); },
     [](CQuorvexExtension& ext, CCall&) {
         return std::to_string(ext.m_nCurrentBreakpoint) + " " + std::to_string(ext.m_nFontSizeMain) + " " +
                std::to_string(ext.m_nFontSizeSub);
     },
     // current at once; its sizes not read yet
     [](const std::string& s, const std::string&) { return s == "1024 28 22"; }},
    // More pages than the storage kept from the structure before can hold, so that reading needs memory.
    {"SetSiteStructure",
     [](CCall& c) {
         std::wstring strSite = L"<site>";
         for (int i = 0; i < 40; ++i)
             strSite += L"<page name=\"p" + std::to_wstring(i) + L"\" url=\"./p" + std::to_wstring(i) + L".html\"/>";
         c.strText = CString(strSite + L"</site>");
     },
     [](CQuorvexExtension& ext, CCall& c) { ext.SetSiteStructure(c.strText); },
     [](CQuorvexExtension& ext, CCall&) { return std::to_string(ext.m_SiteStructure.m_Root.m_Children.size()); },
     // what was read before the failure
     [](const std::string& s, const std::string& strFull) { return std::stoi(s) < std::stoi(strFull); }},
    {"SetFontLibraryFolder",
     [](CCall& c) {
         c.strText = L"/usr/share/a-font-library-folder/";
         c.arr.Add(L"/usr/share/a-font-awesome-folder/");
     },
     [](CQuorvexExtension& ext, CCall& c) { ext.SetFontLibraryFolder(c.strText, c.arr[0]); },
     [](CQuorvexExtension& ext, CCall&) {
         return Utf8(ext.m_strFontLibraryFolder) + "|" + Utf8(ext.m_strFontAwesomeFolder);
     },
     [](const std::string& s, const std::string&) { return s == "|" || s == "/usr/share/a-font-library-folder/|"; }},
    {"CopyFiles",
     [](CCall& c) {
         std::filesystem::create_directories(Folder());
         c.strText = text::FromUtf8(Folder().string() + "/");
     },
     [](CQuorvexExtension& ext, CCall& c) { c.nValue = ext.CopyFiles(c.strText, L""); }, Value, Zero},
};

// The slot call with the n-th allocation and all after it failing; true when one did fail.
bool ActFailing(const CSlotCase& c, CQuorvexExtension& ext, CCall& call, long n, bool& bThrew)
{
    bThrew = false;
    g_bFailed = false;
    g_nAllowed = n;
    try
    {
        c.act(ext, call);
    }
    catch (...)
    {
        bThrew = true;
    }
    g_nAllowed = -1;
    return g_bFailed;
}

std::string RunPlain(const CSlotCase& c, CQuorvexExtension& ext)
{
    CCall call;
    c.arrange(call);
    c.act(ext, call);
    return c.observe(ext, call);
}

TEST(SlotFailure, NoSlotLetsAnExceptionOutWhenMemoryRunsOut)
{
    for (const CSlotCase& c : kCases)
    {
        CQuorvexExtension reference;
        Prepare(reference);
        const std::string strFull = RunPlain(c, reference);
        long n = 0;
        for (;; ++n)
        {
            CQuorvexExtension ext;
            Prepare(ext);
            CCall call;
            c.arrange(call);
            bool bThrew = false;
            const bool bFailed = ActFailing(c, ext, call, n, bThrew);
            EXPECT_FALSE(bThrew) << c.pszName << " let an exception out with allocation " << n << " failing";
            const std::string strResult = c.observe(ext, call);
            if (!bFailed)
            {
                EXPECT_EQ(strResult, strFull) << c.pszName;
                break;
            }
            EXPECT_TRUE(strResult == strFull || c.acceptable(strResult, strFull))
                << c.pszName << " with allocation " << n << " failing left \"" << strResult << "\"";
            // Memory back: the object gives what a fresh one gives.
            EXPECT_EQ(RunPlain(c, ext), strFull) << c.pszName << " after allocation " << n << " failed";
            if (HasFailure())
                break;
        }
        EXPECT_GT(n, 0) << c.pszName << " allocated nothing, so no failure was tried";
    }
    std::filesystem::remove_all(Folder());
}

// The exported functions that allocate: NULL when memory runs out, a whole object otherwise.
TEST(SlotFailure, ExportedFunctionsGiveNullWhenMemoryRunsOut)
{
    const struct
    {
        const char* pszName;
        void* (*call)();
        void (*release)(void*);
    } cases[] = {
        {"CreateExtensionObject", [] { return static_cast<void*>(CreateExtensionObject()); },
         [](void* p) { DeleteExtensionObject(static_cast<CQuorvexExtension*>(p)); }},
        {"GetToolbarBitmap", [] { return static_cast<void*>(GetToolbarBitmap()); },
         [](void* p) { delete static_cast<CBitmap*>(p); }},
    };
    for (const auto& c : cases)
    {
        long n = 0;
        for (;; ++n)
        {
            void* p = nullptr;
            bool bThrew = false;
            g_bFailed = false;
            g_nAllowed = n;
            try
            {
                p = c.call();
            }
            catch (...)
            {
                bThrew = true;
            }
            g_nAllowed = -1;
            EXPECT_FALSE(bThrew) << c.pszName << " with allocation " << n << " failing";
            EXPECT_EQ(p != nullptr, !g_bFailed) << c.pszName << " with allocation " << n << " failing";
            if (p)
                c.release(p);
            if (!g_bFailed || HasFailure())
                break;
        }
        EXPECT_GT(n, 0) << c.pszName;
    }
}

// Loading reports failure as archives do, with the archive's, the file's or the memory exception.
TEST(SlotFailure, SerializeReportsRunningOutOfMemoryAsTheMemoryException)
{
    CQuorvexExtension source;
    Prepare(source);
    const std::vector<BYTE> record = testsupport::StoreRecord(source);
    for (long n = 0;; ++n)
    {
        CQuorvexExtension ext;
        CMemFile file(record);
        CArchive ar(&file, CArchive::load);
        bool bMemory = false, bOther = false;
        g_bFailed = false;
        g_nAllowed = n;
        try
        {
            ext.Serialize(ar);
        }
        catch (const CMemoryException&)
        {
            bMemory = true;
        }
        catch (...)
        {
            bOther = true;
        }
        g_nAllowed = -1;
        EXPECT_FALSE(bOther) << "allocation " << n;
        EXPECT_EQ(bMemory, g_bFailed) << "allocation " << n;
        if (!g_bFailed)
        {
            EXPECT_EQ(testsupport::StoreRecord(ext), record);
            EXPECT_GT(n, 0);
            break;
        }
        // The object stays whole: a second load, with memory back, gives the stored widget.
        testsupport::LoadRecord(ext, record);
        ASSERT_EQ(testsupport::StoreRecord(ext), record) << "after allocation " << n << " failed";
    }
}
} // namespace
