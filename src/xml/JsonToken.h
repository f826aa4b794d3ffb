#pragma once
// One token of a JSON text, by position in the text: what the tokenizer hands to the tree builder.

#include <cstdint>

enum JsonTokenType : int32_t
{
    JSON_UNDEFINED = 0,
    JSON_OBJECT = 1,
    JSON_ARRAY = 2,
    JSON_STRING = 3,
    JSON_PRIMITIVE = 4
};

struct CJsonToken
{
    int32_t type = JSON_UNDEFINED;
    int32_t start = -1;  // first character; for a string the one after the opening quote
    int32_t end = -1;    // one past the last character; -1 while a container is open
    int32_t size = 0;    // direct members; 1 for a key that has a value
    int32_t parent = -1; // index of the holding token; -1 at the top level

    bool IsOpen() const { return start != -1 && end == -1; }
};
