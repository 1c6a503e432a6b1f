#pragma once
#include <cstdint>

#include "Game/Sprites/SpriteBehaviour.h"
#include "Platform/Vaxo/VaxoObject.h"
#include "Platform/Vaxo/VaxoObjectOps.h"

// The base of every game object that lives on a sprite (buttons, markers, panels, characters): it
// remembers its sprite, its layer and the object that made it, and answers every callback of the
// sprite layer by doing nothing, so a derived class overrides only the ones it needs.
namespace Game
{
struct SpriteObject : VObject
{
    int32_t spriteId = -1;
    SpriteLayer* layer;
    VObject* owner;

    void Init(VObject* creator) { owner = creator; }

    // Makes a T that lives on a layer: its constructor runs, then its Init with the maker, the layer
    // and T's own arguments.
    template<class T, class... Args>
    static T* NewOnLayer(VObject* creator, SpriteLayer* onLayer, Args... args)
    {
        auto* object = Vaxo::New<T>();
        object->Init(creator, onLayer, args...);
        return object;
    }
    void InitOnLayer(VObject* creator, SpriteLayer* onLayer);
    // Takes a new sprite of the kind on the layer and answers its callbacks.
    void TakeSprite(int32_t kind);

    int32_t GetSpriteIdBody() { return spriteId; }
    void SetSpriteIdBody(int32_t id) { spriteId = id; }
    SpriteLayer* GetLayerBody() { return layer; }
    void SetLayerBody(SpriteLayer* l) { layer = l; }
    void OnAttachedBody() {}
    void OnSpriteUpdateBody() {}
    void OnSpriteEventBody(int32_t) {}
    void OnContactBody(SpriteContact*, int32_t) {}
    void OnTouchBody(int32_t, bool, int32_t) {}
    VAXO_DISPATCH(GetSpriteId, GetSpriteIdBody)
    VAXO_DISPATCH(SetSpriteId, SetSpriteIdBody)
    VAXO_DISPATCH(GetLayer, GetLayerBody)
    VAXO_DISPATCH(SetLayer, SetLayerBody)
    VAXO_DISPATCH(OnAttached, OnAttachedBody)
    VAXO_DISPATCH(OnSpriteUpdate, OnSpriteUpdateBody)
    VAXO_DISPATCH(OnSpriteEvent, OnSpriteEventBody)
    VAXO_DISPATCH(OnContact, OnContactBody)
    VAXO_DISPATCH(OnTouch, OnTouchBody)
};

void RegisterSpriteObject(const char* image);
}
