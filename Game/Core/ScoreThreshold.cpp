/*
 * Allocates bounds as script objects and registers the type, its field and its three tests under
 * the names scripts use; any threshold, zero and negative included, is stored as given.
 */
#include "Game/Core/ScoreThreshold.h"

#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoObjectOps.h"

namespace Game
{
ScoreThreshold* ScoreThreshold::New(int32_t threshold)
{
    auto* bound = Vaxo::New<ScoreThreshold>();
    bound->threshold = threshold;
    return bound;
}

void RegisterScoreThresholdClass(const char* image)
{
    using T = ScoreThreshold;
    Vaxo::Class<T>(image, "Game", "ScoreThreshold")
        .Field<&T::threshold>("threshold")
        VAXO_METHODS(T, ScoreAtLeast, PositiveScoreAtLeast, ScoreAbove);
}
}
