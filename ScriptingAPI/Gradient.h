#pragma once

#include "Platform/Vaxo/VaxoObject.h"

namespace QuorlEngine
{
// QuorlEngine.Gradient: a colour gradient kept in the engine's gradient record, which the object
// owns through its first field: the constructor makes the default one (opaque white at both ends),
// the finalizer frees it.
struct Gradient : VObject
{
    void* m_Ptr;

    void Init();
    void Cleanup();
    void Finalize();
};

void RegisterGradientClass(const char* image);
}
