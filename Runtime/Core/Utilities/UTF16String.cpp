#include "Runtime/Core/Utilities/UTF16String.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "Runtime/Core/Allocator/MemoryManager.h"

namespace
{
const uint32_t kReplacementCharacter = 0xFFFD;

// Decodes one character and advances the pointer; malformed input gives U+FFFD.
uint32_t DecodeUTF8(const unsigned char*& p)
{
    const unsigned char lead = *p++;
    if (lead < 0x80)
        return lead;
    int continuation;
    uint32_t value;
    uint32_t minimum;
    if ((lead & 0xE0) == 0xC0) { continuation = 1; value = lead & 0x1F; minimum = 0x80; }
    else if ((lead & 0xF0) == 0xE0) { continuation = 2; value = lead & 0x0F; minimum = 0x800; }
    else if ((lead & 0xF8) == 0xF0) { continuation = 3; value = lead & 0x07; minimum = 0x10000; }
    else return kReplacementCharacter;
    for (int i = 0; i < continuation; ++i)
    {
        if ((*p & 0xC0) != 0x80)
            return kReplacementCharacter; // the terminator or a new lead byte is not consumed
        value = value << 6 | (*p++ & 0x3F);
    }
    if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
        return kReplacementCharacter;
    return value;
}
}

int32_t ConvertUTF8ToUTF16(const char* utf8, uint16_t* out, int32_t capacity)
{
    const unsigned char* p = reinterpret_cast<const unsigned char*>(utf8);
    int32_t count = 0;
    while (*p != 0)
    {
        const uint32_t character = DecodeUTF8(p);
        if (character >= 0x10000)
        {
            if (count + 2 > capacity)
                break;
            out[count++] = uint16_t(0xD800 | ((character - 0x10000) >> 10));
            out[count++] = uint16_t(0xDC00 | ((character - 0x10000) & 0x3FF));
        }
        else
        {
            if (count + 1 > capacity)
                break;
            out[count++] = uint16_t(character);
        }
    }
    return count;
}

UTF16String::UTF16String(const char* utf8)
{
    const int32_t capacity = int32_t(std::strlen(utf8));
    if (capacity == 0)
        return;
    uint16_t* buffer = static_cast<uint16_t*>(QUORL_MALLOC(kMemUTF16String, size_t(capacity) * 2));
    length = ConvertUTF8ToUTF16(utf8, buffer, capacity);
    text = buffer;
    owns = true;
}

UTF16String::UTF16String(const UTF16String& other)
{
    CopyFrom(other.text, other.length);
}

UTF16String& UTF16String::operator=(const UTF16String& other)
{
    if (this != &other)
    {
        Free();
        CopyFrom(other.text, other.length);
    }
    return *this;
}

UTF16String::~UTF16String()
{
    Free();
}

UTF16String UTF16String::Borrow(const uint16_t* characters, int32_t count)
{
    UTF16String borrowed;
    if (characters != nullptr && count > 0)
    {
        borrowed.text = characters;
        borrowed.length = count;
    }
    return borrowed;
}

void UTF16String::CopyFrom(const uint16_t* characters, int32_t count)
{
    text = nullptr;
    length = 0;
    owns = false;
    if (characters == nullptr || count <= 0)
        return;
    uint16_t* buffer = static_cast<uint16_t*>(QUORL_MALLOC(kMemUTF16String, size_t(count) * 2));
    std::memcpy(buffer, characters, size_t(count) * 2);
    text = buffer;
    length = count;
    owns = true;
}

void UTF16String::Free()
{
    if (owns)
        QUORL_FREE(kMemUTF16String, const_cast<uint16_t*>(text));
    text = nullptr;
    length = 0;
    owns = false;
}

std::u16string ConvertUTF8ToU16String(const std::string& utf8)
{
    std::vector<uint16_t> units(utf8.size() + 1);
    const int32_t count = ConvertUTF8ToUTF16(utf8.c_str(), units.data(), int32_t(units.size()));
    return std::u16string(units.begin(), units.begin() + std::max(count, 0));
}
