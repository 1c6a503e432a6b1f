#pragma once
#include <cstddef>
#include <cstdint>

// Conversion between the engine's UTF-8 text and managed UTF-16 text. The UTF-16 side produced
// from UTF-8 holds only the Basic Multilingual Plane: code points above U+FFFF become U+FFFD.
enum ConversionResult
{
    kConversionOK = 0,
    kSourceExhausted = 1,   // the input ends inside a sequence
    kTargetExhausted = 2,   // the next character does not fit the output
    kSourceIllegal = 3,
};

enum ConversionFlags
{
    kStrictConversion = 0,   // unpaired surrogates and out-of-range values are illegal
    kLenientConversion = 1,  // they are replaced or passed through
};

// The positions advance to the first unit not converted and one past the last unit written.
// The output is not bounded: the caller provides at least one unit per input byte. An ill-formed
// sequence stops the conversion as illegal in both modes, with one exception in lenient mode: the
// form ED A0-BF xx, which the lenient UTF-16 conversion writes for a lone surrogate, reads back as
// that surrogate, so lenient text round-trips.
ConversionResult ConvertUtf8ToUtf16(const uint8_t** source, const uint8_t* sourceEnd, char16_t** target, ConversionFlags flags);
ConversionResult ConvertUtf16ToUtf8(const char16_t** source, const char16_t* sourceEnd, uint8_t** target, uint8_t* targetEnd, ConversionFlags flags);
bool IsLegalUtf8(const uint8_t* source, int length);

// Lenient conversions of whole texts. Utf8ToUtf16 needs one unit per byte of output space;
// Utf16ToUtf8 needs 4 bytes per unit, which is always enough. Illegal input gives false and 0.
bool Utf8ToUtf16(const char* bytes, size_t byteCount, char16_t* out, size_t& unitsWritten);
bool Utf16ToUtf8(const char16_t* units, size_t unitCount, char* out, size_t& bytesWritten);
