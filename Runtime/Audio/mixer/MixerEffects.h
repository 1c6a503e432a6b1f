#pragma once
#include "Runtime/Audio/PluginEffect.h"

// The mixer's own effects, run as plug-in effects: faders over a MixerFaderState, the duck
// compressor, and send and receive over a side-chain buffer (the effect data of a send is its
// MixerSendLevel).
struct MixerSendLevel
{
    float wetLevel = 0.0f;  // main thread
    float sentLevel = 0.0f; // mixer thread: where the last block's ramp ended
};

namespace MixerEffects
{
const PluginEffectDefinition& VUFader();
const PluginEffectDefinition& EmbeddedFader();
const PluginEffectDefinition& DuckVolume();
const PluginEffectDefinition& Send();
const PluginEffectDefinition& Receive();
}
