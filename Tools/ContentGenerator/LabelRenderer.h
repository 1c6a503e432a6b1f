#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Tools/ContentGenerator/AtlasCanvas.h"

// Texts and symbols drawn into atlas frames through FreeType from the game's label face
// (DejaVu Sans Bold).
class LabelRenderer
{
public:
    static constexpr const char* kLabelFacePath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

    LabelRenderer();
    ~LabelRenderer();
    bool Ready() const;

    // One glyph rendered at a pixel height: its coverage (rows top first), its placement from the
    // pen on the baseline and its advance, in whole pixels.
    struct Glyph
    {
        int width = 0, height = 0, left = 0, top = 0, advance = 0;
        std::vector<uint8_t> coverage;
    };
    struct LineMetrics
    {
        int ascender = 0, descender = 0, lineHeight = 0;
    };
    bool Render(char32_t code, int pixelHeight, Glyph& glyph);
    LineMetrics Metrics(int pixelHeight);

    // The text's width in whole pixels at the pixel height: the sum of its glyphs' advances.
    int Width(const std::u32string& text, int pixelHeight);
    // Draws the text (UTF-32) centred on (centreX, centreY) at the pixel height, with a soft dark
    // shadow below it.
    void Draw(AtlasCanvas& canvas, const std::u32string& text, float centreX, float centreY, int pixelHeight, const Rgba& color);

private:
    struct Face;
    std::unique_ptr<Face> m_Face;
};
