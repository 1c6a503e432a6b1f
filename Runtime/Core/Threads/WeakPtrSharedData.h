#pragma once
#include "Runtime/Core/Allocator/MemoryLabel.h"
#include "Runtime/Core/Threads/ThreadSharedObject.h"

// The block that weak pointers to one object share. Made with QUORL_NEW on the label it is given;
// the last Release frees it with that label. Modules derive from it to add the pointer to their
// target and clear it when the target goes.
class WeakPtrSharedData : public ThreadSharedObject
{
public:
    explicit WeakPtrSharedData(MemoryLabel label) : m_Label(label) {}

    void Release() override;
    MemoryLabel GetMemoryLabel() const { return m_Label; }

private:
    MemoryLabel m_Label;
};
