#pragma once
#include <cstdint>

struct ChartIndexMap;
struct PixelImageView;

// Whether the chart map holds one value per texel of an image of this size.
bool ChartIndexMapFits(const ChartIndexMap* map, int32_t width, int32_t height);

// Turns a rendered albedo or emission image (four bytes a texel, red, green, blue, alpha; alpha 0
// where no geometry covered the texel) into the system's texture: empty texels filled from their
// covered neighbours (of their own UV chart when the chart map fits the image), then the size
// halved downsampleCount times by 2 x 2 sums. Writes the final width x height x 4 bytes.
void PostProcessGIImage(const PixelImageView& image, uint8_t* destination, int32_t downsampleCount, int32_t dilationPasses,
                        const ChartIndexMap* chartIndexMap);
