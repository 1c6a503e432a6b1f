/*
 * Supplies the motion record of a character and the rule for spending its dash charge. A new
 * CharacterMotion starts at rest and armed, and TakeCharge disarms it.
 */
#include "Game/Characters/CharacterMotion.h"

#include <algorithm>

#include "Game/Core/GameState.h"
#include "Game/Core/GameTuning.h"
#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoObjectOps.h"

namespace Game
{
MotionRecord MotionRecord::Make()
{
    MotionRecord record {};
    record.time = Vaxo::Static<&GameState::elapsedTime>();
    record.armed = true;
    return record;
}

float MotionRecord::Acceleration() const { return enlarged ? GameTuning::bigDriveAccel : GameTuning::driveAccel; }

// A disarmed record returns 0 and keeps its charge. With chargeFull at 1, a charge of 1.5 returns
// 1.5 and leaves 0.5; 0.3 returns 0.3 and leaves -0.7; -0.4 returns 0 and stops at -1.
float MotionRecord::TakeCharge()
{
    if (!armed)
        return 0.0f;
    const float taken = charge;
    charge = std::max(-GameTuning::chargeFull, taken - GameTuning::chargeFull);
    armed = false;
    return taken > 0.0f ? taken : 0.0f;
}

CharacterMotion* CharacterMotion::New()
{
    auto* motion = Vaxo::New<CharacterMotion>();
    motion->current = MotionRecord::Make();
    return motion;
}

void RegisterCharacterMotion(const char* image)
{
    using M = MotionRecord;
    // HoldsNoReferences is true while the fields are plain numbers, flags and vectors; an object
    // pointer added to the record would break it.
    Vaxo::ValueType<M>(image, "Game", "MotionRecord")
        VAXO_FIELDS(M, time, position, rotation, velocity, charge, armed, enlarged)
        .HoldsNoReferences();
    Vaxo::Class<CharacterMotion>(image, "Game", "CharacterMotion").Field<&CharacterMotion::current>("current");
}
}
