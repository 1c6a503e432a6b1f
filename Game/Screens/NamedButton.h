#pragma once
#include <cstdint>

#include "Game/Services/SaveData.h"
#include "Game/Sprites/QuadRecord.h"
#include "Game/Sprites/SpriteObject.h"

// The page button of the menu's full-screen pages: one arrow quad (the menu frame 60) on a kind-9
// sprite of the scene root's layer, in its third batch: the back arrow at the screen's bottom-left
// corner, or the next arrow at the middle of its bottom edge. A completed tap, or a press of the
// device's back key once a screen binds `pressAction` to it, sends the button's name on channel 4
// at once (which the screen that made it listens to) and clicks.
namespace Game
{
struct SceneRoot;

struct NamedButton : SpriteObject
{
    static constexpr int32_t kSpriteKind = 9;
    static constexpr int32_t kArrowFrame = 60;
    static constexpr int32_t kChannel = 4;
    static constexpr int32_t kBackStyle = 0;
    static constexpr int32_t kNextStyle = 1;

    VString* name;
    QuadId quad;
    // Press, bound to this button: what the back key is given.
    ServiceCallback* pressAction;

    // The style picks the arrow: kBackStyle or kNextStyle.
    static NamedButton* New(SceneRoot* root, SpriteLayer* layer, VString* name, int32_t style);
    void Init(SceneRoot* root, SpriteLayer* onLayer, VString* buttonName, int32_t style);
    void Press();
    void OnTouchBody(int32_t touchEvent, bool pressed, int32_t touchIndex);
    // Frees the button's sprite and unbinds it from the back key, once; nothing for no button.
    static void Release(NamedButton* button);

private:
    void Build(SceneRoot* root, int32_t style);
};

void RegisterNamedButtonClass(const char* image);
}
