/*
 * Converts a widget's binary record to its JSON description and back. FromRecord and ToRecord both
 * walk kFields in stored order, so that table fixes the layout for the two directions and a change
 * to it changes both. The item tree is walked with a stack instead of recursion, ReadItems
 * building it and CItemWriter writing it, up to kMaxMenuDepth levels. Malformed input ends in a
 * HostError that begins with the source's name.
 */
#include "widget/WidgetJson.h"

#include "HostError.h"
#include "host/QuorvexExtension.h"
#include "widget/JsonMembers.h"
#include "widget/RecordLayout.h"

using nlohmann::ordered_json;

namespace widgetjson
{
namespace
{
std::string Utf8(const CString& s) { return text::ToUtf8(s); }

ordered_json ColourToJson(DWORD cr)
{
    // "#RRGGBB" has no room for the top byte, so a value that uses it stays a number. Otherwise
    // red is the lowest byte: 0x000080FF becomes "#FF8000".
    if (cr & 0xFF000000)
        return cr;
    char buf[8];
    std::snprintf(buf, sizeof buf, "#%02X%02X%02X", unsigned(cr & 0xFF), unsigned((cr >> 8) & 0xFF),
                  unsigned((cr >> 16) & 0xFF));
    return buf;
}

// Appends a member the object cannot hold yet, without searching the members before it.
ordered_json& Append(ordered_json& object, const char* pszKey, ordered_json&& value)
{
    // The reference returned holds only until the next append to the same object, which may move
    // the members.
    return AppendMember(object.get_ref<ordered_json::object_t&>(), pszKey, std::move(value));
}

// One item's own fields from the record; its sub-items follow in the record.
ordered_json ReadItem(CArchive& ar)
{
    CString strings[kItemStrings];
    // The texts must be read before the colour, in the order of kItemKeys, since the archive holds
    // no names to find them by.
    for (CString& s : strings)
        ar >> s;
    DWORD cr;
    ar >> cr;
    ordered_json item = ordered_json::object();
    for (int i = 0; i < kItemStrings; ++i)
        Append(item, kItemKeys[i], Utf8(strings[i]));
    // 0xFFFFFFFF stands for an item without a colour and becomes null; WriteItem turns null back
    // into it.
    Append(item, kItemKeys[kColorKey], cr == 0xFFFFFFFF ? ordered_json(nullptr) : ColourToJson(cr));
    return item;
}

// The item tree in stored order: each item, then its sub-items, then its next sibling. The open
// arrays are kept on a stack of their own; an array is only appended to while it is on top, so
// the pointers into the arrays below it stay valid.
ordered_json ReadItems(CArchive& ar)
{
    struct Level
    {
        ordered_json* pItems;
        ULONGLONG nLeft;
    };
    ordered_json items = ordered_json::array();
    std::vector<Level> stack{{&items, ar.ReadCount()}};
    while (!stack.empty())
    {
        Level& level = stack.back();
        if (level.nLeft == 0)
        {
            stack.pop_back();
            continue;
        }
        --level.nLeft;
        auto& array = level.pItems->get_ref<ordered_json::array_t&>();
        array.push_back(ReadItem(ar));
        // The sub-items are the last member appended to an item, so the item does not grow again
        // and the pointer kept on the stack stays valid.
        ordered_json& subItems = Append(array.back(), kItemKeys[kSubItemsKey], ordered_json::array());
        const ULONGLONG nCount = ar.ReadCount();
        // Only an item that has sub-items is refused at the limit; a count of 0 is accepted there
        // and its level is popped on the next turn.
        if (nCount > 0 && stack.size() >= size_t(kMaxMenuDepth))
            throw CArchiveException(CArchiveException::badIndex, "menu nested too deeply");
        // This may move the stack's storage, so level must not be used after it.
        stack.push_back(Level{&subItems, nCount});
    }
    return items;
}

// Being noreturn, it lets the converters below end in a call to it without returning a value.
[[noreturn]] void Fail(const std::string& strSource, const std::string& strWhat)
{
    throw HostError(strSource + ": " + strWhat);
}

// Where a value sits, as given or made by a function: an item's path is made only for a message,
// since it costs more than the item's value.
const std::string& Named(const std::string& strWhere)
{
    return strWhere;
}
// A string goes to the overload above, as a plain function is preferred to an equally good
// template. A lambda comes here and is called only when a message is being built.
template <class WHERE>
std::string Named(const WHERE& where)
{
    return where();
}

template <class WHERE>
DWORD JsonToInt(const ordered_json& v, const WHERE& where, const std::string& strSource)
{
    if (v.is_number_integer())
    {
        const long long n = v.get<long long>();
        // The range covers both int and DWORD, since fields of either kind pass through here: -1
        // and 4294967295 are both stored as 0xFFFFFFFF.
        if (n >= -2147483648LL && n <= 4294967295LL)
            return DWORD(n);
    }
    Fail(strSource, Named(where) + " must be a 32-bit integer");
}

template <class WHERE>
DWORD JsonToColour(const ordered_json& v, const WHERE& where, const std::string& strSource)
{
    if (v.is_string())
    {
        const std::string& s = v.get_ref<const std::string&>();
        unsigned r, g, b;
        char tail;
        // %2x also accepts blanks, signs and an 0x prefix, so "# 1 2 3" would pass the length and
        // the scan; the character test refuses it. "#FF8000" gives r 0xFF, g 0x80 and b 0, stored
        // as 0x000080FF.
        if (s.size() == 7 && std::sscanf(s.c_str(), "#%2x%2x%2x%c", &r, &g, &b, &tail) == 3 &&
            s.find_first_not_of("#0123456789abcdefABCDEF") == std::string::npos)
            return DWORD(r | (g << 8) | (b << 16));
        Fail(strSource, Named(where) + " must be a colour \"#RRGGBB\", not \"" + s + "\"");
    }
    // Numbers are taken too, because ColourToJson gives one when the top byte is set.
    if (v.is_number_integer())
        return JsonToInt(v, where, strSource);
    Fail(strSource, Named(where) + " must be a colour \"#RRGGBB\" or a number");
}

template <class WHERE>
CString JsonToText(const ordered_json& v, const WHERE& where, const std::string& strSource)
{
    if (!v.is_string())
        Fail(strSource, Named(where) + " must be a string");
    return text::FromUtf8(v.get_ref<const std::string&>());
}

// Writes the item tree in stored order without recursion. A message names an item by its path,
// shortened in the middle when the item sits deep, so that it stays one short line.
class CItemWriter
{
public:
    CItemWriter(CArchive& ar, const std::string& strName, const std::string& strSource)
        : m_ar(ar), m_strName(strName), m_strSource(strSource)
    {
    }

    // Open writes an array's count and puts it on the stack; WriteItem writes one item and gives
    // the array to open next. An item without sub-items opens an empty array, which writes its
    // count of 0 and is popped on the next turn.
    void Write(const ordered_json& items)
    {
        Open(items);
        while (!m_stack.empty())
        {
            Level& level = m_stack.back();
            if (level.nNext == level.pItems->size())
            {
                m_stack.pop_back();
                continue;
            }
            // The index moves on before the item is written, which is why Where subtracts 1. The
            // item lies in the description, not on the stack, so it outlasts the push in Open.
            const ordered_json& item = (*level.pItems)[level.nNext++];
            Open(WriteItem(item));
        }
    }

private:
    struct Level
    {
        const ordered_json* pItems;
        size_t nNext;
    };

    // The path of the item being written (or of the array about to open, when bArray).
    std::string Where(bool bArray = false) const
    {
        auto part = [this](size_t i) {
            return (i == 0 ? m_strName : std::string("m_SubItems")) + "[" + std::to_string(m_stack[i].nNext - 1) + "]";
        };
        const size_t nDepth = m_stack.size();
        std::string s;
        // With nNext at 2 and then 1 on the stack, the path is "m_Items[1].m_SubItems[0]". From
        // five levels on only the first and last parts are kept, as in "m_Items[0]...m_SubItems[2]
        // (level 6)".
        if (nDepth <= 4)
            for (size_t i = 0; i < nDepth; ++i)
            {
                if (i)
                    s += '.';
                s += part(i);
            }
        else
            s = part(0) + "..." + part(nDepth - 1) + " (level " + std::to_string(nDepth) + ")";
        // An empty stack means that the outermost array itself is meant, so its bare name is used.
        if (bArray)
            s = nDepth ? s + ".m_SubItems" : m_strName;
        return s;
    }

    void Open(const ordered_json& items)
    {
        if (!items.is_array())
            Fail(m_strSource, Where(true) + " must be an array of items");
        // The same limit as in ReadItems, so a tree written here can be read back; an empty array
        // passes at the limit there and here.
        if (!items.empty() && m_stack.size() >= size_t(kMaxMenuDepth))
            Fail(m_strSource, "the menu is nested more than " + std::to_string(kMaxMenuDepth) + " levels deep");
        m_ar.WriteCount(items.size());
        m_stack.push_back(Level{&items, 0});
    }

    // Writes the item's own fields and gives its sub-items.
    const ordered_json& WriteItem(const ordered_json& item)
    {
        // Static because a reference to it is returned and its address then stays on the stack
        // after this call.
        static const ordered_json kNoItems = ordered_json::array();
        if (!item.is_object())
            Fail(m_strSource, Where() + " must be an object");
        // The values are gathered by their place in kItemKeys first, so the keys may come in any
        // order in the JSON while the record keeps its own.
        const ordered_json* fields[std::size(kItemKeys)] = {};
        for (const auto& [key, value] : item.items())
        {
            const auto it = std::find(std::begin(kItemKeys), std::end(kItemKeys), key);
            if (it == std::end(kItemKeys))
                Fail(m_strSource, "unknown key \"" + key + "\" in " + Where());
            fields[it - std::begin(kItemKeys)] = &value;
        }
        // A text left out is written as an empty string; the defaults of the widget are not
        // consulted for items.
        for (int k = 0; k < kItemStrings; ++k)
            m_ar << (fields[k] ? JsonToText(*fields[k], [&] { return Where() + "." + kItemKeys[k]; }, m_strSource)
                               : CString());
        DWORD cr = 0xFFFFFFFF;
        if (fields[kColorKey] && !fields[kColorKey]->is_null())
            cr = JsonToColour(*fields[kColorKey], [&] { return Where() + "." + kItemKeys[kColorKey]; }, m_strSource);
        m_ar << cr;
        return fields[kSubItemsKey] ? *fields[kSubItemsKey] : kNoItems;
    }

    CArchive& m_ar;
    // References, so the name and source given to the constructor must outlive the writer.
    const std::string& m_strName;
    const std::string& m_strSource;
    std::vector<Level> m_stack;
};
} // namespace

ordered_json FromRecord(const std::vector<unsigned char>& record, const std::string& strSource)
{
    CMemFile file(record);
    CArchive ar(&file, CArchive::load);
    ordered_json widget = ordered_json::object();
    try
    {
        int nVersion;
        // The version is read to get past it and has no member in the description; ToRecord writes
        // kRecordVersion.
        ar >> nVersion;
        for (const Field& f : kFields)
        {
            switch (f.kind)
            {
            case Kind::Int:
            {
                int n;
                ar >> n;
                // Append does not look for duplicates, which holds because the names in kFields
                // are all different.
                Append(widget, f.pszName, n);
                break;
            }
            case Kind::Colour:
            {
                DWORD cr;
                ar >> cr;
                Append(widget, f.pszName, ColourToJson(cr));
                break;
            }
            case Kind::Text:
            {
                CString s;
                ar >> s;
                Append(widget, f.pszName, Utf8(s));
                break;
            }
            case Kind::Items:
                Append(widget, f.pszName, ReadItems(ar));
                break;
            case Kind::Map:
            {
                CMapStringToString map;
                // Reads the count and pairs that ToRecord writes by hand for this kind.
                map.Serialize(ar);
                ordered_json obj = ordered_json::object();
                // The map's keys are unique already, so none is searched for.
                for (const auto& pair : map.Pairs())
                    AppendMember(obj.get_ref<ordered_json::object_t&>(), Utf8(pair.key), Utf8(pair.value));
                Append(widget, f.pszName, std::move(obj));
                break;
            }
            case Kind::Flag:
            {
                int n;
                ar >> n;
                // Only 0 and 1 become booleans; another value, such as 2, stays a number so that
                // ToRecord can store it unchanged.
                Append(widget, f.pszName, n == 0 || n == 1 ? ordered_json(n == 1) : ordered_json(n));
                break;
            }
            }
        }
    }
    catch (const CArchiveException& e)
    {
        Fail(strSource, std::string("not a widget record: ") + e.what());
    }
    return widget;
}

std::vector<unsigned char> ToRecord(const ordered_json& widget, const ordered_json& defaults, const std::string& strSource)
{
    if (!widget.is_object())
        Fail(strSource, "a widget description must be a JSON object");
    for (const auto& [key, value] : widget.items())
    {
        (void)value;
        const bool bKnown = std::any_of(std::begin(kFields), std::end(kFields),
                                        [&key](const Field& f) { return key == f.pszName; });
        // Refused here, since the loop below looks up known names only and would pass over a
        // misspelt key, using the default instead.
        if (!bKnown)
            Fail(strSource, "unknown key \"" + key + "\"");
    }
    CMemFile file;
    CArchive ar(&file, CArchive::store);
    ar << kRecordVersion;
    for (const Field& f : kFields)
    {
        // A field is taken whole from one side: a given m_Items replaces the default menu and is
        // not merged with it. The contains test is needed because operator[] on a const object
        // requires the key to exist.
        const ordered_json& v = widget.contains(f.pszName) ? widget[f.pszName] : defaults.at(f.pszName);
        const std::string strName = f.pszName;
        switch (f.kind)
        {
        case Kind::Int:
            // Written as a DWORD but read back as an int of the same 32 bits, so -1 returns as -1.
            ar << JsonToInt(v, strName, strSource);
            break;
        case Kind::Colour:
            ar << JsonToColour(v, strName, strSource);
            break;
        case Kind::Text:
            ar << JsonToText(v, strName, strSource);
            break;
        case Kind::Items:
            CItemWriter(ar, strName, strSource).Write(v);
            break;
        case Kind::Map:
        {
            if (!v.is_object())
                Fail(strSource, strName + " must be an object of strings");
            // The count must come before the pairs, as the reader learns from it how many follow.
            ar.WriteCount(v.size());
            for (const auto& [key, value] : v.items())
                ar << text::FromUtf8(key) << JsonToText(value, [&] { return strName + "." + key; }, strSource);
            break;
        }
        case Kind::Flag:
            if (v.is_boolean())
                ar << DWORD(v.get<bool>() ? 1 : 0);
            else
                ar << JsonToInt(v, strName, strSource);
            break;
        }
    }
    // Flushes what the archive still buffers, so that Detach gives the whole record.
    ar.Close();
    return file.Detach();
}
} // namespace widgetjson
