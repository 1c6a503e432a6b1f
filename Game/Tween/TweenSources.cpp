/*
 * Finds where an object's colour and sound live, and reads colours, look targets and axis limits
 * out of an argument table. The reader, the writer and the material row lookup choose a colour
 * source by the same precedence, and they must stay in step or a tween would start from one
 * component's colour and write to another's. No state is kept between calls, so components are
 * looked up again each time.
 */
#include "Game/Tween/TweenSources.h"

#include "Game/Tween/TweenDefaults.h"
#include "ScriptingAPI/GUILayer.h"
#include "ScriptingAPI/Light.h"
#include "ScriptingAPI/Material.h"
#include "ScriptingAPI/Renderer.h"

namespace Game
{
using namespace TweenKeys;
using QuorlEngine::Color;
using QuorlEngine::GameObject;
using QuorlEngine::Transform;
using QuorlEngine::Vector3;

// The class pointer is compared directly, so an instance of a derived class gives null too. The
// null test must come first because the comparison reads through the pointer. The result may still
// refer to a destroyed engine object, which callers have to test for themselves.
Transform* ExactTransform(VObject* value)
{
    return value != nullptr && value->klass == Vaxo::ClassOfType<Transform*>() ? static_cast<Transform*>(value) : nullptr;
}

// The screen-space GUI elements come first: a GUI texture's own colour, then a GUI text's material.
Color ReadColourSource(GameObject* target)
{
    if (QuorlEngine::GUITexture* texture = target->GetComponent<QuorlEngine::GUITexture>(); QuorlEngine::Object::op_Implicit(texture))
        return texture->get_color();
    if (QuorlEngine::GUIText* text = target->GetComponent<QuorlEngine::GUIText>(); QuorlEngine::Object::op_Implicit(text))
        return text->get_material()->get_color();
    if (QuorlEngine::Renderer* renderer = target->GetComponent<QuorlEngine::Renderer>(); QuorlEngine::Object::op_Implicit(renderer))
        return renderer->get_material()->get_color();
    if (QuorlEngine::Light* light = target->GetComponent<QuorlEngine::Light>(); QuorlEngine::Object::op_Implicit(light))
        return light->get_color();
    // This fallback equals a real fully transparent black, so a caller cannot tell from the colour
    // that no source was found.
    return Color { 0.0f, 0.0f, 0.0f, 0.0f };
}

// The else chain writes at most one source: an object with both a GUI texture and a light has its
// texture coloured and its light left alone.
void WriteColourSource(GameObject* target, Color colour)
{
    if (QuorlEngine::GUITexture* texture = target->GetComponent<QuorlEngine::GUITexture>(); QuorlEngine::Object::op_Implicit(texture))
        texture->set_color(colour);
    else if (QuorlEngine::GUIText* text = target->GetComponent<QuorlEngine::GUIText>(); QuorlEngine::Object::op_Implicit(text))
        text->get_material()->set_color(colour);
    else if (QuorlEngine::Renderer* renderer = target->GetComponent<QuorlEngine::Renderer>(); QuorlEngine::Object::op_Implicit(renderer))
        renderer->get_material()->set_color(colour);
    else if (QuorlEngine::Light* light = target->GetComponent<QuorlEngine::Light>(); QuorlEngine::Object::op_Implicit(light))
        light->set_color(colour);
}

QuorlEngine::Renderer* MaterialRowsSource(GameObject* target)
{
    // A GUI element wins over a renderer on the same object, as in ReadColourSource, so the
    // renderer's materials must not be offered as rows here.
    if (QuorlEngine::Object::op_Implicit(target->GetComponent<QuorlEngine::GUITexture>()) ||
        QuorlEngine::Object::op_Implicit(target->GetComponent<QuorlEngine::GUIText>()))
        return nullptr;
    QuorlEngine::Renderer* renderer = target->GetComponent<QuorlEngine::Renderer>();
    return QuorlEngine::Object::op_Implicit(renderer) ? renderer : nullptr;
}

// With base (0.2, 0.4, 0.6, 1) and a table holding red 1 and alpha 0, the result is (1, 0.4, 0.6,
// 0).
Color ColourFromArgs(TweenArgs* args, Color base)
{
    // A whole colour wins: channel entries in the same table are then ignored, as is the base.
    if (HasArg<kColour>(args))
        return ReadArg<Color, kColour>(args);
    return Color { ReadArgOr<float, kRed>(args, base.r), ReadArgOr<float, kGreen>(args, base.g), ReadArgOr<float, kBlue>(args, base.b),
                   ReadArgOr<float, kAlpha>(args, base.a) };
}

QuorlEngine::AudioSource* SoundSourceOf(GameObject* target, TweenArgs* args)
{
    // The test is for the key, not for a usable value, so a null stored under it raises instead of
    // falling back to the object's own source.
    if (HasArg<kSource>(args))
    {
        VObject* source = ArgValue<kSource>(args);
        Vaxo::CheckNotNull(source);
        return static_cast<QuorlEngine::AudioSource*>(Vaxo::CastClass(source, Vaxo::ClassOfType<QuorlEngine::AudioSource*>()));
    }
    QuorlEngine::AudioSource* own = target->GetComponent<QuorlEngine::AudioSource>();
    // Turns a component that fails the engine's existence test into a plain null, so callers can
    // compare the pointer.
    return QuorlEngine::Object::op_Implicit(own) ? own : nullptr;
}

void TurnTowardLookAt(Transform* transform, TweenArgs* args)
{
    VObject* lookAt = ArgValue<kLookAt>(args);
    const Vector3 up = ReadArgOr<Vector3, kUp>(args, TweenDefaults::up);
    // A destroyed Transform still enters this branch and ends there without turning anything; the
    // inner test keeps it away from LookAt.
    if (Transform* other = ExactTransform(lookAt))
    {
        if (QuorlEngine::Object::op_Implicit(other))
            transform->LookAt(other, up);
    }
    else if (IsBoxed<Vector3>(lookAt))
        transform->LookAt(UnboxExactly<Vector3>(lookAt), up);
}

// With before (10, 20, 30), turned (15, 80, 35) and axis "y", the result is (10, 80, 30).
// Components are copied, not blended.
Vector3 RestrictToAxis(TweenArgs* args, Vector3 before, Vector3 turned)
{
    VString* axis = ReadRefArg<VString, kAxis>(args);
    if (Vaxo::StringEquals(axis, Key<kX>()))
        return Vector3 { turned.x, before.y, before.z };
    if (Vaxo::StringEquals(axis, Key<kY>()))
        return Vector3 { before.x, turned.y, before.z };
    if (Vaxo::StringEquals(axis, Key<kZ>()))
        return Vector3 { before.x, before.y, turned.z };
    return turned;
}
}
