#pragma once
#include <cstring>

#include <rapidjson/document.h>

// The entry of `table` whose `name` is the string in the description's member; null when the
// member is missing, no string or names no entry.
template<class Entry, size_t Count>
const Entry* FindNamedEntry(const rapidjson::Value& description, const char* member, const Entry (&table)[Count])
{
    const auto found = description.FindMember(member);
    if (found == description.MemberEnd() || !found->value.IsString())
        return nullptr;
    for (const Entry& entry : table)
        if (std::strcmp(entry.name, found->value.GetString()) == 0)
            return &entry;
    return nullptr;
}
