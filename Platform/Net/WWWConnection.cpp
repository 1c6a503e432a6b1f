#include "Platform/Net/WWWConnection.h"

#include "Platform/Net/QuorlWWWConnectionDelegate.h"
#include "Platform/Net/WWWTransferWorker.h"

QuorlWWWConnectionDelegate* CreateWWWConnection(WWWConnectionUser* udata, const char* method,
                                                const WWWHeaderList* headers, const char* url)
{
    return new QuorlWWWConnectionDelegate(udata, method, headers, url);
}

void StartWWWConnection(QuorlWWWConnectionDelegate* connection, const void* body, size_t length, bool wait)
{
    if (body != nullptr && length != 0)
        connection->SetBody(body, length);
    // Set before the transfer starts, so the first redirect is already handed over.
    if (wait)
        connection->SetManuallyHandleRedirect(true);
    WWWTransferWorker::Get().Enqueue(connection);
    if (wait)
        connection->Wait();
}

bool IsWWWConnectionDone(QuorlWWWConnectionDelegate* connection)
{
    return connection->IsDone();
}

void WaitForWWWConnection(QuorlWWWConnectionDelegate* connection)
{
    connection->Wait();
}

void AbortWWWConnection(QuorlWWWConnectionDelegate* connection)
{
    connection->Abort();
}

void DestroyWWWConnection(QuorlWWWConnectionDelegate* connection)
{
    if (connection == nullptr)
        return;
    connection->Abort();
    connection->Release();
}
