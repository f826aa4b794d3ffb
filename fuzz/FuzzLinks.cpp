// Item links and publish-folder entries from a project: looking up sub-folders and rewriting
// local-file links takes any text.

#include "host/QuorvexExtension.h"
#include "util/Format.h"

#include <algorithm>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    const CString text = text::FromAnsi(std::string_view(reinterpret_cast<const char*>(pData), nSize));
    // The first line holds publish-folder entries separated by ';', the rest is the link.
    const int nBreak = text.Find(L'\n');
    const CString entries = nBreak < 0 ? CString() : text.Left(nBreak);
    const CString link = nBreak < 0 ? text : text.Mid(nBreak + 1);
    CQuorvexExtension ext;
    CStringArray folders;
    const int nEntries = entries.IsEmpty() ? 0 : 1 + int(std::count(entries.Str().begin(), entries.Str().end(), L';'));
    for (int i = 0; i < nEntries; ++i)
        folders.Add(ExtractSubString(entries, i, L';'));
    ext.SetPublishFolders(folders);
    (void)ext.GetPublishSubFolder(link);
    (void)ext.GetRealURL(link);
    return 0;
}
