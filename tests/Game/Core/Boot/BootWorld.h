#pragma once
#include <cstdint>
#include <string>

#include "Platform/Vaxo/VaxoString.h"

namespace QuorlEngine
{
struct Object;
}

// The game's start-up on its own bundle: the player started in this process on
// build/Tools/GameBundle with an empty home, frames stepped at 1/60 s on an injected clock. The
// boot scene hands over to the arena, whose stage shows the game state; the registry loads the
// assets and the game state starts, on a first launch straight into mode 15's lobby. Every typed
// resource load passes the world's counter, which a test may also have answer one path with
// another object.
namespace boottests
{
constexpr double kFrameSeconds = 1.0 / 60.0;

inline VString* Text(const char* text) { return Vaxo::NewStringUtf8(text); }
void StepFrames(int count);
// Steps frames until the condition holds, at most the given count; true when it came to hold.
bool StepUntil(bool (*condition)(), int maxFrames);

// Typed loads since the last reset.
int32_t LoadsCounted();
void ResetLoadCount();
// From now on a load of the path answers the object (null: the loaded one again).
void AnswerPathWith(const std::string& path, QuorlEngine::Object* object);

// Messages pending on the bus whose text is the given one, and the seconds until the first is due.
int32_t PendingCount(const char* text);
float SecondsUntilDue(const char* text);
}
