#include "Game/Flow/Widgets/DebugLog.h"

#include <string>

#include "Game/Content/GameTexts.h"
#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoString.h"
#include "ScriptingAPI/Debug.h"

namespace Game
{
namespace
{
constexpr size_t kHistoryLimitUnits = DebugLog::kHistoryLimitBytes / sizeof(char16_t);

// The text is kept from `start` on; the dropped front is erased only once it is as long as the
// limit, so each appended unit is copied a bounded number of times.
struct History
{
    std::u16string text;
    size_t start = 0;

    size_t Kept() const { return text.size() - start; }

    void Append(const VString* part)
    {
        text.append(Vaxo::StringChars(part), static_cast<size_t>(Vaxo::StringLength(part)));
        if (Kept() > kHistoryLimitUnits)
            DropOldestLines();
        if (start >= kHistoryLimitUnits)
        {
            text.erase(0, start);
            start = 0;
        }
    }

    // Keeps whole lines from the first line start past the excess; a newest line longer than
    // the limit alone keeps only its end.
    void DropOldestLines()
    {
        static_assert(sizeof(LineEndText) == 2, "lines end with one character");
        const size_t firstKept = text.size() - kHistoryLimitUnits;
        const size_t lineEnd = text.find(static_cast<char16_t>(LineEndText[0]), firstKept - 1);
        start = lineEnd != std::u16string::npos && lineEnd + 1 < text.size() ? lineEnd + 1 : firstKept;
    }
};

History& TheHistory()
{
    static History history;
    return history;
}

void LogWithPrefix(VString* prefix, VString* message)
{
    QuorlEngine::Debug::Log(Vaxo::StringConcat(prefix, message));
    TheHistory().Append(message);
    TheHistory().Append(GameText<LineEndText>());
}
}

void DebugLog::Log1(VString* message) { LogWithPrefix(GameText<DebugPrefix1Text>(), message); }
void DebugLog::Log2(VString* message) { LogWithPrefix(GameText<DebugPrefix2Text>(), message); }
void DebugLog::Log3(VString* message) { LogWithPrefix(GameText<DebugPrefix3Text>(), message); }
void DebugLog::Log4(VString* message) { LogWithPrefix(GameText<DebugPrefix4Text>(), message); }
void DebugLog::Log5(VString* message) { LogWithPrefix(GameText<DebugPrefix5Text>(), message); }

void DebugLog::DumpHistory()
{
    const History& history = TheHistory();
    VString* kept = Vaxo::NewString(history.text.data() + history.start, static_cast<int32_t>(history.Kept()));
    QuorlEngine::Debug::Log(Vaxo::StringConcat(GameText<DebugHistoryText>(), kept));
}

void DebugLog::Reset() { TheHistory() = History {}; }

size_t DebugLog::HistoryBytes() { return TheHistory().Kept() * sizeof(char16_t); }

void RegisterDebugLogClass(const char* image)
{
    Vaxo::Class<DebugLog>(image, "Game", "DebugLog")
        VAXO_METHODS(DebugLog, Log1, Log2, Log3, Log4, Log5, DumpHistory, Reset);
}
}
