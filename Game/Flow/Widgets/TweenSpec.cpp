/*
 * Declares the tween record to the script runtime as a value type made of plain numbers.
 */
#include "Game/Flow/Widgets/TweenSpec.h"

#include "Platform/Vaxo/VaxoClassBuilder.h"

namespace Game
{
void RegisterTweenSpecType(const char* image)
{
    Vaxo::ValueType<TweenSpec>(image, "Game", "TweenSpec")
        VAXO_FIELDS(TweenSpec, kind, easing, start, end, duration, delay)
        .HoldsNoReferences();
}
}
