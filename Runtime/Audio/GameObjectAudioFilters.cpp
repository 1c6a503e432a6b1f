/*
 * Tells the two kinds of filtering component apart by dynamic_cast and passes the request on to
 * the component; no state is kept here.
 */
#include "Runtime/Audio/GameObjectAudioFilters.h"

#include "Runtime/Audio/AudioCustomFilter.h"
#include "Runtime/Audio/AudioFilter.h"
#include "Runtime/Mono/MonoBehaviour.h"

AudioKit::DSP* GameObjectAudioFilters::GetOrCreateDSP(Component& component)
{
    if (AudioFilter* filter = dynamic_cast<AudioFilter*>(&component))
        return filter->GetOrCreateDSP();
    if (MonoBehaviour* behaviour = dynamic_cast<MonoBehaviour*>(&component))
        return behaviour->GetOrCreateAudioFilterDSP();
    return nullptr;
}

void GameObjectAudioFilters::ReleaseDSP(Component& component)
{
    // A script whose GetAudioCustomFilter returns null is left alone, as is a component of neither
    // kind.
    if (AudioFilter* filter = dynamic_cast<AudioFilter*>(&component))
        filter->ReleaseDSP();
    else if (MonoBehaviour* behaviour = dynamic_cast<MonoBehaviour*>(&component))
        if (AudioCustomFilter* scriptFilter = behaviour->GetAudioCustomFilter())
            scriptFilter->ReleaseDSPKeepingBypass();
}
