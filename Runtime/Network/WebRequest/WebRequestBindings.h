#pragma once
#include <cstdint>

#include "Runtime/Mono/InternalCallRegistration.h"
#include "Runtime/Mono/ManagedStringArg.h"
#include "Runtime/Objects/ScriptingTypes.h"

class QuorlWebRequest;

// Native bodies of QuorlEngine.Networking.QuorlWebRequest's internal calls. The wrapper's first
// field holds the creator's reference to the native request. Every body raises
// System.NullReferenceException "QuorlWebRequest has already been destroyed" for a destroyed
// wrapper, System.InvalidOperationException for a change to a request that was sent, and turns
// a native failure code into System.InvalidOperationException with the code's message.
namespace WebRequestBindings
{
QuorlWebRequest*& RequestField(ManagedObjectPtr self);

void InternalCreate(ManagedObjectPtr self);
void InternalDestroy(ManagedObjectPtr self);
ManagedObjectPtr InternalBegin(ManagedObjectPtr self);
void InternalAbort(ManagedObjectPtr self);
void InternalSetMethod(ManagedObjectPtr self, int32_t method);
void InternalSetCustomMethod(ManagedObjectPtr self, ManagedStringArg method);
int32_t InternalGetMethod(ManagedObjectPtr self);
ManagedStringPtr InternalGetCustomMethod(ManagedObjectPtr self);
int32_t InternalGetError(ManagedObjectPtr self);
ManagedStringPtr GetError(ManagedObjectPtr self);
bool GetUseHttpContinue(ManagedObjectPtr self);
void SetUseHttpContinue(ManagedObjectPtr self, bool use);
ManagedStringPtr InternalGetUrl(ManagedObjectPtr self);
void InternalSetUrl(ManagedObjectPtr self, ManagedStringArg url);
int64_t GetResponseCode(ManagedObjectPtr self);
float GetUploadProgress(ManagedObjectPtr self);
float GetDownloadProgress(ManagedObjectPtr self);
bool GetIsModifiable(ManagedObjectPtr self);
bool GetIsDone(ManagedObjectPtr self);
bool GetIsError(ManagedObjectPtr self);
uint64_t GetUploadedBytes(ManagedObjectPtr self);
uint64_t GetDownloadedBytes(ManagedObjectPtr self);
int32_t GetRedirectLimit(ManagedObjectPtr self);
void SetRedirectLimit(ManagedObjectPtr self, int32_t limit);
bool GetChunkedTransfer(ManagedObjectPtr self);
void SetChunkedTransfer(ManagedObjectPtr self, bool chunked);
ManagedStringPtr GetRequestHeader(ManagedObjectPtr self, ManagedStringArg name);
void InternalSetRequestHeader(ManagedObjectPtr self, ManagedStringArg name, ManagedStringArg value);
ManagedStringPtr GetResponseHeader(ManagedObjectPtr self, ManagedStringArg name);
ManagedArrayPtr InternalGetResponseHeaderKeys(ManagedObjectPtr self);
ManagedObjectPtr GetUploadHandler(ManagedObjectPtr self);
void SetUploadHandler(ManagedObjectPtr self, ManagedObjectPtr handler);
ManagedObjectPtr GetDownloadHandler(ManagedObjectPtr self);
void SetDownloadHandler(ManagedObjectPtr self, ManagedObjectPtr handler);

// The web module's bindings: requests, their handlers and the managed WWW's release.
InternalCallModule GetInternalCalls();
}
