#pragma once
#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Threads/WeakPtrSharedData.h"

// The record that the handles of one sound or voice share: it outlives its target, which clears
// the pointer when it goes, so every handle then reads empty. The target holds the first reference.
template<class T>
class WeakSharedRecord : public WeakPtrSharedData
{
public:
    WeakSharedRecord(T* object, MemoryLabel label) : WeakPtrSharedData(label), m_Object(object) {}

    static WeakSharedRecord* Create(T* object, MemoryLabel label) { return QUORL_NEW(WeakSharedRecord, label, object, label); }

    T* Get() const { return m_Object; }
    void Clear() { m_Object = nullptr; }

private:
    T* m_Object;
};

// A counted reference to a shared record: copying takes a reference, dropping releases one.
template<class T>
class WeakSharedRef
{
public:
    WeakSharedRef() = default;
    explicit WeakSharedRef(WeakSharedRecord<T>* record) : m_Record(record)
    {
        if (m_Record != nullptr)
            m_Record->Retain();
    }
    WeakSharedRef(const WeakSharedRef& other) : WeakSharedRef(other.m_Record) {}
    WeakSharedRef& operator=(const WeakSharedRef& other)
    {
        Reset(other.m_Record);
        return *this;
    }
    ~WeakSharedRef() { Reset(nullptr); }

    // Points at another record; the previous one is released.
    void Reset(WeakSharedRecord<T>* record)
    {
        if (record == m_Record)
            return;
        if (record != nullptr)
            record->Retain();
        WeakSharedRecord<T>* previous = m_Record;
        m_Record = record;
        if (previous != nullptr)
            previous->Release();
    }

    WeakSharedRecord<T>* Record() const { return m_Record; }
    T* Get() const { return m_Record != nullptr ? m_Record->Get() : nullptr; }
    bool operator==(const WeakSharedRef& other) const { return m_Record == other.m_Record; }

private:
    WeakSharedRecord<T>* m_Record = nullptr;
};
