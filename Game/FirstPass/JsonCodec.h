#pragma once
#include <cstdint>

#include "Platform/Vaxo/VaxoCoreTypes.h"
#include "Platform/Vaxo/VaxoStringBuilder.h"

// JSON text to the class library's containers and back. Objects decode to a Hashtable (or, in the
// generic kind, a Dictionary<string, object>), arrays to an ArrayList (or a List<object>), numbers
// to doubles. The grammar is lenient: separators are optional and may repeat, and text after the
// value is ignored. A decode that fails returns null; when the top-level value itself is at fault,
// the class remembers where, for GetFailContext. Malformed numbers and escapes, and lone
// surrogate escapes, are faults of the whole decode. Single-threaded: the class-wide fields hold
// the last decode.
namespace Game
{
struct JsonCodec : VObject
{
    static inline int32_t failPosition = -1;
    static inline VString* sourceText = nullptr;
    static inline bool genericMode = true;

    static VObject* Decode(VString* json);
    static VObject* Decode(VString* json, bool generic);
    // The JSON text, or null when the value or anything inside it has no JSON form. Null encodes
    // as the null word.
    static VString* Encode(VObject* value);
    // A Hashtable as an object or an ArrayList as an array; false for anything else.
    static bool EncodeContainer(VObject* value, VStringBuilder* builder);
    static bool DecodeSucceeded() { return failPosition == -1; }
    static int32_t GetFailPosition() { return failPosition; }
    // Up to 5 characters before the failure and 15 after it; "" after a success or without text.
    static VString* GetFailContext();
};

void RegisterJsonCodecClass(const char* image);
}
