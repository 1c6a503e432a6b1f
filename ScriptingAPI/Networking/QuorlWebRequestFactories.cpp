#include <string>

#include "Platform/Vaxo/VaxoString.h"
#include "ScriptingAPI/FormBodyLiterals.h"
#include "ScriptingAPI/Networking/QuorlWebRequest.h"
#include "ScriptingAPI/Networking/WebRequestHandlers.h"
#include "ScriptingAPI/WWWEscaper.h"
#include "ScriptingAPI/WWWPostForm.h"

// The request factories: a new request with the method and handlers of one kind of exchange.
namespace QuorlEngine::Networking
{
namespace
{
using namespace FormBodyLiterals;

constexpr char kFixedMethod[] = "DELETE";

VString* ManagedText(const char* text) { return Vaxo::NewStringUtf8(text); }

QuorlWebRequest* NewBufferedRequest(VString* url, const char* method)
{
    QuorlWebRequest* request = QuorlWebRequest::New(url, ManagedText(method));
    request->set_downloadHandler(DownloadHandlerBuffer::New());
    return request;
}

QuorlWebRequest* NewUploadRequest(VString* url, const char* method, VArrayOf<uint8_t>* body, VString* contentType)
{
    QuorlWebRequest* request = NewBufferedRequest(url, method);
    UploadHandlerRaw* upload = UploadHandlerRaw::New(body);
    if (contentType != nullptr)
        upload->set_contentType(contentType);
    request->set_uploadHandler(upload);
    return request;
}
}

QuorlWebRequest* QuorlWebRequest::NewGetRequest(VString* url) { return NewBufferedRequest(url, "GET"); }

QuorlWebRequest* QuorlWebRequest::NewFixedMethodRequest(VString* url)
{
    QuorlWebRequest* request = New(url);
    request->InternalSetCustomMethod(ManagedText(kFixedMethod));
    return request;
}

QuorlWebRequest* QuorlWebRequest::NewHeadRequest(VString* url) { return New(url, ManagedText("HEAD")); }

QuorlWebRequest* QuorlWebRequest::NewAssetBundleRequest(VString* url) { return NewAssetBundleRequest(url, 0); }

QuorlWebRequest* QuorlWebRequest::NewAssetBundleRequest(VString* url, uint32_t crc)
{
    return New(url, ManagedText("GET"), DownloadHandlerAssetBundle::New(url, crc), nullptr);
}

QuorlWebRequest* QuorlWebRequest::NewAssetBundleRequest(VString* url, uint32_t version, uint32_t crc)
{
    return New(url, ManagedText("GET"), DownloadHandlerAssetBundle::New(url, version, crc), nullptr);
}

QuorlWebRequest* QuorlWebRequest::NewAssetBundleRequest(VString* url, QuorlEngine::Hash128 hash, uint32_t crc)
{
    return New(url, ManagedText("GET"), DownloadHandlerAssetBundle::New(url, hash, crc), nullptr);
}

QuorlWebRequest* QuorlWebRequest::NewTextureRequest(VString* url) { return NewTextureRequest(url, false); }

QuorlWebRequest* QuorlWebRequest::NewTextureRequest(VString* url, bool readable)
{
    return New(url, ManagedText("GET"), DownloadHandlerTexture::New(readable), nullptr);
}

QuorlWebRequest* QuorlWebRequest::NewAudioClipRequest(VString* url, int32_t audioType)
{
    return New(url, ManagedText("GET"), DownloadHandlerAudioClip::New(url, audioType), nullptr);
}

QuorlWebRequest* QuorlWebRequest::NewPutRequest(VString* url, VArrayOf<uint8_t>* body) { return NewUploadRequest(url, "PUT", body, nullptr); }

QuorlWebRequest* QuorlWebRequest::NewPutRequest(VString* url, VString* body) { return NewUploadRequest(url, "PUT", Utf8Bytes(body), nullptr); }

QuorlWebRequest* QuorlWebRequest::NewPostRequest(VString* url, VString* data)
{
    return NewUploadRequest(url, "POST", Utf8Bytes(WWWEscaper::URLEncode(data)), ManagedText(kUrlEncodedFormType));
}

QuorlWebRequest* QuorlWebRequest::NewPostRequest(VString* url, WWWPostForm* form)
{
    Vaxo::CheckNotNull(form);
    QuorlWebRequest* request = NewUploadRequest(url, "POST", form->get_data(), nullptr);
    for (const VKeyValuePair<VString*, VString*>& header : *form->get_headers())
        request->SetRequestHeaderChecked(header.key, header.value);
    return request;
}

QuorlWebRequest* QuorlWebRequest::NewPostRequest(VString* url, VList<VObject*>* sections)
{
    return NewPostRequest(url, sections, MakeFormBoundary());
}

QuorlWebRequest* QuorlWebRequest::NewPostRequest(VString* url, VList<VObject*>* sections, VArrayOf<uint8_t>* boundary)
{
    const std::string type = kMultipartFormType + ByteArrayText(boundary);
    return NewUploadRequest(url, "POST", EncodeMultipartSections(sections, boundary), ManagedText(type.c_str()));
}

QuorlWebRequest* QuorlWebRequest::NewPostRequest(VString* url, VDictionary<VString*, VString*>* fields)
{
    return NewUploadRequest(url, "POST", EncodeFormFields(fields), ManagedText(kUrlEncodedFormType));
}
}
