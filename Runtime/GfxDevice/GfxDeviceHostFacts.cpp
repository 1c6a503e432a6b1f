/*
 * Answers host questions with built-in defaults until another object is installed. Readers go
 * through one pointer that falls back to a static default object, so it is never null. The colour
 * space is also cached on each direct read, for a reader that must not ask the host.
 */
#include "Runtime/GfxDevice/GfxDeviceHostFacts.h"

#include "Runtime/Core/Startup/CommandLine.h"
#include "Runtime/Core/Threads/ProcessorCount.h"
#include "Runtime/Core/Utilities/MonotonicTicks.h"

namespace
{
GfxDeviceHostFacts s_DefaultFacts;
GfxDeviceHostFacts* s_Facts = &s_DefaultFacts;
}

int32_t GfxDeviceHostFacts::GetProcessorCount()
{
    // The leading :: selects the free function; without it the method would call itself.
    return ::GetProcessorCount();
}

bool GfxDeviceHostFacts::IsInteractiveSession()
{
    return ::IsInteractiveSession();
}

int32_t GfxDeviceHostFacts::GetPhysicalMemoryMB()
{
    return 0;
}

int32_t GfxDeviceHostFacts::GetDeviceGeneration()
{
    return 0;
}

int32_t GfxDeviceHostFacts::GetSelectedRenderingApi()
{
    return 0;
}

void GfxDeviceHostFacts::SetGraphicsJobsFlag(bool) {}

int32_t GfxDeviceHostFacts::ReadActiveColorSpace()
{
    return -1;
}

double GfxDeviceHostFacts::GetSeconds()
{
    return static_cast<double>(MachAbsoluteToNanoseconds(GetMonotonicTicks())) * 1e-9;
}

std::string GfxDeviceHostFacts::GetProgramCacheFolder()
{
    return std::string();
}

void InstallGfxDeviceHostFacts(GfxDeviceHostFacts* facts)
{
    // Only the pointer is kept, so the object has to outlive its installation.
    s_Facts = facts != nullptr ? facts : &s_DefaultFacts;
}

GfxDeviceHostFacts& GetGfxDeviceHostFacts()
{
    return *s_Facts;
}

namespace
{
int32_t s_CachedColorSpace = -1;
}

int32_t GetActiveColorSpace()
{
    s_CachedColorSpace = s_Facts->ReadActiveColorSpace();
    return s_CachedColorSpace;
}

int32_t GetCachedActiveColorSpace()
{
    return s_CachedColorSpace;
}
