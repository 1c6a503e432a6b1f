/*
 * Answers the two command-line switches: a first launch takes its mode entry from the value only
 * when that value passes the checks, and otherwise logs a warning and keeps the caller's usual
 * entry.
 */
#include "Game/Flow/Lobby/PlaySwitches.h"

#include <charconv>
#include <string>

#include "Game/Flow/Menu/SceneRoot.h"
#include "Game/Util/CommandLineSwitch.h"
#include "Platform/Vaxo/VaxoString.h"
#include "ScriptingAPI/Debug.h"

namespace Game::PlaySwitches
{
namespace
{
constexpr char kModeSwitch[] = "-game-mode";
constexpr char kComputerPlayersSwitch[] = "-game-computer-players";

bool ReadEntry(const std::string& text, int32_t& entry)
{
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, entry);
    // The number must fill the whole text and be a known entry: "12x" stops at the x and an empty
    // value gives an error, so both are refused.
    return error == std::errc {} && stop == end && SceneRoot::IsModeEntry(entry);
}
}

int32_t FirstLaunchEntry(int32_t usualEntry)
{
    if (!CommandLineHolds(kModeSwitch))
        return usualEntry;
    const std::string text = CommandLineValueOf(kModeSwitch);
    int32_t entry = 0;
    if (ReadEntry(text, entry))
        return entry;
    const std::string warning = "-game-mode takes a mode entry (1, 5 or 11 to 16), not '" + text + "'; the first launch opens entry " +
                                std::to_string(usualEntry);
    QuorlEngine::Debug::LogWarning(Vaxo::NewStringUtf8(warning.c_str()));
    return usualEntry;
}

bool ComputerPlayersAsked() { return CommandLineHolds(kComputerPlayersSwitch); }
}
