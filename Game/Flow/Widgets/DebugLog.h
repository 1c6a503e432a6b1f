#pragma once
#include <cstddef>

#include "Platform/Vaxo/VaxoObject.h"

namespace Game
{
// The game's log with five prefixes, which also keeps what it logged as a history that
// DumpHistory prints. The history keeps the newest kHistoryLimitBytes of text, dropping whole
// lines, oldest first, so a long session cannot grow it without bound.
struct DebugLog : VObject
{
    static constexpr size_t kHistoryLimitBytes = 64 * 1024;

    static void Log1(VString* message);
    static void Log2(VString* message);
    static void Log3(VString* message);
    static void Log4(VString* message);
    static void Log5(VString* message);
    static void DumpHistory();
    static void Reset();
    // The history's size as kept, in bytes of its UTF-16 text.
    static size_t HistoryBytes();
};

void RegisterDebugLogClass(const char* image);
}
