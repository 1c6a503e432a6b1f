#pragma once
#include <cstdint>

#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoClasses.h"
#include "Platform/Vaxo/VaxoCollections.h"
#include "ScriptingAPI/ComponentClasses.h"
#include "ScriptingAPI/ScriptValueTypes.h"

// The script image of the scene tests and the script-instance read fuzzer: a script component
// whose fields a data-builder scene describes by name. Header-only, so the fuzz target has it too.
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

inline void RegisterSceneScripts()
{
    Vaxo::Class<Crate>(kSceneScriptsImage, "Scene", "Crate")
        .Field<&Crate::weight>("weight")
        .Field<&Crate::label>("label")
        .Flags(kVTypeAttrPublic | kVTypeAttrSerializable);
    Vaxo::Class<Keeper, QuorlEngine::MonoBehaviour>(kSceneScriptsImage, "Scene", "Keeper")
        .Field<&Keeper::number>("number")
        .Field<&Keeper::title>("title")
        .Field<&Keeper::home>("home")
        .Field<&Keeper::tint>("tint")
        .Field<&Keeper::scores>("scores")
        .Field<&Keeper::crate>("crate")
        .Field<&Keeper::crates>("crates")
        .Field<&Keeper::partner>("partner");
    Vaxo::FinishImage(kSceneScriptsImage);
}
}

