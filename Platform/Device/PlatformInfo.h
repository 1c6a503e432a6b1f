#pragma once

// The first call of the process entry, before the engine's runtime starts: installs the logger of
// uncaught exceptions and sets the OS version flags.
void InitPlatformInfo();

// The system version the OS version flags are set from. The Linux stand-ins give every feature
// those flags guard, so the platform answers as the newest version the engine checks for; the
// kernel's own version (GetSystemVersion) is a different numbering and would turn them all off.
extern const char* const kPlatformFeatureVersion;
