#pragma once
#include <cstdint>

#include "Game/Sprites/QuadFrame.h"
#include "Game/Sprites/SpriteObject.h"

namespace Game
{
struct BitmapFont;
struct QuadBatch;

// The circular button of the mode scenes (their pause button and time display): a quad with a
// straight caption and a caption around a circle that names the round. It swells under the
// finger, shrinks back when the finger leaves, pulses on request and, released on the button,
// asks for a pause on channel 5 and clicks.
struct CaptionButton : SpriteObject
{
    static constexpr int32_t kSpriteKind = 9;
    static constexpr int32_t kCommandChannel = 5;

    QuadBatch* quadBatch;
    BitmapFont* font;
    int32_t quad;
    int32_t captionText;
    int32_t circleText;

    static CaptionButton* New(VObject* owner, SpriteLayer* layer, QuadBatch* quadBatch, BitmapFont* font, QuadFrame frame);
    void Init(VObject* creator, SpriteLayer* onLayer, QuadBatch* batch, BitmapFont* captionFont, QuadFrame frame);
    void SetCaption(VString* text);
    void SetCircleCaption(VString* text);
    void Pulse();
    void OnTouchBody(int32_t touchEvent, bool pressed, int32_t touchIndex);
    void Click();
    // The circle's text for the game state's mode and round.
    static VString* RoundCaption();

private:
    void AttachText(int32_t text);
};

void RegisterCaptionButton(const char* image);
}
