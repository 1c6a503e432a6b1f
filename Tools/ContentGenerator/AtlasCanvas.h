#pragma once
#include <cstdint>
#include <vector>

#include "Tools/ContentGenerator/AtlasTables.h"
#include "Tools/ContentGenerator/RgbaImage.h"

struct Rgba
{
    float r, g, b, a;
};

// The dark rim every frame's shape ends in.
constexpr RgbaImage::Pixel kOutlinePixel{22, 26, 44, 255};
constexpr Rgba kOutline{22 / 255.0f, 26 / 255.0f, 44 / 255.0f, 1.0f};

// Paints one frame of an atlas: only the frame's own pixels that no earlier frame of the atlas
// has claimed take paint, so frames that share pixels show the first one's art there.
class AtlasCanvas
{
public:
    AtlasCanvas(RgbaImage& image, const AtlasFrame& frame, const std::vector<uint8_t>& claimed) : m_Image(image), m_Frame(frame), m_Claimed(claimed) {}

    const AtlasFrame& Frame() const { return m_Frame; }
    bool Paintable(int x, int y) const;
    void Blend(int x, int y, const Rgba& color, float coverage);

private:
    RgbaImage& m_Image;
    const AtlasFrame& m_Frame;
    const std::vector<uint8_t>& m_Claimed;
};
