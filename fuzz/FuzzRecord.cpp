// A widget record from a damaged or hostile project file, loaded into a fresh object: it either loads
// or raises the archive exception, and whatever loaded stores again and reloads to the same bytes.

#include "host/QuorvexExtension.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    CQuorvexExtension ext;
    CMemFile file(pData, nSize);
    CArchive ar(&file, CArchive::load);
    try
    {
        ext.Serialize(ar);
    }
    catch (const CArchiveException&)
    {
        return 0;
    }
    auto store = [](CQuorvexExtension& e) {
        CMemFile out;
        CArchive arOut(&out, CArchive::store);
        e.Serialize(arOut);
        arOut.Close();
        return out.Detach();
    };
    const auto first = store(ext);
    CQuorvexExtension again;
    CMemFile in(first);
    CArchive arIn(&in, CArchive::load);
    again.Serialize(arIn);
    if (store(again) != first)
        std::abort();
    return 0;
}
