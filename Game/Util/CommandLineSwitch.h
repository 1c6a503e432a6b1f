#pragma once
#include <string>

// The game's development switches on the player's command line (such as "-game-trace").
namespace Game
{
// Traces the game's flow in the log: the bus's deliveries and the sounds played.
inline constexpr char kGameTraceSwitch[] = "-game-trace";

// True when one argument of the command line is exactly `name`.
bool CommandLineHolds(const char* name);
// The argument that follows the first argument `name`; empty when there is none.
std::string CommandLineValueOf(const char* name);
}
