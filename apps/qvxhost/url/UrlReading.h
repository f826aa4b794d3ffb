#pragma once
// A URL as the browser reads it from an attribute of the page: character references decoded,
// blanks and line breaks dropped, and the scheme that decides whether following it runs script.
// The check, the site structure's reader and --sanitize judge URLs by it alike.

#include <string>
#include <string_view>

namespace url
{
// The text as the browser reads an attribute value: numeric character references and the named
// ones that can spell a scheme (&Tab; &NewLine; &colon; and a few more) decoded.
std::string DecodeCharacterReferences(const std::string& strText);

// The URL as the browser parses it: leading and trailing blanks and control characters stripped,
// tabs and line breaks dropped.
std::string UrlAsFollowed(const std::string& strUrl);

// True when following the URL runs script: its scheme, so parsed, is "javascript" in any case.
bool IsJavascriptUrl(const std::string& strUrl);

enum class ERisk
{
    None,
    Javascript,   // javascript:
    Vbscript,     // vbscript:
    DataDocument, // data: other than a raster image: a document of its own
};

// What following or loading a URL, as the parser decoded it, can do.
ERisk Risk(std::string_view decodedUrl);

// For SVG animation values ("#;javascript:alert(1)"): the first risky value of the list.
ERisk ListRisk(std::string_view decodedValues);
} // namespace url
