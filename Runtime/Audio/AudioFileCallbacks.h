#pragma once
#include "Platform/AudioKit/AudioKitTypes.h"

// How the kit reads file-based sounds: through the engine's file accessor, on whatever thread
// the kit reads on.
AudioKit::Result AudioFileOpen(const char* name, int unicode, unsigned int* fileSize, void** handle, void** userData);
AudioKit::Result AudioFileClose(void* handle, void* userData);
AudioKit::Result AudioFileRead(void* handle, void* buffer, unsigned int sizeBytes, unsigned int* bytesRead, void* userData);
AudioKit::Result AudioFileSeek(void* handle, unsigned int position, void* userData);
