#pragma once
#include <string>
#include <utility>
#include <vector>

// Registered path names that are read from somewhere else, matched without regard to ASCII case.
class PathRemapTable
{
public:
    // An empty target removes the entry; an existing entry is never replaced.
    void Set(const std::string& from, const std::string& to);
    // Null when the path is not remapped.
    const std::string* Find(const std::string& from) const;

private:
    std::vector<std::pair<std::string, std::string>> m_Entries; // sorted by lower-cased source
};
