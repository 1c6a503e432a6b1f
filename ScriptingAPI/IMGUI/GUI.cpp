#include "ScriptingAPI/IMGUI/GUI.h"

#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoInternalCalls.h"
#include "Platform/Vaxo/VaxoObjectOps.h"
#include "Platform/Vaxo/VaxoString.h"
#include "ScriptingAPI/IMGUI/Event.h"
#include "ScriptingAPI/IMGUI/GUIContent.h"
#include "ScriptingAPI/IMGUI/GUISkin.h"
#include "ScriptingAPI/IMGUI/GUIStyle.h"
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

Vaxo::InternalCall<void (*)(bool)> s_SetMouseUsed("QuorlEngine.GUIUtility::set_mouseUsed(System.Boolean)");

constexpr int32_t kFocusPassive = 2;

GUIStyle& StyleOrThrow(GUIStyle* style)
{
    Vaxo::CheckNotNull(style);
    return *style;
}

// A control kind's id hint: the string hash of its name.
int32_t HintOf(const char* name) { return Vaxo::StringHashCode(Vaxo::NewStringUtf8(name)); }

bool IsRepaint() { return Event::get_current() != nullptr && Event::get_current()->get_type() == EventType::Repaint; }

bool RectContains(const Rect& rect, Vector2 point)
{
    return point.x >= rect.x && point.x < rect.x + rect.width && point.y >= rect.y && point.y < rect.y + rect.height;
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

void GUI::Label(Rect position, GUIContent* content, GUIStyle* style)
{
    GUIUtility::CheckOnGUI();
    DoLabel(position, content, StyleOrThrow(style).m_Ptr);
}

bool GUI::Button(Rect position, GUIContent* content, GUIStyle* style)
{
    GUIUtility::CheckOnGUI();
    return DoButton(position, content, StyleOrThrow(style).m_Ptr);
}

void GUI::Box(Rect position, GUIContent* content, GUIStyle* style)
{
    GUIUtility::CheckOnGUI();
    static const int32_t boxHint = HintOf("Box");
    GUIUtility::GetControlID(boxHint, kFocusPassive);
    if (IsRepaint())
        StyleOrThrow(style).Draw(position, content, false, false, false, false);
}

void GUI::BeginGroup(Rect position, GUIContent* content, GUIStyle* style)
{
    GUIUtility::CheckOnGUI();
    static const int32_t groupHint = HintOf("BeginGroup");
    GUIUtility::GetControlID(groupHint, kFocusPassive);
    if (content != GUIContent::get_none() || style != GUIStyle::get_none())
    {
        if (IsRepaint())
            StyleOrThrow(style).Draw(position, content, false, false, false, false);
        else if (Event::get_current() != nullptr && RectContains(position, Event::get_current()->get_mousePosition()))
            s_SetMouseUsed.Get()(true);
    }
    GUIClip::Push(position, Vector2 {}, Vector2 {}, false);
}

void GUI::EndGroup()
{
    GUIUtility::CheckOnGUI();
    GUIClip::Pop();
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
        .Method<static_cast<void (*)(Rect, VString*)>(&GUI::Label)>("Label")
        .Method<static_cast<void (*)(Rect, GUIContent*, GUIStyle*)>(&GUI::Label)>("Label")
        .Method<static_cast<bool (*)(Rect, VString*)>(&GUI::Button)>("Button")
        .Method<static_cast<bool (*)(Rect, GUIContent*, GUIStyle*)>(&GUI::Button)>("Button")
        .Method<&GUI::Box>("Box").Method<&GUI::BeginGroup>("BeginGroup").Method<&GUI::EndGroup>("EndGroup")
        .Method<&GUI::DoLabel>("DoLabel").Method<&GUI::DoButton>("DoButton")
        .Method<&GUI::CallWindowDelegate>("CallWindowDelegate");
    Vaxo::Class<GUIClip>(image, "QuorlEngine", "GUIClip").Method<&GUIClip::Push>("Push").Method<&GUIClip::Pop>("Pop");
}
}
