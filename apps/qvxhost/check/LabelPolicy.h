#pragma once
// What the widget's texts may bring into the page, in one place: the label markup an author uses
// for emphasis, the elements that can run or load script (each named by a kind of its own), and
// the URLs a page may follow or load. The check judges the parsed page by it; --sanitize reduces
// labels to it.

#include "check/Finding.h"

#include <optional>
#include <string_view>

namespace check
{
// Phrasing elements for emphasis; everything else a text creates is a finding.
bool IsLabelElement(std::string_view tag);

// The attributes a label element may carry.
bool IsLabelAttribute(std::string_view name);

// The kind of an element that can run script, load a document or change where the page's own
// files come from; nullopt for any other element. bForeign: the element is in SVG or MathML.
std::optional<EKind> ScriptCapableKind(std::string_view tag, bool bForeign);

// Attributes whose value the browser follows or loads as a URL, or with which SVG animation sets
// such a value.
bool IsUrlAttribute(std::string_view name);

// The kind of a URL, as the parser decoded it, that runs script or opens a document of its own:
// javascript:, vbscript:, or data: other than an image. nullopt for any other URL.
std::optional<EKind> UrlKind(std::string_view decodedUrl);

// For SVG animation values ("#;javascript:alert(1)"): each value of the list judged as a URL.
std::optional<EKind> UrlListKind(std::string_view decodedValues);
} // namespace check
