#pragma once
#include <cstddef>
#include <cstdint>

// The common type and field names, NUL-terminated and back to back in one static block, followed
// by the empty name. Type trees store a common name as its offset in this block, so the block's
// contents and order are a file format and never change. A pointer into the block is a static
// string: never counted, never freed.
inline constexpr size_t kCommonTypeStringsSize = 1043;
extern const char CommonTypeStrings[kCommonTypeStringsSize];

// The empty name at the end of the block.
inline const char* const kCommonEmptyString = CommonTypeStrings + kCommonTypeStringsSize - 1;

inline bool IsCommonTypeString(const char* text)
{
    uintptr_t address = reinterpret_cast<uintptr_t>(text);
    uintptr_t start = reinterpret_cast<uintptr_t>(CommonTypeStrings);
    return address - start < kCommonTypeStringsSize;
}

// The static copy of text inside the block, or null when text is null or no common name. A text
// already inside the block is returned unchanged.
const char* FindCommonString(const char* text);

// The hash table that speeds up FindCommonString: the init table builds it at start-up and the
// cleanup table frees it at shutdown; these do the same by hand. Lookups made without it, before
// start-up or after shutdown, search the block and give the same answers.
void CreateCommonStringTable();
void DestroyCommonStringTable();
