#pragma once
#include <string>
#include <cstdint>

// UTF-16 text for text rendering: owned code units (memory label of UTF-16 strings), or code
// units borrowed from a managed string.
class UTF16String
{
public:
    UTF16String() = default;
    explicit UTF16String(const char* utf8);
    UTF16String(const UTF16String& other);
    UTF16String& operator=(const UTF16String& other);
    ~UTF16String();

    // Borrows the characters without copying; they must outlive this string.
    static UTF16String Borrow(const uint16_t* characters, int32_t length);

    const uint16_t* text = nullptr;
    int32_t length = 0;
    bool owns = false;

private:
    void CopyFrom(const uint16_t* characters, int32_t count);
    void Free();
};

// Converts UTF-8 into at most capacity code units; returns the count. Malformed bytes become
// U+FFFD; a character that does not fit ends the conversion.
int32_t ConvertUTF8ToUTF16(const char* utf8, uint16_t* out, int32_t capacity);
// The whole UTF-8 text as UTF-16, malformed bytes as U+FFFD.
std::u16string ConvertUTF8ToU16String(const std::string& utf8);
