/*
 * Describes Crate and Keeper to the Vaxo runtime, tying each field name to its C++ member, and
 * then finishes the image that holds them.
 */
#include "SceneScripts.h"

#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoClasses.h"

namespace scenescripts
{
void RegisterSceneScripts()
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
    // Comes after both classes, since it closes the image they were added to.
    Vaxo::FinishImage(kSceneScriptsImage);
}
}
