#pragma once
#include <cstdint>

class Object;

// An asynchronous texture upload as the loading queue sees it: an opaque request and the ticket
// that identifies the upload; a ticket of 0 is no upload.
struct LoadingUpload
{
    void* request = nullptr;
    uint32_t ticket = 0;
};

// The loading queue's door to asynchronous texture uploads, which live in the graphics layers
// above it. The texture code installs the hooks; without them nothing waits for an upload.
struct LoadingUploadHooks
{
    // One step of the device's uploads with the current quality level's settings.
    void (*processUploads)() = nullptr;
    // The upload a just-read object has in flight.
    LoadingUpload (*findUpload)(Object& object) = nullptr;
    bool (*isUploadDone)(const LoadingUpload& upload) = nullptr;
};

void SetLoadingUploadHooks(const LoadingUploadHooks& hooks);
const LoadingUploadHooks& GetLoadingUploadHooks();
