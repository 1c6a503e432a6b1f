#pragma once
#include <cstddef>
#include <string>
#include <vector>

// The runtime's own transcoding between UTF-8 and UTF-16 (full Unicode, malformed input replaced).
namespace Vaxo
{
void AppendUtf8AsUtf16(const char* bytes, size_t byteCount, std::u16string& out);
void AppendUtf16AsUtf8(const char16_t* units, size_t unitCount, std::string& out);
}
