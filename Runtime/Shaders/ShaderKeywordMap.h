#pragma once
#include <cstdint>

// The process-wide registry giving every shader keyword name a dense index 0..127 in order of
// first registration. Names are case-sensitive. Not locked: used from one thread at a time.
namespace ShaderKeywordMap
{
constexpr int kBuiltinKeywordCount = 28;

// Creates the registry with the 28 built-in keywords at indices 0..27.
void Create();
void Destroy();
bool Exists();
// The name's index, registering it when new. With 128 names registered a new name is not
// registered: the overflow message (listing every name in byte order) is logged once and the
// result is 127.
int32_t GetOrCreate(const char* name);
int GetCount();
}
