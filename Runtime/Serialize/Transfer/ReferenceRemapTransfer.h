#pragma once
#include <cstdint>

#include "Runtime/Core/Allocator/MemoryLabel.h"
#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/Serialize/Transfer/GenerateIDFunctor.h"
#include "Runtime/Serialize/Transfer/StreamingInfo.h"
#include "Runtime/Serialize/Transfer/TransferAllocatorSlot.h"
#include "Runtime/Serialize/Transfer/TransferOptions.h"
#include "Runtime/Serialize/Transfer/TransferContainerAccess.h"
#include "Runtime/Serialize/Transfer/TransferDispatch.h"
#include "Runtime/Serialize/Transfer/TransferVersionAnswers.h"

// Visits only object references: hands each InstanceID to the functor with the meta flags of the
// field and of every enclosing field declared with flags, and stores the answer back when asked.
class ReferenceRemapTransfer : public TransferVersionAnswers, public TransferAllocatorSlot
{
public:
    ReferenceRemapTransfer(TransferOptions options, bool writeBack);

    void SetGenerateIDFunctor(GenerateIDFunctor* functor) { m_Functor = functor; }

    template<class T>
    void Transfer(T& data, const char* name, TransferMetaFlags metaFlags = kNoTransferFlags)
    {
        if constexpr (!ScalarField<T> && !StringField<T>)
        {
            if (metaFlags != kNoTransferFlags)
                m_MetaFlagStack.push_back(metaFlags | m_MetaFlagStack.back());
            DispatchTransfer(*this, data, name, metaFlags);
            if (metaFlags != kNoTransferFlags)
                m_MetaFlagStack.pop_back();
        }
    }
    void Align() {}
    void TransferTypelessSize(int32_t& /*count*/, const char* /*name*/, TransferMetaFlags /*metaFlags*/ = kNoTransferFlags) {}
    void TransferTypelessBytes(int32_t /*count*/, const void* /*data*/) {}
    void TransferStreamingInfo(StreamingInfo& /*info*/, const char* /*name*/) {}

    // For visitors that walk references themselves (script instances): the same steps as a field.
    void PushMetaFlags(TransferMetaFlags metaFlags) { m_MetaFlagStack.push_back(metaFlags | m_MetaFlagStack.back()); }
    void PopMetaFlags() { m_MetaFlagStack.pop_back(); }
    // The functor's answer for the id with the meta flags in force; the id itself without write-back.
    InstanceID RemapInstanceID(InstanceID id)
    {
        const InstanceID result = m_Functor->VisitInstanceID(id, m_MetaFlagStack.back());
        return m_WriteBack ? result : id;
    }
    bool WritesBack() const { return m_WriteBack; }

    TransferOptions GetOptions() const { return m_Options; }
    bool HasOption(TransferOptions option) const { return (m_Options & option) != 0; }
    MemoryLabel GetMemoryLabel() const { return kMemDefault; }

    template<class T>
    void TransferScalar(T&, const char*, TransferMetaFlags) {}
    template<class S>
    void TransferString(S&, const char*, TransferMetaFlags) {}
    template<class P>
    void TransferPPtr(P& pointer, const char*, TransferMetaFlags)
    {
        const InstanceID result = RemapInstanceID(pointer.GetInstanceID());
        if (m_WriteBack)
            pointer = P(result);
    }
    template<class P>
    void TransferPair(P& pair, const char*, TransferMetaFlags)
    {
        Transfer(MutableKey(pair.first), "first");
        Transfer(pair.second, "second");
    }
    // Arrays in index order, sets and maps in key order.
    template<class C>
    void TransferContainer(C& container, const char*, TransferMetaFlags)
    {
        using Element = typename TransferContainerTraits<C>::Element;
        if constexpr (!ScalarField<Element> && !StringField<Element>)
            for (auto& element : container)
                Transfer(MutableKey(element), "data");
    }
    template<class T>
    void TransferStruct(T& data, const char*, TransferMetaFlags)
    {
        data.TransferFields(*this);
    }

private:
    GenerateIDFunctor* m_Functor;
    dynamic_array<TransferMetaFlags> m_MetaFlagStack;
    TransferOptions m_Options;
    bool m_WriteBack;
};
