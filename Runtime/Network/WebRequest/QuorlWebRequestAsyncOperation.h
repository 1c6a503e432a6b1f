#pragma once
#include "Runtime/Objects/AsyncOperation.h"

class QuorlWebRequest;

// What a script's send returns: done when the request is, its progress the mean of the
// handlers'. Holds a reference on the request for its life.
class QuorlWebRequestAsyncOperation : public AsyncOperation
{
public:
    explicit QuorlWebRequestAsyncOperation(QuorlWebRequest* request);
    ~QuorlWebRequestAsyncOperation() override;

    bool IsDone() override;
    float GetProgress() override;
    void Release() override;

    QuorlWebRequest* GetRequest() const { return m_Request; }

private:
    QuorlWebRequest* m_Request;
};
