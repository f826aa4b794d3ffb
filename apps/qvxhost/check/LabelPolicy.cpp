#include "check/LabelPolicy.h"

#include "check/LinkRules.h"

#include <algorithm>
#include <string>

namespace check
{
namespace
{
template <size_t N>
bool OneOf(std::string_view s, const std::string_view (&names)[N])
{
    return std::find(std::begin(names), std::end(names), s) != std::end(names);
}

std::string Lower(std::string_view s)
{
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    return out;
}

// The URL's scheme in lower case, as the URL parser finds it, or "" for a relative URL.
std::string Scheme(std::string_view decoded)
{
    const std::string url = UrlAsFollowed(std::string(decoded));
    const size_t nColon = url.find(':');
    if (nColon == std::string::npos || nColon == 0)
        return std::string();
    const auto isSchemeChar = [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '+' || c == '-' ||
               c == '.';
    };
    const char c0 = url[0];
    if (!((c0 >= 'a' && c0 <= 'z') || (c0 >= 'A' && c0 <= 'Z')))
        return std::string();
    for (size_t i = 0; i < nColon; ++i)
        if (!isSchemeChar(url[i]))
            return std::string();
    return Lower(std::string_view(url).substr(0, nColon)) + ":" + url.substr(nColon + 1);
}
} // namespace

bool IsLabelElement(std::string_view tag)
{
    static const std::string_view kLabel[] = {"b",     "i",   "em",  "strong", "u",    "s",   "small",
                                              "sub",   "sup", "mark", "br",    "span", "code", "abbr"};
    return OneOf(tag, kLabel);
}

bool IsLabelAttribute(std::string_view name)
{
    static const std::string_view kAttributes[] = {"class", "title", "lang", "dir"};
    return OneOf(name, kAttributes);
}

std::optional<EKind> ScriptCapableKind(std::string_view tag, bool bForeign)
{
    static const std::string_view kAnimation[] = {"animate", "set", "animatemotion", "animatetransform",
                                                  "animatecolor", "discard"};
    static const std::string_view kFrame[] = {"iframe", "frame", "frameset", "portal", "fencedframe"};
    static const std::string_view kObject[] = {"object", "applet", "param"};
    static const std::string_view kForm[] = {"form", "button", "input", "select", "textarea", "isindex"};
    const std::string name = Lower(tag);
    if (name == "script")
        return EKind::Script;
    if (name == "base")
        return EKind::BaseElement;
    if (name == "meta" || name == "link")
        return EKind::MetaElement;
    if (name == "embed")
        return EKind::EmbedElement;
    if (OneOf(name, kFrame))
        return EKind::FrameElement;
    if (OneOf(name, kObject))
        return EKind::ObjectElement;
    if (OneOf(name, kForm))
        return EKind::FormElement;
    if (bForeign && OneOf(name, kAnimation))
        return EKind::AnimationElement;
    if (name == "svg")
        return EKind::SvgElement;
    if (name == "math")
        return EKind::MathElement;
    return std::nullopt;
}

bool IsUrlAttribute(std::string_view name)
{
    static const std::string_view kNames[] = {"href",   "src",  "action", "formaction", "xlink:href", "data",
                                              "poster", "to",   "from",   "values",     "background", "srcset",
                                              "codebase", "cite", "ping", "lowsrc", "dynsrc", "longdesc"};
    return OneOf(Lower(name), kNames);
}

std::optional<EKind> UrlKind(std::string_view decodedUrl)
{
    const std::string scheme = Scheme(decodedUrl);
    if (scheme.rfind("javascript:", 0) == 0)
        return EKind::JavascriptLink;
    if (scheme.rfind("vbscript:", 0) == 0)
        return EKind::VbscriptLink;
    // An image is only drawn; any other data: document (HTML, SVG with script) runs in a frame
    // or a new page.
    if (scheme.rfind("data:", 0) == 0)
    {
        const std::string type = Lower(std::string_view(scheme).substr(5, 20));
        const size_t nStart = type.find_first_not_of(" \t");
        const bool bImage = nStart != std::string::npos && type.compare(nStart, 6, "image/") == 0 &&
                            type.compare(nStart, 13, "image/svg+xml") != 0;
        if (!bImage)
            return EKind::DataDocument;
    }
    return std::nullopt;
}

std::optional<EKind> UrlListKind(std::string_view decodedValues)
{
    size_t nStart = 0;
    while (nStart <= decodedValues.size())
    {
        size_t nEnd = decodedValues.find(';', nStart);
        if (nEnd == std::string_view::npos)
            nEnd = decodedValues.size();
        if (const auto kind = UrlKind(decodedValues.substr(nStart, nEnd - nStart)))
            return kind;
        nStart = nEnd + 1;
    }
    return std::nullopt;
}
} // namespace check
