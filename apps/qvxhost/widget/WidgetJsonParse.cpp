// Parsing a widget description into an ordered document. The library's own document builder
// checks each new key against all earlier keys of its object, which is quadratic for a large
// breakpoint map; this builder keeps an index once an object grows, and stops at the menu depth
// the module takes instead of building whatever depth a file claims.

#include "widget/WidgetJson.h"
#include "widget/JsonMembers.h"

#include "FlatIndex.h"
#include "HostError.h"
#include "host/QuorvexExtension.h"

#include <memory>
#include <string_view>
#include <vector>

using nlohmann::ordered_json;

namespace widgetjson
{
namespace
{
// A menu item at level L is an object at nesting L * 2 + 1 (widget, m_Items, item, m_SubItems,
// item, ...), and its sub-item array one deeper; nothing in a widget nests deeper than that.
constexpr size_t kMaxNesting = size_t(kMaxMenuDepth) * 2 + 2;
// Objects up to this size are searched; larger ones are looked up through an index.
constexpr size_t kIndexFrom = 8;

// The members of one large object by key: a flat index of member numbers, the keys themselves
// read from the object, so that a map of a million keys costs no string or node per key.
class CMemberIndex
{
public:
    explicit CMemberIndex(const ordered_json::object_t& object) : m_object(object)
    {
        for (size_t i = 0; i < object.size(); ++i)
            m_index.Add(CFlatIndex::Hash(Key(i)), i);
    }

    // The number of the member with that key, or kNone; then the key is taken as the number of the
    // member about to be appended.
    size_t FindOrAdd(std::string_view key)
    {
        const uint32_t nHash = CFlatIndex::Hash(key);
        const size_t nMember = m_index.Find(nHash, [this, key](size_t n) { return Key(n) == key; });
        if (nMember == CFlatIndex::kNone)
            m_index.Add(nHash, m_object.size());
        return nMember;
    }

private:
    std::string_view Key(size_t i) const { return (m_object.begin() + std::ptrdiff_t(i))->first; }

    const ordered_json::object_t& m_object;
    CFlatIndex m_index;
};

class CDocumentBuilder
{
public:
    using number_integer_t = ordered_json::number_integer_t;
    using number_unsigned_t = ordered_json::number_unsigned_t;
    using number_float_t = ordered_json::number_float_t;
    using string_t = ordered_json::string_t;
    using binary_t = ordered_json::binary_t;

    bool null() { return Value(nullptr); }
    bool boolean(bool b) { return Value(b); }
    bool number_integer(number_integer_t n) { return Value(n); }
    bool number_unsigned(number_unsigned_t n) { return Value(n); }
    bool number_float(number_float_t d, const string_t&) { return Value(d); }
    bool string(string_t& s) { return Value(std::move(s)); }
    bool binary(binary_t& b) { return Value(ordered_json::binary(std::move(b))); }

    bool start_object(std::size_t) { return Open(ordered_json::object()); }
    bool start_array(std::size_t) { return Open(ordered_json::array()); }
    bool end_object() { return Close(); }
    bool end_array() { return Close(); }

    bool key(string_t& strKey)
    {
        Frame& frame = m_stack.back();
        auto& object = frame.pValue->get_ref<ordered_json::object_t&>();
        // A repeated key keeps its first place and takes the last value, as the library does.
        if (frame.pIndex)
        {
            const size_t nMember = frame.pIndex->FindOrAdd(strKey);
            if (nMember != CFlatIndex::kNone)
                return Target(&(object.begin() + std::ptrdiff_t(nMember))->second);
        }
        else
        {
            for (auto& member : object)
                if (member.first == strKey)
                    return Target(&member.second);
            if (object.size() + 1 >= kIndexFrom)
            {
                frame.pIndex = std::make_unique<CMemberIndex>(object);
                frame.pIndex->FindOrAdd(strKey);
            }
        }
        return Target(&AppendMember(object, std::move(strKey), nullptr));
    }

    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e)
    {
        m_strError = e.what();
        return false;
    }

    ordered_json& Root() { return m_root; }
    bool TooDeep() const { return m_bTooDeep; }
    const std::string& Error() const { return m_strError; }

private:
    struct Frame
    {
        ordered_json* pValue;
        std::unique_ptr<CMemberIndex> pIndex;
    };

    bool Target(ordered_json* p)
    {
        m_pTarget = p;
        return true;
    }

    // Where the next value goes: the root, the pending key of an object, or the end of an array.
    ordered_json* Place(ordered_json&& value)
    {
        if (m_stack.empty())
        {
            m_root = std::move(value);
            return &m_root;
        }
        ordered_json* pContainer = m_stack.back().pValue;
        if (pContainer->is_array())
        {
            auto& array = pContainer->get_ref<ordered_json::array_t&>();
            array.push_back(std::move(value));
            return &array.back();
        }
        *m_pTarget = std::move(value);
        return m_pTarget;
    }

    bool Value(ordered_json&& value)
    {
        Place(std::move(value));
        return true;
    }

    bool Open(ordered_json&& container)
    {
        if (m_stack.size() >= kMaxNesting)
        {
            m_bTooDeep = true;
            return false;
        }
        m_stack.push_back(Frame{Place(std::move(container)), nullptr});
        return true;
    }

    bool Close()
    {
        m_stack.pop_back();
        return true;
    }

    ordered_json m_root;
    std::vector<Frame> m_stack;
    ordered_json* m_pTarget = nullptr;
    bool m_bTooDeep = false;
    std::string m_strError;
};
} // namespace

ordered_json Parse(const std::string& bytes, const std::string& strSource)
{
    CDocumentBuilder builder;
    if (!ordered_json::sax_parse(bytes, &builder))
    {
        if (builder.TooDeep())
            throw HostError(strSource + ": the menu is nested more than " + std::to_string(kMaxMenuDepth) +
                            " levels deep");
        throw HostError(strSource + ": not valid JSON: " + builder.Error());
    }
    return std::move(builder.Root());
}
} // namespace widgetjson
