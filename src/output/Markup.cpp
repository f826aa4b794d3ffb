#include "host/QuorvexExtension.h"
#include "icons/InlineIcons.h"
#include "util/Format.h"

#include <new>
#include <stdexcept>

// The widget's markup: trigger button, the list that becomes the overlay, the close button.
// Only top-level items and their direct sub-items are written. Texts and links go in as stored,
// except that a double quote inside an attribute value is written as "&quot;" so that it cannot end
// the value early.

namespace
{
// An attribute value: only the quote that would close it changes; markup such as "<b>" stays.
void AppendAttributeValue(CString& html, const CString& strValue)
{
    if (strValue.Find(L'"') < 0)
    {
        html += strValue;
        return;
    }
    for (int i = 0; i < strValue.GetLength(); ++i)
    {
        if (strValue[i] == L'"')
            html += L"&quot;";
        else
            html += strValue[i];
    }
}

// The icon in one of its three published forms, or nothing when the item has none; written straight
// into the text, as a long menu would otherwise make a few texts of its own per item.
void AppendIconMarkup(CString& html, const CQuorvexExtension& ext, CInlineIcons& inlineIcons, const CMenuItem& item)
{
    if (item.m_strIcon.IsEmpty())
        return;
    if (ext.m_bInlineSVG)
    {
        html += inlineIcons.Svg(item.m_strIcon);
        return;
    }
    if (IsFontAwesome(ext.m_strIconFont))
    {
        html += L"<i class=\"fa fa-";
        AppendAttributeValue(html, item.m_strIcon);
    }
    else
    {
        html += L"<i class=\"";
        AppendAttributeValue(html, SpacesToDashes(item.m_strIcon));
    }
    html += L"\"></i>";
}

// The href value with its closing quote, then target, title and the end of the tag.
void AppendLinkAttributes(CString& html, const CString& strHref, const CMenuItem& item)
{
    AppendAttributeValue(html, strHref);
    html += L"\"";
    if (!item.m_strTarget.IsEmpty())
    {
        html += L" target=\"";
        AppendAttributeValue(html, item.m_strTarget);
        html += L"\"";
    }
    if (!item.m_strText.IsEmpty())
    {
        html += L" title=\"";
        AppendAttributeValue(html, item.m_strText);
        html += L"\"";
    }
    html += L">";
}
// Room for the whole text at once: growing a long text step by step costs more than writing it.
// An inline SVG icon of the usual sizes runs to a couple of thousand characters.
constexpr size_t kInlineIconRoom = 2000;

// In size_t with saturating sums: a million inline icons already pass the int range.
size_t EstimateLength(const CMenuItemArray& items, BOOL bInlineSVG)
{
    auto room = [bInlineSVG](const CMenuItem& item, size_t nFixed) {
        const size_t nIcon = item.m_strIcon.IsEmpty() ? 0
                             : bInlineSVG            ? kInlineIconRoom
                                                     : 40 + size_t(item.m_strIcon.GetLength());
        return nFixed + 2 * size_t(item.m_strText.GetLength()) + size_t(item.m_strURL.GetLength()) +
               size_t(item.m_strTarget.GetLength()) + nIcon;
    };
    size_t nLength = 200;
    for (const CMenuItem& item : items)
    {
        nLength = AddSizes(nLength, room(item, 160));
        for (const CMenuItem& sub : item.m_SubItems)
            nLength = AddSizes(nLength, room(sub, 80));
    }
    return nLength;
}

// The room is a guess that only saves copies: when it cannot be had (it may be far above the real
// length), the text grows as it is written.
void Reserve(CString& text, size_t nLength)
{
    try
    {
        text.Preallocate(SizeToInt(nLength));
    }
    catch (const std::bad_alloc&)
    {
    }
    catch (const std::length_error&)
    {
    }
}
} // namespace

CString CQuorvexExtension::DoGetHtml()
{
    CString html;
    Reserve(html, EstimateLength(m_Items, m_bInlineSVG));
    CInlineIcons inlineIcons(*this, L"$ID$-icon");
    html += L"<a href=\"#$ID$\" id=\"$ID$-button\"><span></span></a>\r\n";
    html += L"<ul id=\"$ID$\" class=\"menu\">\r\n";
    for (CMenuItem& item : m_Items)
    {
        if (item.m_SubItems.IsEmpty())
        {
            html += L"<li class=\"menu-link\"><a class=\"text-item\" href=\"";
            AppendLinkAttributes(html, GetRealURL(item.m_strURL), item);
            html += L"<span>";
            AppendIconMarkup(html, *this, inlineIcons, item);
            html += item.m_strText;
            html += L"</span></a></li>\r\n";
            continue;
        }
        html += L"<li class=\"menu-link sub\">\r\n";
        html += L"<a href=\"#\" class=\"text-item\">";
        html += L"<span>";
        AppendIconMarkup(html, *this, inlineIcons, item);
        html += item.m_strText;
        html += L"</span><span class=\"icon\"></span></a>\r\n";
        html += L"<ul class=\"submenu\">\r\n";
        for (CMenuItem& sub : item.m_SubItems)
        {
            html += L"<li class=\"sub-item\"><a href=\"";
            AppendLinkAttributes(html, GetRealURL(sub.m_strURL), sub);
            AppendIconMarkup(html, *this, inlineIcons, sub);
            html += sub.m_strText;
            html += L"</a></li>\r\n";
        }
        html += L"</ul>\r\n";
        html += L"</li>\r\n";
    }
    html += L"</ul>\r\n";
    html += L"<div id=\"$ID$-close\"><span></span></div>\r\n";
    return html;
}
