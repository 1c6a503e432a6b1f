#pragma once
#include <atomic>
#include <cstdint>

// Data shared between threads and kept alive by a reference count: the creator holds the first
// reference, every further holder takes one, and whoever drops the last one destroys the object,
// on whatever thread that happens.
class ThreadSharedObject
{
public:
    ThreadSharedObject() = default;
    ThreadSharedObject(const ThreadSharedObject&) = delete;
    ThreadSharedObject& operator=(const ThreadSharedObject&) = delete;
    virtual ~ThreadSharedObject() = default;

    void Retain() { m_RefCount.fetch_add(1, std::memory_order_seq_cst); }
    virtual void Release()
    {
        if (DropReference())
            delete this;
    }
    int32_t GetRefCount() const { return m_RefCount.load(std::memory_order_acquire); }

protected:
    // Drops one reference; true when it was the last, so the caller destroys the object.
    bool DropReference() { return m_RefCount.fetch_sub(1, std::memory_order_seq_cst) == 1; }

private:
    std::atomic<int32_t> m_RefCount { 1 };
};
