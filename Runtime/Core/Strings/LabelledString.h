#pragma once
#include <cstddef>
#include <string_view>

#include "Runtime/Core/Allocator/MemoryLabel.h"

// A small string for formatted messages. Up to 7 characters live in place; longer texts go to a
// heap buffer on the string's label. It can also borrow a text it does not own (a literal, a
// buffer that outlives it); a borrowed text is copied the first time the string has to change it.
class LabelledString
{
public:
    explicit LabelledString(MemoryLabel label = kMemString);
    LabelledString(const LabelledString& other);
    LabelledString(LabelledString&& other) noexcept;
    LabelledString& operator=(const LabelledString& other);
    LabelledString& operator=(LabelledString&& other) noexcept;
    ~LabelledString();

    // Copies length characters from text and a NUL. The text may lie inside this string: then only
    // the characters that really follow it are kept.
    void Assign(const char* text, size_t length);
    void Assign(std::string_view text) { Assign(text.data(), text.size()); }
    // Refers to text (NUL at text[length]) without copying; text must outlive the borrow.
    void Borrow(const char* text, size_t length);
    // Makes room for at least count characters; a borrowed text becomes owned.
    void Reserve(size_t count);
    // Appends length characters; the buffer grows to at least twice its capacity.
    void Append(const char* text, size_t length);
    void Append(std::string_view text) { Append(text.data(), text.size()); }

    const char* c_str() const { return m_data; }
    size_t size() const { return m_length; }
    bool empty() const { return m_length == 0; }
    // 7 in place, the heap capacity for an owned buffer, the length for a borrowed text.
    size_t capacity() const;
    bool OwnsText() const { return IsInPlace() || m_heapCapacity != 0; }
    MemoryLabel GetLabel() const { return m_label; }
    std::string_view view() const { return std::string_view(m_data, m_length); }

private:
    static constexpr size_t kInPlaceCapacity = 7;

    bool IsInPlace() const { return m_data == m_inPlace; }
    bool IsOwnedHeap() const { return !IsInPlace() && m_heapCapacity != 0; }
    bool PointsIntoOwnText(const char* text) const;
    void SetEmptyInPlace();
    void TakeText(LabelledString& other);
    void FreeHeap();
    char* AllocateHeap(size_t capacity);
    void StoreText(const char* text, size_t length);

    char* m_data;
    size_t m_length;
    union
    {
        char m_inPlace[8];
        size_t m_heapCapacity; // 0: m_data is borrowed
    };
    MemoryLabel m_label;
};
