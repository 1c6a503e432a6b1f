#include "Runtime/Core/Strings/SharedConstString.h"

#include <atomic>
#include <cstdint>
#include <cstring>

#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Strings/CommonTypeStrings.h"

namespace
{
// The block in front of a counted string's characters.
struct SharedStringHeader
{
    int32_t referenceCount;
    MemoryLabel label;
};
static_assert(sizeof(SharedStringHeader) == 8);

SharedStringHeader* SharedHeaderOf(const char* text)
{
    return reinterpret_cast<SharedStringHeader*>(const_cast<char*>(text) - sizeof(SharedStringHeader));
}

const char* MakeCountedCopy(const char* text, MemoryLabel label)
{
    size_t length = std::strlen(text);
    void* block = AllocateMemory(sizeof(SharedStringHeader) + length + 1, 16, label, kAllocateOptionNone, __FILE__, __LINE__);
    SharedStringHeader* header = new (block) SharedStringHeader{1, label};
    char* characters = reinterpret_cast<char*>(header + 1);
    std::memcpy(characters, text, length + 1);
    return characters;
}

bool IsCounted(const char* text)
{
    return text != nullptr && !IsCommonTypeString(text);
}

void AddReference(const char* text)
{
    if (IsCounted(text))
        std::atomic_ref<int32_t>(SharedHeaderOf(text)->referenceCount).fetch_add(1, std::memory_order_relaxed);
}

void RemoveReference(const char* text)
{
    if (!IsCounted(text))
        return;
    SharedStringHeader* header = SharedHeaderOf(text);
    if (std::atomic_ref<int32_t>(header->referenceCount).fetch_sub(1, std::memory_order_acq_rel) == 1)
        FreeMemory(header, header->label);
}
}

SharedConstString::SharedConstString() : m_text(kCommonEmptyString) {}

SharedConstString::SharedConstString(const SharedConstString& other) : m_text(other.m_text)
{
    AddReference(m_text);
}

SharedConstString& SharedConstString::operator=(const SharedConstString& other)
{
    AssignShared(other);
    return *this;
}

SharedConstString::~SharedConstString()
{
    Release();
}

void SharedConstString::Assign(const char* text, MemoryLabel label)
{
    // The new string is made before the old one is released: text may be the old string itself.
    const char* common = FindCommonString(text == nullptr ? "" : text);
    const char* replacement = common != nullptr ? common : MakeCountedCopy(text, label);
    Release();
    m_text = replacement;
}

void SharedConstString::AssignShared(const SharedConstString& other)
{
    // Referencing first keeps self-assignment from freeing the string.
    const char* shared = other.m_text;
    AddReference(shared);
    Release();
    m_text = shared;
}

void SharedConstString::Release()
{
    RemoveReference(m_text);
    m_text = nullptr;
}

void SharedConstString::SetEmpty()
{
    Release();
    m_text = kCommonEmptyString;
}

const char* SharedConstString::c_str() const
{
    return m_text != nullptr ? m_text : kCommonEmptyString;
}

bool SharedConstString::IsStatic() const
{
    return !IsCounted(m_text);
}
