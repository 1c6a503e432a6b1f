/*
 * Ties an object to a sprite layer and tells the Vaxo runtime about the types involved. An object
 * first gets its creator and layer, then takes a sprite, and from then on the layer reaches it
 * through the ISpriteBehaviour callbacks. The two register functions describe that interface with
 * its contact and touch types, and the base class that implements it.
 */
#include "Game/Sprites/SpriteObject.h"

#include "Game/Sprites/SpriteLayer.h"
#include "Platform/Vaxo/VaxoClassBuilder.h"

namespace Game
{
void SpriteObject::InitOnLayer(VObject* creator, SpriteLayer* onLayer)
{
    Init(creator);
    SetLayer(onLayer);
}

// The layer must be set before this runs, since the sprite is allocated from it. The id is stored
// before the object is handed over as the sprite's behaviour.
void SpriteObject::TakeSprite(int32_t kind)
{
    spriteId = layer->AllocSprite(kind);
    layer->SetBehaviour(spriteId, this);
}

void RegisterSpriteBehaviour(const char* image)
{
    Vaxo::ValueType<SpriteContact>(image, "Game", "SpriteContact")
        VAXO_FIELDS(SpriteContact, otherSprite, impulse, normal, point)
        .HoldsNoReferences();
    // SpriteLayer passes these values to OnTouch as plain integers.
    Vaxo::Enum<SpriteTouchEvent>(image, "Game", "SpriteTouchEvent")
        .Value("Press", SpriteTouchEvent::Press)
        .Value("ReleaseInside", SpriteTouchEvent::ReleaseInside)
        .Value("ReleaseOutside", SpriteTouchEvent::ReleaseOutside)
        .Value("Enter", SpriteTouchEvent::Enter)
        .Value("Exit", SpriteTouchEvent::Exit)
        .Value("Drag", SpriteTouchEvent::Drag);
    Vaxo::Interface<ISpriteBehaviour>(image, "Game", "ISpriteBehaviour")
        .Abstract<&ISpriteBehaviour::GetSpriteIdSlot>("GetSpriteId")
        .Abstract<&ISpriteBehaviour::SetSpriteIdSlot>("SetSpriteId")
        .Abstract<&ISpriteBehaviour::GetLayerSlot>("GetLayer")
        .Abstract<&ISpriteBehaviour::SetLayerSlot>("SetLayer")
        .Abstract<&ISpriteBehaviour::OnAttachedSlot>("OnAttached")
        .Abstract<&ISpriteBehaviour::OnSpriteUpdateSlot>("OnSpriteUpdate")
        .Abstract<&ISpriteBehaviour::OnSpriteEventSlot>("OnSpriteEvent")
        .Abstract<&ISpriteBehaviour::OnContactSlot>("OnContact")
        .Abstract<&ISpriteBehaviour::OnTouchSlot>("OnTouch");
}

void RegisterSpriteObject(const char* image)
{
    // Each body is registered under the same name as its slot in ISpriteBehaviour, so a renamed
    // callback has to change in both places.
    Vaxo::Class<SpriteObject>(image, "Game", "SpriteObject")
        .Implements<ISpriteBehaviour>()
        VAXO_FIELDS(SpriteObject, spriteId, layer, owner)
        .Method<&SpriteObject::Init>("Init")
        .Virtual<&SpriteObject::GetSpriteIdBody>("GetSpriteId")
        .Virtual<&SpriteObject::SetSpriteIdBody>("SetSpriteId")
        .Virtual<&SpriteObject::GetLayerBody>("GetLayer")
        .Virtual<&SpriteObject::SetLayerBody>("SetLayer")
        .Virtual<&SpriteObject::OnAttachedBody>("OnAttached")
        .Virtual<&SpriteObject::OnSpriteUpdateBody>("OnSpriteUpdate")
        .Virtual<&SpriteObject::OnSpriteEventBody>("OnSpriteEvent")
        .Virtual<&SpriteObject::OnContactBody>("OnContact")
        .Virtual<&SpriteObject::OnTouchBody>("OnTouch");
}
}
