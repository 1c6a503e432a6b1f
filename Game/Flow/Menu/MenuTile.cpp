/*
 * Builds a tile out of one sprite and one quad, and turns its touch events into a widget command,
 * a sound and a change of scale. Init stores the layer and the batch before it calls Build, which
 * needs both; Build keeps the sprite and quad ids that SetFrame and the touch handler work with.
 */
#include "Game/Flow/Menu/MenuTile.h"

#include "Game/Core/GameAudio.h"
#include "Game/Core/GameState.h"
#include "Game/Core/GameTuning.h"
#include "Game/Flow/Widgets/WidgetCommand.h"
#include "Game/Flow/Widgets/WidgetScale.h"
#include "Game/Sprites/QuadBatch.h"
#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoObjectOps.h"

namespace Game
{
MenuTile* MenuTile::New(VObject* owner, SpriteLayer* layer, QuadBatch* batch, BitmapFont* font, QuadFrame frame, VString* name)
{
    auto* tile = Vaxo::New<MenuTile>();
    tile->Init(owner, layer, batch, font, frame, name);
    return tile;
}

void MenuTile::Init(VObject* creator, SpriteLayer* onLayer, QuadBatch* quadBatch, BitmapFont*, QuadFrame frame, VString* tileName)
{
    SpriteObject::Init(creator);
    SetLayer(onLayer);
    batch = quadBatch;
    name = tileName;
    Build(frame);
}

void MenuTile::Build(QuadFrame frame)
{
    spriteId = layer->AllocSprite(kSpriteKind);
    layer->SetBehaviour(spriteId, this);
    layer->SetTouchCircle(spriteId, true, GameTuning::touchRadius);
    quadId = layer->AddColoredQuad(spriteId, batch, frame, QuorlEngine::Vector3 {});
    layer->SetBaseScale(spriteId, 1.0f);
    layer->SetScale(spriteId, 1.0f);
}

void MenuTile::SetFrame(QuadFrame frame)
{
    batch->RemoveQuad(quadId);
    // The new id has to replace the old one, because the next call removes the quad by it.
    quadId = layer->AddColoredQuad(spriteId, batch, frame, QuorlEngine::Vector3 {});
    batch->SetVisible(quadId, true, false);
}

void MenuTile::OnTouchBody(int32_t touchEvent, bool pressed, int32_t)
{
    // Read before the tweens stop, so that a swell or shrink starts from the size the tile has at
    // this moment.
    const float s = CurrentWidgetScale(layer, spriteId);
    StopWidgetScaleTweens(layer, spriteId);
    // The scale tweens stop on every touch event, but only one with pressed set goes further.
    if (!pressed)
        return;
    switch (static_cast<SpriteTouchEvent>(touchEvent))
    {
        case SpriteTouchEvent::Press:
            // Sent on the press itself, so sliding off the tile afterwards changes only its size.
            SendWidgetCommand(name, kCommandDelay);
            GameAudio::PlayClip(Vaxo::Static<&GameState::startClip>(), 1.0f);
            break;
        case SpriteTouchEvent::Enter: SwellWidget(layer, spriteId, s, kWidgetSwellScale); break;
        case SpriteTouchEvent::ReleaseOutside:
        case SpriteTouchEvent::Exit: SwellWidget(layer, spriteId, s, kWidgetRestScale); break;
        default: break;
    }
}

void RegisterMenuTile(const char* image)
{
    using T = MenuTile;
    Vaxo::Class<T, SpriteObject>(image, "Game", "MenuTile")
        VAXO_FIELDS(T, quadId, batch, name)
        VAXO_METHODS(T, Init, Build, get_Name, set_Name, SetFrame)
        .Override<&T::OnTouchBody>("OnTouch");
}
}
