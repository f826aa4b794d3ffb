#pragma once
// Widget files on disk: a .qvx file holds the project record itself, a .json file its JSON
// description. Both load into a widget object through Serialize.

#include "ModuleLoader.h"

#include <functional>
#include <string>
#include <vector>

namespace widgetfile
{
bool IsJsonFile(const std::string& strPath);

// The record a widget file holds. A JSON description takes the keys it leaves out from the
// record of a new object, which defaults() gives only when it is needed.
std::vector<unsigned char> ReadRecord(const std::string& strPath,
                                      const std::function<std::vector<unsigned char>()>& defaults);

// Loads a record into the object, from its bytes or a file; HostError naming the file when the
// record is malformed.
void LoadRecord(CQuorvexExtension* pObject, std::vector<unsigned char> record, const std::string& strPath);
void LoadRecord(CQuorvexExtension* pObject, CFile& file, const std::string& strPath);

// The file's bytes for a record: the record itself, or its JSON description for a .json file.
std::string FileBytes(const std::vector<unsigned char>& record, const std::string& strPath);
} // namespace widgetfile
