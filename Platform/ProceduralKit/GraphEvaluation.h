#pragma once
// Evaluates an output's node program into a float image.
#include <cstdint>
#include <functional>
#include <vector>

#include "Platform/ProceduralKit/PackageFormat.h"

namespace ProceduralKit
{
struct FloatImage
{
    uint32_t width = 0;
    uint32_t height = 0;
    std::vector<float> texels; // RGBA, top row first

    float* At(uint32_t x, uint32_t y) { return &texels[(static_cast<size_t>(y) * width + x) * 4]; }
    const float* At(uint32_t x, uint32_t y) const { return &texels[(static_cast<size_t>(y) * width + x) * 4]; }
};

// What a program reads from its inputs while it is evaluated.
struct GraphInputs
{
    std::function<InputValue(uint32_t uid)> value;      // integers already given as floats
    std::function<ImageInputDesc(uint32_t uid)> image;  // the image of an image input
};

FloatImage EvaluateProgram(const std::vector<Node>& program, uint32_t width, uint32_t height, const GraphInputs& inputs);
}
