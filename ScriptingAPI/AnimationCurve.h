#pragma once

#include "Platform/Vaxo/VaxoArray.h"
#include "ScriptingAPI/SmallRecords.h"

namespace QuorlEngine
{
// QuorlEngine.AnimationCurve: a keyframed curve kept in the engine's curve record, which the
// object owns through its first field: the constructor makes an empty one, the finalizer frees it.
struct AnimationCurve : VObject
{
    void* m_Ptr;

    void Construct() { Init(nullptr); }
    // A new record whose keys are the valid ones of keys (null: none), sorted by time.
    void Init(VArrayOf<Keyframe>* keys);
    void Cleanup();
    void Finalize();
};

void RegisterAnimationCurveClass(const char* image);
}
