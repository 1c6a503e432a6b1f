#pragma once
#include <cstdint>
#include <string>

#include "Game/Flow/Menu/SceneRoot.h"
#include "Platform/Vaxo/VaxoString.h"
#include "TestSupport/LogLineCapture.h"

namespace QuorlEngine
{
struct Object;
}

// The arena themes on the game's own bundle: the player started in this process on
// build/Tools/GameBundle in a home whose preferences say the menu was seen, so the game state
// brings the menu up; frames stepped at 1/60 s on an injected clock, with the bus's deliveries
// traced to the log. Every resource load passes the world's hook, which a test may have answer
// one path with another object; after each test the theme is back at 0 and the menu at its main
// screen.
namespace themetests
{
constexpr double kFrameSeconds = 1.0 / 60.0;

inline VString* Text(const char* text) { return Vaxo::NewStringUtf8(text); }
void StepFrames(int count);
void StepFor(double seconds);

// Loads since the last reset, and how many of them asked for paths starting with the prefix.
int32_t LoadsCounted();
int32_t LoadsOfPrefix(const std::string& prefix);
void ResetLoadCount();
// From now on a load of the path answers the object (null: the loaded one again).
void AnswerPathWith(const std::string& path, QuorlEngine::Object* object);

// A finger put down on the screen pixel (from the bottom left) and lifted two frames later, through
// the device's touch path, as the player's window hands it over.
void TapScreenPixel(float x, float y);

Game::SceneRoot* Menu();
// The screen state the menu shows.
VObject* CurrentMenuScreen();
// Brings the menu back up after a test left it for a game entry.
void ReopenMenu();
}
