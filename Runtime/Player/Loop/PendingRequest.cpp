/*
 * Holds one AsyncOperation reference and an answered flag; completing or forgetting empties the
 * slot before touching the operation, so a stored reference is released once.
 */
#include "Runtime/Player/Loop/PendingRequest.h"

#include "Runtime/Objects/AsyncOperation.h"

namespace
{
AsyncOperation* s_Operation = nullptr;
bool s_Answered = false;

// Clears the slot first, so that a callback which stores a new request keeps it.
AsyncOperation* TakeOperation()
{
    AsyncOperation* operation = s_Operation;
    s_Operation = nullptr;
    return operation;
}
}

void StorePendingRequest(AsyncOperation* operation)
{
    ForgetPendingRequest();
    s_Operation = operation;
    s_Answered = false;
}

bool IsPendingRequestAnswered()
{
    return s_Answered;
}

void CompletePendingRequest()
{
    // Set even when no operation is stored, and before the callback, so a request stored by that
    // callback stays unanswered.
    s_Answered = true;
    AsyncOperation* operation = TakeOperation();
    if (operation == nullptr)
        return;
    operation->InvokeCompletionCallback();
    operation->Release();
}

void ForgetPendingRequest()
{
    AsyncOperation* operation = TakeOperation();
    if (operation == nullptr)
        return;
    operation->CancelCompletionCallback();
    operation->Release();
}
