#pragma once
// A record in memory, as tests store and load it: of a widget, a menu item, or anything else that
// serializes itself to an archive.

#include "host/QuorvexExtension.h"

#include <vector>

namespace testsupport
{
template <class T>
std::vector<BYTE> StoreRecord(T& ext)
{
    CMemFile file;
    CArchive ar(&file, CArchive::store);
    ext.Serialize(ar);
    ar.Close();
    return file.Detach();
}

template <class T>
void LoadRecord(T& ext, const std::vector<BYTE>& bytes)
{
    CMemFile file(bytes);
    CArchive ar(&file, CArchive::load);
    ext.Serialize(ar);
}
} // namespace testsupport
