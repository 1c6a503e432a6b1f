/*
 * Makes string dictionaries and fills them pair by pair; the map holds its own copies of both
 * texts.
 */
#include "Runtime/Player/Shell/ShellDictionary.h"

std::unique_ptr<ShellMutableDictionary> ShellNewMutableDictionary(int capacity)
{
    auto dictionary = std::make_unique<ShellMutableDictionary>();
    // Cast to an unsigned size, -1 would ask for an enormous reservation.
    if (capacity > 0)
        dictionary->entries.reserve(static_cast<std::size_t>(capacity));
    return dictionary;
}

void ShellDictionarySetString(ShellMutableDictionary* dictionary, const char* key, const char* value)
{
    if (dictionary == nullptr || key == nullptr || value == nullptr)
        return;
    dictionary->entries.insert_or_assign(key, value);
}
