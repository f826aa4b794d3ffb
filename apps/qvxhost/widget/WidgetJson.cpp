#include "widget/WidgetJson.h"

#include "HostError.h"
#include "platform/Platform.h"

using nlohmann::ordered_json;

namespace widgetjson
{
namespace
{
enum class Kind
{
    Int,
    Colour,
    Text,
    Items,
    Map,
    Flag,
};

struct Field
{
    const char* pszName;
    Kind kind;
};

// The record after its version number, in stored order.
const Field kFields[] = {
    {"m_nID", Kind::Int},           {"m_Items", Kind::Items},        {"m_strFontName", Kind::Text},
    {"m_nFontSizeMain", Kind::Int}, {"m_nFontSizeSub", Kind::Int},   {"m_nReserved1", Kind::Int},
    {"m_crText", Kind::Colour},     {"m_nFontStyle", Kind::Int},     {"m_nReserved2", Kind::Int},
    {"m_nReserved3", Kind::Int},    {"m_nReserved4", Kind::Int},     {"m_nReserved5", Kind::Int},
    {"m_nReserved6", Kind::Int},    {"m_nReserved8", Kind::Int},     {"m_nAnimation", Kind::Int},
    {"m_nDuration", Kind::Int},     {"m_nEasing", Kind::Int},        {"m_strBreakpoint", Kind::Text},
    {"m_nReserved7", Kind::Int},    {"m_nIconSize", Kind::Int},      {"m_nBorderRadius", Kind::Int},
    {"m_nBorderWidth", Kind::Int},  {"m_crIcon", Kind::Colour},      {"m_crBorder", Kind::Colour},
    {"m_crBackground", Kind::Colour}, {"m_BreakpointData", Kind::Map}, {"m_strIconFont", Kind::Text},
    {"m_bInlineSVG", Kind::Flag},
};

const char* const kItemKeys[] = {"m_strText", "m_strURL", "m_strTarget", "m_strIcon", "m_strTextCopy",
                                 "m_crColor", "m_SubItems"};

constexpr int kRecordVersion = 100;
constexpr int kMaxDepth = 1000; // the module refuses deeper menus as well

std::string Utf8(const CString& s) { return text::ToUtf8(s); }

ordered_json ColourToJson(DWORD cr)
{
    if (cr & 0xFF000000)
        return cr;
    char buf[8];
    std::snprintf(buf, sizeof buf, "#%02X%02X%02X", unsigned(cr & 0xFF), unsigned((cr >> 8) & 0xFF),
                  unsigned((cr >> 16) & 0xFF));
    return buf;
}

ordered_json ReadItems(CArchive& ar, int nDepth)
{
    if (nDepth > kMaxDepth)
        throw CArchiveException(CArchiveException::badIndex, "menu nested too deeply");
    ordered_json items = ordered_json::array();
    for (ULONGLONG n = ar.ReadCount(); n > 0; --n)
    {
        CString strings[5];
        for (CString& s : strings)
            ar >> s;
        DWORD cr;
        ar >> cr;
        ordered_json item = ordered_json::object();
        for (int i = 0; i < 5; ++i)
            item[kItemKeys[i]] = Utf8(strings[i]);
        item["m_crColor"] = cr == 0xFFFFFFFF ? ordered_json(nullptr) : ColourToJson(cr);
        item["m_SubItems"] = ReadItems(ar, nDepth + 1);
        items.push_back(std::move(item));
    }
    return items;
}

[[noreturn]] void Fail(const std::string& strSource, const std::string& strWhat)
{
    throw HostError(strSource + ": " + strWhat);
}

DWORD JsonToInt(const ordered_json& v, const std::string& strWhere, const std::string& strSource)
{
    if (v.is_number_integer())
    {
        const long long n = v.get<long long>();
        if (n >= -2147483648LL && n <= 4294967295LL)
            return DWORD(n);
    }
    Fail(strSource, strWhere + " must be a 32-bit integer");
}

DWORD JsonToColour(const ordered_json& v, const std::string& strWhere, const std::string& strSource)
{
    if (v.is_string())
    {
        const std::string s = v.get<std::string>();
        unsigned r, g, b;
        char tail;
        if (s.size() == 7 && std::sscanf(s.c_str(), "#%2x%2x%2x%c", &r, &g, &b, &tail) == 3 &&
            s.find_first_not_of("#0123456789abcdefABCDEF") == std::string::npos)
            return DWORD(r | (g << 8) | (b << 16));
        Fail(strSource, strWhere + " must be a colour \"#RRGGBB\", not \"" + s + "\"");
    }
    if (v.is_number_integer())
        return JsonToInt(v, strWhere, strSource);
    Fail(strSource, strWhere + " must be a colour \"#RRGGBB\" or a number");
}

CString JsonToText(const ordered_json& v, const std::string& strWhere, const std::string& strSource)
{
    if (!v.is_string())
        Fail(strSource, strWhere + " must be a string");
    return text::FromUtf8(v.get<std::string>());
}

void WriteItems(CArchive& ar, const ordered_json& items, const std::string& strWhere, const std::string& strSource,
                int nDepth)
{
    if (!items.is_array())
        Fail(strSource, strWhere + " must be an array of items");
    if (nDepth > kMaxDepth)
        Fail(strSource, strWhere + " is nested more than " + std::to_string(kMaxDepth) + " levels deep");
    ar.WriteCount(items.size());
    for (size_t i = 0; i < items.size(); ++i)
    {
        const ordered_json& item = items[i];
        const std::string strItem = strWhere + "[" + std::to_string(i) + "]";
        if (!item.is_object())
            Fail(strSource, strItem + " must be an object");
        for (const auto& [key, value] : item.items())
        {
            (void)value;
            if (std::find(std::begin(kItemKeys), std::end(kItemKeys), key) == std::end(kItemKeys))
                Fail(strSource, "unknown key \"" + key + "\" in " + strItem);
        }
        for (int k = 0; k < 5; ++k)
        {
            const char* pszKey = kItemKeys[k];
            ar << (item.contains(pszKey) ? JsonToText(item[pszKey], strItem + "." + pszKey, strSource) : CString());
        }
        DWORD cr = 0xFFFFFFFF;
        if (item.contains("m_crColor") && !item["m_crColor"].is_null())
            cr = JsonToColour(item["m_crColor"], strItem + ".m_crColor", strSource);
        ar << cr;
        WriteItems(ar, item.contains("m_SubItems") ? item["m_SubItems"] : ordered_json::array(),
                   strItem + ".m_SubItems", strSource, nDepth + 1);
    }
}
} // namespace

ordered_json FromRecord(const std::vector<unsigned char>& record, const std::string& strSource)
{
    CMemFile file(record);
    CArchive ar(&file, CArchive::load);
    ordered_json widget = ordered_json::object();
    try
    {
        int nVersion;
        ar >> nVersion;
        for (const Field& f : kFields)
        {
            switch (f.kind)
            {
            case Kind::Int:
            {
                int n;
                ar >> n;
                widget[f.pszName] = n;
                break;
            }
            case Kind::Colour:
            {
                DWORD cr;
                ar >> cr;
                widget[f.pszName] = ColourToJson(cr);
                break;
            }
            case Kind::Text:
            {
                CString s;
                ar >> s;
                widget[f.pszName] = Utf8(s);
                break;
            }
            case Kind::Items:
                widget[f.pszName] = ReadItems(ar, 1);
                break;
            case Kind::Map:
            {
                CMapStringToString map;
                map.Serialize(ar);
                ordered_json obj = ordered_json::object();
                for (const auto& pair : map.Pairs())
                    obj[Utf8(pair.key)] = Utf8(pair.value);
                widget[f.pszName] = std::move(obj);
                break;
            }
            case Kind::Flag:
            {
                int n;
                ar >> n;
                widget[f.pszName] = n == 0 || n == 1 ? ordered_json(n == 1) : ordered_json(n);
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
        if (!bKnown)
            Fail(strSource, "unknown key \"" + key + "\"");
    }
    CMemFile file;
    CArchive ar(&file, CArchive::store);
    ar << kRecordVersion;
    for (const Field& f : kFields)
    {
        const ordered_json& v = widget.contains(f.pszName) ? widget[f.pszName] : defaults.at(f.pszName);
        const std::string strName = f.pszName;
        switch (f.kind)
        {
        case Kind::Int:
            ar << JsonToInt(v, strName, strSource);
            break;
        case Kind::Colour:
            ar << JsonToColour(v, strName, strSource);
            break;
        case Kind::Text:
            ar << JsonToText(v, strName, strSource);
            break;
        case Kind::Items:
            WriteItems(ar, v, strName, strSource, 1);
            break;
        case Kind::Map:
        {
            if (!v.is_object())
                Fail(strSource, strName + " must be an object of strings");
            ar.WriteCount(v.size());
            for (const auto& [key, value] : v.items())
                ar << text::FromUtf8(key) << JsonToText(value, strName + "." + key, strSource);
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
    ar.Close();
    return file.Detach();
}
} // namespace widgetjson
