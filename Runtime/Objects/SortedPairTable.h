#pragma once
#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <utility>
#include <vector>

#include "Runtime/Core/Allocator/MemoryLabel.h"
#include "Runtime/Core/Allocator/LabelledAllocator.h"
#include "Runtime/Core/Transfer/TransferVisitorRoles.h"

// A read-mostly map kept as an array of pairs sorted by key and searched by halving. Stored in the
// ordinary map form.
template<class Key, class Value, MemoryLabel Label, class Less = std::less<Key>>
class SortedPairTable
{
public:
    using Entry = std::pair<Key, Value>;

    // The value of the key, or a default-constructed value when it is absent.
    Value Find(const Key& key) const
    {
        const auto found = LowerBound(key);
        return found != m_Entries.end() && !Less()(key, found->first) ? found->second : Value{};
    }

    void Set(const Key& key, const Value& value)
    {
        const auto found = LowerBound(key);
        if (found != m_Entries.end() && !Less()(key, found->first))
            m_Entries[found - m_Entries.begin()].second = value;
        else
            m_Entries.insert(found, Entry(key, value));
    }

    size_t size() const { return m_Entries.size(); }

    // Readers get the pairs in key order; a key stored twice keeps its first value.
    template<class TransferVisitor>
    void TransferAsMap(TransferVisitor& transfer, const char* name, uint32_t metaFlags = 0)
    {
        std::map<Key, Value, Less, LabelledAllocator<std::pair<const Key, Value>, Label>> map(m_Entries.begin(),
                                                                                           m_Entries.end());
        transfer.Transfer(map, name, metaFlags);
        if constexpr (kTransferReads<TransferVisitor>)
            m_Entries.assign(map.begin(), map.end());
    }

private:
    using EntryList = std::vector<Entry, LabelledAllocator<Entry, Label>>;

    typename EntryList::const_iterator LowerBound(const Key& key) const
    {
        return std::lower_bound(m_Entries.begin(), m_Entries.end(), key,
                                [](const Entry& entry, const Key& k) { return Less()(entry.first, k); });
    }

    EntryList m_Entries;
};
