#pragma once
#include <cstdint>

#include "Game/Characters/Character.h"
#include "Game/Core/GameState.h"
#include "Game/Core/GameTuning.h"
#include "Game/Sprites/SpriteLayer.h"
#include "Platform/Vaxo/VaxoObject.h"
#include "ScriptingAPI/Vectors.h"

// What the character's state objects share: the owner they serve, the game clock and step they
// run on, the heading as a direction, and the model's animation and spin. The clock, the step and
// the sprite are inline: every state reads them every frame.
namespace Game
{
namespace CharacterStates
{
using QuorlEngine::Vector3;

// The owner a state is entered with: a missing owner is a null reference, another type an
// invalid cast.
Character* OwnerAsCharacter(VObject* owner);
inline SpriteRecord& SpriteOf(Character* character) { return character->layer->Record(character->spriteId); }
// The character of a player slot: an empty slot is a null reference, another player an invalid cast.
Character* CharacterInSlot(int32_t slot);
// The game clock and its per-frame step.
inline float Now() { return Vaxo::Static<&GameState::elapsedTime>(); }
inline float Step() { return GameTuning::frameStep; }
// The unit direction of a heading in degrees (0 looks along +z).
Vector3 HeadingDirection(float headingDegrees);
// A clip name made once and kept for the process.
VString* KeptClipName(const char* name);
// Cross-fades the model's animation to the clip; a model without an animation plays nothing.
void CrossFade(Character* character, VString* clip, float seconds);
// The same, only when the character's model is animated.
void CrossFadeIfAnimated(Character* character, VString* clip, float seconds);
// Queues the clip on the model's animation with the queue mode.
void CrossFadeQueued(Character* character, VString* clip, float seconds, int32_t queueMode);
// A tumble of up to 5 degrees per update about x and y.
Vector3 RandomSpin();
// A tumbling model turns while its sprite shows a quad; SpinModel turns it by one update's spin,
// StraightenModel sets it upright again.
void SpinModel(Character* character, Vector3 spin);
void StraightenModel(Character* character);
}
}
