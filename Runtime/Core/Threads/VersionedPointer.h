#pragma once
#include <cstdint>

#include "Runtime/Core/Threads/AtomicPair.h"
#include "Runtime/Core/Threads/LockFreeNode.h"

// A {pointer, version} cell whose every operation is one 16-byte atomic step. The job system keeps
// a job set's job chain and life-cycle version in one, so a chain can only be taken, or a
// dependent parked on it, while the version is still the one the caller expects.
class VersionedPointer
{
public:
    void Clear() { m_Cell.Store({ nullptr, 0 }); }
    uint64_t GetVersion() const { return m_Cell.LoadCounter(); }
    void* GetPointer() const { return m_Cell.LoadPointer(); }
    PointerAndCounter Get() { return m_Cell.Load(); }
    void Set(void* pointer, uint64_t version) { m_Cell.Store({ pointer, version }); }

    // Sets {null, version} and returns the old pointer.
    void* ExchangeToNull(uint64_t version) { return m_Cell.Exchange({ nullptr, version }).pointer; }

    // {pointer, version} -> {null, version + 1}; returns the pointer on success, else null.
    void* TakeIfEqual(void* pointer, uint64_t version)
    {
        PointerAndCounter expected { pointer, version };
        return m_Cell.CompareExchange(expected, { nullptr, version + 1 }) ? pointer : nullptr;
    }

    // Pushes node (whose chain ends in `link`) in front of the current pointer, as long as the
    // version stays `version`. False as soon as the version differs.
    bool PushIfVersion(LockFreeNode* node, LockFreeNode* link, uint64_t version)
    {
        PointerAndCounter current = m_Cell.Load();
        while (current.counter == version)
        {
            SetNext(link, static_cast<LockFreeNode*>(current.pointer));
            if (m_Cell.CompareExchange(current, { node, version }))
                return true;
        }
        return false;
    }

private:
    AtomicPair m_Cell;
};
