#pragma once
// A widget's project record in memory, as tests store and load it.

#include "host/QuorvexExtension.h"

#include <vector>

namespace testsupport
{
inline std::vector<BYTE> StoreRecord(CQuorvexExtension& ext)
{
    CMemFile file;
    CArchive ar(&file, CArchive::store);
    ext.Serialize(ar);
    ar.Close();
    return file.Detach();
}

inline void LoadRecord(CQuorvexExtension& ext, const std::vector<BYTE>& bytes)
{
    CMemFile file(bytes);
    CArchive ar(&file, CArchive::load);
    ext.Serialize(ar);
}
} // namespace testsupport
