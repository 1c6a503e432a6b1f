/*
 * Wraps a native style state, with each property access going through an engine internal call that
 * takes the wrapper itself. A wrapper starts in one of two ways: the constructor runs Init for a
 * free-standing state, while Borrowed points it at a state inside a style's record. m_SourceStyle
 * records which way was taken, and Finalize reads it to decide whether Cleanup runs.
 */
#include "ScriptingAPI/IMGUI/GUIStyleState.h"

#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoInternalCalls.h"
#include "Platform/Vaxo/VaxoObjectOps.h"
#include "ScriptingAPI/IMGUI/GUIStyle.h"
#include "ScriptingAPI/NativeBackedFinalizer.h"

namespace QuorlEngine
{
namespace
{
Vaxo::InternalCall<void (*)(GUIStyleState*)> s_StateInit("QuorlEngine.GUIStyleState::Init()");
Vaxo::InternalCall<void (*)(GUIStyleState*)> s_StateCleanup("QuorlEngine.GUIStyleState::Cleanup()");
// The colour crosses by reference in both directions, so the function types take a Color pointer
// where the signature strings have Color&.
Vaxo::InternalCall<void (*)(GUIStyleState*, Color*)> s_SetTextColor("QuorlEngine.GUIStyleState::INTERNAL_set_textColor(QuorlEngine.Color&)");
Vaxo::InternalCall<void (*)(GUIStyleState*, Color*)> s_GetTextColor("QuorlEngine.GUIStyleState::INTERNAL_get_textColor(QuorlEngine.Color&)");
Vaxo::InternalCall<Object* (*)(GUIStyleState*)> s_GetBackground("QuorlEngine.GUIStyleState::GetBackgroundInternal()");
Vaxo::InternalCall<void (*)(GUIStyleState*, Object*)> s_SetBackground(
    "QuorlEngine.GUIStyleState::SetBackgroundInternal(QuorlEngine.Texture2D)");
}

void GUIStyleState::Init() { s_StateInit.Get()(this); }
void GUIStyleState::Cleanup() { s_StateCleanup.Get()(this); }

void GUIStyleState::Finalize()
{
    // A borrowed state belongs to its style's record.
    FinalizeNativeBacked(this, [this] {
        // Calling Cleanup on a borrowed state would release memory that the style's record still
        // holds, so only a null source leads there.
        if (m_SourceStyle == nullptr)
            Cleanup();
    });
}

GUIStyleState* GUIStyleState::Borrowed(GUIStyle* source, void* state)
{
    // NewObject allocates without running the constructor, so Init makes no native state that the
    // next assignment would overwrite and lose.
    auto* wrapper = static_cast<GUIStyleState*>(Vaxo::NewObject(VClassOf<GUIStyleState>::Get()));
    wrapper->m_Ptr = state;
    wrapper->m_SourceStyle = source;
    return wrapper;
}

Color GUIStyleState::get_textColor()
{
    // The getter returns its result through the pointer, so it needs a local to write into.
    Color color {};
    s_GetTextColor.Get()(this, &color);
    return color;
}

void GUIStyleState::set_textColor(Color color) { s_SetTextColor.Get()(this, &color); }

Object* GUIStyleState::get_background() { return s_GetBackground.Get()(this); }
void GUIStyleState::set_background(Object* texture) { s_SetBackground.Get()(this, texture); }

void RegisterGUIStyleStateClass(const char* image)
{
    // Init is registered both as the constructor and as an ordinary method; Borrowed is not
    // registered.
    Vaxo::Class<GUIStyleState>(image, "QuorlEngine", "GUIStyleState")
        .Field<&GUIStyleState::m_Ptr>("m_Ptr", kVFieldAttrPrivate)
        .Field<&GUIStyleState::m_SourceStyle>("m_SourceStyle", kVFieldAttrPrivate)
        .Constructor<&GUIStyleState::Init>()
        .Method<&GUIStyleState::Init>("Init").Method<&GUIStyleState::Cleanup>("Cleanup")
        .Override<&GUIStyleState::Finalize>("Finalize")
        .Method<&GUIStyleState::get_textColor>("get_textColor").Method<&GUIStyleState::set_textColor>("set_textColor")
        .Method<&GUIStyleState::get_background>("get_background").Method<&GUIStyleState::set_background>("set_background");
}
}
