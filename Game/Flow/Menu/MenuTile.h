#pragma once
#include <cstdint>

#include "Game/Sprites/QuadFrame.h"
#include "Game/Sprites/SpriteObject.h"

namespace Game
{
struct BitmapFont;
struct QuadBatch;

// A named square of the menu screens: a kind-9 sprite with one quad. A press announces the tile's
// name on channels 4, 5 and 3 at once (0.01 s later) and plays the start clip; the finger sliding
// onto the tile grows it, sliding off shrinks it back.
struct MenuTile : SpriteObject
{
    static constexpr int32_t kSpriteKind = 9;
    static constexpr float kCommandDelay = 0.01f;

    int32_t quadId;
    QuadBatch* batch;
    VString* name;

    // The font is the menu's, which the tile does not draw with.
    static MenuTile* New(VObject* owner, SpriteLayer* layer, QuadBatch* batch, BitmapFont* font, QuadFrame frame, VString* name);
    void Init(VObject* creator, SpriteLayer* onLayer, QuadBatch* quadBatch, BitmapFont* font, QuadFrame frame, VString* tileName);
    void Build(QuadFrame frame);
    VString* get_Name() { return name; }
    void set_Name(VString* value) { name = value; }
    void SetFrame(QuadFrame frame);
    void OnTouchBody(int32_t touchEvent, bool pressed, int32_t touchIndex);
};

void RegisterMenuTile(const char* image);
}
