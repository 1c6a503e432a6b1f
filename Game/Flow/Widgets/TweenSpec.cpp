#include "Game/Flow/Widgets/TweenSpec.h"

#include "Platform/Vaxo/VaxoClassBuilder.h"

namespace Game
{
void RegisterTweenSpecType(const char* image)
{
    Vaxo::ValueType<TweenSpec>(image, "Game", "TweenSpec")
        .Field<&TweenSpec::kind>("kind")
        .Field<&TweenSpec::easing>("easing")
        .Field<&TweenSpec::start>("start")
        .Field<&TweenSpec::end>("end")
        .Field<&TweenSpec::duration>("duration")
        .Field<&TweenSpec::delay>("delay")
        .HoldsNoReferences();
}
}
