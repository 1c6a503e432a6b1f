/*
 * Extends an action button with an optional text quad drawn through the scene root's font, with
 * the quad id telling whether a text exists. The root is found again from the owner on each use,
 * so the owner must be a SceneRoot.
 */
#include "Game/Flow/Menu/LabeledMarker.h"

#include "Game/Core/GameTuning.h"
#include "Game/Flow/Menu/SceneRoot.h"
#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoObjectOps.h"

namespace Game
{
namespace
{
// The text's layout values of the font's text operation.
constexpr int32_t kTextAlignH = 4;
constexpr int32_t kTextAlignV = 2;

SceneRoot* RootOf(VObject* owner) { return static_cast<SceneRoot*>(Vaxo::CastClass(owner, VClassOf<SceneRoot>::Get())); }
}

LabeledMarker* LabeledMarker::New(VObject* owner, SpriteLayer* layer, QuadBatch* batch, QuadFrame frame, VString* name)
{
    auto* marker = Vaxo::New<LabeledMarker>();
    marker->Init(owner, layer, batch, frame, name);
    return marker;
}

void LabeledMarker::Init(VObject* creator, SpriteLayer* onLayer, QuadBatch* quadBatch, QuadFrame frame, VString* name)
{
    // Taken once here, so a later change of layoutScale does not reach this marker's text.
    scale = GameTuning::layoutScale;
    textQuad = -1;
    ActionButton::Init(creator, onLayer, quadBatch, frame, name);
    text = nullptr;
}

void LabeledMarker::ShowText(VString* label, float atX, float atY, float atZ)
{
    text = label;
    textQuad = RootOf(owner)->get_Font()->AddText(label, kTextAlignH, kTextAlignV, QuorlEngine::Vector3 {atX, atY, atZ}, scale);
}

void LabeledMarker::Free()
{
    SceneRoot* root = RootOf(owner);
    // The id is tested, not the text pointer. Tweens are stopped first, while the id still names a
    // live quad; a marker that never showed a text goes straight to freeing its sprite.
    if (textQuad != -1)
    {
        root->get_Font()->quadBatch->StopTweens(textQuad);
        root->get_Font()->RemoveText(textQuad);
    }
    textQuad = -1;
    text = nullptr;
    root->get_SpriteLayer()->FreeSprite(spriteId);
}

void RegisterLabeledMarkerClass(const char* image)
{
    using T = LabeledMarker;
    Vaxo::Class<T, ActionButton>(image, "Game", "LabeledMarker")
        VAXO_FIELDS(T, scale, text, textQuad)
        VAXO_METHODS(T, Init, ShowText, Free);
}
}
