#pragma once
#include "Runtime/Core/Allocator/MemoryLabel.h"
#include "Runtime/Serialize/Blob/KinemoAllocatorInterface.h"

namespace kinemo::memory
{
// The engine heap under one memory label: "Animation" for the allocators that live as long as an
// animator or playable, "TempAlloc" for those of one evaluation call. The audio mixer uses it too.
class KinemoAllocator final : public Allocator
{
public:
    explicit KinemoAllocator(MemoryLabel label) : m_Label(label) {}

    void* Allocate(size_t size, size_t alignment) override;
    void Deallocate(void* pointer) override;
    MemoryLabel GetLabel() const { return m_Label; }

private:
    MemoryLabel m_Label;
};
}
