/*
 * Keeps the remaps in a vector sorted by lower-cased source, so that Set and Find share one binary
 * search. The target keeps its case.
 */
#include "Runtime/Serialize/PersistentManager/PathRemapTable.h"

#include <algorithm>

#include "Runtime/Core/Files/FileFunctions.h"

namespace
{
using Entry = std::pair<std::string, std::string>;

auto LowerBound(const std::vector<Entry>& entries, const std::string& key)
{
    return std::lower_bound(entries.begin(), entries.end(), key,
                            [](const Entry& entry, const std::string& k) { return entry.first < k; });
}
}

void PathRemapTable::Set(const std::string& from, const std::string& to)
{
    const std::string key = StringToLower(from);
    auto found = LowerBound(m_Entries, key);
    const bool exists = found != m_Entries.end() && found->first == key;
    if (to.empty())
    {
        if (exists)
            m_Entries.erase(found);
        return;
    }
    // The search returned the first entry not below the key, so inserting there keeps the vector
    // sorted without another pass.
    if (!exists)
        m_Entries.insert(found, {key, to});
}

const std::string* PathRemapTable::Find(const std::string& from) const
{
    const std::string key = StringToLower(from);
    auto found = LowerBound(m_Entries, key);
    return found != m_Entries.end() && found->first == key ? &found->second : nullptr;
}
