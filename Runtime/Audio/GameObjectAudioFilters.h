#pragma once
#include "Platform/AudioKit/AudioKitTypes.h"
#include "Runtime/Objects/GameObject.h"

// The filters of a game object are its built-in filter components and its script components
// with OnAudioFilterRead, in component order. Sources and listeners place their DSPs.
namespace GameObjectAudioFilters
{
// The component's filter DSP, created when missing; null for a component that filters nothing.
AudioKit::DSP* GetOrCreateDSP(Component& component);
// Releases the component's filter DSP, if any; a script filter's bypass carries to its next DSP.
void ReleaseDSP(Component& component);

// Visits the filter DSPs, created when missing.
template<class Visit>
void ForEachDSP(const GameObject* gameObject, Visit visit)
{
    for (int i = 0; gameObject != nullptr && i < gameObject->GetComponentCount(); ++i)
        if (AudioKit::DSP* dsp = GetOrCreateDSP(gameObject->GetComponentAtIndex(i)))
            visit(*dsp);
}
}
