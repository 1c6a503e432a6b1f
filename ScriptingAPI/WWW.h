#pragma once
#include "Platform/Vaxo/VaxoObject.h"

namespace QuorlEngine
{
// QuorlEngine.WWW: the script's handle of a self-starting download. The first field owns one
// reference to the native WWW; Dispose cancels the transfer and drops it, the finalizer only
// drops it. Either may run any number of times.
struct WWW : VObject
{
    void* m_Ptr;

    void DestroyWWW(bool cancel);
    void Dispose();
    void Finalize();
};

void RegisterWWWClass(const char* image);
}
