#pragma once

#include "Runtime/Camera/Lightmaps/RenderNodeLightmaps.h"

class SharedLightmapSettingsData;
struct ShaderPassContext;

// The scene's lightmaps held while one render loop draws: the textures its nodes address, and the
// decode values every pass of the loop reads.
class SceneLightmaps
{
public:
    SceneLightmaps() = default;
    ~SceneLightmaps();
    SceneLightmaps(const SceneLightmaps&) = delete;
    SceneLightmaps& operator=(const SceneLightmaps&) = delete;

    // Holds the scene's lightmaps and puts their decode values on the pass context; nothing
    // without lightmap settings.
    void Acquire(ShaderPassContext& passContext);
    const NodeLightmapData& GetNodeData() const { return m_NodeData; }

private:
    SharedLightmapSettingsData* m_Shared = nullptr;
    NodeLightmapData m_NodeData;
};
