#pragma once
#include <cstdint>

// How long the world object lies free: it is free from the moment it is put down on the field (a
// round's start, a carrier who fell off) until a player catches it, and each catch logs that time,
// so a replayed match shows whether the players (the computer's among them) go for the object.
namespace Game::CatchClock
{
void MarkFree();
// Logs the catch, with the time since the object was last put down when it was.
void LogCatch(int32_t slot);
}
