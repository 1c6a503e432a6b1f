/*
 * Runs a graph's program, a list of nodes, into one float RGBA image. The nodes are evaluated in
 * order at the output's size, each producing a whole image; later nodes refer to earlier results
 * by index, and the last result is the output. Input values and images come in through the two
 * GraphInputs functions, and nothing here keeps state between calls.
 */
#include "Platform/ProceduralKit/GraphEvaluation.h"

#include <algorithm>
#include <cmath>

namespace ProceduralKit
{
namespace
{
FloatImage MakeFloatImage(uint32_t width, uint32_t height)
{
    FloatImage image;
    image.width = width;
    image.height = height;
    // Zeroed, so a texel function that writes nothing leaves transparent black.
    image.texels.assign(static_cast<size_t>(width) * height * 4, 0.0f);
    return image;
}

template <typename TexelFunction>
FloatImage FillFloatImage(uint32_t width, uint32_t height, TexelFunction texel)
{
    FloatImage image = MakeFloatImage(width, height);
    for (uint32_t y = 0; y < height; ++y)
        for (uint32_t x = 0; x < width; ++x)
            texel(x, y, image.At(x, y));
    return image;
}

void MixNodeColours(const float* from, const float* to, float t, float* result)
{
    for (int channel = 0; channel < 4; ++channel)
        result[channel] = from[channel] + (to[channel] - from[channel]) * t;
}

// A hash of the lattice point, deterministic on every machine.
float LatticeValue(uint32_t seed, uint32_t x, uint32_t y)
{
    uint32_t h = seed * 0x9E3779B1u ^ x * 0x85EBCA6Bu ^ y * 0xC2B2AE35u;
    h ^= h >> 16;
    h *= 0x7FEB352Du;
    h ^= h >> 15;
    h *= 0x846CA68Bu;
    h ^= h >> 16;
    // The low 16 bits give 0 to 1, both ends possible.
    return static_cast<float>(h & 0xFFFFu) / 65535.0f;
}

float NoiseSmoothStep(float t)
{
    // The slope is 0 at both ends, which softens the lattice lines; 0.25 gives 0.15625.
    return t * t * (3.0f - 2.0f * t);
}

// Value noise over a cells x cells lattice that wraps, so the image tiles.
// The seed input is an integer given as a float; a value no 32-bit integer holds (a damaged
// package, a float input wired to the seed) is clamped into range, NaN counting as 0.
uint32_t NoiseSeedOf(float value)
{
    constexpr float kLargestBelowTwoTo31 = 2147483520.0f;
    // clamp would pass NaN through, and casting that to an integer is undefined.
    if (std::isnan(value))
        return 0;
    // The upper bound is the largest float below 2^31, since 2^31 itself does not fit. Going
    // through int32_t keeps negative seeds defined: -1 becomes 4294967295.
    return static_cast<uint32_t>(static_cast<int32_t>(std::clamp(value, -2147483648.0f, kLargestBelowTwoTo31)));
}

float NoiseAt(uint32_t seed, uint32_t cells, float u, float v)
{
    const float gx = u * static_cast<float>(cells), gy = v * static_cast<float>(cells);
    // With 4 cells and u = 0.9, gx is 3.6, so x0 is 3 and x1 wraps to 0, the point lying 0.6 of
    // the way between them before smoothing.
    const uint32_t x0 = static_cast<uint32_t>(gx) % cells, y0 = static_cast<uint32_t>(gy) % cells;
    const uint32_t x1 = (x0 + 1) % cells, y1 = (y0 + 1) % cells;
    const float tx = NoiseSmoothStep(gx - std::floor(gx)), ty = NoiseSmoothStep(gy - std::floor(gy));
    const float top = LatticeValue(seed, x0, y0) + (LatticeValue(seed, x1, y0) - LatticeValue(seed, x0, y0)) * tx;
    const float bottom = LatticeValue(seed, x0, y1) + (LatticeValue(seed, x1, y1) - LatticeValue(seed, x0, y1)) * tx;
    return top + (bottom - top) * ty;
}

FloatImage HeightToNormal(const FloatImage& height, float strength)
{
    const uint32_t w = height.width, h = height.height;
    return FillFloatImage(w, h, [&](uint32_t x, uint32_t y, float* texel) {
        // Adding w - 1 instead of subtracting 1 keeps the unsigned index from wrapping at x = 0;
        // the left edge takes its neighbour from the right one, so a tiling height gives a tiling
        // normal map.
        const float dx = height.At((x + 1) % w, y)[0] - height.At((x + w - 1) % w, y)[0];
        const float dy = height.At(x, (y + 1) % h)[0] - height.At(x, (y + h - 1) % h)[0];
        const float nx = -dx * strength, ny = dy * strength;
        const float length = std::sqrt(nx * nx + ny * ny + 1.0f);
        // Packs -1..1 into 0..1: flat ground becomes (0.5, 0.5, 1), while dx = 0.5, dy = 0 and
        // strength 2 give nx = -1 and about 0.146 here.
        texel[0] = nx / length * 0.5f + 0.5f;
        texel[1] = ny / length * 0.5f + 0.5f;
        texel[2] = 1.0f / length * 0.5f + 0.5f;
        texel[3] = 1.0f;
    });
}

FloatImage SampleImageInput(const ImageInputDesc& source, uint32_t width, uint32_t height)
{
    return FillFloatImage(width, height, [&](uint32_t x, uint32_t y, float* texel) {
        // An unset image reads as zeros, alpha included.
        if (source.pixels == nullptr || source.width == 0 || source.height == 0)
            return;
        const uint32_t sx = static_cast<uint32_t>(static_cast<uint64_t>(x) * source.width / width);
        const uint32_t sy = static_cast<uint32_t>(static_cast<uint64_t>(y) * source.height / height);
        // Rows are tightly packed, 4 bytes per pixel.
        const uint8_t* pixel = source.pixels + (static_cast<size_t>(sy) * source.width + sx) * 4;
        for (int channel = 0; channel < 4; ++channel)
            texel[channel] = pixel[channel] / 255.0f;
    });
}

// Arguments that name nodes index earlier, so they must be smaller than this node's own position.
FloatImage EvaluateNode(const Node& node, const std::vector<FloatImage>& earlier, uint32_t width, uint32_t height,
                        const GraphInputs& inputs)
{
    const float* params = node.params;
    switch (node.op)
    {
    case kNodeConstant:
        return FillFloatImage(width, height, [&](uint32_t, uint32_t, float* texel) { std::copy(params, params + 4, texel); });
    case kNodeInput:
    {
        const InputValue value = inputs.value(node.args[0]);
        return FillFloatImage(width, height, [&](uint32_t, uint32_t, float* texel) { std::copy(value.f, value.f + 4, texel); });
    }
    case kNodeGradient:
        return FillFloatImage(width, height, [&](uint32_t x, uint32_t y, float* texel) {
            // Sampled at texel centres: a width of 4 gives 0.125, 0.375, 0.625 and 0.875, so the
            // end colours are not quite reached.
            const float t = node.args[0] == 0 ? (x + 0.5f) / width : (y + 0.5f) / height;
            MixNodeColours(params, params + 4, t, texel);
        });
    case kNodeChecker:
    {
        const uint32_t cells = std::max(node.args[0], 1u);
        return FillFloatImage(width, height, [&](uint32_t x, uint32_t y, float* texel) {
            const uint32_t cx = static_cast<uint32_t>(static_cast<uint64_t>(x) * cells / width);
            const uint32_t cy = static_cast<uint32_t>(static_cast<uint64_t>(y) * cells / height);
            const float* colour = ((cx + cy) & 1) == 0 ? params : params + 4;
            std::copy(colour, colour + 4, texel);
        });
    }
    case kNodeNoise:
    {
        // At least 1, as NoiseAt takes remainders by the cell count.
        const uint32_t cells = std::max(node.args[0], 1u);
        // An argument of 0 means no seed input, and the seed is 0.
        const uint32_t seed = node.args[1] == 0 ? 0 : NoiseSeedOf(inputs.value(node.args[1]).f[0]);
        return FillFloatImage(width, height, [&](uint32_t x, uint32_t y, float* texel) {
            const float value = NoiseAt(seed, cells, (x + 0.5f) / width, (y + 0.5f) / height);
            texel[0] = texel[1] = texel[2] = value;
            texel[3] = 1.0f;
        });
    }
    case kNodeHeightToNormal:
        return HeightToNormal(earlier[node.args[0]], params[0]);
    case kNodeBlend:
        // The first channel of the third image is the mask: 0 keeps the first image, 1 gives the
        // second.
        return FillFloatImage(width, height, [&](uint32_t x, uint32_t y, float* texel) {
            MixNodeColours(earlier[node.args[0]].At(x, y), earlier[node.args[1]].At(x, y), earlier[node.args[2]].At(x, y)[0], texel);
        });
    case kNodeLevels:
        return FillFloatImage(width, height, [&](uint32_t x, uint32_t y, float* texel) {
            const float* source = earlier[node.args[0]].At(x, y);
            const float range = params[1] - params[0];
            for (int channel = 0; channel < 3; ++channel)
            {
                // Maps params[0]..params[1] onto params[2]..params[3]: with 0.2, 0.6, 0 and 1, a
                // source of 0.3 gives 0.25. An empty range would divide by 0, so it gives
                // params[2].
                const float t = range == 0.0f ? 0.0f : std::clamp((source[channel] - params[0]) / range, 0.0f, 1.0f);
                texel[channel] = params[2] + (params[3] - params[2]) * t;
            }
            texel[3] = source[3];
        });
    case kNodeImage:
        return SampleImageInput(inputs.image(node.args[0]), width, height);
    // An op without a case still yields an image, so the indices of later nodes stay right.
    default:
        return MakeFloatImage(width, height);
    }
}
}

FloatImage EvaluateProgram(const std::vector<Node>& program, uint32_t width, uint32_t height, const GraphInputs& inputs)
{
    std::vector<FloatImage> results;
    results.reserve(program.size());
    for (const Node& node : program)
        results.push_back(EvaluateNode(node, results, width, height, inputs));
    // An empty program gives transparent black.
    return results.empty() ? MakeFloatImage(width, height) : std::move(results.back());
}
}
