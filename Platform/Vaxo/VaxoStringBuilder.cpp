/*
 * Edits text in a growable character array, of which the first m_Length units are the text and the
 * rest is spare. The append methods meet in AppendUnits, which gets room from Reserve and then
 * advances m_Length. Reserve may replace the array, so a pointer into it taken earlier must be
 * fetched again. The editing methods return the builder itself so that calls can be chained.
 */
#include "Platform/Vaxo/VaxoStringBuilder.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "Platform/Vaxo/VaxoArray.h"
#include "Platform/Vaxo/VaxoException.h"
#include "Platform/Vaxo/VaxoList.h"
#include "Platform/Vaxo/VaxoString.h"
#include "Platform/Vaxo/VaxoStringFormat.h"
#include "Platform/Vaxo/VaxoSystemObject.h"

namespace
{
constexpr int32_t kDefaultCapacity = 16;
// Also keeps the doubling in Reserve within int32_t: 0x3FFFFFFF * 2 is 0x7FFFFFFE.
constexpr int32_t kMaxLength = 0x3FFFFFFF;
}

VStringBuilder* VStringBuilder::New()
{
    return static_cast<VStringBuilder*>(Vaxo::NewObject(VClassOf<VStringBuilder>::Get()));
}

// Room for `extra` more units; answers where they go.
char16_t* VStringBuilder::Reserve(int32_t extra)
{
    // Compared by subtraction, so a large extra cannot overflow the sum. m_Length is left for the
    // caller to advance.
    if (extra < 0 || extra > kMaxLength - m_Length)
        Vaxo::RaiseArgumentOutOfRange("length");
    const int32_t needed = m_Length + extra;
    const int32_t capacity = Vaxo::ArrayLengthOrZero(m_ChunkChars);
    if (needed > capacity)
    {
        // At least doubles the capacity where the limit allows, or takes exactly what is needed if
        // that is more: from 16, a need of 17 gives 32 and a need of 100 gives 100.
        const int32_t grown = std::max(needed, std::min(kMaxLength, std::max(kDefaultCapacity, capacity * 2)));
        VArrayOf<char16_t>* chars = Vaxo::NewArrayOf<char16_t>(grown);
        if (m_Length > 0)
            std::memcpy(VArrayElements<char16_t>(chars), VArrayElements<char16_t>(m_ChunkChars), sizeof(char16_t) * static_cast<size_t>(m_Length));
        m_ChunkChars = chars;
    }
    return VArrayElements<char16_t>(m_ChunkChars) + m_Length;
}

VStringBuilder* VStringBuilder::AppendUnits(const char16_t* units, int32_t count)
{
    // Returns before units is read, which is what lets Append pass on a null string.
    if (count == 0)
        return this;
    char16_t* end = Reserve(count);
    std::memcpy(end, units, sizeof(char16_t) * static_cast<size_t>(count));
    m_Length += count;
    return this;
}

VStringBuilder* VStringBuilder::Append(VString* value) { return AppendUnits(Vaxo::StringChars(value), Vaxo::StringLength(value)); }

VStringBuilder* VStringBuilder::AppendChar(char16_t value) { return AppendUnits(&value, 1); }

VStringBuilder* VStringBuilder::AppendObject(VObject* value) { return value != nullptr ? Append(Vaxo::ObjectToString(value)) : this; }

// The line end is a single line feed on every platform.
VStringBuilder* VStringBuilder::AppendLine() { return AppendChar(u'\n'); }

VStringBuilder* VStringBuilder::AppendLineText(VString* value) { return Append(value)->AppendLine(); }

VStringBuilder* VStringBuilder::AppendFormat(VString* format, VArrayOf<VObject*>* args)
{
    // Formatting completes before anything is appended: a bad format leaves the text as it was.
    std::u16string text;
    Vaxo::AppendFormat(text, format, args);
    return AppendUnits(text.data(), static_cast<int32_t>(text.size()));
}

VStringBuilder* VStringBuilder::Insert(int32_t index, VString* value)
{
    // An index equal to m_Length is valid and appends.
    if (index < 0 || index > m_Length)
        Vaxo::RaiseArgumentOutOfRange("index");
    const int32_t count = Vaxo::StringLength(value);
    if (count == 0)
        return this;
    Reserve(count);
    char16_t* chars = VArrayElements<char16_t>(m_ChunkChars);
    // The tail moves first, and by memmove because the ranges can overlap. Inserting "XY" at 1 in
    // "abcd" moves "bcd" to 3, then fills 1 and 2, giving "aXYbcd".
    std::memmove(chars + index + count, chars + index, sizeof(char16_t) * static_cast<size_t>(m_Length - index));
    std::memcpy(chars + index, Vaxo::StringChars(value), sizeof(char16_t) * static_cast<size_t>(count));
    m_Length += count;
    return this;
}

VStringBuilder* VStringBuilder::Remove(int32_t startIndex, int32_t length)
{
    if (startIndex < 0)
        Vaxo::RaiseArgumentOutOfRange("startIndex");
    // A startIndex past the end makes the difference negative, so it raises here for any length, 0
    // included.
    if (length < 0 || length > m_Length - startIndex)
        Vaxo::RaiseArgumentOutOfRange("length");
    if (length == 0)
        return this;
    char16_t* chars = VArrayElements<char16_t>(m_ChunkChars);
    std::memmove(chars + startIndex, chars + startIndex + length, sizeof(char16_t) * static_cast<size_t>(m_Length - startIndex - length));
    m_Length -= length;
    return this;
}

VStringBuilder* VStringBuilder::Clear()
{
    // The array is kept, so the capacity stays and later appends reuse it.
    m_Length = 0;
    return this;
}

void VStringBuilder::set_Length(int32_t length)
{
    if (length < 0 || length > kMaxLength)
        Vaxo::RaiseArgumentOutOfRange("value");
    if (length > m_Length)
    {
        char16_t* end = Reserve(length - m_Length);
        // Spare units can still hold text cut earlier, so they are zeroed: cutting 5 units to 2
        // and going back to 5 must not bring the old ones back.
        std::fill(end, end + (length - m_Length), u'\0');
    }
    m_Length = length;
}

int32_t VStringBuilder::get_Capacity() { return std::max(kDefaultCapacity, Vaxo::ArrayLengthOrZero(m_ChunkChars)); }

char16_t VStringBuilder::get_Chars(int32_t index)
{
    if (index < 0 || index >= m_Length)
        Vaxo::RaiseIndexOutOfRangeException();
    return VArrayElements<char16_t>(m_ChunkChars)[index];
}

void VStringBuilder::set_Chars(int32_t index, char16_t value)
{
    if (index < 0 || index >= m_Length)
        Vaxo::RaiseArgumentOutOfRange("index");
    VArrayElements<char16_t>(m_ChunkChars)[index] = value;
}

VString* VStringBuilder::ToString()
{
    // The text is copied, so later edits do not reach the returned string. Length 0 is handled
    // apart because there may be no array yet.
    return m_Length == 0 ? Vaxo::GetEmptyString() : Vaxo::NewString(VArrayElements<char16_t>(m_ChunkChars), m_Length);
}
