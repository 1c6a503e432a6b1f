#include "ScriptingAPI/IMGUI/GUI.h"

#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoInternalCalls.h"
#include "Platform/Vaxo/VaxoObjectOps.h"
#include "ScriptingAPI/IMGUI/GUIContent.h"
#include "ScriptingAPI/IMGUI/GUISkin.h"
#include "ScriptingAPI/IMGUI/GUIUtility.h"

namespace QuorlEngine
{
GUISkin* GUI::s_Skin = nullptr;

namespace
{
Vaxo::InternalCall<void (*)(Rect*, GUIContent*, void*)> s_DoLabel(
    "QuorlEngine.GUI::INTERNAL_CALL_DoLabel(QuorlEngine.Rect&,QuorlEngine.GUIContent,System.IntPtr)");
Vaxo::InternalCall<bool (*)(Rect*, GUIContent*, void*)> s_DoButton(
    "QuorlEngine.GUI::INTERNAL_CALL_DoButton(QuorlEngine.Rect&,QuorlEngine.GUIContent,System.IntPtr)");
Vaxo::InternalCall<void (*)(Rect*, Vector2*, Vector2*, bool)> s_ClipPush(
    "QuorlEngine.GUIClip::INTERNAL_CALL_Push(QuorlEngine.Rect&,QuorlEngine.Vector2&,QuorlEngine.Vector2&,System.Boolean)");
Vaxo::InternalCall<void (*)()> s_ClipPop("QuorlEngine.GUIClip::Pop()");

GUIStyle& StyleOrThrow(GUIStyle* style)
{
    Vaxo::CheckNotNull(style);
    return *style;
}
}

GUISkin* GUI::get_skin()
{
    if (s_Skin == nullptr)
        s_Skin = GUIUtility::GetDefaultSkin();
    return s_Skin;
}

void GUI::set_skin(GUISkin* skin) { s_Skin = skin; }

void GUI::Label(Rect position, VString* text)
{
    Vaxo::CheckNotNull(get_skin());
    DoLabel(position, GUIContent::Temp(text), StyleOrThrow(s_Skin->m_label).m_Ptr);
}

bool GUI::Button(Rect position, VString* text)
{
    Vaxo::CheckNotNull(get_skin());
    return DoButton(position, GUIContent::Temp(text), StyleOrThrow(s_Skin->m_button).m_Ptr);
}

void GUI::DoLabel(Rect position, GUIContent* content, void* style) { s_DoLabel.Get()(&position, content, style); }
bool GUI::DoButton(Rect position, GUIContent* content, void* style) { return s_DoButton.Get()(&position, content, style); }

void GUI::CallWindowDelegate(VObject*, int32_t, GUISkin*, int32_t, float, float, GUIStyle*) {}

void GUIClip::Push(Rect screenRect, Vector2 scrollOffset, Vector2 renderOffset, bool resetOffset)
{
    s_ClipPush.Get()(&screenRect, &scrollOffset, &renderOffset, resetOffset);
}

void GUIClip::Pop() { s_ClipPop.Get()(); }

void RegisterGUIClasses(const char* image)
{
    Vaxo::Class<GUI>(image, "QuorlEngine", "GUI")
        .StaticField<&GUI::s_Skin>("s_Skin", kVFieldAttrPrivate)
        .Method<&GUI::get_skin>("get_skin").Method<&GUI::set_skin>("set_skin")
        .Method<&GUI::Label>("Label").Method<&GUI::Button>("Button")
        .Method<&GUI::DoLabel>("DoLabel").Method<&GUI::DoButton>("DoButton")
        .Method<&GUI::CallWindowDelegate>("CallWindowDelegate");
    Vaxo::Class<GUIClip>(image, "QuorlEngine", "GUIClip").Method<&GUIClip::Push>("Push").Method<&GUIClip::Pop>("Pop");
}
}
