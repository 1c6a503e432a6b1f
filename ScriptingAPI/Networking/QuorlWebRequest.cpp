/*
 * Implements the managed web request object over the engine's native request, which holds the URL,
 * method, headers, handlers and progress. Creation runs InternalCreate first, so that the native
 * request exists before the URL, method and handlers are set on it; Send then starts the transfer
 * and returns the operation to wait on, and Dispose releases the attached handlers before the
 * native request itself. The work done on this side is mainly checking and normalizing: method
 * names, URLs and request headers pass through it before they reach the internal calls. The
 * registration at the end exposes all this to scripts by name.
 */
#include "ScriptingAPI/Networking/QuorlWebRequest.h"

#include <cstddef>

#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoCoreLibrary.h"
#include "Platform/Vaxo/VaxoException.h"
#include "Platform/Vaxo/VaxoInternalCalls.h"
#include "Platform/Vaxo/VaxoString.h"
#include "Platform/Vaxo/VaxoStringMembers.h"
#include "ScriptingAPI/AsyncOperation.h"
#include "ScriptingAPI/NativeBackedFinalizer.h"
#include "ScriptingAPI/Networking/WebRequestHandlers.h"
#include "ScriptingAPI/Networking/WebRequestUrl.h"

namespace QuorlEngine::Networking
{
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
// Stops the build if a field is ever put before m_NativePtr. The class derives from VObject and so
// is not standard layout, which is why the offsetof warning is silenced around this line.
static_assert(offsetof(QuorlWebRequest, m_NativePtr) == sizeof(VObject), "the engine keeps the request in the first field");
#pragma GCC diagnostic pop

namespace
{
using QuorlWebRequestSelf = QuorlWebRequest*;
// Joins adjacent literals into the full signature an internal call is looked up by: InternalAbort
// with no arguments becomes "QuorlEngine.Networking.QuorlWebRequest::InternalAbort()". The
// compiler cannot compare that text with the function pointer type beside it, so both must be
// changed together.
#define WEB_REQUEST_CALL(member, arguments) "QuorlEngine.Networking.QuorlWebRequest::" member "(" arguments ")"

// The object itself is the first parameter of each pointer type but does not appear in the
// signature text, as with an instance method in managed code.
Vaxo::InternalCall<void (*)(QuorlWebRequestSelf)> s_Create(WEB_REQUEST_CALL("InternalCreate", ""));
Vaxo::InternalCall<void (*)(QuorlWebRequestSelf)> s_Destroy(WEB_REQUEST_CALL("InternalDestroy", ""));
Vaxo::InternalCall<AsyncOperation* (*)(QuorlWebRequestSelf)> s_Begin(WEB_REQUEST_CALL("InternalBegin", ""));
Vaxo::InternalCall<void (*)(QuorlWebRequestSelf)> s_Abort(WEB_REQUEST_CALL("InternalAbort", ""));
// The signature names the managed enum, while the pointer takes its underlying int32_t.
Vaxo::InternalCall<void (*)(QuorlWebRequestSelf, int32_t)> s_SetMethod(WEB_REQUEST_CALL("InternalSetMethod", "QuorlEngine.Networking.QuorlWebRequestMethod"));
Vaxo::InternalCall<void (*)(QuorlWebRequestSelf, VString*)> s_SetCustomMethod(WEB_REQUEST_CALL("InternalSetCustomMethod", "System.String"));
Vaxo::InternalCall<int32_t (*)(QuorlWebRequestSelf)> s_GetMethod(WEB_REQUEST_CALL("InternalGetMethod", ""));
Vaxo::InternalCall<VString* (*)(QuorlWebRequestSelf)> s_GetCustomMethod(WEB_REQUEST_CALL("InternalGetCustomMethod", ""));
Vaxo::InternalCall<VString* (*)(QuorlWebRequestSelf)> s_GetError(WEB_REQUEST_CALL("get_error", ""));
Vaxo::InternalCall<bool (*)(QuorlWebRequestSelf)> s_GetUseHttpContinue(WEB_REQUEST_CALL("get_useHttpContinue", ""));
Vaxo::InternalCall<void (*)(QuorlWebRequestSelf, bool)> s_SetUseHttpContinue(WEB_REQUEST_CALL("set_useHttpContinue", "System.Boolean"));
Vaxo::InternalCall<VString* (*)(QuorlWebRequestSelf)> s_GetUrl(WEB_REQUEST_CALL("InternalGetUrl", ""));
Vaxo::InternalCall<void (*)(QuorlWebRequestSelf, VString*)> s_SetUrl(WEB_REQUEST_CALL("InternalSetUrl", "System.String"));
Vaxo::InternalCall<int64_t (*)(QuorlWebRequestSelf)> s_GetResponseCode(WEB_REQUEST_CALL("get_responseCode", ""));
Vaxo::InternalCall<float (*)(QuorlWebRequestSelf)> s_GetUploadProgress(WEB_REQUEST_CALL("get_uploadProgress", ""));
Vaxo::InternalCall<float (*)(QuorlWebRequestSelf)> s_GetDownloadProgress(WEB_REQUEST_CALL("get_downloadProgress", ""));
Vaxo::InternalCall<bool (*)(QuorlWebRequestSelf)> s_GetIsModifiable(WEB_REQUEST_CALL("get_isModifiable", ""));
Vaxo::InternalCall<bool (*)(QuorlWebRequestSelf)> s_WebRequestGetIsDone(WEB_REQUEST_CALL("get_isDone", ""));
Vaxo::InternalCall<bool (*)(QuorlWebRequestSelf)> s_GetIsError(WEB_REQUEST_CALL("get_isError", ""));
Vaxo::InternalCall<uint64_t (*)(QuorlWebRequestSelf)> s_GetUploadedBytes(WEB_REQUEST_CALL("get_uploadedBytes", ""));
Vaxo::InternalCall<uint64_t (*)(QuorlWebRequestSelf)> s_GetDownloadedBytes(WEB_REQUEST_CALL("get_downloadedBytes", ""));
Vaxo::InternalCall<int32_t (*)(QuorlWebRequestSelf)> s_GetRedirectLimit(WEB_REQUEST_CALL("get_redirectLimit", ""));
Vaxo::InternalCall<void (*)(QuorlWebRequestSelf, int32_t)> s_SetRedirectLimit(WEB_REQUEST_CALL("set_redirectLimit", "System.Int32"));
Vaxo::InternalCall<bool (*)(QuorlWebRequestSelf)> s_GetChunkedTransfer(WEB_REQUEST_CALL("get_chunkedTransfer", ""));
Vaxo::InternalCall<void (*)(QuorlWebRequestSelf, bool)> s_SetChunkedTransfer(WEB_REQUEST_CALL("set_chunkedTransfer", "System.Boolean"));
Vaxo::InternalCall<VString* (*)(QuorlWebRequestSelf, VString*)> s_GetRequestHeader(WEB_REQUEST_CALL("GetRequestHeader", "System.String"));
// Several argument types are separated by a comma without a space; the text has to match the
// engine's spelling exactly.
Vaxo::InternalCall<void (*)(QuorlWebRequestSelf, VString*, VString*)> s_SetRequestHeader(WEB_REQUEST_CALL("InternalSetRequestHeader", "System.String,System.String"));
Vaxo::InternalCall<VString* (*)(QuorlWebRequestSelf, VString*)> s_GetResponseHeader(WEB_REQUEST_CALL("GetResponseHeader", "System.String"));
Vaxo::InternalCall<VArrayOf<VString*>* (*)(QuorlWebRequestSelf)> s_GetResponseHeaderKeys(WEB_REQUEST_CALL("InternalGetResponseHeaderKeys", ""));
Vaxo::InternalCall<UploadHandler* (*)(QuorlWebRequestSelf)> s_GetUploadHandler(WEB_REQUEST_CALL("get_uploadHandler", ""));
Vaxo::InternalCall<void (*)(QuorlWebRequestSelf, UploadHandler*)> s_SetUploadHandler(WEB_REQUEST_CALL("set_uploadHandler", "QuorlEngine.Networking.UploadHandler"));
Vaxo::InternalCall<DownloadHandler* (*)(QuorlWebRequestSelf)> s_GetDownloadHandler(WEB_REQUEST_CALL("get_downloadHandler", ""));
Vaxo::InternalCall<void (*)(QuorlWebRequestSelf, DownloadHandler*)> s_SetDownloadHandler(WEB_REQUEST_CALL("set_downloadHandler", "QuorlEngine.Networking.DownloadHandler"));

#undef WEB_REQUEST_CALL

constexpr int32_t kCustomMethod = 4;
// The position in this table is the method number exchanged with the engine: GET is 0, POST 1, PUT
// 2 and HEAD 3. Reordering it would make set_method select the wrong method and get_method report
// the wrong one.
constexpr const char* kStandardMethods[] = { "GET", "POST", "PUT", "HEAD" };
// Lower case, like the names below, because CheckHeaderName compares them with the lowered header
// name. A whole family is refused by its start, so "Sec-Fetch-Mode" fails on "sec-".
constexpr const char* kForbiddenPrefixes[] = { "proxy-", "sec-" };
// The names the system sets itself, lower case.
constexpr const char* kForbiddenHeaderNames[] = {
    "accept-charset", "accept-encoding", "access-control-request-headers", "access-control-request-method", "connection",
    "content-length", "date", "dnt", "expect", "host", "keep-alive", "origin", "referer", "te", "trailer",
    "transfer-encoding", "upgrade", "user-agent", "via", "x-quorl-version",
};

// Null and empty are treated alike by the callers, which refuse both.
bool IsNullOrEmpty(VString* text) { return Vaxo::StringLength(text) == 0; }

VString* Lower(VString* text) { return static_cast<VStringMembers*>(text)->ToLower(); }

// Compares UTF-16 units with ASCII characters one to one, with regard to case, so callers bring
// the text to the case of the prefix first. An empty prefix matches any text.
bool StartsWithAscii(VString* text, const char* prefix)
{
    const int32_t length = Vaxo::StringLength(text);
    // The length is tested before the unit is read, so a text shorter than the prefix fails
    // without a read past its end: "se" against "sec-" stops at i = 2.
    for (int32_t i = 0; prefix[i] != 0; ++i)
        if (i >= length || Vaxo::StringChars(text)[i] != static_cast<char16_t>(prefix[i]))
            return false;
    return true;
}

bool EqualsAscii(VString* text, const char* ascii)
{
    // The length test turns the prefix match into equality. Without it the forbidden name "te"
    // would also refuse a header called "test", whose first two letters match.
    return StartsWithAscii(text, ascii) && Vaxo::StringLength(text) == static_cast<int32_t>(std::char_traits<char>::length(ascii));
}

// The index of a standard method name, -1 for any other.
int32_t StandardMethodIndex(VString* upperName)
{
    // The match is exact, so the name must already be in upper case: "PUT" gives 2, "put" gives
    // -1.
    for (int32_t i = 0; i < static_cast<int32_t>(std::size(kStandardMethods)); ++i)
        if (EqualsAscii(upperName, kStandardMethods[i]))
            return i;
    return -1;
}
}

// The other overloads build on this one, each adding its settings to a request that already has
// its native part.
QuorlWebRequest* QuorlWebRequest::New()
{
    auto* request = static_cast<QuorlWebRequest*>(Vaxo::NewObject(VClassOf<QuorlWebRequest>::Get()));
    // Allocation alone creates no native request. The constructor registered for the class is
    // InternalCreate, and it has to run before any setter, since the setters call into the engine
    // with this object.
    Vaxo::RunDefaultConstructor(request);
    return request;
}

QuorlWebRequest* QuorlWebRequest::New(VString* url)
{
    QuorlWebRequest* request = New();
    request->set_url(url);
    return request;
}

// The URL is set before the method, and a null or empty method raises an ArgumentException from
// set_method after the native request has been created.
QuorlWebRequest* QuorlWebRequest::New(VString* url, VString* method)
{
    QuorlWebRequest* request = New(url);
    request->set_method(method);
    return request;
}

// Both handlers go to the engine as given, null included. With the default dispose flags the
// request also disposes them, so a handler that must outlive it needs its flag cleared first.
QuorlWebRequest* QuorlWebRequest::New(VString* url, VString* method, DownloadHandler* downloadHandler, UploadHandler* uploadHandler)
{
    QuorlWebRequest* request = New(url, method);
    request->set_downloadHandler(downloadHandler);
    request->set_uploadHandler(uploadHandler);
    return request;
}

// Serves as the managed constructor. Both flags start as true, so disposing the request disposes
// its handlers too unless a script clears them.
void QuorlWebRequest::InternalCreate()
{
    disposeDownloadHandlerOnDispose = true;
    disposeUploadHandlerOnDispose = true;
    s_Create.Get()(this);
}

void QuorlWebRequest::InternalDestroy() { s_Destroy.Get()(this); }

// Releases the handlers and then the native request. The order matters because the handlers are
// fetched through the native request and could not be reached that way once it is destroyed.
void QuorlWebRequest::Dispose()
{
    // Without a native request there is nothing to ask for handlers, so only the InternalDestroy
    // call below remains.
    if (m_NativePtr != nullptr)
    {
        // The flag is read first, so a handler the script wants to keep is not even fetched. A
        // request without a handler of that kind answers null and is passed over.
        if (disposeDownloadHandlerOnDispose)
            if (DownloadHandler* handler = get_downloadHandler())
                handler->Dispose();
        if (disposeUploadHandlerOnDispose)
            if (UploadHandler* handler = get_uploadHandler())
                handler->Dispose();
    }
    InternalDestroy();
}

// The callback releases the native request only. Unlike Dispose it does not touch the handlers,
// whatever the two flags say.
void QuorlWebRequest::Finalize()
{
    FinalizeNativeBacked(this, [this] { InternalDestroy(); });
}

// Starts the transfer and returns at once with the engine's operation object; the result is read
// later through the getters below.
AsyncOperation* QuorlWebRequest::Send() { return s_Begin.Get()(this); }
void QuorlWebRequest::Abort() { s_Abort.Get()(this); }

// Turns the engine's number back into a name: 1 gives a new string "POST". Any number outside the
// table, negative ones included, means the name is kept as text and is asked for separately.
VString* QuorlWebRequest::get_method()
{
    const int32_t method = InternalGetMethod();
    if (method >= 0 && method < static_cast<int32_t>(std::size(kStandardMethods)))
        return Vaxo::NewStringUtf8(kStandardMethods[method]);
    return InternalGetCustomMethod();
}

// Standard names are sent as a number and all others as text, always in upper case. "put" becomes
// "PUT" and is sent as 2, while "patch" matches nothing and is sent as the custom method "PATCH",
// which is also what get_method then reports.
void QuorlWebRequest::set_method(VString* method)
{
    // The steps below count on the raise leaving this method; an empty name would otherwise end up
    // as a custom method.
    if (IsNullOrEmpty(method))
        Vaxo::RaiseCoreException("ArgumentException", "Cannot set a null or empty method");
    VString* upper = static_cast<VStringMembers*>(method)->ToUpper();
    const int32_t standard = StandardMethodIndex(upper);
    if (standard >= 0)
        InternalSetMethod(standard);
    else
        InternalSetCustomMethod(upper);
}

VString* QuorlWebRequest::get_url() { return InternalGetUrl(); }
// The engine receives the normalized form, so get_url may return a different text from the one set
// here.
void QuorlWebRequest::set_url(VString* url) { InternalSetUrl(NormalizeWebRequestUrl(url)); }
// This getter and the ones below ask the engine on every call and cache nothing, so two reads
// during a transfer can differ. Code that needs one consistent value should read it once and keep
// it.
VString* QuorlWebRequest::get_error() { return s_GetError.Get()(this); }
bool QuorlWebRequest::get_useHttpContinue() { return s_GetUseHttpContinue.Get()(this); }
void QuorlWebRequest::set_useHttpContinue(bool use) { s_SetUseHttpContinue.Get()(this, use); }
int64_t QuorlWebRequest::get_responseCode() { return s_GetResponseCode.Get()(this); }
float QuorlWebRequest::get_uploadProgress() { return s_GetUploadProgress.Get()(this); }
float QuorlWebRequest::get_downloadProgress() { return s_GetDownloadProgress.Get()(this); }
bool QuorlWebRequest::get_isModifiable() { return s_GetIsModifiable.Get()(this); }
bool QuorlWebRequest::get_isDone() { return s_WebRequestGetIsDone.Get()(this); }
bool QuorlWebRequest::get_isError() { return s_GetIsError.Get()(this); }
uint64_t QuorlWebRequest::get_uploadedBytes() { return s_GetUploadedBytes.Get()(this); }
uint64_t QuorlWebRequest::get_downloadedBytes() { return s_GetDownloadedBytes.Get()(this); }
int32_t QuorlWebRequest::get_redirectLimit() { return s_GetRedirectLimit.Get()(this); }
void QuorlWebRequest::set_redirectLimit(int32_t limit) { s_SetRedirectLimit.Get()(this, limit); }
bool QuorlWebRequest::get_chunkedTransfer() { return s_GetChunkedTransfer.Get()(this); }
void QuorlWebRequest::set_chunkedTransfer(bool chunked) { s_SetChunkedTransfer.Get()(this, chunked); }
UploadHandler* QuorlWebRequest::get_uploadHandler() { return s_GetUploadHandler.Get()(this); }
// The handler's lifetime is tied to the request through disposeUploadHandlerOnDispose: while that
// flag is set, Dispose also disposes the handler attached at that moment. The download handler has
// its own flag.
void QuorlWebRequest::set_uploadHandler(UploadHandler* handler) { s_SetUploadHandler.Get()(this, handler); }
DownloadHandler* QuorlWebRequest::get_downloadHandler() { return s_GetDownloadHandler.Get()(this); }
void QuorlWebRequest::set_downloadHandler(DownloadHandler* handler) { s_SetDownloadHandler.Get()(this, handler); }

VString* QuorlWebRequest::GetRequestHeader(VString* name) { return s_GetRequestHeader.Get()(this, name); }

// The checked way to set a header: all tests come before the engine call, so a refused name or
// value leaves the request's headers as they were.
void QuorlWebRequest::SetRequestHeaderChecked(VString* name, VString* value)
{
    // CheckHeaderName and CheckHeaderValue refuse empty text as well; testing it here first gives
    // the script a message that names the real cause and keeps a null name out of the formatted
    // message below.
    if (IsNullOrEmpty(name))
        Vaxo::RaiseCoreException("ArgumentException", "Cannot set a request header with a null or empty name");
    if (IsNullOrEmpty(value))
        Vaxo::RaiseCoreException("ArgumentException", "Cannot set a request header with a null or empty value");
    // Covers both a bad character and a reserved name with one message, which quotes the name in
    // the spelling the script used, not the lowered one.
    if (!CheckHeaderName(name))
        Vaxo::RaiseCoreException("ArgumentException", "Cannot set request header %s - name contains illegal characters or is not user-overridable",
                                 Vaxo::StringToUtf8(name).c_str());
    if (!CheckHeaderValue(value))
        Vaxo::RaiseCoreException("ArgumentException", "Cannot set request header value - the value contains illegal characters");
    InternalSetRequestHeader(name, value);
}

VString* QuorlWebRequest::GetResponseHeader(VString* name) { return s_GetResponseHeader.Get()(this, name); }

// Builds a new dictionary on each call, with one engine call for the list of names and one more
// per name for its value.
VDictionary<VString*, VString*>* QuorlWebRequest::GetAllResponseHeaders()
{
    VArrayOf<VString*>* keys = InternalGetResponseHeaderKeys();
    // No list of names gives null and not an empty dictionary, so callers must test for null
    // before they enumerate. An empty list does give an empty dictionary.
    if (keys == nullptr)
        return nullptr;
    auto* headers = Vaxo::NewDictionary<VString*, VString*>();
    // Reserves room for all names at once, so the dictionary need not grow while it is filled.
    headers->EnsureCapacity(keys->length);
    for (int32_t i = 0; i < keys->length; ++i)
    {
        VString* key = VArrayElements<VString*>(keys)[i];
        // Assigning through the indexer replaces an entry with the same key, where Add would raise
        // an exception if a name came twice.
        headers->set_Item(key, GetResponseHeader(key));
    }
    return headers;
}

// Answers whether a script may set this header. "X-Token" passes, "Content-Length" is refused as a
// reserved name, and "My Header" is refused for its space.
bool QuorlWebRequest::CheckHeaderName(VString* name)
{
    if (IsNullOrEmpty(name))
        return false;
    // Header names do not depend on case, so the lowered copy serves all the comparisons below;
    // "HOST" and "Host" both meet the entry "host".
    VString* lower = Lower(name);
    // With 33 as the lowest allowed unit the space, 32, is refused along with the control
    // characters.
    if (HasControlCharacters(lower, 33))
        return false;
    for (const char* prefix : kForbiddenPrefixes)
        if (StartsWithAscii(lower, prefix))
            return false;
    // These are whole names, unlike the prefixes above: "date" is refused, but "date-format" is
    // not.
    for (const char* forbidden : kForbiddenHeaderNames)
        if (EqualsAscii(lower, forbidden))
            return false;
    return true;
}

// Values may contain spaces, so the limit is 32 and not 33. A tab, 9, lies below it and is
// refused.
bool QuorlWebRequest::CheckHeaderValue(VString* value)
{
    return !IsNullOrEmpty(value) && !HasControlCharacters(value, 32);
}

// True if any unit lies below the limit or is 127, the delete character, which sits above the
// printable ASCII range and so needs its own test. Carriage return, 13, and line feed, 10, fall
// below both limits in use; inside a header they would end its line early. Empty text gives false,
// which is why the callers test for it themselves.
bool QuorlWebRequest::HasControlCharacters(VString* text, int32_t lowestAllowed)
{
    const char16_t* units = Vaxo::StringChars(text);
    for (int32_t i = 0; i < Vaxo::StringLength(text); ++i)
        if (units[i] == 127 || units[i] < lowestAllowed)
            return true;
    return false;
}

// From here on the wrappers pass their arguments on unchanged. The setters among them check
// nothing, so other code should go through set_method, set_url and SetRequestHeaderChecked, which
// prepare the arguments first.
int32_t QuorlWebRequest::InternalGetMethod() { return s_GetMethod.Get()(this); }
VString* QuorlWebRequest::InternalGetCustomMethod() { return s_GetCustomMethod.Get()(this); }
// Expects an index into kStandardMethods; other names go through InternalSetCustomMethod.
void QuorlWebRequest::InternalSetMethod(int32_t method) { s_SetMethod.Get()(this, method); }
void QuorlWebRequest::InternalSetCustomMethod(VString* method) { s_SetCustomMethod.Get()(this, method); }
VString* QuorlWebRequest::InternalGetUrl() { return s_GetUrl.Get()(this); }
void QuorlWebRequest::InternalSetUrl(VString* url) { s_SetUrl.Get()(this, url); }
void QuorlWebRequest::InternalSetRequestHeader(VString* name, VString* value) { s_SetRequestHeader.Get()(this, name, value); }
VArrayOf<VString*>* QuorlWebRequest::InternalGetResponseHeaderKeys() { return s_GetResponseHeaderKeys.Get()(this); }

// The aliases pick one overload each, since the address of an overloaded method is ambiguous as a
// template argument. A new overload needs an alias with its exact parameter list and its own
// Method line. NewPostText and NewPutText are the same type; the method name in the cast tells
// them apart.
void RegisterQuorlWebRequestClass(const char* image)
{
    using NewPostForm = QuorlWebRequest* (*)(VString*, WWWPostForm*);
    using NewPostText = QuorlWebRequest* (*)(VString*, VString*);
    using NewPostSections = QuorlWebRequest* (*)(VString*, VList<VObject*>*);
    using NewPostSectionsWithBoundary = QuorlWebRequest* (*)(VString*, VList<VObject*>*, VArrayOf<uint8_t>*);
    using NewPostFields = QuorlWebRequest* (*)(VString*, VDictionary<VString*, VString*>*);
    using NewPutBytes = QuorlWebRequest* (*)(VString*, VArrayOf<uint8_t>*);
    using NewPutText = QuorlWebRequest* (*)(VString*, VString*);
    using NewBundleAny = QuorlWebRequest* (*)(VString*);
    using NewBundleChecked = QuorlWebRequest* (*)(VString*, uint32_t);
    using NewBundleVersioned = QuorlWebRequest* (*)(VString*, uint32_t, uint32_t);
    using NewBundleHashed = QuorlWebRequest* (*)(VString*, QuorlEngine::Hash128, uint32_t);
    using NewTextureAny = QuorlWebRequest* (*)(VString*);
    using NewTextureReadable = QuorlWebRequest* (*)(VString*, bool);
    // The quoted names are what managed code sees, so renaming a C++ member must leave them alone.
    // m_NativePtr is registered first, in line with the layout check at the top. InternalCreate is
    // entered twice, as the constructor and as a method of its own name. Overloads share one
    // managed name and are told apart by their parameters.
    Vaxo::Class<QuorlWebRequest>(image, "QuorlEngine.Networking", "QuorlWebRequest")
        .Implements<VIDisposable>()
        .Field<&QuorlWebRequest::m_NativePtr>("m_NativePtr", kVFieldAttrPrivate)
        .Field<&QuorlWebRequest::disposeDownloadHandlerOnDispose>("disposeDownloadHandlerOnDispose")
        .Field<&QuorlWebRequest::disposeUploadHandlerOnDispose>("disposeUploadHandlerOnDispose")
        .Constructor<&QuorlWebRequest::InternalCreate>()
        .Method<&QuorlWebRequest::InternalCreate>("InternalCreate")
        .Method<&QuorlWebRequest::InternalDestroy>("InternalDestroy")
        .Virtual<&QuorlWebRequest::Dispose>("Dispose")
        .Override<&QuorlWebRequest::Finalize>("Finalize")
        .Method<&QuorlWebRequest::Send>("Send")
        .Method<&QuorlWebRequest::Abort>("Abort")
        .Method<&QuorlWebRequest::get_method>("get_method")
        .Method<&QuorlWebRequest::set_method>("set_method")
        .Method<&QuorlWebRequest::get_url>("get_url")
        .Method<&QuorlWebRequest::set_url>("set_url")
        .Method<&QuorlWebRequest::get_error>("get_error")
        .Method<&QuorlWebRequest::get_useHttpContinue>("get_useHttpContinue")
        .Method<&QuorlWebRequest::set_useHttpContinue>("set_useHttpContinue")
        .Method<&QuorlWebRequest::get_responseCode>("get_responseCode")
        .Method<&QuorlWebRequest::get_uploadProgress>("get_uploadProgress")
        .Method<&QuorlWebRequest::get_downloadProgress>("get_downloadProgress")
        .Method<&QuorlWebRequest::get_isModifiable>("get_isModifiable")
        .Method<&QuorlWebRequest::get_isDone>("get_isDone")
        .Method<&QuorlWebRequest::get_isError>("get_isError")
        .Method<&QuorlWebRequest::get_uploadedBytes>("get_uploadedBytes")
        .Method<&QuorlWebRequest::get_downloadedBytes>("get_downloadedBytes")
        .Method<&QuorlWebRequest::get_redirectLimit>("get_redirectLimit")
        .Method<&QuorlWebRequest::set_redirectLimit>("set_redirectLimit")
        .Method<&QuorlWebRequest::get_chunkedTransfer>("get_chunkedTransfer")
        .Method<&QuorlWebRequest::set_chunkedTransfer>("set_chunkedTransfer")
        .Method<&QuorlWebRequest::get_uploadHandler>("get_uploadHandler")
        .Method<&QuorlWebRequest::set_uploadHandler>("set_uploadHandler")
        .Method<&QuorlWebRequest::get_downloadHandler>("get_downloadHandler")
        .Method<&QuorlWebRequest::set_downloadHandler>("set_downloadHandler")
        .Method<&QuorlWebRequest::GetRequestHeader>("GetRequestHeader")
        .Method<&QuorlWebRequest::SetRequestHeaderChecked>("SetRequestHeaderChecked")
        .Method<&QuorlWebRequest::GetResponseHeader>("GetResponseHeader")
        .Method<&QuorlWebRequest::GetAllResponseHeaders>("GetAllResponseHeaders")
        .Method<&QuorlWebRequest::NewGetRequest>("NewGetRequest")
        .Method<&QuorlWebRequest::NewFixedMethodRequest>("NewFixedMethodRequest")
        .Method<&QuorlWebRequest::NewHeadRequest>("NewHeadRequest")
        .Method<static_cast<NewBundleAny>(&QuorlWebRequest::NewAssetBundleRequest)>("NewAssetBundleRequest")
        .Method<static_cast<NewBundleChecked>(&QuorlWebRequest::NewAssetBundleRequest)>("NewAssetBundleRequest")
        .Method<static_cast<NewBundleVersioned>(&QuorlWebRequest::NewAssetBundleRequest)>("NewAssetBundleRequest")
        .Method<static_cast<NewBundleHashed>(&QuorlWebRequest::NewAssetBundleRequest)>("NewAssetBundleRequest")
        .Method<static_cast<NewTextureAny>(&QuorlWebRequest::NewTextureRequest)>("NewTextureRequest")
        .Method<static_cast<NewTextureReadable>(&QuorlWebRequest::NewTextureRequest)>("NewTextureRequest")
        .Method<&QuorlWebRequest::NewAudioClipRequest>("NewAudioClipRequest")
        .Method<static_cast<NewPutBytes>(&QuorlWebRequest::NewPutRequest)>("NewPutRequest")
        .Method<static_cast<NewPutText>(&QuorlWebRequest::NewPutRequest)>("NewPutRequest")
        .Method<static_cast<NewPostText>(&QuorlWebRequest::NewPostRequest)>("NewPostRequest")
        .Method<static_cast<NewPostForm>(&QuorlWebRequest::NewPostRequest)>("NewPostRequest")
        .Method<static_cast<NewPostSections>(&QuorlWebRequest::NewPostRequest)>("NewPostRequest")
        .Method<static_cast<NewPostSectionsWithBoundary>(&QuorlWebRequest::NewPostRequest)>("NewPostRequest")
        .Method<static_cast<NewPostFields>(&QuorlWebRequest::NewPostRequest)>("NewPostRequest")
        .Method<&QuorlWebRequest::MakeFormBoundary>("MakeFormBoundary")
        .Method<&QuorlWebRequest::EncodeFormFields>("EncodeFormFields")
        .Method<&QuorlWebRequest::EncodeMultipartSections>("EncodeMultipartSections");
}
}
