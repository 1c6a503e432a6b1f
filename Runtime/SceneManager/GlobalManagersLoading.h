#pragma once
#include <cstdint>
#include <string>

// Start-up without graphics: the six managers needed to start, from the global managers file.
// Empty on success, else the reason.
std::string LoadStartupManagers(const std::string& path);
// Start-up with graphics: every registered global manager of the mask, then the preload list and
// the objects of the assets file. Empty on success, else the reason.
std::string LoadGlobalManagersAndAssets(const std::string& path, const std::string& assetsPath, uint32_t slotMask);
