/*
 * Reads a version text from left to right with one cursor and places each part in fixed bits,
 * higher parts in higher bits, so packed values compare numerically.
 */
#include "Runtime/Objects/PackVersionString.h"

namespace
{
bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// An index past the end or a character that is no digit gives 0, so a malformed part packs as 0.
uint32_t DigitAt(std::string_view text, size_t index)
{
    return index < text.size() && IsDigit(text[index]) ? static_cast<uint32_t>(text[index] - '0') : 0;
}

uint32_t ReleaseLetterCode(char letter)
{
    // Setting bit 0x20 folds ASCII capitals to small letters. The codes rise in the order d, a, b,
    // then f and r alike, then p.
    switch (letter | 0x20)
    {
    case 'a': return 0x4;
    case 'b': return 0x6;
    case 'd': return 0x2;
    case 'f': return 0x8;
    case 'p': return 0xA;
    case 'r': return 0x8;
    default: return 0;
    }
}

constexpr uint32_t kReleaseLetterCode = 0x8;
}

uint32_t PackVersionString(std::string_view text)
{
    if (text.empty())
        return 0;

    size_t at = 0;
    uint32_t packed;
    if (text.size() > 1 && IsDigit(text[1]))
    {
        packed = DigitAt(text, 0) << 28 | DigitAt(text, 1) << 24;
        at = 2;
    }
    else
    {
        packed = DigitAt(text, 0) << 24;
        at = 1;
    }

    // Minor and fix: one digit each after a dot.
    for (int shift : {20, 16})
    {
        if (at >= text.size() || text[at] != '.')
            break;
        if (at + 1 >= text.size())
            return packed; // a dot at the very end: no letter, build 0
        packed |= DigitAt(text, at + 1) << shift;
        at += 2;
    }

    // "5.4" ends here and gives 0x05408000, while "5.4." has returned above with 0x05400000.
    if (at >= text.size())
        return packed | kReleaseLetterCode << 12;
    packed |= ReleaseLetterCode(text[at]) << 12;
    ++at;

    uint32_t build[3] = {0, 0, 0};
    size_t count = 0;
    while (count < 3 && at + count < text.size() && IsDigit(text[at + count]))
    {
        build[count] = DigitAt(text, at + count);
        ++count;
    }
    // 1, 2 or 3 digits, right-aligned as hundreds, tens and units.
    uint32_t bcd = 0;
    // Each digit moves the earlier ones up four bits: "21" gives 0x021, "7" gives 0x007.
    for (size_t i = 0; i < count; ++i)
        bcd = bcd << 4 | build[i];
    return packed | bcd;
}
