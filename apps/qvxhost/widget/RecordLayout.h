#pragma once
// The layout of a widget's project record: its fields in stored order, and an item's.

#include <cstddef>

namespace widgetjson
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
inline constexpr Field kFields[] = {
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

// An item's texts come first in the record, then its colour, then the count of its sub-items.
inline constexpr const char* kItemKeys[] = {"m_strText", "m_strURL", "m_strTarget", "m_strIcon", "m_strTextCopy",
                                            "m_crColor", "m_SubItems"};

inline constexpr int kRecordVersion = 100;
inline constexpr int kItemStrings = 5;
inline constexpr int kColorKey = 5;
inline constexpr int kSubItemsKey = 6;
} // namespace widgetjson
