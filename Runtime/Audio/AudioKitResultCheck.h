#pragma once
#include "Platform/AudioKit/AudioKitResult.h"

// The one way audio code reacts to a kit call it tests: a non-zero result is logged as an error
// naming the source file, line, the call as written and the kit's text for the code; the caller
// then carries on. Answers whether the call succeeded.
bool CheckAudioKitResult(AudioKit::Result result, const char* file, int line, const char* callText);

#define AUDIO_KIT_CHECK(call) CheckAudioKitResult((call), __FILE__, __LINE__, #call)
