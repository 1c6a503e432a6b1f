#pragma once
#include <cstdint>

// Vertex channels of a mesh.
enum VertexChannel : int32_t
{
    kVertexChannelNone = -1,
    kVertexChannelPosition = 0,
    kVertexChannelNormal = 1,
    kVertexChannelColor = 2,
    kVertexChannelTexCoord0 = 3,
    kVertexChannelTexCoord1 = 4,
    kVertexChannelTexCoord2 = 5,
    kVertexChannelTexCoord3 = 6,
    kVertexChannelTangent = 7,
    kVertexChannelCount = 8,
};

constexpr int kVertexInputSlotCount = 28;
constexpr uint8_t kVertexInputUnbound = 0xFF;

// The channel matching a shader semantic name ("VERTEX", "NORMAL", "COLOR", "TEXCOORD",
// "TEXCOORD1" to "TEXCOORD3", "TANGENT"; ASCII case ignored), or kVertexChannelNone.
VertexChannel VertexChannelFromSemantic(const char* name);

// Ties mesh vertex channels to shader vertex input slots.
struct VertexChannelBinding
{
    uint32_t targetMask;  // bit n: input slot n is bound
    uint32_t sourceMask;  // bit n: channel n is used
    uint8_t sourceChannel[kVertexInputSlotCount];  // per input slot; kVertexInputUnbound when unbound

    void Clear();
    // Binds the channel to the slot; a slot of -1 only marks the channel used.
    void Bind(VertexChannel channel, int32_t slot);
};
static_assert(sizeof(VertexChannelBinding) == 36);
