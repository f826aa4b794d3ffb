/*
 * Moves widgets between objects, records and files, where the ending of the path decides whether
 * the bytes are the record itself or its JSON description. Records come from StoreRecord or
 * ReadRecord, go into an object through LoadRecord and become a file's bytes through FileBytes.
 */
#include "widget/WidgetFile.h"

#include "Commands.h"
#include "HostText.h"
#include "widget/WidgetJson.h"

std::vector<unsigned char> StoreRecord(CQuorvexExtension* pObject)
{
    CMemFile file;
    CArchive ar(&file, CArchive::store);
    pObject->Serialize(ar);
    // Close flushes the archive's buffer into the file, so it must come before Detach.
    ar.Close();
    return file.Detach();
}

namespace widgetfile
{
bool IsJsonFile(const std::string& strPath)
{
    static const std::string kSuffix = ".json";
    // Without this test the subtraction below would wrap for a path shorter than five characters.
    if (strPath.size() < kSuffix.size())
        return false;
    return Lower(strPath.substr(strPath.size() - kSuffix.size())) == kSuffix;
}

std::vector<unsigned char> ReadRecord(const std::string& strPath,
                                      const std::function<std::vector<unsigned char>()>& defaults)
{
    const std::string bytes = ReadBytes(strPath);
    if (!IsJsonFile(strPath))
        return std::vector<unsigned char>(bytes.begin(), bytes.end());
    const nlohmann::ordered_json widget = widgetjson::Parse(bytes, strPath);
    // The default record is turned into JSON first, as ToRecord takes both of its sources in that
    // form.
    return widgetjson::ToRecord(widget, widgetjson::FromRecord(defaults(), strPath), strPath);
}

void LoadRecord(CQuorvexExtension* pObject, std::vector<unsigned char> record, const std::string& strPath)
{
    CMemFile file(std::move(record));
    LoadRecord(pObject, file, strPath);
}

void LoadRecord(CQuorvexExtension* pObject, CFile& file, const std::string& strPath)
{
    CArchive ar(&file, CArchive::load);
    try
    {
        pObject->Serialize(ar);
    }
    catch (const CArchiveException& e)
    {
        throw HostError(strPath + ": not a valid widget record: " + e.what());
    }
    catch (const CFileException& e)
    {
        // CRecordStream::Read throws this once its writer has failed.
        throw HostError(strPath + ": " + e.what());
    }
}

std::string FileBytes(const std::vector<unsigned char>& record, const std::string& strPath)
{
    if (!IsJsonFile(strPath))
        return std::string(record.begin(), record.end());
    try
    {
        // dump throws on text that is not valid UTF-8.
        return widgetjson::FromRecord(record, strPath).dump(2) + "\n";
    }
    catch (const nlohmann::json::exception& e)
    {
        throw HostError(strPath + ": the widget's text cannot be written as JSON: " + e.what());
    }
}
} // namespace widgetfile
