#pragma once
#include "Platform/AudioKit/AudioKitResult.h"

// The one way audio code reacts to a kit call it tests: a non-zero result is logged as an error
// naming the source file, line, the call as written and the kit's text for the code; the caller
// then carries on. Answers whether the call succeeded.
bool CheckAudioKitResult(AudioKit::Result result, const char* file, int line, const char* callText);

#define AUDIO_KIT_CHECK(call) CheckAudioKitResult((call), __FILE__, __LINE__, #call)

// The same check for callers that hand the kit's result on.
inline AudioKit::Result CheckedAudioKitResult(AudioKit::Result result, const char* file, int line, const char* callText)
{
    CheckAudioKitResult(result, file, line, callText);
    return result;
}

#define AUDIO_KIT_CHECKED_RESULT(call) CheckedAudioKitResult((call), __FILE__, __LINE__, #call)
