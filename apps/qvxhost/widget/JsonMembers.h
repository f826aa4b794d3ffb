#pragma once
// Appending a member to an ordered JSON object. Its members are pairs with a constant key, which a
// growing vector copies instead of moving, value and all: an object holding the whole menu would be
// copied each time it grows. Grown here by moving each value into the larger storage.

#include <nlohmann/json.hpp>

#include <algorithm>
#include <string>

namespace widgetjson
{
inline nlohmann::ordered_json& AppendMember(nlohmann::ordered_json::object_t& object, std::string&& strKey,
                                            nlohmann::ordered_json&& value)
{
    if (object.size() == object.capacity())
    {
        nlohmann::ordered_json::object_t grown;
        grown.reserve(std::max<size_t>(8, object.capacity() * 2));
        for (auto& member : object)
            grown.emplace_back(member.first, std::move(member.second));
        object.swap(grown);
    }
    object.emplace_back(std::move(strKey), std::move(value));
    return object.back().second;
}
} // namespace widgetjson
