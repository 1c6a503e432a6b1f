#pragma once
#include <algorithm>
#include <cstdint>
#include <vector>

// A set of ints kept sorted, for small sets that are read far more often than written (the
// property names a program reads).
class SortedIntSet
{
public:
    // Inserts the value when it is absent.
    void Insert(int32_t value)
    {
        auto at = std::lower_bound(m_Values.begin(), m_Values.end(), value);
        if (at == m_Values.end() || *at != value)
            m_Values.insert(at, value);
    }
    bool Contains(int32_t value) const { return std::binary_search(m_Values.begin(), m_Values.end(), value); }
    size_t size() const { return m_Values.size(); }
    const std::vector<int32_t>& Values() const { return m_Values; }

private:
    std::vector<int32_t> m_Values;
};
