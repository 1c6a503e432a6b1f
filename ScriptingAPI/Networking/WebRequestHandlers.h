#pragma once
#include <cstdint>

#include "Platform/Vaxo/VaxoArray.h"
#include "Platform/Vaxo/VaxoObject.h"

namespace QuorlEngine::Networking
{
// QuorlEngine.Networking.UploadHandler: the script's handle of a request body source. The first
// field holds a reference to the native handler, which keeps this wrapper alive until Dispose.
struct UploadHandler : VObject
{
    void* m_NativePtr;

    void InternalCreateRaw(VArrayOf<uint8_t>* data);
    void InternalDestroy();
    void Dispose();
    void Finalize();
};

// QuorlEngine.Networking.UploadHandlerRaw: a copy of a byte array as the body.
struct UploadHandlerRaw : UploadHandler
{
    // Null data makes an empty body; an empty array raises System.ArgumentException.
    static UploadHandlerRaw* New(VArrayOf<uint8_t>* data);
    void set_contentType(VString* contentType);
};

// QuorlEngine.Networking.DownloadHandler: the script's handle of a response body sink.
struct DownloadHandler : VObject
{
    void* m_NativePtr;

    void InternalCreateBuffer();
    void InternalDestroy();
    void Dispose();
    void Finalize();
    // The body once the download has completed; null before, or when it was empty.
    VArrayOf<uint8_t>* get_data();
    // The body read as UTF-8; null when there is no data.
    VString* get_text();
};

// QuorlEngine.Networking.DownloadHandlerBuffer: keeps the body in memory.
struct DownloadHandlerBuffer : DownloadHandler
{
    static DownloadHandlerBuffer* New();
};

void RegisterWebRequestHandlerClasses(const char* image);
}
