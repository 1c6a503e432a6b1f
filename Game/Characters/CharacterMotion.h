#pragma once
#include <algorithm>
#include <cstdint>

#include "Game/Core/GameTuning.h"
#include "Platform/Vaxo/VaxoObject.h"
#include "ScriptingAPI/Vectors.h"

// A character's motion: a copy of its sprite's position, angles and velocity taken each frame
// before its states run, the dash charge they build and spend, and the tuning curves of its size
// (normal or enlarged) read from the game tuning table.
namespace Game
{
struct MotionRecord
{
    using Vector3 = QuorlEngine::Vector3;

    // The steering rates of one size and the times that shape them.
    struct SteerCurve
    {
        float min;
        float max;
        float ramp;
        float hold;
    };
    static SteerCurve CurveOfSize(bool big)
    {
        if (big)
            return {GameTuning::bigSteerRateMin, GameTuning::bigSteerRateMax, GameTuning::bigSteerRateRamp, GameTuning::bigSteerRateHold};
        return {GameTuning::steerRateMin, GameTuning::steerRateMax, GameTuning::steerRateRamp, GameTuning::steerRateHold};
    }

    float time;
    Vector3 position;
    // Euler angles in degrees; y is the heading.
    Vector3 rotation;
    // Units per physics step.
    Vector3 velocity;
    // Negative after a partial dash: a debt charged off before the next dash has any.
    float charge;
    // A dash may take the charge; set by a press and by a freeze, cleared by the dash.
    bool armed;
    bool enlarged;

    static MotionRecord Make();
    void SetEnlarged(bool on) { enlarged = on; }
    // Degrees per step after the control has been held heldTime seconds: the maximum up to the
    // hold time, then a linear fall to the minimum over the ramp time. Inline, as are the friction
    // and the charge: the states ask them every frame.
    float SteerRate(float heldTime) const
    {
        const SteerCurve curve = CurveOfSize(enlarged);
        if (heldTime <= curve.hold)
            return curve.max;
        if (heldTime <= curve.hold + curve.ramp)
            return curve.min + (curve.max - curve.min) * (1.0f - (heldTime - curve.hold) / curve.ramp);
        return curve.min;
    }
    float Acceleration() const;
    float Friction() const { return enlarged ? GameTuning::bigFriction : GameTuning::friction; }
    // Adds one frame's charge, capped at a full charge; true when full.
    bool AddCharge()
    {
        charge = std::min(GameTuning::chargeFull, charge + GameTuning::chargeRate * GameTuning::frameStep);
        return charge >= GameTuning::chargeFull;
    }
    // What a dash releases: 0 unless armed; a full charge leaves 0, a partial one a debt.
    float TakeCharge();
};

struct CharacterMotion : VObject
{
    MotionRecord current;

    static CharacterMotion* New();
};

void RegisterCharacterMotion(const char* image);
}
