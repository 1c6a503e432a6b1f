#pragma once
#include <cstdint>

#include "Runtime/Objects/ObjectTypes.h"

class Renderer;
struct Vector4f;

// The realtime-GI runtime manager as the scenes' lightmap settings reach it; null (and its work
// skipped) until the GI module registers one.
class IEnlighten
{
public:
    virtual ~IEnlighten() = default;
    // A scene finished loading: its GI data folder is read and the kit matched to the mapping.
    virtual void SceneLoaded(int32_t sceneHandle) = 0;
    // Matches the kit to the systems and probe sets of the active scene mapping, reading new data
    // from the folder (empty for none).
    virtual void SyncWithSceneMapping(const char* dataFolder) = 0;
    // Queues every loaded system for an albedo and emission re-render.
    virtual void RefreshAllMaterials() = 0;
    // An animation changed the emission colour a renderer shows (the colour as its own property
    // sheet holds it); true when realtime GI took it (false by default).
    virtual bool UpdateRendererEmission(Renderer& /*renderer*/, const Vector4f& /*emission*/) { return false; }
    // A renderer was given other materials: its system's albedo and emission are rendered again;
    // true when realtime GI has a system for it (false by default).
    virtual bool RendererMaterialsChanged(InstanceID /*renderer*/) { return false; }
};
