#pragma once
// The JSON description of a widget and its conversion to and from the widget's project record.
// The record layout is the host's stored format; the module reads and writes it through Serialize.
// Menus nest as deep as the module takes them and no deeper; nothing here recurses over that depth.

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace widgetjson
{
// Parses a widget description. A syntax error or a menu nested deeper than the module takes is a
// HostError of one line naming the source.
nlohmann::ordered_json Parse(const std::string& bytes, const std::string& strSource);
// Decodes a project record into the JSON description; throws HostError on malformed data.
nlohmann::ordered_json FromRecord(const std::vector<unsigned char>& record, const std::string& strSource);
// Encodes a JSON description as a record. Keys left out take their values from the defaults
// (the record of a new object); an unknown key or a value of the wrong type is a HostError.
std::vector<unsigned char> ToRecord(const nlohmann::ordered_json& widget, const nlohmann::ordered_json& defaults,
                                    const std::string& strSource);
} // namespace widgetjson
