#pragma once

// Features a build may switch on. This product ships with both off: the process entry clears
// them before the application starts.
void ApplyBuildFeatureFlags();
bool IsGyroscopeFeatureEnabled();   // gyroscope and device-motion updates
bool IsStylusTouchFeatureEnabled(); // precise stylus locations and angles
