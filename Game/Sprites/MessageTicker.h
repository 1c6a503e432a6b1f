#pragma once
#include <cstdint>

#include "Game/Sprites/BitmapFont.h"

// Short messages shown one after another at one place in green, each for a moment and fading out
// at its end. Messages that arrive meanwhile wait in a ring of 30 and speed the display up: the
// shown one's time runs 1.2^pending times faster. The owner calls Update once a frame.
namespace Game
{
struct TickerEntry
{
    VString* text;
    float timeLeft;
    bool shown;
};

struct MessageTicker : VObject
{
    static constexpr int32_t kRingLength = 30;
    static constexpr int32_t kFontCapacity = 300;
    static constexpr float kShowSeconds = 1.5f;
    static constexpr float kFadeSeconds = 0.3f;
    static constexpr float kSpeedUpPerMessage = 1.2f;

    int32_t head;
    int32_t pending;
    VArrayOf<TickerEntry>* entries;
    BitmapFont* font;
    int32_t alignH;
    int32_t alignV;
    float textScale;
    QuorlEngine::Vector2 position;
    QuadId textQuad;

    static MessageTicker* New(VString* fontName, int32_t alignH, int32_t alignV, QuorlEngine::Component* camera, int32_t layer, float x, float y,
                              float textScale);
    // A ticker drawing with a font its caller made.
    static MessageTicker* NewOnFont(BitmapFont* font, int32_t alignH, int32_t alignV, float x, float y, float textScale);
    void Init(BitmapFont* ownFont, int32_t horizontal, int32_t vertical, float x, float y, float scale);
    // Drops the message when 30 are waiting.
    void Enqueue(VString* text);
    void Update();
    void Destroy();

private:
    void ShowHead(TickerEntry& entry);
    void RunDown(TickerEntry& entry);
};

void RegisterMessageTicker(const char* image);
}
