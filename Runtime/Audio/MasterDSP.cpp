/*
 * Builds one effect definition whose process callback advances a host clock, reached through the
 * state's effectData, and passes the audio through unchanged.
 */
#include "Runtime/Audio/MasterDSP.h"

#include <cstring>

namespace
{
int ProcessMasterDSP(PluginEffectState* state, float* input, float* output, unsigned int length, int inChannels, int)
{
    PluginHostRecord* host = static_cast<PluginHostRecord*>(state->effectData);
    // Counts sample frames, not floats: a stereo block of 512 adds 512, while the copy below moves
    // 1024 floats.
    host->dspTick.fetch_add(length, std::memory_order_relaxed);
    if (input != output)
        std::memmove(output, input, static_cast<size_t>(length) * inChannels * sizeof(float));
    return 0;
}

PluginEffectDefinition MakeMasterDSPDefinition()
{
    PluginEffectDefinition definition = {};
    definition.structSize = sizeof(PluginEffectDefinition);
    definition.parameterDefinitionSize = sizeof(PluginParameterDefinition);
    // The zeroed definition plus the reduced count keep the name terminated.
    std::strncpy(definition.name, "MasterDSP", sizeof(definition.name) - 1);
    definition.process = &ProcessMasterDSP;
    return definition;
}
}

const PluginEffectDefinition& GetMasterDSPDefinition()
{
    static const PluginEffectDefinition s_Definition = MakeMasterDSPDefinition();
    return s_Definition;
}
