#pragma once
#include "Runtime/Core/Threads/ThreadSharedObject.h"

class GfxBuffer;
class GfxDevice;

// A device buffer held by several records at once (a mesh's rendering data and the copies render
// nodes still draw from, a skinned renderer's output): whoever drops the last reference deletes
// the buffer through the device that created it, so it is deleted exactly once.
class SharedGfxBuffer : public ThreadSharedObject
{
public:
    // Takes ownership of the buffer, with one reference for the caller.
    static SharedGfxBuffer* Create(GfxDevice& device, GfxBuffer* buffer);
    void Release() override;
    // The buffer itself when the caller holds the only reference; otherwise a new empty buffer of
    // the same kind (one reference for the caller), the caller's reference on the old one dropped.
    // Skinned output is so never rewritten while a render node still draws from it.
    static SharedGfxBuffer* MakeUnique(SharedGfxBuffer* buffer);

    GfxBuffer* GetBuffer() const { return m_Buffer; }
    GfxDevice& GetDevice() const { return *m_Device; }

private:
    SharedGfxBuffer(GfxDevice& device, GfxBuffer* buffer) : m_Device(&device), m_Buffer(buffer) {}
    ~SharedGfxBuffer() override = default;

    GfxDevice* m_Device;
    GfxBuffer* m_Buffer;
};

// Drops the reference a slot holds and empties the slot; nothing for an empty slot.
template<class T>
void ReleaseSharedReference(T*& slot)
{
    if (slot != nullptr)
        slot->Release();
    slot = nullptr;
}

// One more reference on a record that may be absent.
inline void RetainSharedReference(ThreadSharedObject* object)
{
    if (object != nullptr)
        object->Retain();
}
