#include "Runtime/Core/Startup/InitCleanup.h"

#include <algorithm>
#include <cstdlib>

void InitCleanupTable::Register(InitCleanupFunction init, InitCleanupFunction cleanup, int order, void* userData)
{
    for (int i = 0; i < m_Count; ++i)
    {
        const Entry& entry = m_Entries[i];
        if (entry.init == init && entry.cleanup == cleanup && entry.order == order && entry.userData == userData)
            return;
    }
    if (m_Count == kMaxEntries)
        std::exit(-1);
    m_Entries[m_Count] = Entry{order, userData, init, cleanup, false};
    ++m_Count;
}

void InitCleanupTable::RunInit()
{
    // Stable, although the table does not promise an order among equal orders.
    std::stable_sort(m_Entries, m_Entries + m_Count, [](const Entry& a, const Entry& b) { return a.order < b.order; });
    for (int i = 0; i < m_Count; ++i)
    {
        Entry& entry = m_Entries[i];
        if (entry.init == nullptr || entry.done)
            continue;
        entry.done = true;
        entry.init(entry.userData);
    }
}

void InitCleanupTable::RunCleanup()
{
    // Each cleanup undoes its init, so the entry is due again: a runtime shut down and started
    // again in one process re-creates what its modules made at the first start.
    for (int i = m_Count - 1; i >= 0; --i)
    {
        Entry& entry = m_Entries[i];
        if (entry.cleanup != nullptr)
            entry.cleanup(entry.userData);
        entry.done = false;
    }
}

namespace
{
constinit InitCleanupTable g_InitCleanupTable;
}

InitCleanupTable& GetInitCleanupTable()
{
    return g_InitCleanupTable;
}

void RegisterInitAndCleanup(InitCleanupFunction init, InitCleanupFunction cleanup, int order, void* userData)
{
    g_InitCleanupTable.Register(init, cleanup, order, userData);
}

void RunInitCallbacks()
{
    g_InitCleanupTable.RunInit();
}

void RunCleanupCallbacks()
{
    g_InitCleanupTable.RunCleanup();
}
