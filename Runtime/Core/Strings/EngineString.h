#pragma once
#include <algorithm>
#include <bit>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <stdexcept>
#include <string_view>

#include "Runtime/Core/Allocator/MemoryManager.h"

// The engine's string: 24 bytes, up to 22 characters in place, longer texts in a block allocated
// on the string's memory label. EngineString allocates on the String label; TempString on the
// calling thread's temporary allocator, so a TempString must die on the thread that made it and
// before older temporary blocks of that thread are released.
//
// Layout (little-endian): in place, the characters and their NUL fill bytes 0-22 and byte 23 holds
// the length (high bit clear). On the heap, {data, length, block size | bit 63}: the top bit of the
// block size is the high bit of byte 23, which tells the two forms apart. A heap block holds its
// text, the NUL and spare room: capacity is block size - 1.
template<MemoryLabel Label>
class BasicEngineString
{
public:
    static constexpr size_t npos = static_cast<size_t>(-1);
    static constexpr size_t kInPlaceCapacity = 22;
    static constexpr size_t kMaxSize = 0x7FFFFFEE;

    BasicEngineString() { set_in_place_length(0); }
    BasicEngineString(const char* text) { init_chars(text, std::strlen(text)); }
    BasicEngineString(const char* text, size_t length) { init_chars(text, length); }
    explicit BasicEngineString(std::string_view text) { init_chars(text.data(), text.size()); }
    BasicEngineString(size_t count, char character)
    {
        set_in_place_length(0);
        append(count, character);
    }
    BasicEngineString(const BasicEngineString& other) { init_chars(other.data(), other.size()); }
    BasicEngineString(BasicEngineString&& other) noexcept { take_representation(other); }
    ~BasicEngineString() { free_block(); }

    BasicEngineString& operator=(const BasicEngineString& other)
    {
        if (this != &other)
            assign(other.data(), other.size());
        return *this;
    }
    BasicEngineString& operator=(BasicEngineString&& other) noexcept
    {
        if (this != &other)
        {
            free_block();
            take_representation(other);
        }
        return *this;
    }
    BasicEngineString& operator=(std::string_view text) { return assign(text.data(), text.size()); }
    BasicEngineString& operator=(const char* text) { return assign(text, std::strlen(text)); }

    // Replaces the text; the source may lie inside this string.
    BasicEngineString& assign(const char* text, size_t length) { return replace(0, size(), text, length); }
    BasicEngineString& assign(std::string_view text) { return assign(text.data(), text.size()); }

    BasicEngineString& append(const char* text, size_t length) { return replace(size(), 0, text, length); }
    BasicEngineString& append(std::string_view text) { return append(text.data(), text.size()); }
    BasicEngineString& append(size_t count, char character)
    {
        if (count > kMaxSize)
            throw std::length_error("string too long");
        size_t oldSize = size();
        resize_for_write(oldSize + count);
        std::memset(mutable_data() + oldSize, character, count);
        return *this;
    }
    void push_back(char character) { append(1, character); }
    BasicEngineString& operator+=(std::string_view text) { return append(text); }
    BasicEngineString& operator+=(const char* text) { return append(text, std::strlen(text)); }
    BasicEngineString& operator+=(char character) { return append(1, character); }

    // Throws std::out_of_range when position is past the end.
    BasicEngineString& insert(size_t position, const char* text, size_t length)
    {
        check_position(position);
        return replace(position, 0, text, length);
    }
    BasicEngineString& insert(size_t position, std::string_view text) { return insert(position, text.data(), text.size()); }

    BasicEngineString& erase(size_t position = 0, size_t count = npos)
    {
        check_position(position);
        return replace(position, count, "", 0);
    }

    // Replaces count characters from position (clamped to the end) with length characters.
    BasicEngineString& replace(size_t position, size_t count, const char* text, size_t length)
    {
        check_position(position);
        size_t oldSize = size();
        count = std::min(count, oldSize - position);
        if (length > kMaxSize)
            throw std::length_error("string too long");
        size_t newSize = oldSize - count + length;
        if (newSize > capacity())
            grow_and_replace(newSize - capacity(), position, count, text, length);
        else
            replace_in_place(position, count, text, length);
        return *this;
    }
    BasicEngineString& replace(size_t position, size_t count, std::string_view text)
    {
        return replace(position, count, text.data(), text.size());
    }

    BasicEngineString substr(size_t position = 0, size_t count = npos) const
    {
        check_position(position);
        return BasicEngineString(data() + position, std::min(count, size() - position));
    }

    // Makes room for at least count characters; a smaller request shrinks to what the text needs.
    void reserve(size_t count = 0)
    {
        if (count > kMaxSize)
            throw std::length_error("string too long");
        size_t length = size();
        count = std::max(count, length);
        size_t target = count <= kInPlaceCapacity ? kInPlaceCapacity : block_size_for(count) - 1;
        if (target == capacity())
            return;
        if (target == kInPlaceCapacity)
            move_back_in_place();
        else
            move_to_block(target + 1, target < capacity());
    }

    void resize(size_t length, char character = '\0')
    {
        size_t oldSize = size();
        if (length > oldSize)
            append(length - oldSize, character);
        else
            set_length(length);
    }
    void clear() { set_length(0); }
    void pop_back() { set_length(size() - 1); }

    const char* c_str() const { return data(); }
    const char* data() const { return is_on_heap() ? m_heap.data : m_inPlace; }
    char* data() { return mutable_data(); }
    size_t size() const { return is_on_heap() ? m_heap.length : static_cast<uint8_t>(m_inPlace[kLengthByte]); }
    size_t length() const { return size(); }
    bool empty() const { return size() == 0; }
    size_t capacity() const { return is_on_heap() ? (m_heap.blockSize & ~kOnHeapBit) - 1 : kInPlaceCapacity; }
    static constexpr size_t max_size() { return kMaxSize; }

    char& operator[](size_t index) { return mutable_data()[index]; }
    const char& operator[](size_t index) const { return data()[index]; }
    char& front() { return mutable_data()[0]; }
    char front() const { return data()[0]; }
    char& back() { return mutable_data()[size() - 1]; }
    char back() const { return data()[size() - 1]; }
    char* begin() { return mutable_data(); }
    char* end() { return mutable_data() + size(); }
    const char* begin() const { return data(); }
    const char* end() const { return data() + size(); }

    std::string_view view() const { return std::string_view(data(), size()); }
    operator std::string_view() const { return view(); }

    size_t find(std::string_view text, size_t position = 0) const { return view().find(text, position); }
    size_t find(char character, size_t position = 0) const { return view().find(character, position); }
    size_t rfind(std::string_view text, size_t position = npos) const { return view().rfind(text, position); }
    size_t rfind(char character, size_t position = npos) const { return view().rfind(character, position); }
    size_t find_first_of(std::string_view characters, size_t position = 0) const { return view().find_first_of(characters, position); }
    size_t find_last_of(std::string_view characters, size_t position = npos) const { return view().find_last_of(characters, position); }
    size_t find_first_not_of(std::string_view characters, size_t position = 0) const { return view().find_first_not_of(characters, position); }
    size_t find_last_not_of(std::string_view characters, size_t position = npos) const { return view().find_last_not_of(characters, position); }
    bool starts_with(std::string_view text) const { return view().starts_with(text); }
    bool ends_with(std::string_view text) const { return view().ends_with(text); }
    int compare(std::string_view text) const { return view().compare(text); }

    void swap(BasicEngineString& other) noexcept { std::swap(m_inPlace, other.m_inPlace); }

    friend bool operator==(const BasicEngineString& a, const BasicEngineString& b) { return a.view() == b.view(); }
    friend bool operator==(const BasicEngineString& a, std::string_view b) { return a.view() == b; }
    friend bool operator==(const BasicEngineString& a, const char* b) { return a.view() == b; }
    friend std::strong_ordering operator<=>(const BasicEngineString& a, const BasicEngineString& b) { return a.view() <=> b.view(); }
    friend std::strong_ordering operator<=>(const BasicEngineString& a, std::string_view b) { return a.view() <=> b; }
    friend std::strong_ordering operator<=>(const BasicEngineString& a, const char* b) { return a.view() <=> std::string_view(b); }

    friend BasicEngineString operator+(const BasicEngineString& a, const BasicEngineString& b) { return concatenate(a, b); }
    friend BasicEngineString operator+(const BasicEngineString& a, std::string_view b) { return concatenate(a, b); }
    friend BasicEngineString operator+(const BasicEngineString& a, const char* b) { return concatenate(a, b); }
    friend BasicEngineString operator+(std::string_view a, const BasicEngineString& b) { return concatenate(a, b); }
    friend BasicEngineString operator+(const char* a, const BasicEngineString& b) { return concatenate(a, b); }
    friend BasicEngineString operator+(const BasicEngineString& a, char b) { return concatenate(a, std::string_view(&b, 1)); }

    template<class Stream>
    friend Stream& operator<<(Stream& stream, const BasicEngineString& text)
    {
        stream << text.view();
        return stream;
    }

private:
    static_assert(std::endian::native == std::endian::little, "the in-place length shares its byte with the block size's top bit");
    static constexpr size_t kOnHeapBit = size_t(1) << 63;
    static constexpr size_t kLengthByte = 23;
    static constexpr size_t kMinBlockSize = 23;
    static constexpr size_t kMaxBlockSize = kMaxSize + 1;
    // From this capacity on, doubling would pass the longest string: take the largest block.
    static constexpr size_t kLargestDoublingCapacity = 0x3FFFFFE7;

    struct HeapForm
    {
        char* data;
        size_t length;
        size_t blockSize;
    };

    static size_t block_size_for(size_t request)
    {
        return request < kMinBlockSize ? kMinBlockSize : (request + 16) & ~size_t(15);
    }
    static char* allocate_block(size_t size, uint32_t options)
    {
        return static_cast<char*>(AllocateMemory(size, 16, Label, options, __FILE__, __LINE__));
    }
    static BasicEngineString concatenate(std::string_view a, std::string_view b)
    {
        BasicEngineString result;
        result.reserve(a.size() + b.size());
        result.append(a);
        result.append(b);
        return result;
    }

    bool is_on_heap() const { return (static_cast<uint8_t>(m_inPlace[kLengthByte]) & 0x80) != 0; }
    char* mutable_data() { return is_on_heap() ? m_heap.data : m_inPlace; }
    bool points_into(const char* text) const
    {
        std::less_equal<const char*> notAfter;
        return notAfter(data(), text) && std::less<const char*>()(text, data() + size());
    }
    void check_position(size_t position) const
    {
        if (position > size())
            throw std::out_of_range("string position past the end");
    }

    void set_in_place_length(size_t length)
    {
        m_inPlace[kLengthByte] = static_cast<char>(length);
        m_inPlace[length] = '\0';
    }
    void set_length(size_t length)
    {
        if (is_on_heap())
        {
            m_heap.length = length;
            m_heap.data[length] = '\0';
        }
        else
            set_in_place_length(length);
    }
    void set_heap(char* block, size_t length, size_t blockSize)
    {
        m_heap = HeapForm{block, length, blockSize | kOnHeapBit};
        block[length] = '\0';
    }
    void free_block()
    {
        if (is_on_heap())
            FreeMemory(m_heap.data, Label);
    }
    void take_representation(BasicEngineString& other)
    {
        std::memcpy(m_inPlace, other.m_inPlace, sizeof(m_inPlace));
        other.set_in_place_length(0);
    }

    // Construction: in place below 23 characters, else a block just large enough.
    void init_chars(const char* text, size_t length)
    {
        if (length > kMaxSize)
            throw std::length_error("string too long");
        if (length <= kInPlaceCapacity)
        {
            if (length > 0) // an empty view's text may be null, which memcpy must not get
                std::memcpy(m_inPlace, text, length);
            set_in_place_length(length);
            return;
        }
        size_t blockSize = block_size_for(length);
        char* block = allocate_block(blockSize, kAllocateOptionNone);
        std::memcpy(block, text, length);
        set_heap(block, length, blockSize);
    }

    // Sets the length, growing as needed; the caller fills the new characters.
    void resize_for_write(size_t newSize)
    {
        size_t oldSize = size();
        if (newSize > capacity())
            grow_and_replace(newSize - capacity(), oldSize, 0, nullptr, newSize - oldSize);
        else
            set_length(newSize);
    }

    void replace_in_place(size_t position, size_t count, const char* text, size_t length)
    {
        char* characters = mutable_data();
        size_t suffix = size() - position - count;
        if (length <= count)
        {
            // Copying the new text first is safe even when it lies inside the string: only the
            // removed range is overwritten before the suffix moves left.
            std::memmove(characters + position, text, length);
            std::memmove(characters + position + length, characters + position + count, suffix);
        }
        else if (points_into(text))
        {
            BasicEngineString copy(text, length);
            replace_in_place(position, count, copy.data(), length);
            return;
        }
        else
        {
            std::memmove(characters + position + length, characters + position + count, suffix);
            std::memcpy(characters + position, text, length);
        }
        set_length(size() - count + length);
    }

    // Grows to hold `extra` characters more than the current capacity, building the new text from
    // the kept prefix, the new characters (left unset when text is null) and the kept suffix.
    void grow_and_replace(size_t extra, size_t position, size_t count, const char* text, size_t length)
    {
        size_t oldCapacity = capacity();
        if (extra > kMaxSize - oldCapacity)
            throw std::length_error("string too long");
        size_t request = std::max(2 * oldCapacity, oldCapacity + extra);
        size_t blockSize = oldCapacity >= kLargestDoublingCapacity ? kMaxBlockSize : block_size_for(request);
        char* block = allocate_block(blockSize, kAllocateOptionNone);
        const char* old = data();
        size_t oldSize = size();
        size_t suffix = oldSize - position - count;
        std::memcpy(block, old, position);
        if (text != nullptr)
            std::memcpy(block + position, text, length);
        std::memcpy(block + position + length, old + position + count, suffix);
        free_block();
        set_heap(block, oldSize - count + length, blockSize);
    }

    void move_back_in_place()
    {
        HeapForm heap = m_heap;
        std::memcpy(m_inPlace, heap.data, heap.length);
        set_in_place_length(heap.length);
        FreeMemory(heap.data, Label);
    }
    // A shrinking move that cannot get memory leaves the string as it was.
    void move_to_block(size_t blockSize, bool shrinking)
    {
        char* block = allocate_block(blockSize, shrinking ? kAllocateOptionMayFail : kAllocateOptionNone);
        if (block == nullptr)
            return;
        size_t length = size();
        std::memcpy(block, data(), length);
        free_block();
        set_heap(block, length, blockSize);
    }

    union
    {
        char m_inPlace[24] = {};
        HeapForm m_heap;
    };
};

using EngineString = BasicEngineString<kMemString>;
using TempString = BasicEngineString<kMemTempAlloc>;

static_assert(sizeof(EngineString) == 24);

namespace std
{
template<MemoryLabel Label>
struct hash<BasicEngineString<Label>>
{
    size_t operator()(const BasicEngineString<Label>& text) const noexcept { return hash<string_view>()(text.view()); }
};
}
