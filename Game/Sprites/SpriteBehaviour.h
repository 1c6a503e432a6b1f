#pragma once
#include <cstdint>

#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoVirtual.h"
#include "ScriptingAPI/Vectors.h"

// What the sprite layer calls back on the object attached to a sprite: once when attached, once a
// frame, on each touch event and on each contact. Any class implementing the interface can be
// attached; SpriteObject is the common implementation.
namespace Game
{
struct SpriteLayer;

// A collision or trigger contact as the receiving sprite sees it; the behaviour may change it.
struct SpriteContact
{
    int32_t otherSprite;
    // The share of the normal impulse applied to the receiving body; 0 for triggers.
    float impulse;
    QuorlEngine::Vector3 normal;
    QuorlEngine::Vector3 point;
};

// The touch events a behaviour receives.
enum class SpriteTouchEvent : int32_t
{
    Press = 0,
    ReleaseInside = 1,
    ReleaseOutside = 2,
    Enter = 3,
    Exit = 4,
    Drag = 5,
};

struct ISpriteBehaviour
{
    int32_t GetSpriteIdSlot();
    void SetSpriteIdSlot(int32_t id);
    SpriteLayer* GetLayerSlot();
    void SetLayerSlot(SpriteLayer* layer);
    void OnAttachedSlot();
    void OnSpriteUpdateSlot();
    // A free event channel nothing in the sprite framework sends.
    void OnSpriteEventSlot(int32_t code);
    // role: 1 when this sprite is the first of the pair in sweep order, 2 when it is the second.
    void OnContactSlot(SpriteContact* contact, int32_t role);
    // touchIndex is -1 for the exit sent when no touch is left.
    void OnTouchSlot(int32_t touchEvent, bool pressed, int32_t touchIndex);
    VAXO_DISPATCH(GetSpriteId, GetSpriteIdSlot)
    VAXO_DISPATCH(SetSpriteId, SetSpriteIdSlot)
    VAXO_DISPATCH(GetLayer, GetLayerSlot)
    VAXO_DISPATCH(SetLayer, SetLayerSlot)
    VAXO_DISPATCH(OnAttached, OnAttachedSlot)
    VAXO_DISPATCH(OnSpriteUpdate, OnSpriteUpdateSlot)
    VAXO_DISPATCH(OnSpriteEvent, OnSpriteEventSlot)
    VAXO_DISPATCH(OnContact, OnContactSlot)
    VAXO_DISPATCH(OnTouch, OnTouchSlot)
};

void RegisterSpriteBehaviour(const char* image);
}
