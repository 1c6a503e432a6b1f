#pragma once
#include "Platform/Vaxo/VaxoStaticRoots.h"
#include "Platform/Vaxo/VaxoString.h"

// The game's fixed texts that name messages: one constant per role, shared by every sender and
// listener of that message. Each text reads as the name of its constant, so the message bus's
// trace shows a message's role as it is. `GameText<Role>()` is the managed string of a role,
// made once and kept for the whole run. Each area adds its texts in a section of its own.
namespace Game
{
template<const char* Role>
VString* GameText()
{
    static VString* const text = Vaxo::KeptForever(Vaxo::NewStringUtf8(Role));
    return text;
}

// The preference keys of the game settings, the stored menu flag and the diagnostics' texts
// The menu has been shown once (set on entering the main menu, read at start-up).
inline constexpr char MenuSeenKey[] = "MenuSeen";
// The first-game setting of older saves, read when the menu flag was never stored.
inline constexpr char FirstGamePlayedKey[] = "FirstGamePlayed";
inline constexpr char DebugPrefix1Text[] = "[game] ";
inline constexpr char DebugPrefix2Text[] = "[flow] ";
inline constexpr char DebugPrefix3Text[] = "[mode] ";
inline constexpr char DebugPrefix4Text[] = "[menu] ";
inline constexpr char DebugPrefix5Text[] = "[net] ";
inline constexpr char DebugHistoryText[] = "Debug history:\n";
inline constexpr char LineEndText[] = "\n";
inline constexpr char FrameStatFormatText[] = "F2";
inline constexpr char FrameStatMissingText[] = "FrameStatDisplay needs a GUIText component on its game object";
// The screenshot's name: "Screenshot_" aspect "_" (3 x width) "x" (3 x height) ".png".
inline constexpr char ScreenshotStartText[] = "Screenshot_";
inline constexpr char ScreenshotAspectFormatText[] = "F2";
inline constexpr char ScreenshotMiddleText[] = "_";
inline constexpr char ScreenshotSeparatorText[] = "x";
inline constexpr char ScreenshotEndText[] = ".png";
inline constexpr char SingletonHostNameText[] = "SingletonHost";
inline constexpr char ResourceTablePathText[] = "Tables/ResourceTable";
inline constexpr char GameTimerNameText[] = "GameTimer";
inline constexpr char GameTimerPausedDisabledText[] = "GameTimer paused while disabled: it counts only once started again";
// Minutes, seconds and hundredths; seconds and hundredths; a time of zero.
inline constexpr char GameTimerLongFormatText[] = "{0:00}:{1:00}.{2:00}";
inline constexpr char GameTimerShortFormatText[] = "{0:00}.{1:00}";
inline constexpr char GameTimerZeroText[] = "--:--.--";

// The sprite layer's names: its scratch object, a default model name, the debug-line format and the model colour property
inline constexpr char SpriteScratchNameText[] = "SpriteLayerScratch";
inline constexpr char SpriteModelNameFormatText[] = "Sprite{0}Model";
inline constexpr char SpriteDebugLineFormatText[] = "{0}: {1}";
inline constexpr char SpriteModelColorPropertyText[] = "_Color";
}
