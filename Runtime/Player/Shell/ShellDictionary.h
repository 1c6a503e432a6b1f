#pragma once
#include <memory>
#include <string>
#include <unordered_map>

// A text-to-text dictionary the engine fills through the shell, for example with the headers of a
// web request.
struct ShellMutableDictionary
{
    std::unordered_map<std::string, std::string> entries;
};

// Room for `capacity` entries; a negative capacity reserves none.
std::unique_ptr<ShellMutableDictionary> ShellNewMutableDictionary(int capacity);
// Sets the value for the key, replacing an earlier one; both are UTF-8 text. A null dictionary,
// key or value changes nothing.
void ShellDictionarySetString(ShellMutableDictionary* dictionary, const char* key, const char* value);
