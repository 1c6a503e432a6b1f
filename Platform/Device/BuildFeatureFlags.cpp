#include "Platform/Device/BuildFeatureFlags.h"

#include <atomic>

namespace
{
std::atomic<bool> s_GyroscopeFeature{false};
std::atomic<bool> s_StylusTouchFeature{false};
} // namespace

void ApplyBuildFeatureFlags()
{
    s_GyroscopeFeature = false;
    s_StylusTouchFeature = false;
}

bool IsGyroscopeFeatureEnabled() { return s_GyroscopeFeature; }
bool IsStylusTouchFeatureEnabled() { return s_StylusTouchFeature; }
