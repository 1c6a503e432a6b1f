#pragma once
#include "Game/Util/SingletonBehaviour.h"
#include "Platform/Vaxo/VaxoString.h"
#include "ScriptingAPI/MonoBehaviour.h"

// The generic helpers' test world: the game's script world with a resource folder "helpers" of
// three prefabs in load order "alpha" (with a HelperMarker), "beta" (without) and "gamma" (with),
// and the test image's classes. Frames step at a fixed 1/60 s on an injected clock.
namespace utiltests
{
constexpr const char* kHelperFolder = "helpers";

struct HelperMarker : QuorlEngine::MonoBehaviour
{
};

struct HelperSingleton : Game::SingletonBehaviour<HelperSingleton>
{
    int32_t uses;
};

// An object the get-or-create helper makes, with its key as its first field.
struct KeyedRecord : VObject
{
    VString* key;
};

inline VString* Text(const char* text) { return Vaxo::NewStringUtf8(text); }
void StepFrames(int count);
}
