#pragma once
#include "Game/Sprites/BitmapFont.h"
#include "ScriptingAPI/MonoBehaviour.h"
#include "ScriptingAPI/Rect.h"

namespace Demo
{
// The game's bitmap font on the demo's text camera (an orthographic band of the screen, one unit a
// pixel): "Quorl 123 é" centred in the band's left half and, from the second frame, a caption on a
// circle in its right half. After the first mesh build it logs the screen box of each glyph of the
// centred text, in pixels from the top-left corner, so a screenshot can be held against the layout.
struct BitmapFontDemo : QuorlEngine::MonoBehaviour
{
    // The band's viewport, as shares of the screen, on a screen the layout is shrunk on.
    QuorlEngine::Rect shortScreenBand;
    Game::BitmapFont* font;
    int32_t centredText;
    QuorlEngine::Vector3 captionCentre;
    int32_t updates;

    void Start();
    void Update();

private:
    void AddCaption();
    void ReportGlyphBoxes();
};

void RegisterBitmapFontDemo(const char* image);
}
