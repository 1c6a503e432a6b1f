/*
 * Creates the world object's two-record trail and registers both types with the runtime.
 */
#include "Game/Flow/Arena/WorldObjectTrail.h"

#include "Game/Core/GameState.h"
#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoObjectOps.h"

namespace Game
{
WorldObjectSnapshot WorldObjectSnapshot::Now() { return {Vaxo::Static<&GameState::elapsedTime>(), {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, 0}; }

WorldObjectTrail* WorldObjectTrail::New()
{
    auto* trail = Vaxo::New<WorldObjectTrail>();
    // Both records are filled at once, so previous already holds a valid time before any update.
    trail->current = WorldObjectSnapshot::Now();
    trail->previous = WorldObjectSnapshot::Now();
    return trail;
}

void RegisterWorldObjectTrail(const char* image)
{
    // The snapshot type is registered ahead of the trail, whose two fields are of that type.
    Vaxo::ValueType<WorldObjectSnapshot>(image, "Game", "WorldObjectSnapshot")
        VAXO_FIELDS(WorldObjectSnapshot, time, position, velocity, visual);
    Vaxo::Class<WorldObjectTrail>(image, "Game", "WorldObjectTrail")
        VAXO_FIELDS(WorldObjectTrail, current, previous);
}
}
