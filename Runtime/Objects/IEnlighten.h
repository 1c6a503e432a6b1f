#pragma once
#include <cstdint>

// The realtime-GI runtime manager as the scenes' lightmap settings reach it; null (and its work
// skipped) until the GI module registers one.
class IEnlighten
{
public:
    virtual ~IEnlighten() = default;
    // A scene finished loading: its GI data folder is read and the GI data refreshed.
    virtual void OnSceneLoaded(int32_t sceneHandle) = 0;
    // Refreshes the GI data to the systems and probe sets of the active scene mapping, reading new
    // data from the folder (empty for none).
    virtual void UpdateGIData(const char* dataFolder) = 0;
};
