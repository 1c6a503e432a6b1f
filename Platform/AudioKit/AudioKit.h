#pragma once
// The audio kit's whole interface: the system, sounds, channels, channel groups, units and
// connections, reverbs, and the records and values they take.
#include "Platform/AudioKit/AudioKitMemory.h"
#include "Platform/AudioKit/AudioKitTypes.h"
#include "Platform/AudioKit/Channel.h"
#include "Platform/AudioKit/ChannelGroup.h"
#include "Platform/AudioKit/DSP.h"
#include "Platform/AudioKit/Reverb.h"
#include "Platform/AudioKit/SampleBank.h"
#include "Platform/AudioKit/Sound.h"
#include "Platform/AudioKit/System.h"
