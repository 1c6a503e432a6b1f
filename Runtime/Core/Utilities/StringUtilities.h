#pragma once
#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Byte-string helpers. "Ignoring case" folds the ASCII capitals A-Z only.
bool BeginsWith(const char* text, const char* prefix);
bool EndsWith(const char* text, size_t length, const char* suffix, size_t suffixLength);
bool EndsWithIgnoreCase(const char* text, size_t length, const char* suffix, size_t suffixLength);
int CompareCString(const char* a, const char* b);
int CompareIgnoreCase(const char* a, const char* b);
char ToLowerAscii(char c);

// a, the separator only when both sides are non-empty, then b.
std::string JoinWithSeparator(const std::string& a, const char* separator, const std::string& b);
std::string TrimCharacters(const std::string& text, const char* set);
// Appends the non-empty pieces; after maxPieces - 1 pieces the rest is one final piece.
// maxPieces of 0 or less means no limit.
void SplitByCharacter(const std::string& text, char separator, std::vector<std::string>& pieces, int maxPieces);

// printf formatting; output longer than 10239 characters is cut.
std::string FormatString(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string FormatStringV(const char* format, va_list arguments);

std::string IntToString(int32_t value);
std::string UIntToString(uint32_t value);
std::string UInt64ToString(uint64_t value);
int64_t ParseInt64(const char* text);
uint64_t ParseUInt64(const char* text);
// Sign, digits, optional "." and digits; no exponent. consumed receives the characters used.
float SimpleStringToFloat(const char* text, int* consumed);

// Two hex digits per byte, high digit first.
void HexToBytes(const char* text, size_t byteCount, uint8_t* out);
std::string BytesToHexString(const void* bytes, size_t count);
// "511 B", "0.5 KB", "1.5 MB", "2.00 GB"; "Unknown" for negative sizes.
std::string FormatBytesReadable(int64_t size);
