#pragma once
// The tokens of a JSON text, in the order in which they start.

#include "xml/JsonToken.h"

#include <string_view>
#include <vector>

// 0 on success, -2 for invalid text, -3 when an object or array is still open at the end. The tokens
// made so far are handed back in every case.
int TokenizeJson(std::wstring_view text, std::vector<CJsonToken>& tokens);
