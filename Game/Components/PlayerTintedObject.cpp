/*
 * Creates a world object whose two parts, model and body, share one tint and one visibility
 * switch. New allocates the object and hands over to Init, which sets up the base, stores the
 * values and then colours the parts. The show and hide methods all end in SetPartRenderers.
 */
#include "Game/Components/PlayerTintedObject.h"

#include <array>

#include "Game/Sprites/SpriteLayer.h"
#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "ScriptingAPI/Renderer.h"

namespace Game
{
namespace
{
struct Tint
{
    float r, g, b;
};

// One faint colour per player slot.
constexpr std::array<Tint, 4> kPlayerTints {{{1.0f, 0.9f, 0.9f}, {0.9f, 0.9f, 1.0f}, {1.0f, 1.0f, 0.9f}, {0.9f, 1.0f, 0.9f}}};
}

PlayerTintedObject* PlayerTintedObject::New(VObject* owner, SpriteLayer* layer, int32_t value, int32_t tintKind)
{
    auto* object = Vaxo::New<PlayerTintedObject>();
    object->Init(owner, layer, value, tintKind);
    return object;
}

void PlayerTintedObject::Init(VObject* creator, SpriteLayer* onLayer, int32_t withValue, int32_t withTintKind)
{
    // The base goes first: TintParts needs the layer, the sprite id and the parts, none of which
    // this class sets itself.
    WorldObject::Init(creator, onLayer);
    value = withValue;
    tintKind = withTintKind;
    TintParts();
}

void PlayerTintedObject::ShowParts() { SetPartRenderers(true); }
void PlayerTintedObject::ShowPartsAgain() { SetPartRenderers(true); }
void PlayerTintedObject::HideParts() { SetPartRenderers(false); }
void PlayerTintedObject::DestroySecondPart() { QuorlEngine::Object::Destroy(body); }

void PlayerTintedObject::TintParts()
{
    // The kind is an index into the four tints: 3 picks {0.9, 1.0, 0.9}, while -1 or 4 returns
    // before the array is read.
    if (tintKind < 0 || tintKind >= static_cast<int32_t>(kPlayerTints.size()))
        return;
    const Tint& tint = kPlayerTints[static_cast<size_t>(tintKind)];
    for (GameObject* part : {model, body})
        layer->SetColorAndMaterial(spriteId, part, tint.r, tint.g, tint.b, 1.0f);
}

// A part without a renderer is a set-up fault and fails here.
void PlayerTintedObject::SetPartRenderers(bool enabled)
{
    for (GameObject* part : {model, body})
        part->GetComponent<QuorlEngine::Renderer>()->set_enabled(enabled);
}

void RegisterPlayerTintedObjectClass(const char* image)
{
    using T = PlayerTintedObject;
    Vaxo::Class<T, WorldObject>(image, "Game", "PlayerTintedObject")
        VAXO_FIELDS(T, value, tintKind)
        VAXO_METHODS(T, ShowParts, ShowPartsAgain, HideParts, DestroySecondPart);
}
}
