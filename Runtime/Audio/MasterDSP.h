#pragma once
#include "Runtime/Audio/PluginEffect.h"

// The pass-through effect on the master group that keeps the plug-in host clock moving: each block
// adds its length to the host record's tick and copies input to output.
const PluginEffectDefinition& GetMasterDSPDefinition();
