/*
 * Answers questions about tags, attribute names and URLs from fixed lists, and keeps no state
 * between calls. The two label tests compare a name exactly as given, while the tests for
 * script-capable elements and URL attributes lower it themselves. URLs are handed to the url
 * reader, whose risk is then translated into a finding kind, with nullopt for nothing to report.
 */
#include "check/LabelPolicy.h"

#include "url/UrlReading.h"

#include <algorithm>
#include <string>

namespace check
{
namespace
{
// The length is deduced from the array, so a name can be added to a list without a count to keep
// in step.
template <size_t N>
bool OneOf(std::string_view s, const std::string_view (&names)[N])
{
    return std::find(std::begin(names), std::end(names), s) != std::end(names);
}

// Changes ASCII letters only, whatever the locale, which is how HTML matches names; other bytes
// pass unchanged.
std::string Lower(std::string_view s)
{
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    return out;
}

std::optional<EKind> KindOf(url::ERisk risk)
{
    // There is no default case, so a compiler can warn when a risk is added without a kind.
    switch (risk)
    {
    case url::ERisk::Javascript: return EKind::JavascriptLink;
    case url::ERisk::Vbscript: return EKind::VbscriptLink;
    case url::ERisk::DataDocument: return EKind::DataDocument;
    case url::ERisk::None: break;
    }
    return std::nullopt;
}
} // namespace

bool IsLabelElement(std::string_view tag)
{
    static const std::string_view kLabel[] = {"b",     "i",   "em",  "strong", "u",    "s",   "small",
                                              "sub",   "sup", "mark", "br",    "span", "code", "abbr"};
    // "B" is not found here, only "b": a caller lowers the name first, as the sanitizer's tag
    // reader does.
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
    // The same name is judged by where it stands: "set" inside SVG is an AnimationElement, while
    // in plain HTML it runs through to nullopt.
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
    // "xlink:href" is matched with its prefix, so the caller must pass the qualified name, as the
    // page judge builds it from the attribute's namespace.
    static const std::string_view kNames[] = {"href",   "src",  "action", "formaction", "xlink:href", "data",
                                              "poster", "to",   "from",   "values",     "background", "srcset",
                                              "codebase", "cite", "ping", "lowsrc", "dynsrc", "longdesc"};
    return OneOf(Lower(name), kNames);
}

std::optional<EKind> UrlKind(std::string_view decodedUrl)
{
    // Character references must be decoded before the call: the link functions do it themselves,
    // and the page judge passes the value its parser decoded.
    return KindOf(url::Risk(decodedUrl));
}

std::optional<EKind> UrlListKind(std::string_view decodedValues)
{
    return KindOf(url::ListRisk(decodedValues));
}
} // namespace check
