/*
 * Keeps one managed string for each literal text in a map guarded by one mutex.
 */
#include "Platform/Vaxo/VaxoText.h"

#include <mutex>
#include <unordered_map>

#include "Platform/Vaxo/VaxoStaticRoots.h"
#include "Platform/Vaxo/VaxoUtf.h"

namespace Vaxo
{
namespace
{
std::mutex& LiteralMutex()
{
    // A function-local static is built on first use, so literals may be interned during static
    // initialization.
    static std::mutex mutex;
    return mutex;
}

// Literals outlive the runtime's restarts as the objects they name do: both are kept forever.
std::unordered_map<std::u16string, VString*>& InternedLiterals()
{
    static std::unordered_map<std::u16string, VString*> literals;
    return literals;
}
}

VString* InternLiteral(const char16_t* units, int32_t length)
{
    std::u16string text(units, static_cast<size_t>(length));
    // Held from the search to the insertion, so two threads cannot each create an object for the
    // same text.
    std::lock_guard<std::mutex> lock(LiteralMutex());
    auto found = InternedLiterals().find(text);
    if (found != InternedLiterals().end())
        return found->second;
    VString* interned = KeptForever(NewString(units, length));
    InternedLiterals().emplace(std::move(text), interned);
    return interned;
}

VString* InternLiteralUtf8(const char* bytes, size_t byteCount)
{
    std::u16string units;
    // Converting first lets UTF-8 and UTF-16 literals of equal text share one object.
    AppendUtf8AsUtf16(bytes, byteCount, units);
    return InternLiteral(units.data(), static_cast<int32_t>(units.size()));
}
}
