/*
 * Makes a sprite with a model and, for a positive lifetime, queues the message that ends it. Init
 * takes the sprite id first, because placing, attaching and the message all need it.
 */
#include "Game/Flow/Widgets/EffectSprite.h"

#include "Game/Content/GameTexts.h"
#include "Game/Flow/Bus/MessageDispatcher.h"
#include "Platform/Vaxo/VaxoClassBuilder.h"

namespace Game
{
EffectSprite* EffectSprite::New(SpriteLayer* layer, QuorlEngine::GameObject* modelPrefab, QuorlEngine::Vector3 position, float lifetime)
{
    auto* effect = Vaxo::New<EffectSprite>();
    effect->Init(layer, modelPrefab, position, lifetime);
    return effect;
}

void EffectSprite::Init(SpriteLayer* layer, QuorlEngine::GameObject* modelPrefab, QuorlEngine::Vector3 position, float lifetime)
{
    spriteId = layer->AllocSprite(kSpriteKind);
    // A negative id must not reach the layer calls below; model is not assigned in this case.
    if (spriteId < 0)
        return;
    layer->SetPosition(spriteId, position);
    model = layer->AttachModel(spriteId, modelPrefab, 1.0f);
    // The message carries the sprite id, so its receiver needs no pointer to this object.
    if (lifetime > 0.0f)
        MessageDispatcher::SendDelayed(kExpiryMessage, GameText<EffectExpiredText>(), spriteId, -1.0f, QuorlEngine::Vector3 {}, lifetime);
}

void RegisterEffectSpriteClass(const char* image)
{
    Vaxo::Class<EffectSprite>(image, "Game", "EffectSprite")
        VAXO_FIELDS(EffectSprite, spriteId, model)
        .Method<&EffectSprite::Init>("Init");
}
}
