/*
 * Declares the holder of one shared default tween, whose getter returns a copy that callers may
 * change freely.
 */
#include "Game/Flow/Widgets/TweenSpecDefaults.h"

#include "Platform/Vaxo/VaxoClassBuilder.h"

namespace Game
{
void RegisterTweenSpecDefaultsClass(const char* image)
{
    Vaxo::Class<TweenSpecDefaults>(image, "Game", "TweenSpecDefaults")
        .StaticField<&TweenSpecDefaults::spec>("spec", kVFieldAttrPrivate)
        .Method<&TweenSpecDefaults::get_Spec>("get_Spec");
}
}
