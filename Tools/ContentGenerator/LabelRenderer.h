#pragma once
#include <memory>
#include <string>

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

    // Draws the text (UTF-32) centred on (centreX, centreY) at the pixel height, with a soft dark
    // shadow below it.
    void Draw(AtlasCanvas& canvas, const std::u32string& text, float centreX, float centreY, int pixelHeight, const Rgba& color);

private:
    struct Face;
    std::unique_ptr<Face> m_Face;
};
