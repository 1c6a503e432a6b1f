#include "Runtime/Core/Strings/LabelledString.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "Runtime/Core/Allocator/MemoryManager.h"

static_assert(sizeof(LabelledString) == 32, "data, length, in-place buffer or capacity, label");

LabelledString::LabelledString(MemoryLabel label) : m_label(label)
{
    SetEmptyInPlace();
}

LabelledString::LabelledString(const LabelledString& other) : m_label(other.m_label)
{
    SetEmptyInPlace();
    Assign(other.m_data, other.m_length);
}

LabelledString::LabelledString(LabelledString&& other) noexcept : m_label(other.m_label)
{
    TakeText(other);
}

void LabelledString::TakeText(LabelledString& other)
{
    m_length = other.m_length;
    if (other.IsInPlace())
    {
        std::memcpy(m_inPlace, other.m_inPlace, sizeof(m_inPlace));
        m_data = m_inPlace;
    }
    else
    {
        m_data = other.m_data;
        m_heapCapacity = other.m_heapCapacity;
    }
    other.SetEmptyInPlace();
}

LabelledString& LabelledString::operator=(const LabelledString& other)
{
    if (this != &other)
        Assign(other.m_data, other.m_length);
    return *this;
}

LabelledString& LabelledString::operator=(LabelledString&& other) noexcept
{
    if (this != &other)
    {
        FreeHeap();
        m_label = other.m_label;
        TakeText(other);
    }
    return *this;
}

LabelledString::~LabelledString()
{
    FreeHeap();
}

size_t LabelledString::capacity() const
{
    if (IsInPlace())
        return kInPlaceCapacity;
    return m_heapCapacity != 0 ? m_heapCapacity : m_length;
}

bool LabelledString::PointsIntoOwnText(const char* text) const
{
    uintptr_t address = reinterpret_cast<uintptr_t>(text);
    uintptr_t start = reinterpret_cast<uintptr_t>(m_data);
    return OwnsText() && address - start <= m_length;
}

void LabelledString::SetEmptyInPlace()
{
    m_data = m_inPlace;
    m_inPlace[0] = '\0';
    m_length = 0;
}

void LabelledString::FreeHeap()
{
    if (IsOwnedHeap())
        FreeMemory(m_data, m_label);
}

char* LabelledString::AllocateHeap(size_t capacity)
{
    return static_cast<char*>(AllocateMemory(capacity + 1, 16, m_label, kAllocateOptionNone, __FILE__, __LINE__));
}

void LabelledString::StoreText(const char* text, size_t length)
{
    std::memmove(m_data, text, length);
    m_data[length] = '\0';
    m_length = length;
}

void LabelledString::Assign(const char* text, size_t length)
{
    if (PointsIntoOwnText(text))
    {
        // Only the characters between text and the end are ours to read.
        size_t available = m_length - static_cast<size_t>(text - m_data);
        StoreText(text, std::min(length, available));
        return;
    }
    // A borrowed text is never written to.
    if (!OwnsText() || length > capacity())
    {
        FreeHeap();
        if (length <= kInPlaceCapacity)
            m_data = m_inPlace;
        else
        {
            m_data = AllocateHeap(length);
            m_heapCapacity = length;
        }
    }
    StoreText(text, length);
}

void LabelledString::Borrow(const char* text, size_t length)
{
    FreeHeap();
    m_data = const_cast<char*>(text);
    m_length = length;
    m_heapCapacity = 0;
}

void LabelledString::Reserve(size_t count)
{
    if (count < capacity() || (IsInPlace() && count <= kInPlaceCapacity))
        return;
    if (IsOwnedHeap())
    {
        m_data = static_cast<char*>(ReallocateMemory(m_data, count + 1, 16, m_label, kAllocateOptionNone, __FILE__, __LINE__));
        m_heapCapacity = count;
        return;
    }
    // In place and outgrown, or borrowed: copy into storage of our own.
    char* target = count <= kInPlaceCapacity ? m_inPlace : AllocateHeap(count);
    std::memcpy(target, m_data, m_length);
    target[m_length] = '\0';
    m_data = target;
    if (target != m_inPlace)
        m_heapCapacity = count;
}

void LabelledString::Append(const char* text, size_t length)
{
    if (length == 0)
        return;
    size_t newLength = m_length + length;
    if (newLength > capacity())
    {
        // The text may be part of this string, whose characters are about to move.
        bool fromOwnText = PointsIntoOwnText(text);
        size_t offset = fromOwnText ? static_cast<size_t>(text - m_data) : 0;
        Reserve(std::max(newLength, 2 * capacity()));
        if (fromOwnText)
            text = m_data + offset;
    }
    std::memmove(m_data + m_length, text, length);
    m_data[newLength] = '\0';
    m_length = newLength;
}
