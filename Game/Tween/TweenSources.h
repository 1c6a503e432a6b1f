#pragma once
#include "Game/Tween/TweenArgs.h"
#include "ScriptingAPI/AudioSource.h"
#include "ScriptingAPI/Color.h"
#include "ScriptingAPI/Renderer.h"
#include "ScriptingAPI/GameObject.h"
#include "ScriptingAPI/Transform.h"

// What the starters and the step forms read and write on an object: its colour source, its sound
// source, and its turn toward a look target.
namespace Game
{
// The transform's world position, local scale and world angles, as the readers a tween's
// `from`/goal values take when given a Transform.
inline QuorlEngine::Vector3 WorldPosition(QuorlEngine::Transform* transform) { return transform->get_position(); }
inline QuorlEngine::Vector3 LocalScale(QuorlEngine::Transform* transform) { return transform->get_localScale(); }
inline QuorlEngine::Vector3 WorldAngles(QuorlEngine::Transform* transform) { return transform->get_eulerAngles(); }

// The value when it is exactly a Transform (not merely convertible), else null.
QuorlEngine::Transform* ExactTransform(VObject* value);

// The colour of the object's colour source, the first it has of: its GUI texture, its GUI text's
// material, its renderer's own material, its light; (0, 0, 0, 0) without one.
QuorlEngine::Color ReadColourSource(QuorlEngine::GameObject* target);
// Writes the colour to the same source; nothing without one.
void WriteColourSource(QuorlEngine::GameObject* target, QuorlEngine::Color colour);
// The renderer whose materials each hold a row of a colour tween: the object's renderer when no
// GUI element comes before it; null otherwise (the source then holds one row).
QuorlEngine::Renderer* MaterialRowsSource(QuorlEngine::GameObject* target);

// The table's `colour` when present, else `base` with `red`, `green`, `blue` and `alpha`
// replacing its channels.
QuorlEngine::Color ColourFromArgs(TweenArgs* args, QuorlEngine::Color base);

// The table's `source` (exactly an AudioSource; null raises), else the object's own, else null.
QuorlEngine::AudioSource* SoundSourceOf(QuorlEngine::GameObject* target, TweenArgs* args);

// Turns the transform toward the table's `lookat` (a Transform that still exists, or a Vector3
// point) with `up` or the default up; other values turn nothing.
void TurnTowardLookAt(QuorlEngine::Transform* transform, TweenArgs* args);
// `turned` keeping only the angle of the table's `axis` ("x", "y" or "z"), the others from
// `before`; any other axis text keeps `turned` whole.
QuorlEngine::Vector3 RestrictToAxis(TweenArgs* args, QuorlEngine::Vector3 before, QuorlEngine::Vector3 turned);
}
