#pragma once
#include "Platform/AudioKit/AudioKitTypes.h"

// How the kit reads a clip streamed from a download: the "name" it opens is the clip's
// SharedDownloadStream, held by each open read, and every read takes the bytes received so far under the stream's lock, on the
// kit's stream thread. Data that has not arrived yet answers "not ready", so the kit tries again.
AudioKit::Result DownloadStreamOpen(const char* name, int unicode, unsigned int* fileSize, void** handle, void** userData);
AudioKit::Result DownloadStreamClose(void* handle, void* userData);
AudioKit::Result DownloadStreamRead(void* handle, void* buffer, unsigned int sizeBytes, unsigned int* bytesRead, void* userData);
AudioKit::Result DownloadStreamSeek(void* handle, unsigned int position, void* userData);
