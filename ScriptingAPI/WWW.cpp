#include "ScriptingAPI/WWW.h"

#include <cstddef>

#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoCoreLibrary.h"
#include "Platform/Vaxo/VaxoInternalCalls.h"
#include "Platform/Vaxo/VaxoString.h"
#include "ScriptingAPI/AssetBundle.h"
#include "ScriptingAPI/NativeBackedFinalizer.h"
#include "ScriptingAPI/WWWEscaper.h"
#include "ScriptingAPI/WWWPostForm.h"

namespace QuorlEngine
{
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
static_assert(offsetof(WWW, m_Ptr) == sizeof(VObject), "the engine keeps the native WWW in the first field");
#pragma GCC diagnostic pop

namespace
{
Vaxo::InternalCall<void (*)(WWW*, VString*, VArrayOf<uint8_t>*, VArrayOf<VString*>*)> s_InitWWW(
    "QuorlEngine.WWW::InitWWW(System.String,System.Byte[],System.String[])");
Vaxo::InternalCall<void (*)(WWW*, bool)> s_DestroyWWW("QuorlEngine.WWW::DestroyWWW(System.Boolean)");
Vaxo::InternalCall<bool (*)(WWW*)> s_WWWGetIsDone("QuorlEngine.WWW::get_isDone()");
Vaxo::InternalCall<float (*)(WWW*)> s_WWWGetProgress("QuorlEngine.WWW::get_progress()");
Vaxo::InternalCall<VString* (*)(WWW*)> s_WWWGetError("QuorlEngine.WWW::get_error()");
Vaxo::InternalCall<VString* (*)(WWW*)> s_WWWGetUrl("QuorlEngine.WWW::get_url()");
Vaxo::InternalCall<VArrayOf<uint8_t>* (*)(WWW*)> s_GetBytes("QuorlEngine.WWW::get_bytes()");
Vaxo::InternalCall<AssetBundle* (*)(WWW*)> s_GetWWWAssetBundle("QuorlEngine.WWW::get_assetBundle()");

WWW* NewUnstarted() { return static_cast<WWW*>(Vaxo::NewObject(VClassOf<WWW>::Get())); }
}

WWW* WWW::New(VString* url)
{
    WWW* www = NewUnstarted();
    www->InitWWW(url, nullptr, nullptr);
    return www;
}

WWW* WWW::New(VString* url, WWWPostForm* form)
{
    Vaxo::CheckNotNull(form);
    VDictionary<VString*, VString*>* headers = form->get_headers();
    VArrayOf<VString*>* pairs = Vaxo::NewArrayOf<VString*>(headers->get_Count() * 2);
    int32_t next = 0;
    for (const VKeyValuePair<VString*, VString*>& header : *headers)
    {
        VArrayElements<VString*>(pairs)[next++] = header.key;
        VArrayElements<VString*>(pairs)[next++] = header.value;
    }
    WWW* www = NewUnstarted();
    www->InitWWW(url, form->get_data(), pairs);
    return www;
}

void WWW::InitWWW(VString* url, VArrayOf<uint8_t>* body, VArrayOf<VString*>* headers) { s_InitWWW.Get()(this, url, body, headers); }
void WWW::DestroyWWW(bool cancel) { s_DestroyWWW.Get()(this, cancel); }
void WWW::Dispose() { DestroyWWW(true); }

void WWW::Finalize()
{
    FinalizeNativeBacked(this, [this] { DestroyWWW(false); });
}

bool WWW::get_isDone() { return s_WWWGetIsDone.Get()(this); }
float WWW::get_progress() { return s_WWWGetProgress.Get()(this); }
VString* WWW::get_error() { return s_WWWGetError.Get()(this); }
VString* WWW::get_url() { return s_WWWGetUrl.Get()(this); }
VArrayOf<uint8_t>* WWW::get_bytes() { return s_GetBytes.Get()(this); }
AssetBundle* WWW::get_assetBundle() { return s_GetWWWAssetBundle.Get()(this); }

VString* WWW::get_text() { return Utf8Text(get_bytes()); }

void RegisterWWWClass(const char* image)
{
    Vaxo::Class<WWW>(image, "QuorlEngine", "WWW")
        .Implements<VIDisposable>()
        .Field<&WWW::m_Ptr>("m_Ptr", kVFieldAttrPrivate)
        .Method<&WWW::InitWWW>("InitWWW")
        .Method<&WWW::DestroyWWW>("DestroyWWW")
        .Virtual<&WWW::Dispose>("Dispose")
        .Override<&WWW::Finalize>("Finalize")
        .Method<&WWW::get_isDone>("get_isDone")
        .Method<&WWW::get_progress>("get_progress")
        .Method<&WWW::get_error>("get_error")
        .Method<&WWW::get_url>("get_url")
        .Method<&WWW::get_bytes>("get_bytes")
        .Method<&WWW::get_assetBundle>("get_assetBundle")
        .Method<&WWW::get_text>("get_text");
}
}
