#include "Runtime/Network/WebRequest/WebRequestBindings.h"

#include <string>
#include <vector>

#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Mono/Bindings/AsyncOperationBindings.h"
#include "Runtime/Mono/Bindings/BindingConventions.h"
#include "Runtime/AssetBundles/CachingBindings.h"
#include "Runtime/Network/WebRequest/WWWBindings.h"
#include "Runtime/Network/WebRequest/WebRequestHandlerBindings.h"
#include "Runtime/Mono/ScriptingExceptions.h"
#include "Runtime/Mono/ScriptingGlue.h"
#include "Runtime/Mono/ScriptingManager.h"
#include "Runtime/Network/WebRequest/QuorlWebRequest.h"
#include "Runtime/Network/WebRequest/QuorlWebRequestAsyncOperation.h"
#include "Runtime/Network/WebRequest/StatusHelper.h"
#include "Runtime/Network/WebRequest/WebRequestError.h"

namespace
{
QuorlWebRequest& Request(ManagedObjectPtr self)
{
    QuorlWebRequest* request = self != nullptr ? WebRequestBindings::RequestField(self) : nullptr;
    if (request == nullptr)
        ThrowManagedNullReference("QuorlWebRequest has already been destroyed");
    return *request;
}

// The request when it has not been sent; otherwise the message is raised.
QuorlWebRequest& ModifiableRequest(ManagedObjectPtr self, const char* sentMessage)
{
    QuorlWebRequest& request = Request(self);
    if (request.GetState() != kWebRequestCreated)
        ThrowManagedInvalidOperation("%s", sentMessage);
    return request;
}

void RaiseIfFailed(int32_t code)
{
    if (code == kWebErrorOK)
        return;
    const char* message = GetWebRequestErrorString(code);
    ThrowManagedInvalidOperation("%s", message != nullptr ? message : "");
}

ManagedStringPtr StringOrNull(const std::string* text) { return text != nullptr ? NewManagedStringUtf8(text->c_str()) : nullptr; }

ManagedArrayPtr NewStringArray(const std::vector<std::string>& texts)
{
    ManagedArrayPtr array = NewManagedArray(ScriptingManager::Get()->GetCommonClasses().string, static_cast<int32_t>(texts.size()));
    for (size_t i = 0; i < texts.size(); ++i)
        SetManagedArrayElementRef(array, static_cast<int32_t>(i), NewManagedStringUtf8(texts[i].c_str()));
    return array;
}
}

namespace WebRequestBindings
{
QuorlWebRequest*& RequestField(ManagedObjectPtr self) { return NativeRecordField<QuorlWebRequest>(self); }

void InternalCreate(ManagedObjectPtr self)
{
    QuorlWebRequest* request = QuorlWebRequest::Create();
    if (request == nullptr)
    {
        ErrorString("Unable to initialize QuorlWebRequest");
        return;
    }
    RequestField(RequireManagedArgument(self)) = request;
}

void InternalDestroy(ManagedObjectPtr self)
{
    if (self == nullptr)
        return;
    QuorlWebRequest* request = RequestField(self);
    if (request == nullptr)
        return;
    RequestField(self) = nullptr;
    request->Abort();
    request->Release();
}

// The operation's first reference goes to the managed AsyncOperation; the request holds a second
// until its completion has run on the main thread.
ManagedObjectPtr InternalBegin(ManagedObjectPtr self)
{
    QuorlWebRequest& request = ModifiableRequest(self, "QuorlWebRequest has already been sent; cannot begin sending the request again");
    QuorlWebRequestAsyncOperation* operation = QUORL_NEW(QuorlWebRequestAsyncOperation, kMemWebRequest, &request);
    request.SetAsyncOperation(operation);
    const int32_t result = request.Begin();
    if (result != kWebErrorOK)
    {
        operation->Release();
        RaiseIfFailed(result);
    }
    return NewManagedAsyncOperation(operation);
}

void InternalAbort(ManagedObjectPtr self) { Request(self).Abort(); }

void InternalSetMethod(ManagedObjectPtr self, int32_t method)
{
    RaiseIfFailed(ModifiableRequest(self, "QuorlWebRequest has already been sent and its request method can no longer be altered").SetMethod(method));
}

void InternalSetCustomMethod(ManagedObjectPtr self, ManagedStringArg method)
{
    QuorlWebRequest& request = ModifiableRequest(self, "QuorlWebRequest has already been sent and its request method can no longer be altered");
    RaiseIfFailed(request.SetCustomMethod(method.ToUtf8()));
}

int32_t InternalGetMethod(ManagedObjectPtr self) { return Request(self).GetMethod(); }
ManagedStringPtr InternalGetCustomMethod(ManagedObjectPtr self) { return NewManagedStringUtf8(Request(self).GetCustomMethod().c_str()); }

int32_t InternalGetError(ManagedObjectPtr self)
{
    const QuorlWebRequest& request = Request(self);
    return request.GetState() == kWebRequestFailed ? request.GetError() : kWebErrorOK;
}

ManagedStringPtr GetError(ManagedObjectPtr self)
{
    const QuorlWebRequest& request = Request(self);
    if (request.GetState() != kWebRequestFailed)
        return nullptr;
    const char* message = GetWebRequestErrorString(request.GetError());
    return message != nullptr ? NewManagedStringUtf8(message) : nullptr;
}

bool GetUseHttpContinue(ManagedObjectPtr self) { return Request(self).GetUseHttpContinue(); }

void SetUseHttpContinue(ManagedObjectPtr self, bool use)
{
    RaiseIfFailed(ModifiableRequest(self, "QuorlWebRequest has already been sent and its 100-Continue setting cannot be altered").SetUseHttpContinue(use));
}

ManagedStringPtr InternalGetUrl(ManagedObjectPtr self) { return NewManagedStringUtf8(Request(self).GetUrl().c_str()); }

void InternalSetUrl(ManagedObjectPtr self, ManagedStringArg url)
{
    RaiseIfFailed(ModifiableRequest(self, "QuorlWebRequest has already been sent and its URL cannot be altered").SetUrl(url.ToUtf8()));
}

int64_t GetResponseCode(ManagedObjectPtr self) { return Request(self).GetResponseCode(); }
float GetUploadProgress(ManagedObjectPtr self) { return Request(self).GetUploadProgress(); }
float GetDownloadProgress(ManagedObjectPtr self) { return Request(self).GetDownloadProgress(); }
bool GetIsModifiable(ManagedObjectPtr self) { return Request(self).GetState() == kWebRequestCreated; }
bool GetIsDone(ManagedObjectPtr self) { return Request(self).IsDone(); }
bool GetIsError(ManagedObjectPtr self) { return Request(self).GetState() == kWebRequestFailed; }
uint64_t GetUploadedBytes(ManagedObjectPtr self) { return Request(self).GetUploadedBytes(); }
uint64_t GetDownloadedBytes(ManagedObjectPtr self) { return Request(self).GetDownloadedBytes(); }
int32_t GetRedirectLimit(ManagedObjectPtr self) { return Request(self).GetRedirectLimit(); }

void SetRedirectLimit(ManagedObjectPtr self, int32_t limit)
{
    QuorlWebRequest& request = ModifiableRequest(self, "QuorlWebRequest has already been sent and its redirect limit cannot be altered");
    if (limit > RedirectHelper::kMaxRedirectLimit)
        ThrowManagedArgumentError("Cannot set a redirect limit higher than %d redirects", RedirectHelper::kMaxRedirectLimit);
    RaiseIfFailed(request.SetRedirectLimit(limit));
}

bool GetChunkedTransfer(ManagedObjectPtr self) { return Request(self).GetChunkedTransfer(); }

void SetChunkedTransfer(ManagedObjectPtr self, bool chunked)
{
    RaiseIfFailed(
        ModifiableRequest(self, "QuorlWebRequest has already been sent and its chunked transfer encoding setting cannot be altered").SetChunkedTransfer(chunked));
}

ManagedStringPtr GetRequestHeader(ManagedObjectPtr self, ManagedStringArg name) { return StringOrNull(Request(self).GetRequestHeader(name.ToUtf8())); }

void InternalSetRequestHeader(ManagedObjectPtr self, ManagedStringArg name, ManagedStringArg value)
{
    QuorlWebRequest& request = ModifiableRequest(self, "QuorlWebRequest has already been sent and its request headers cannot be altered");
    RaiseIfFailed(request.SetRequestHeader(name.ToUtf8(), value.ToUtf8()));
}

ManagedStringPtr GetResponseHeader(ManagedObjectPtr self, ManagedStringArg name) { return StringOrNull(Request(self).GetResponseHeader(name.ToUtf8())); }

ManagedArrayPtr InternalGetResponseHeaderKeys(ManagedObjectPtr self)
{
    const std::vector<std::string> names = Request(self).GetResponseHeaderNames();
    return names.empty() ? nullptr : NewStringArray(names);
}

ManagedObjectPtr GetUploadHandler(ManagedObjectPtr self) { return WebRequestHandlerBindings::WrapperOfUploadHandler(Request(self).GetUploadHandler()); }

void SetUploadHandler(ManagedObjectPtr self, ManagedObjectPtr handler)
{
    QuorlWebRequest& request = ModifiableRequest(self, "QuorlWebRequest has already been sent; cannot modify the upload handler");
    RaiseIfFailed(request.SetUploadHandler(WebRequestHandlerBindings::UploadHandlerOfWrapper(handler)));
}

ManagedObjectPtr GetDownloadHandler(ManagedObjectPtr self) { return WebRequestHandlerBindings::WrapperOfDownloadHandler(Request(self).GetDownloadHandler()); }

void SetDownloadHandler(ManagedObjectPtr self, ManagedObjectPtr handler)
{
    QuorlWebRequest& request = ModifiableRequest(self, "QuorlWebRequest has already been sent; cannot modify the download handler");
    RaiseIfFailed(request.SetDownloadHandler(WebRequestHandlerBindings::DownloadHandlerOfWrapper(handler)));
}
}

namespace
{
#define WEB_REQUEST_CALL(member, body) { "QuorlEngine.Networking.QuorlWebRequest::" member, Vaxo::BodyOf(&WebRequestBindings::body) }

#define CACHING_CALL(member, body) { "QuorlEngine.Caching::" member, Vaxo::BodyOf(&CachingBindings::body) }

const InternalCallRegistration kWebRequestInternalCalls[] = {
    CACHING_CALL("CleanCache", CleanCache),
    CACHING_CALL("INTERNAL_CALL_IsVersionCached", IsVersionCached),
    CACHING_CALL("INTERNAL_CALL_MarkAsUsed", MarkAsUsed),
    CACHING_CALL("get_compressionEnabled", GetCompressionEnabled),
    CACHING_CALL("get_expirationDelay", GetExpirationDelay),
    CACHING_CALL("get_maximumAvailableDiskSpace", GetMaximumAvailableDiskSpace),
    CACHING_CALL("get_ready", GetReady),
    CACHING_CALL("get_spaceFree", GetSpaceFree),
    CACHING_CALL("get_spaceOccupied", GetSpaceOccupied),
    CACHING_CALL("set_compressionEnabled", SetCompressionEnabled),
    CACHING_CALL("set_expirationDelay", SetExpirationDelay),
    CACHING_CALL("set_maximumAvailableDiskSpace", SetMaximumAvailableDiskSpace),
    { "QuorlEngine.Networking.DownloadHandler::INTERNAL_CALL_InternalCreateAssetBundle", Vaxo::BodyOf(&WebRequestHandlerBindings::DownloadCreateCachedAssetBundle) },
    { "QuorlEngine.Networking.DownloadHandler::InternalCreateAssetBundle", Vaxo::BodyOf(&WebRequestHandlerBindings::DownloadCreateAssetBundle) },
    { "QuorlEngine.Networking.DownloadHandler::InternalCreateAudioClip", Vaxo::BodyOf(&WebRequestHandlerBindings::DownloadCreateAudioClip) },
    { "QuorlEngine.Networking.DownloadHandler::InternalCreateBuffer", Vaxo::BodyOf(&WebRequestHandlerBindings::DownloadCreateBuffer) },
    { "QuorlEngine.Networking.DownloadHandler::InternalCreateTexture", Vaxo::BodyOf(&WebRequestHandlerBindings::DownloadCreateTexture) },
    { "QuorlEngine.Networking.DownloadHandler::InternalDestroy", Vaxo::BodyOf(&WebRequestHandlerBindings::DownloadDestroy) },
    { "QuorlEngine.Networking.DownloadHandler::InternalGetData", Vaxo::BodyOf(&WebRequestHandlerBindings::DownloadGetData) },
    { "QuorlEngine.Networking.DownloadHandlerAssetBundle::get_assetBundle", Vaxo::BodyOf(&WebRequestHandlerBindings::DownloadGetAssetBundle) },
    { "QuorlEngine.Networking.DownloadHandlerAudioClip::get_audioClip", Vaxo::BodyOf(&WebRequestHandlerBindings::DownloadGetAudioClip) },
    { "QuorlEngine.Networking.DownloadHandlerTexture::get_texture", Vaxo::BodyOf(&WebRequestHandlerBindings::DownloadGetTexture) },
    WEB_REQUEST_CALL("GetRequestHeader", GetRequestHeader),
    WEB_REQUEST_CALL("GetResponseHeader", GetResponseHeader),
    WEB_REQUEST_CALL("InternalAbort", InternalAbort),
    WEB_REQUEST_CALL("InternalBegin", InternalBegin),
    WEB_REQUEST_CALL("InternalCreate", InternalCreate),
    WEB_REQUEST_CALL("InternalDestroy", InternalDestroy),
    WEB_REQUEST_CALL("InternalGetCustomMethod", InternalGetCustomMethod),
    WEB_REQUEST_CALL("InternalGetError", InternalGetError),
    WEB_REQUEST_CALL("InternalGetMethod", InternalGetMethod),
    WEB_REQUEST_CALL("InternalGetResponseHeaderKeys", InternalGetResponseHeaderKeys),
    WEB_REQUEST_CALL("InternalGetUrl", InternalGetUrl),
    WEB_REQUEST_CALL("InternalSetCustomMethod", InternalSetCustomMethod),
    WEB_REQUEST_CALL("InternalSetMethod", InternalSetMethod),
    WEB_REQUEST_CALL("InternalSetRequestHeader", InternalSetRequestHeader),
    WEB_REQUEST_CALL("InternalSetUrl", InternalSetUrl),
    WEB_REQUEST_CALL("get_chunkedTransfer", GetChunkedTransfer),
    WEB_REQUEST_CALL("get_downloadHandler", GetDownloadHandler),
    WEB_REQUEST_CALL("get_downloadProgress", GetDownloadProgress),
    WEB_REQUEST_CALL("get_downloadedBytes", GetDownloadedBytes),
    WEB_REQUEST_CALL("get_error", GetError),
    WEB_REQUEST_CALL("get_isDone", GetIsDone),
    WEB_REQUEST_CALL("get_isError", GetIsError),
    WEB_REQUEST_CALL("get_isModifiable", GetIsModifiable),
    WEB_REQUEST_CALL("get_redirectLimit", GetRedirectLimit),
    WEB_REQUEST_CALL("get_responseCode", GetResponseCode),
    WEB_REQUEST_CALL("get_uploadHandler", GetUploadHandler),
    WEB_REQUEST_CALL("get_uploadProgress", GetUploadProgress),
    WEB_REQUEST_CALL("get_uploadedBytes", GetUploadedBytes),
    WEB_REQUEST_CALL("get_useHttpContinue", GetUseHttpContinue),
    WEB_REQUEST_CALL("set_chunkedTransfer", SetChunkedTransfer),
    WEB_REQUEST_CALL("set_downloadHandler", SetDownloadHandler),
    WEB_REQUEST_CALL("set_redirectLimit", SetRedirectLimit),
    WEB_REQUEST_CALL("set_uploadHandler", SetUploadHandler),
    WEB_REQUEST_CALL("set_useHttpContinue", SetUseHttpContinue),
    { "QuorlEngine.Networking.UploadHandler::InternalCreateRaw", Vaxo::BodyOf(&WebRequestHandlerBindings::UploadCreateRaw) },
    { "QuorlEngine.Networking.UploadHandler::InternalDestroy", Vaxo::BodyOf(&WebRequestHandlerBindings::UploadDestroy) },
    { "QuorlEngine.Networking.UploadHandlerRaw::InternalSetContentType", Vaxo::BodyOf(&WebRequestHandlerBindings::UploadRawSetContentType) },
    { "QuorlEngine.WWW::DestroyWWW", Vaxo::BodyOf(&WWWBindings::DestroyWWW) },
    { "QuorlEngine.WWW::GetAudioClipInternal", Vaxo::BodyOf(&WWWBindings::GetAudioClip) },
    { "QuorlEngine.WWW::GetTexture", Vaxo::BodyOf(&WWWBindings::GetTexture) },
    { "QuorlEngine.WWW::INTERNAL_CALL_InitCachedWWW", Vaxo::BodyOf(&WWWBindings::InitCachedWWW) },
    { "QuorlEngine.WWW::InitWWW", Vaxo::BodyOf(&WWWBindings::InitWWW) },
    { "QuorlEngine.WWW::get_assetBundle", Vaxo::BodyOf(&WWWBindings::GetAssetBundle) },
    { "QuorlEngine.WWW::get_bytes", Vaxo::BodyOf(&WWWBindings::GetBytes) },
    { "QuorlEngine.WWW::get_error", Vaxo::BodyOf(&WWWBindings::GetError) },
    { "QuorlEngine.WWW::get_isDone", Vaxo::BodyOf(&WWWBindings::GetIsDone) },
    { "QuorlEngine.WWW::get_progress", Vaxo::BodyOf(&WWWBindings::GetProgress) },
    { "QuorlEngine.WWW::get_url", Vaxo::BodyOf(&WWWBindings::GetUrl) },
};

#undef WEB_REQUEST_CALL
#undef CACHING_CALL
}

InternalCallModule WebRequestBindings::GetInternalCalls()
{
    return { "WebRequest", kWebRequestInternalCalls, sizeof(kWebRequestInternalCalls) / sizeof(kWebRequestInternalCalls[0]) };
}
