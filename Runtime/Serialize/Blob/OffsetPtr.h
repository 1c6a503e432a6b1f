#pragma once
#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "Runtime/Core/Transfer/TransferVisitorRoles.h"
#include "Runtime/Serialize/Blob/KinemoAllocatorInterface.h"

// A link inside a constant blob: the signed distance in bytes from the link's own address to its
// target, 0 for null. A tree of records linked this way stays valid when it is copied byte for
// byte to another (16-aligned) address. Copying one link by value keeps its target.
template<class T>
class OffsetPtr
{
public:
    using Target = T;

    OffsetPtr() = default;
    OffsetPtr(const OffsetPtr& other) { Set(other.Get()); }
    OffsetPtr& operator=(const OffsetPtr& other)
    {
        Set(other.Get());
        return *this;
    }
    OffsetPtr& operator=(T* target)
    {
        Set(target);
        return *this;
    }

    T* Get() const
    {
        return m_Offset == 0 ? nullptr
                             : reinterpret_cast<T*>(const_cast<char*>(reinterpret_cast<const char*>(this)) + m_Offset);
    }
    void Set(T* target)
    {
        m_Offset = target == nullptr ? 0 : reinterpret_cast<const char*>(target) - reinterpret_cast<const char*>(this);
    }
    bool IsNull() const { return m_Offset == 0; }
    int64_t GetOffset() const { return m_Offset; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    T& operator[](size_t index) const { return Get()[index]; }

    // Stored as an "OffsetPtr" node whose one child "data" is the target; the stream holds only
    // the target's fields. Readers and the writer first give a null link a default target from
    // the transfer's allocator. The builder never follows the link, even a set one: the type alone
    // decides the description, so it describes a default target of its own, which leaves the blob
    // of a live object untouched and never treats a stand-in link as pointing at a target.
    static const char* GetTypeString() { return "OffsetPtr"; }
    template<class TransferVisitor>
    void TransferFields(TransferVisitor& transfer)
    {
        if constexpr (kTransferVisitsReferencesOnly<TransferVisitor>)
            return;
        else
        {
            if (IsNull() && !kTransferBuildsTypeTree<TransferVisitor> && transfer.GetAllocator() != nullptr)
                Set(transfer.GetAllocator()->template Construct<T>());
            if (T* target = kTransferBuildsTypeTree<TransferVisitor> ? nullptr : Get())
                transfer.Transfer(*target, "data");
            else
            {
                // Without a target the fields are still visited, so the stream stays in step.
                T stand_in{};
                transfer.Transfer(stand_in, "data");
            }
        }
    }

private:
    int64_t m_Offset = 0;
};
