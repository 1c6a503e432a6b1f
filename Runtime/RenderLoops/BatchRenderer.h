#pragma once
#include <cstdint>

#include "Runtime/RenderNodes/RenderNode.h"
#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/RenderLoops/DevicePropertySheet.h"

namespace Glazework
{
class Pass;
}
class GfxDevice;
class GrabPassTextureCache;
class Shader;
class SharedMaterialData;
struct ShaderPassContext;
struct VertexChannelBinding;

// Sits between a render loop and the render nodes it draws: remembers the pass last applied,
// collects the per-draw properties the loop sets for the next draw, and gathers consecutive
// batchable nodes of one renderer kind so their batch-draw callback can merge them. A node that
// cannot join is drawn at once through its own draw callback.
class BatchRenderer
{
public:
    static constexpr uint64_t kDrawWithAlternateCallback = uint64_t(1) << 32;

    BatchRenderer(ShaderPassContext& context, const RenderNodeQueue& queue, bool dynamicBatchingAllowed);
    BatchRenderer(const BatchRenderer&) = delete;
    BatchRenderer& operator=(const BatchRenderer&) = delete;

    // Applies the pass of the material's shader and makes it current; null (and no current pass)
    // when the pass cannot be applied.
    const VertexChannelBinding* ApplyShaderPass(ShaderPassContext& context, const SharedMaterialData& material,
                                                const Shader& shader, int32_t subShaderIndex, int32_t passIndex,
                                                bool noBatching);
    // The same for a pass found elsewhere (a fallback's shadow caster); null pass: no current pass.
    const VertexChannelBinding* ApplyPass(ShaderPassContext& context, const SharedMaterialData& material, const Shader& shader,
                                          Glazework::Pass* pass, int32_t passIndex, bool noBatching);
    // Makes a pass the caller applied itself current (null: none); the pending nodes are drawn first
    // when the pass changes.
    void SetCurrentPass(const VertexChannelBinding* pass, bool passMayBatch, bool noBatching);
    // Draws or queues one node's sub-mesh with the current pass.
    void Add(const RenderNodeSubset& subset);
    // Draws what is pending and empties the list.
    void Flush();
    // Applies the pass and draws the node at once.
    void DrawNodeNow(ShaderPassContext& context, const SharedMaterialData& material, const Shader& shader,
                     int32_t subShaderIndex, int32_t passIndex, const RenderNodeSubset& subset, uint64_t flags);

    // Properties the loop sets for the next draw.
    ShaderPropertySheet& GetPropertySheet() { return m_Properties.GetSheet(); }
    DevicePropertySheet& GetDeviceSheet() { return m_Properties; }
    uint32_t GetBatchSheetHash() const { return m_BatchSheetHash; }
    int GetPendingCount() const { return static_cast<int>(m_Pending.size()); }
    // The calling render loop's grab cache, which grab passes applied from now on go through.
    void SetGrabPassCache(GrabPassTextureCache* cache) { m_GrabCache = cache; }

private:
    static constexpr uint32_t kFlagPassMayBatch = 1;
    static constexpr uint32_t kFlagBatchingForbidden = 2;

    void ApplyProperties();
    void DrawOne(const RenderNodeSubset& subset, RenderNodeDrawFunction draw);

    DevicePropertySheet m_Properties;
    dynamic_array<RenderNodeSubset> m_Pending;
    bool m_DynamicBatchingAllowed;
    ShaderPassContext* m_Context;
    const RenderNodeQueue* m_Queue;
    RenderNodeDrawFunction m_CurrentDraw = nullptr;
    RenderNodeBatchDrawFunction m_CurrentBatchDraw = nullptr;
    const VertexChannelBinding* m_CurrentPass = nullptr;
    GrabPassTextureCache* m_GrabCache = nullptr;
    uint32_t m_Flags = 0;
    uint32_t m_BatchSheetHash = 0;
};

// The world matrix and the front-face winding of the node's transform on the main device.
void SetDeviceWorldMatrixAndType(const RenderNode& node);
// "quorl_WorldTransformParams".w: -1 for a mirrored transform, else 1.
void SetWorldTransformParamsSign(GfxDevice& device, bool mirrored);
