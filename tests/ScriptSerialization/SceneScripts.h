#pragma once
#include <cstdint>

#include "Platform/Vaxo/VaxoCollections.h"
#include "ScriptingAPI/ComponentClasses.h"
#include "ScriptingAPI/ScriptValueTypes.h"

// The script image of the scene tests: a script component whose fields a data-builder scene
// describes by name.
namespace scenescripts
{
constexpr const char* kSceneScriptsImage = "SceneScripts.dll";

struct Crate : VObject
{
    int32_t weight;
    VString* label;
};

struct Keeper : QuorlEngine::MonoBehaviour
{
    int32_t number;
    VString* title;
    QuorlEngine::Vector3 home;
    QuorlEngine::Color32 tint;
    VList<int32_t>* scores;
    Crate* crate;
    VArrayOf<Crate*>* crates;
    Keeper* partner;
};

void RegisterSceneScripts();
}
