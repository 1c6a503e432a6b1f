/*
 * Builds and animates a toggle made of two coloured quads on one sprite, on top of what
 * OptionToggle provides. The methods ending in Body are registered as overrides of the base
 * class's Build, ShowOn, Appear and so on, so the base behaviour reaches them under those names.
 */
#include "Game/Flow/Widgets/SimpleToggle.h"

#include "Game/Core/GameTuning.h"
#include "Game/Flow/Bus/MessageDispatcher.h"
#include "Game/Flow/Widgets/ColorTable.h"
#include "Game/Sprites/QuadBatch.h"
#include "Game/Sprites/SpriteLayer.h"
#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoObjectOps.h"
#include "Platform/Vaxo/VaxoString.h"

namespace Game
{
namespace
{
constexpr float kSimpleDebounce = 1.0f;
constexpr float kSimpleShrinkStart = 1.1f;
}

SimpleToggle* SimpleToggle::New(VObject* owner, SpriteLayer* layer, QuadBatch* quads, int32_t option, int32_t frameA, int32_t frameB,
                                VString* onAnnouncement, VString* offAnnouncement, bool initiallyOn)
{
    auto* toggle = Vaxo::New<SimpleToggle>();
    toggle->Init(owner, layer, quads, option, frameA, frameB, onAnnouncement, offAnnouncement, initiallyOn);
    return toggle;
}

void SimpleToggle::Init(VObject* creator, SpriteLayer* onLayer, QuadBatch* quads, int32_t option, int32_t frameA, int32_t frameB,
                        VString* onAnnouncement, VString* offAnnouncement, bool initiallyOn)
{
    OptionToggle::Init(creator, onLayer, quads, option, frameA, frameB, onAnnouncement, offAnnouncement, initiallyOn);
    // Set after the base Init, so that it replaces any value left there.
    debounce = kSimpleDebounce;
}

void SimpleToggle::BuildBody(int32_t frameA, int32_t frameB)
{
    spriteId = layer->AllocSprite(kSpriteKind);
    layer->SetBehaviour(spriteId, this);
    layer->SetTouchCircle(spriteId, true, GameTuning::touchRadiusLarge);
    // The two frame numbers serve as indices into the colour table here, not as pictures.
    iconQuad = layer->AddColoredQuad(spriteId, batch, ColorTable::Get(frameA), QuorlEngine::Vector3 {});
    ringQuad = layer->AddColoredQuad(spriteId, batch, ColorTable::Get(frameB), QuorlEngine::Vector3 {});
    backQuad = -1;
    // Needs both quad ids from above, as showing one state also names the quad of the other.
    if (on)
        ShowOn();
    else
        ShowOff();
    layer->SetBaseScale(spriteId, 1.0f);
    // Starts at scale 0, so the toggle stays unseen until Appear grows it.
    layer->SetScale(spriteId, 0.0f);
    // Done last, so a message finds the sprite and its quads complete.
    MessageDispatcher::AddListener(this, kChannel);
}

// Starts from the current scale, so a toggle caught halfway through shrinking grows back without a
// jump.
void SimpleToggle::AppearBody() { ApplySpec(ScaleSpec(CurrentScale(), TargetScale(), appearDuration, 0.0f)); }

// Jumps up by a tenth before shrinking: from scale 1 it runs from 1.1 down to 0, over the same
// duration as appearing.
void SimpleToggle::DisappearBody() { ApplySpec(ScaleSpec(kSimpleShrinkStart * CurrentScale(), 0.0f, appearDuration, 0.0f)); }

bool SimpleToggle::IsFlippedByBody(VString* text) { return Vaxo::StringEquals(text, on ? offText : onText); }

void RegisterSimpleToggle(const char* image)
{
    using T = SimpleToggle;
    Vaxo::Class<T, OptionToggle>(image, "Game", "SimpleToggle")
        .Method<&T::Init>("Init")
        .Override<&T::BuildBody>("Build")
        .Override<&T::ShowOnBody>("ShowOn")
        .Override<&T::ShowOffBody>("ShowOff")
        .Override<&T::AppearBody>("Appear")
        .Override<&T::DisappearBody>("Disappear")
        .Override<&T::IsFlippedByBody>("IsFlippedBy");
}
}
