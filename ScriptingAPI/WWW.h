#pragma once
#include <cstdint>

#include "Platform/Vaxo/VaxoArray.h"
#include "Platform/Vaxo/VaxoObject.h"

namespace QuorlEngine
{
struct AssetBundle;
struct WWWPostForm;

// QuorlEngine.WWW: the script's handle of a self-starting download. The first field owns one
// reference to the native WWW; Dispose cancels the transfer and drops it, the finalizer only
// drops it. Either may run any number of times; other members of a disposed WWW raise
// System.NullReferenceException.
struct WWW : VObject
{
    void* m_Ptr;

    // A GET of the URL, started at once.
    static WWW* New(VString* url);
    // A POST of the form's body with its content type.
    static WWW* New(VString* url, WWWPostForm* form);

    void InitWWW(VString* url, VArrayOf<uint8_t>* body, VArrayOf<VString*>* headers);
    void DestroyWWW(bool cancel);
    void Dispose();
    void Finalize();

    bool get_isDone();
    float get_progress();
    // Null while there is no error.
    VString* get_error();
    VString* get_url();
    // The body once the transfer is done; null before.
    VArrayOf<uint8_t>* get_bytes();
    // The body read as UTF-8; null before the transfer is done.
    VString* get_text();
    // The asset bundle the body loaded as once the download is done; null before, and when the
    // body is none or did not load.
    AssetBundle* get_assetBundle();
};

void RegisterWWWClass(const char* image);
}
