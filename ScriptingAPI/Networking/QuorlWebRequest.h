#pragma once
#include <cstdint>

#include "Platform/Vaxo/VaxoArray.h"
#include "Platform/Vaxo/VaxoDictionary.h"
#include "Platform/Vaxo/VaxoList.h"
#include "Platform/Vaxo/VaxoObject.h"
#include "ScriptingAPI/SmallRecords.h"

namespace QuorlEngine
{
struct AsyncOperation;
struct WWWPostForm;
}

namespace QuorlEngine::Networking
{
struct DownloadHandler;
struct IFormSection;
struct UploadHandler;

// QuorlEngine.Networking.QuorlWebRequest: one HTTP exchange driven from scripts. The first field
// holds the creator's reference to the native request; Dispose (or the finalizer) aborts a
// running exchange and drops it, disposing the handlers too unless the flags say otherwise.
struct QuorlWebRequest : VObject
{
    void* m_NativePtr;
    bool disposeDownloadHandlerOnDispose;
    bool disposeUploadHandlerOnDispose;

    // The constructors: each does the one before and then sets the next property.
    static QuorlWebRequest* New();
    static QuorlWebRequest* New(VString* url);
    static QuorlWebRequest* New(VString* url, VString* method);
    static QuorlWebRequest* New(VString* url, VString* method, DownloadHandler* downloadHandler, UploadHandler* uploadHandler);

    void InternalCreate();
    void InternalDestroy();
    void Dispose();
    void Finalize();

    // Starts the exchange; the operation is done when the request is.
    AsyncOperation* Send();
    void Abort();

    // "GET", "POST", "PUT", "HEAD" or the custom method.
    VString* get_method();
    // Upper-cased; the four standard names are stored as such, any other as a custom method.
    void set_method(VString* method);
    VString* get_url();
    // Scheme-less and relative URLs are completed against "http://localhost/".
    void set_url(VString* url);
    VString* get_error();
    bool get_useHttpContinue();
    void set_useHttpContinue(bool use);
    int64_t get_responseCode();
    float get_uploadProgress();
    float get_downloadProgress();
    bool get_isModifiable();
    bool get_isDone();
    bool get_isError();
    uint64_t get_uploadedBytes();
    uint64_t get_downloadedBytes();
    int32_t get_redirectLimit();
    void set_redirectLimit(int32_t limit);
    bool get_chunkedTransfer();
    void set_chunkedTransfer(bool chunked);
    UploadHandler* get_uploadHandler();
    void set_uploadHandler(UploadHandler* handler);
    DownloadHandler* get_downloadHandler();
    void set_downloadHandler(DownloadHandler* handler);

    VString* GetRequestHeader(VString* name);
    // Checks the name and value here before the native rules apply (System.ArgumentException).
    void SetRequestHeaderChecked(VString* name, VString* value);
    VString* GetResponseHeader(VString* name);
    // Every response header; null before a response.
    VDictionary<VString*, VString*>* GetAllResponseHeaders();

    static bool CheckHeaderName(VString* name);
    static bool CheckHeaderValue(VString* value);
    // True when a unit is 127 or below the lowest allowed code.
    static bool HasControlCharacters(VString* text, int32_t lowestAllowed);

    // Factories: a request in its first state with the usual handlers for the kind of exchange.
    static QuorlWebRequest* NewGetRequest(VString* url);
    static QuorlWebRequest* NewFixedMethodRequest(VString* url);
    static QuorlWebRequest* NewHeadRequest(VString* url);
    static QuorlWebRequest* NewPutRequest(VString* url, VArrayOf<uint8_t>* body);
    static QuorlWebRequest* NewPutRequest(VString* url, VString* body);
    static QuorlWebRequest* NewPostRequest(VString* url, VString* data);
    static QuorlWebRequest* NewPostRequest(VString* url, WWWPostForm* form);
    static QuorlWebRequest* NewPostRequest(VString* url, VList<VObject*>* sections);
    static QuorlWebRequest* NewPostRequest(VString* url, VList<VObject*>* sections, VArrayOf<uint8_t>* boundary);
    static QuorlWebRequest* NewPostRequest(VString* url, VDictionary<VString*, VString*>* fields);
    // A GET whose body loads as an asset bundle; with a version (or version hash) it is cached.
    static QuorlWebRequest* NewAssetBundleRequest(VString* url);
    static QuorlWebRequest* NewAssetBundleRequest(VString* url, uint32_t crc);
    static QuorlWebRequest* NewAssetBundleRequest(VString* url, uint32_t version, uint32_t crc);
    static QuorlWebRequest* NewAssetBundleRequest(VString* url, QuorlEngine::Hash128 hash, uint32_t crc);
    // A GET whose body becomes a texture (not readable unless asked).
    static QuorlWebRequest* NewTextureRequest(VString* url);
    static QuorlWebRequest* NewTextureRequest(VString* url, bool readable);
    // A GET whose body is kept for a clip of the audio type.
    static QuorlWebRequest* NewAudioClipRequest(VString* url, int32_t audioType);

    // 40 random letters and digits.
    static VArrayOf<uint8_t>* MakeFormBoundary();
    // key=value pairs joined by "&", each side escaped as URI data.
    static VArrayOf<uint8_t>* EncodeFormFields(VDictionary<VString*, VString*>* fields);
    // A multipart body (RFC 2046) of IFormSection objects under the boundary.
    static VArrayOf<uint8_t>* EncodeMultipartSections(VList<VObject*>* sections, VArrayOf<uint8_t>* boundary);

    // The internal calls the members above wrap.
    int32_t InternalGetMethod();
    VString* InternalGetCustomMethod();
    void InternalSetMethod(int32_t method);
    void InternalSetCustomMethod(VString* method);
    VString* InternalGetUrl();
    void InternalSetUrl(VString* url);
    void InternalSetRequestHeader(VString* name, VString* value);
    VArrayOf<VString*>* InternalGetResponseHeaderKeys();
};

void RegisterQuorlWebRequestClass(const char* image);
}
