/*
 * Stateless helpers that differ in how they treat something missing. The owner and slot lookups
 * raise an exception, since a state cannot run without its character. The animation and spin
 * helpers quietly do nothing, so states can call them without first checking the model or the
 * sprite.
 */
#include "Game/Characters/CharacterStateSupport.h"

#include "Game/Characters/Character.h"
#include "Game/Core/GameState.h"
#include "Game/Core/GameTuning.h"
#include "Game/Sprites/AngleUnits.h"
#include "Game/Sprites/SpriteLayer.h"
#include "Platform/Vaxo/VaxoObjectOps.h"
#include "Platform/Vaxo/VaxoStaticRoots.h"
#include "Platform/Vaxo/VaxoString.h"
#include "ScriptingAPI/Animation.h"
#include "ScriptingAPI/Quaternion.h"
#include "ScriptingAPI/Random.h"
#include "ScriptingAPI/Transform.h"

namespace Game::CharacterStates
{
namespace
{
constexpr float kMaxSpin = 5.0f;

// The model is tested before GetComponent is called on it; a null result is what makes the
// cross-fades below do nothing.
QuorlEngine::Animation* AnimationOf(Character* character)
{
    QuorlEngine::GameObject* model = character->get_Model();
    return QuorlEngine::Object::op_Implicit(model) ? model->GetComponent<QuorlEngine::Animation>() : nullptr;
}

// The id test must come before SpriteOf, which looks the record up by that id.
bool ShowsTumble(Character* character)
{
    return character->get_Model() != nullptr && character->spriteId >= 0 && SpriteOf(character).quadCount > 0;
}
}

Character* OwnerAsCharacter(VObject* owner)
{
    Vaxo::CheckNotNull(owner);
    return static_cast<Character*>(Vaxo::CastClass(owner, VClassOf<Character>::Get()));
}

Character* CharacterInSlot(int32_t slot)
{
    VObject* player = reinterpret_cast<VObject*>(GameState::PlayerAt(slot));
    Vaxo::CheckNotNull(player);
    return static_cast<Character*>(Vaxo::CastClass(player, VClassOf<Character>::Get()));
}

// Sine goes to x and cosine to z, so 90 degrees gives +x and 180 gives -z.
Vector3 HeadingDirection(float headingDegrees)
{
    const float radians = headingDegrees * kDegreesToRadians;
    return Vector3::Normalize(Vector3 {std::sin(radians), 0.0f, std::cos(radians)});
}

// Each call makes another string that is never given back, so call it once per name and keep the
// result, as CharacterTurnState does in function statics.
VString* KeptClipName(const char* name) { return Vaxo::KeptForever(Vaxo::NewStringUtf8(name)); }

void CrossFade(Character* character, VString* clip, float seconds)
{
    if (QuorlEngine::Animation* animation = AnimationOf(character))
        animation->CrossFade(clip, seconds);
}

void CrossFadeIfAnimated(Character* character, VString* clip, float seconds)
{
    if (character->HasAnimatedModel())
        CrossFade(character, clip, seconds);
}

void CrossFadeQueued(Character* character, VString* clip, float seconds, int32_t queueMode)
{
    if (QuorlEngine::Animation* animation = AnimationOf(character))
        animation->CrossFadeQueued(clip, seconds, queueMode);
}

Vector3 RandomSpin()
{
    const float x = QuorlEngine::Random::Range(-kMaxSpin, kMaxSpin);
    const float y = QuorlEngine::Random::Range(-kMaxSpin, kMaxSpin);
    return Vector3 {x, y, 0.0f};
}

// Rotate works from the model's present rotation, so passing the same spin on every update builds
// up into a tumble.
void SpinModel(Character* character, Vector3 spin)
{
    if (ShowsTumble(character))
        character->get_Model()->get_transform()->Rotate(spin.x, spin.y, spin.z);
}

// Setting the identity rotation needs no record of the spins made so far. The condition is the
// same as for SpinModel, so a sprite without quads leaves the model as it is.
void StraightenModel(Character* character)
{
    if (ShowsTumble(character))
        character->get_Model()->get_transform()->set_rotation(QuorlEngine::Quaternion::get_identity());
}
}
