#pragma once
#include "Game/Util/SaveFiles.h"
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

// A saved record with a member of every stored kind; `unsaved` is not serialized.
struct SavedScore : Game::SavableRecord
{
    int32_t points;
    double ratio;
    bool won;
    int64_t ticks;
    float speed;
    uint8_t level;
    char16_t initial;
    int16_t offset;
    uint32_t flags;
    VArrayOf<int32_t>* history;
    VArrayOf<VString*>* names;
    VArrayOf<VObject*>* extras;
    SavedScore* next;
    VObject* anything;
    VString* comment;
    int32_t unsaved;
};

// A class that is not serializable.
struct LooseScore : VObject
{
    int32_t points;
};

inline VString* Text(const char* text) { return Vaxo::NewStringUtf8(text); }
void StepFrames(int count);
}
