#pragma once
#include "ScriptingAPI/YieldInstructions.h"

namespace QuorlEngine
{
// QuorlEngine.Coroutine: the handle of a running coroutine, made by the engine when a coroutine
// outlives its first step. The first field is the native coroutine record; the finalizer releases
// the handle's hold on it.
struct Coroutine : YieldInstruction
{
    void* m_Ptr;

    void ReleaseCoroutine();
    void Finalize();
};

void RegisterCoroutineClass(const char* image);
}
