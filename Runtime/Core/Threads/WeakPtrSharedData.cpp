/*
 * Replaces the base's plain delete so the block is freed under its stored label.
 */
#include "Runtime/Core/Threads/WeakPtrSharedData.h"

#include "Runtime/Core/Allocator/MemoryManager.h"

void WeakPtrSharedData::Release()
{
    if (DropReference())
        QUORL_DELETE(this, m_Label);
}
