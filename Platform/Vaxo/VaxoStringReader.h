#pragma once
#include <cstdint>

#include "Platform/Vaxo/VaxoCoreTypes.h"

// System.IO.StringReader: reads a string by characters or lines. A line ends at "\n", "\r" or
// "\r\n", which is not part of it; past the end ReadLine answers null and Peek and Read -1.
struct VStringReader : VObject
{
    VString* _s;
    int32_t _pos;

    // A null string raises System.ArgumentNullException.
    static VStringReader* New(VString* text);
    VString* ReadLine();
    VString* ReadToEnd();
    int32_t Peek();
    int32_t Read();
};
