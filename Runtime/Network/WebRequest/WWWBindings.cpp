#include "Runtime/Network/WebRequest/WWWBindings.h"
#include "Runtime/Objects/IAudio.h"
#include "Runtime/Objects/ModuleInterfaces.h"

#include "Runtime/AssetBundles/StreamedBundleJob.h"
#include "Runtime/Graphics/Texture/Texture2D.h"
#include "Runtime/Network/WebRequest/DownloadHandlerTexture.h"
#include "Runtime/Mono/ManagedWrapper.h"
#include "Runtime/Serialize/Loading/PreloadOperationQueue.h"

#include <cstdint>
#include <cstring>
#include <string>

#include "Runtime/Mono/Bindings/BindingConventions.h"
#include "Runtime/Mono/ScriptingExceptions.h"
#include "Runtime/Mono/ScriptingGlue.h"
#include "Runtime/Mono/ScriptingManager.h"
#include "Runtime/Network/WebRequest/WWW.h"
#include "Runtime/Network/WebRequest/WWWAudio.h"

namespace
{
WWW& Transfer(ManagedObjectPtr self)
{
    WWW* www = self != nullptr ? NativeRecordField<WWW>(self) : nullptr;
    if (www == nullptr)
        ThrowManagedNullReference("WWW has already been disposed");
    return *www;
}

void StoreWWW(ManagedObjectPtr self, WWW* www)
{
    WWWBindings::DestroyWWW(self, true);
    NativeRecordField<WWW>(self) = www;
}

WWW::HeaderMap HeadersOf(ManagedArrayPtr pairs)
{
    WWW::HeaderMap headers;
    const int32_t count = GetManagedArrayLength(pairs);
    for (int32_t i = 0; i + 1 < count; i += 2)
    {
        ManagedStringPtr name = static_cast<ManagedStringPtr>(GetManagedArrayElementRef(pairs, i));
        ManagedStringPtr value = static_cast<ManagedStringPtr>(GetManagedArrayElementRef(pairs, i + 1));
        if (name != nullptr && value != nullptr)
            headers[ManagedStringToUtf8(name)] = ManagedStringToUtf8(value);
    }
    return headers;
}
}

// A new native WWW replaces (and cancels) the one the wrapper held.
void WWWBindings::InitWWW(ManagedObjectPtr self, ManagedStringArg url, ManagedArrayPtr body, ManagedArrayPtr headers)
{
    RequireManagedArgument(self);
    if (url.IsNull())
        ThrowManagedArgumentNull("url");
    const int32_t length = GetManagedArrayLength(body);
    const void* bytes = length > 0 ? ManagedArrayElementAddress(body, 0, 1) : nullptr;
    StoreWWW(self, WWW::Create(url.ToUtf8().c_str(), bytes, static_cast<size_t>(length), HeadersOf(headers)));
}

void WWWBindings::InitCachedWWW(ManagedObjectPtr self, ManagedStringArg url, const void* hash, uint32_t crc)
{
    RequireManagedArgument(self);
    if (url.IsNull())
        ThrowManagedArgumentNull("url");
    Hash128 version;
    std::memcpy(&version, RequireManagedArgument(hash), sizeof(version));
    StoreWWW(self, WWW::Create(url.ToUtf8().c_str(), nullptr, 0, WWW::HeaderMap(), true, version, crc));
}

void WWWBindings::DestroyWWW(ManagedObjectPtr self, bool cancel)
{
    if (self == nullptr)
        return;
    WWW*& field = NativeRecordField<WWW>(self);
    WWW* www = field;
    field = nullptr;
    if (www == nullptr)
        return;
    if (cancel)
        www->Cancel();
    www->Release();
}

bool WWWBindings::GetIsDone(ManagedObjectPtr self) { return Transfer(self).IsDone(); }
float WWWBindings::GetProgress(ManagedObjectPtr self) { return Transfer(self).GetProgress(); }

ManagedStringPtr WWWBindings::GetError(ManagedObjectPtr self)
{
    const std::string error = Transfer(self).GetError();
    return error.empty() ? nullptr : NewManagedStringUtf8(error.c_str());
}

ManagedStringPtr WWWBindings::GetUrl(ManagedObjectPtr self) { return NewManagedStringUtf8(Transfer(self).GetUrl()); }

ManagedObjectPtr WWWBindings::GetAssetBundle(ManagedObjectPtr self)
{
    StreamedBundleJob* job = Transfer(self).GetStreamedBundleJob();
    // A cancelled download never finishes its job.
    if (job == nullptr || !job->IsFinished())
        return nullptr;
    job->WaitUntilFinished();
    PreloadOperationQueue::Get().WaitForAllOperations();
    return GetManagedWrapperForInstanceID(job->GetBundleInstanceID());
}

ManagedObjectPtr WWWBindings::GetAudioClip(ManagedObjectPtr self, bool, bool stream, bool compressed, int32_t audioType)
{
    WWW& www = Transfer(self);
    auto* clip = static_cast<Object*>(www.GetUserPointer());
    IAudio* audio = GetAudioModule();
    if (clip == nullptr && audio != nullptr)
        clip = CreateAudioClipFromWWW(*audio, www, stream, compressed, audioType);
    return clip != nullptr ? GetOrCreateManagedWrapper(clip) : nullptr;
}

ManagedObjectPtr WWWBindings::GetTexture(ManagedObjectPtr self, bool readable)
{
    WWW& www = Transfer(self);
    if (!www.IsDone())
        return nullptr;
    Texture2D* texture = CreateUploadedTextureFromDownload(www.GetData(), www.GetSize(), readable);
    return texture != nullptr ? GetOrCreateManagedWrapper(texture) : nullptr;
}

// The body is written by the connection thread until the transfer is done.
ManagedArrayPtr WWWBindings::GetBytes(ManagedObjectPtr self)
{
    WWW& www = Transfer(self);
    if (!www.IsDone())
        return nullptr;
    const size_t size = www.GetSize();
    if (size > static_cast<size_t>(INT32_MAX))
        ThrowManagedInvalidOperation("The downloaded data is too large for a byte array");
    ManagedArrayPtr bytes = NewManagedArray(ScriptingManager::Get()->GetCommonClasses().byteClass, static_cast<int32_t>(size));
    if (size != 0)
        std::memcpy(ManagedArrayElementAddress(bytes, 0, 1), www.GetData(), size);
    return bytes;
}
