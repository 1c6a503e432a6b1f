// Blend shapes on the CPU: each active channel's weight picks one frame, or blends two neighbouring
// frames, and adds their deltas to the copied vertices.
#include <algorithm>
#include <cstring>

#include "Runtime/Meshes/BlendShapeData.h"
#include "Runtime/Meshes/SkinJob.h"

namespace
{
constexpr float kSmallestBlendShapeWeight = 0.0001f;

// Goes through memcpy because the vertex bytes carry no alignment promise for a Vector3f.
void AddScaled(uint8_t* at, const Vector3f& delta, float weight)
{
    Vector3f value;
    std::memcpy(&value, at, sizeof(value));
    value = value + delta * weight;
    std::memcpy(at, &value, sizeof(value));
}

// Here the weight is a fraction of the frame, 1 being all of it. Weights near zero or negative and
// frames out of range add nothing; larger weights are cut to 1.
void ApplyFrame(const SkinJob& job, const BlendShapeData& data, int32_t frame, float weight, uint8_t* destination)
{
    if (weight <= kSmallestBlendShapeWeight || frame < 0 || size_t(frame) >= data.shapes.size())
        return;
    weight = std::min(weight, 1.0f);
    const MeshBlendShape& shape = data.shapes[frame];
    const bool normals = job.hasNormals && shape.hasNormals;
    // Tangents move only together with normals, in the job as well as in the frame.
    const bool tangents = normals && job.hasTangents && shape.hasTangents;
    // The sum is made in size_t so that it cannot wrap at 32 bits, and the run is cut at the end
    // of the array.
    const size_t end = std::min<size_t>(size_t(shape.firstVertex) + shape.vertexCount, data.vertices.size());
    for (size_t v = shape.firstVertex; v < end; ++v)
    {
        const BlendShapeVertex& moved = data.vertices[v];
        if (moved.index >= uint32_t(job.vertexCount))
            continue;
        uint8_t* vertex = destination + size_t(moved.index) * job.inputStride;
        // The position is taken to be at the start of each vertex.
        AddScaled(vertex, moved.vertex, weight);
        if (normals)
            AddScaled(vertex + job.normalOffset, moved.normal, weight);
        if (tangents)
            AddScaled(vertex + job.tangentOffset, moved.tangent, weight);
    }
}

void ApplyChannel(const SkinJob& job, const BlendShapeData& data, const MeshBlendShapeChannel& channel, float weight,
                  uint8_t* destination)
{
    const auto fullWeight = [&](int32_t k) {
        const size_t index = size_t(channel.frameIndex + k);
        // A frame without a stored full weight counts as 100.
        return index < data.fullWeights.size() ? data.fullWeights[index] : 100.0f;
    };
    if (channel.frameCount <= 0)
        return;
    const float firstFull = fullWeight(0);
    // Below the first full weight the frame fades in from nothing: weight 25 against 50 applies
    // half. A single frame comes here at any weight, and ApplyFrame caps it.
    if (weight < firstFull || channel.frameCount == 1)
    {
        ApplyFrame(job, data, channel.frameIndex, firstFull != 0.0f ? weight / firstFull : 1.0f, destination);
        return;
    }
    const int32_t last = channel.frameCount - 1;
    if (weight > fullWeight(last))
    {
        ApplyFrame(job, data, channel.frameIndex + last, 1.0f, destination);
        return;
    }
    int32_t k = 0;
    // Stops at last - 1 so that k + 1 is still a frame. With full weights 20, 60, 100 and weight
    // 70, k becomes 1 and t is 10 / 40 = 0.25: frame 1 gets 0.75 and frame 2 gets 0.25.
    while (k < last - 1 && fullWeight(k + 1) < weight)
        ++k;
    const float span = fullWeight(k + 1) - fullWeight(k);
    const float t = span != 0.0f ? (weight - fullWeight(k)) / span : 1.0f;
    ApplyFrame(job, data, channel.frameIndex + k, 1.0f - t, destination);
    ApplyFrame(job, data, channel.frameIndex + k + 1, t, destination);
}
}

void ApplyBlendShapes(const SkinJob& job, uint8_t* destination)
{
    // The copy comes first because channels only add to what is there, so several active channels
    // sum up. The destination must hold vertexCount times inputStride bytes and not overlap the
    // source.
    std::memcpy(destination, job.source, size_t(job.vertexCount) * size_t(job.inputStride));
    const BlendShapeData& data = *job.blendShapes;
    const int32_t count = std::min<int32_t>(job.blendShapeCount, int32_t(data.channels.size()));
    for (int32_t i = 0; i < count; ++i)
    {
        const float weight = job.blendShapeWeights[i];
        if (weight > kSmallestBlendShapeWeight)
            ApplyChannel(job, data, data.channels[i], weight, destination);
    }
}
