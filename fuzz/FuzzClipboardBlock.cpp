// A clipboard block of the menu format, as another program may have placed it: the menu array either
// loads or raises the archive exception; nothing else may happen.

#include "menu/MenuItem.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    CMenuBarItemArray items;
    CMemFile file(pData, nSize);
    CArchive ar(&file, CArchive::load, 4096);
    try
    {
        items.Serialize(ar);
    }
    catch (const CArchiveException&)
    {
    }
    return 0;
}
