#pragma once
#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/Meshes/Renderer.h"
#include "Runtime/Particles/Legacy/LegacyParticleGeometry.h"

class ParticleEmitter;
struct PageCursor;
struct VertexChannelBinding;

// A texture sheet: columns, rows and the passes through the sheet over a particle's life.
struct UVAnimation
{
    int32_t xTile = 1;
    int32_t yTile = 1;
    float cycles = 1.0f;

    static const char* GetTypeString() { return "UVAnimation"; }
    template<class TransferVisitor>
    void TransferFields(TransferVisitor& transfer)
    {
        transfer.Transfer(xTile, "x Tile", 2048);
        transfer.Transfer(yTile, "y Tile", 2048);
        transfer.Transfer(cycles, "cycles", 2048);
    }
};

// Draws the particles of the legacy emitter on its game object as quads. It is in the renderer
// scene only while the emitter has particles (the emitter queues it every frame); each render node
// takes a snapshot of the particles, so drawing never reads the live list.
class ParticleRenderer : public Renderer
{
    QUORL_DECLARE_OBJECT_CLASS(ParticleRenderer, Renderer, 26)
    QUORL_DECLARE_TRANSFER()

public:
    explicit ParticleRenderer(MemoryLabel label);

    void OnPostLoad(int mode) override;
    void CheckConsistency() override;
    void ResetToDefaults() override;
    void UpdateTransformInfo() override;
    int FillRenderNode(RenderNodeQueue& queue, const RenderNodeFlattening& record) override;

    // Asks this frame's renderer-scene update to look at the renderer again.
    void QueueSceneRegistrationUpdate() { QueueRegistrationCheck(true); }
    // The frame table of the texture sheet: left to right, then downward from the top-left tile.
    void GenerateUVFrames();
    const dynamic_array<LegacyParticleFrame>& GetUVFrames() const { return m_Frames; }

    // Four world-space vertices per particle (in key order for the sorted mode) into out, which
    // holds 4 * particleCount vertices; frames is null without a frame table.
    static void GenerateGeometry(LegacyParticleVertex* out, const LegacyParticleDrawData& data, const LegacyParticle* particles,
                                 const LegacyParticleFrame* frames);
    static void RenderNodeDraw(const RenderNodeQueue& queue, int nodeIndex, const VertexChannelBinding& pass, int subsetIndex);
    static void RenderNodeCleanup(RenderNodeQueue& queue, int nodeIndex);

    int32_t stretchParticles = kLegacyBillboard;
    float lengthScale = 2.0f;
    float velocityScale = 0.0f;
    float maxParticleSize = 0.25f; // share of the view width at the particle's depth
    UVAnimation uvAnimation;
    float cameraVelocityScale = 0.0f;

protected:
    void UpdateSceneRegistration() override;

private:
    ParticleEmitter* FindEmitter() const;
    void AllocateUVFrames(int64_t count);
    void ExtendBoundsForStretch(const ParticleEmitter& emitter, Vector3f& boundsMin, Vector3f& boundsMax) const;
    bool FillDrawData(LegacyParticleDrawData& data, const ParticleEmitter& emitter, PageCursor& cursor);

    dynamic_array<LegacyParticleFrame> m_Frames;
};
