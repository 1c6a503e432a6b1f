#pragma once
#include <cstdint>

#include "Platform/Vaxo/VaxoCoreTypes.h"
#include "Platform/Vaxo/VaxoTypeTraits.h"

// System.Text.StringBuilder: text built in place in one character array whose capacity doubles
// when it fills. AppendFormat shares String.Format's composite formatting; appending a null
// string or object appends nothing.
struct VStringBuilder : VObject
{
    VArrayOf<char16_t>* m_ChunkChars;
    int32_t m_Length;

    static VStringBuilder* New();
    VStringBuilder* Append(VString* value);
    VStringBuilder* AppendChar(char16_t value);
    VStringBuilder* AppendObject(VObject* value);
    VStringBuilder* AppendLine();
    VStringBuilder* AppendLineText(VString* value);
    VStringBuilder* AppendFormat(VString* format, VArrayOf<VObject*>* args);
    VStringBuilder* Insert(int32_t index, VString* value);
    VStringBuilder* Remove(int32_t startIndex, int32_t length);
    VStringBuilder* Clear();
    int32_t get_Length() { return m_Length; }
    // A shorter length cuts the text; a longer one pads it with U+0000.
    void set_Length(int32_t length);
    int32_t get_Capacity();
    char16_t get_Chars(int32_t index);
    void set_Chars(int32_t index, char16_t value);
    VString* ToString();

private:
    char16_t* Reserve(int32_t extra);
    VStringBuilder* AppendUnits(const char16_t* units, int32_t count);
};
