#pragma once
#include <cctype>

// A character of a C-like identifier or number: an ASCII letter or digit, or '_' (what \w matches
// in a regular expression).
inline bool IsIdentifierCharacter(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}
