/*
 * Draws labels, buttons, boxes, groups and windows at rectangles the caller supplies. The methods
 * resolve a style, then hand the work to native functions or draw during a Repaint event; which
 * event is being handled comes from Event. The current skin is shared static state, filled with
 * the default on first use and swapped while a window's function runs. Groups rely on the clip
 * stack, so each BeginGroup needs its EndGroup. Windows are registered through DoWindow, and their
 * function runs later through CallWindowDelegate.
 */
#include "ScriptingAPI/IMGUI/GUI.h"

#include "Platform/Vaxo/VaxoArray.h"
#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoDelegate.h"
#include "Platform/Vaxo/VaxoInternalCalls.h"
#include "Platform/Vaxo/VaxoObjectOps.h"
#include "Platform/Vaxo/VaxoString.h"
#include "ScriptingAPI/IMGUI/Event.h"
#include "ScriptingAPI/IMGUI/GUIAutoLayout.h"
#include "ScriptingAPI/IMGUI/GUILayoutUtility.h"
#include "ScriptingAPI/IMGUI/GUIContent.h"
#include "ScriptingAPI/IMGUI/GUIScrollViewRecord.h"
#include "ScriptingAPI/IMGUI/GUISkin.h"
#include "ScriptingAPI/IMGUI/GUIStyle.h"
#include "ScriptingAPI/IMGUI/GUIUtility.h"

namespace QuorlEngine
{
// Null until get_skin or set_skin first runs, so code that reads it directly has to call get_skin
// beforehand.
GUISkin* GUI::s_Skin = nullptr;
float GUI::s_ScrollStepSize = 10.0f;
int32_t GUI::s_ScrollControlID = 0;
double GUI::s_NextScrollStepTime = 0.0;
int32_t GUI::s_ScrollTroughSide = 0;
VStack<GUIScrollViewRecord*>* GUI::s_ScrollViewStates = nullptr;

namespace
{
Vaxo::InternalCall<void (*)(Rect*, GUIContent*, void*)> s_DoLabel(
    "QuorlEngine.GUI::INTERNAL_CALL_DoLabel(QuorlEngine.Rect&,QuorlEngine.GUIContent,System.IntPtr)");
Vaxo::InternalCall<bool (*)(Rect*, GUIContent*, void*)> s_DoButton(
    "QuorlEngine.GUI::INTERNAL_CALL_DoButton(QuorlEngine.Rect&,QuorlEngine.GUIContent,System.IntPtr)");
Vaxo::InternalCall<void (*)(Rect*, Vector2*, Vector2*, bool)> s_ClipPush(
    "QuorlEngine.GUIClip::INTERNAL_CALL_Push(QuorlEngine.Rect&,QuorlEngine.Vector2&,QuorlEngine.Vector2&,System.Boolean)");
Vaxo::InternalCall<void (*)()> s_ClipPop("QuorlEngine.GUIClip::Pop()");
// The name refers to the function type as GUI/WindowFunction, which is why RegisterGUIClasses
// nests that delegate in GUI.
Vaxo::InternalCall<Rect (*)(int32_t, Rect*, GUIWindowFunction*, GUIContent*, GUIStyle*, GUISkin*, bool, Rect*)> s_DoWindow(
    "QuorlEngine.GUI::INTERNAL_CALL_DoWindow(System.Int32,QuorlEngine.Rect&,QuorlEngine.GUI/WindowFunction,QuorlEngine.GUIContent,"
    "QuorlEngine.GUIStyle,QuorlEngine.GUISkin,System.Boolean,QuorlEngine.Rect&)");
Vaxo::InternalCall<void (*)(Matrix4x4*)> s_GetMatrix("QuorlEngine.GUI::INTERNAL_get_matrix(QuorlEngine.Matrix4x4&)");
Vaxo::InternalCall<void (*)(Matrix4x4*)> s_SetMatrix("QuorlEngine.GUI::INTERNAL_set_matrix(QuorlEngine.Matrix4x4&)");
Vaxo::InternalCall<void (*)(bool)> s_SetChanged("QuorlEngine.GUI::set_changed(System.Boolean)");

Vaxo::InternalCall<void (*)(bool)> s_SetMouseUsed("QuorlEngine.GUIUtility::set_mouseUsed(System.Boolean)");

constexpr int32_t kFocusPassive = 2;

// Turns a null style into a script exception before m_Ptr or Draw is reached through it.
GUIStyle& StyleOrThrow(GUIStyle* style)
{
    Vaxo::CheckNotNull(style);
    return *style;
}

// A control kind's id hint: the string hash of its name.
int32_t HintOf(const char* name) { return Vaxo::StringHashCode(Vaxo::NewStringUtf8(name)); }

// With no current event this answers false, where Event::CurrentType would raise.
bool IsRepaint() { return Event::get_current() != nullptr && Event::get_current()->get_type() == EventType::Repaint; }

// The left and top edges belong to the rectangle, the right and bottom ones do not: with x 10 and
// width 5, 10 is inside and 15 is outside. Neighbours sharing an edge therefore do not both claim
// a point, and an empty rectangle contains none.
bool RectContains(const Rect& rect, Vector2 point)
{
    return point.x >= rect.x && point.x < rect.x + rect.width && point.y >= rect.y && point.y < rect.y + rect.height;
}
}

GUISkin* GUI::get_skin()
{
    if (s_Skin == nullptr)
        set_skin(nullptr);
    return s_Skin;
}

// A null or destroyed skin goes back to the default one.
void GUI::set_skin(GUISkin* skin)
{
    if (!Object::op_Implicit(skin))
        skin = GUIUtility::GetDefaultSkin();
    s_Skin = skin;
    skin->MakeCurrent();
}

Matrix4x4 GUI::get_matrix()
{
    Matrix4x4 matrix {};
    s_GetMatrix.Get()(&matrix);
    return matrix;
}

void GUI::set_matrix(Matrix4x4 matrix) { s_SetMatrix.Get()(&matrix); }

void GUI::Label(Rect position, VString* text)
{
    // This call is also what fills s_Skin, so it must come before the direct read in the next
    // statement.
    Vaxo::CheckNotNull(get_skin());
    DoLabel(position, GUIContent::TempText(text), StyleOrThrow(s_Skin->m_label).m_Ptr);
}

bool GUI::Button(Rect position, VString* text)
{
    Vaxo::CheckNotNull(get_skin());
    return DoButton(position, GUIContent::TempText(text), StyleOrThrow(s_Skin->m_button).m_Ptr);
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
    // HintOf allocates a runtime string, so the hash is computed once, on the first call, and
    // kept. A namespace-level constant would compute it during static initialisation instead.
    static const int32_t boxHint = HintOf("Box");
    // The id itself is not needed, but it is requested for every event type and before the repaint
    // test. Asking only on Repaint would make later controls request theirs in a different
    // sequence from one event to the next.
    GUIUtility::GetControlID(boxHint, kFocusPassive);
    if (IsRepaint())
        StyleOrThrow(style).Draw(position, content, false, false, false, false);
}

void GUI::BeginGroup(Rect position, GUIContent* content, GUIStyle* style)
{
    GUIUtility::CheckOnGUI();
    static const int32_t groupHint = HintOf("BeginGroup");
    GUIUtility::GetControlID(groupHint, kFocusPassive);
    // A group with neither content nor style only clips. Otherwise it draws its background on
    // Repaint, and for other events it marks the mouse as used when the pointer lies over it.
    if (content != GUIContent::get_none() || style != GUIStyle::get_none())
    {
        if (IsRepaint())
            StyleOrThrow(style).Draw(position, content, false, false, false, false);
        else if (Event::get_current() != nullptr && RectContains(position, Event::get_current()->get_mousePosition()))
            s_SetMouseUsed.Get()(true);
    }
    // Pushed last, because the clip moves the origin: the background and the mouse test above need
    // the coordinates in which position was given.
    GUIClip::Push(position, Vector2 {}, Vector2 {}, false);
}

void GUI::EndGroup()
{
    GUIUtility::CheckOnGUI();
    GUIClip::Pop();
}

void GUI::DoLabel(Rect position, GUIContent* content, void* style) { s_DoLabel.Get()(&position, content, style); }
bool GUI::DoButton(Rect position, GUIContent* content, void* style) { return s_DoButton.Get()(&position, content, style); }

void GUI::set_changed(bool changed) { s_SetChanged.Get()(changed); }

Rect GUI::Window(int32_t id, Rect clientRect, GUIWindowFunction* function, GUIContent* content, GUIStyle* style)
{
    GUIUtility::CheckOnGUI();
    // The skin in force now is handed over with the window, since the function may run when
    // another one is current.
    return DoWindow(id, clientRect, function, content, style, get_skin(), true);
}

Rect GUI::DoWindow(int32_t id, Rect clientRect, GUIWindowFunction* function, GUIContent* content, GUIStyle* style, GUISkin* skin,
                   bool forceRect)
{
    Rect result {};
    return s_DoWindow.Get()(id, &clientRect, function, content, style, skin, forceRect, &result);
}

// An exception from the function leaves before the caller's skin comes back; the native caller
// handles it.
void GUI::CallWindowDelegate(GUIWindowFunction* function, int32_t id, GUISkin* skin, int32_t forceRect, float width, float height,
                             GUIStyle* style)
{
    // Has to come first: the layout calls below, and those made by the window's function, work on
    // the selected state.
    GUILayoutUtility::SelectState(id, true);
    GUISkin* saved = get_skin();
    // Read once and kept, because the function can change the current event; the check after it
    // must match the one that began the layout. Raises when there is no current event.
    const bool layout = Event::CurrentType() == EventType::Layout;
    if (layout)
    {
        // A forced size becomes two hints: width 200 and height 100 give Width(200) and
        // Height(100). With forceRect 0 the hints stay null and the size is left to the layout.
        VArrayOf<GUILayoutHint*>* hints = nullptr;
        if (forceRect != 0)
        {
            hints = Vaxo::NewArrayOf<GUILayoutHint*>(2);
            VArrayElements<GUILayoutHint*>(hints)[0] = GUIAutoLayout::Width(width);
            VArrayElements<GUILayoutHint*>(hints)[1] = GUIAutoLayout::Height(height);
        }
        GUILayoutUtility::BeginWindowLayout(id, style, hints);
    }
    // Null or a destroyed skin selects the default one for the function.
    set_skin(skin);
    Vaxo::InvokeDelegate<void>(function, id);
    // Sizes can be worked out only now, after the function has added its controls to the layout.
    if (layout)
        GUILayoutUtility::RunLayout();
    set_skin(saved);
}

void GUIClip::Push(Rect screenRect, Vector2 scrollOffset, Vector2 renderOffset, bool resetOffset)
{
    // The parameters are copies, so the native function receives their addresses and not those of
    // the caller's variables.
    s_ClipPush.Get()(&screenRect, &scrollOffset, &renderOffset, resetOffset);
}

void GUIClip::Pop() { s_ClipPop.Get()(); }

void RegisterGUIClasses(const char* image)
{
    RegisterGUIScrollViewRecordClass(image);
    auto gui = Vaxo::Class<GUI>(image, "QuorlEngine", "GUI");
    // The window function type is nested in the class and named by its methods.
    Vaxo::Delegate<GUIWindowFunction>(image, "QuorlEngine", "WindowFunction").NestedIn<GUI>();
    // Label and Button each register two overloads under one name, and the casts pick which C++
    // function is meant. The field strings do not always match the C++ names: s_ScrollStepSize is
    // known as scrollStepSize, so renaming one side does not rename the other.
    gui.StaticField<&GUI::s_Skin>("s_Skin", kVFieldAttrPrivate)
        .StaticField<&GUI::s_ScrollStepSize>("scrollStepSize", kVFieldAttrPrivate)
        .StaticField<&GUI::s_ScrollControlID>("scrollControlId", kVFieldAttrPrivate)
        .StaticField<&GUI::s_NextScrollStepTime>("s_NextScrollStepTime", kVFieldAttrPrivate)
        .StaticField<&GUI::s_ScrollTroughSide>("s_ScrollTroughSide", kVFieldAttrPrivate)
        .StaticField<&GUI::s_ScrollViewStates>("s_ScrollViewStates", kVFieldAttrPrivate)
        .Method<&GUI::get_skin>("get_skin").Method<&GUI::set_skin>("set_skin")
        .Method<&GUI::get_matrix>("get_matrix").Method<&GUI::set_matrix>("set_matrix")
        .Method<static_cast<void (*)(Rect, VString*)>(&GUI::Label)>("Label")
        .Method<static_cast<void (*)(Rect, GUIContent*, GUIStyle*)>(&GUI::Label)>("Label")
        .Method<static_cast<bool (*)(Rect, VString*)>(&GUI::Button)>("Button")
        .Method<static_cast<bool (*)(Rect, GUIContent*, GUIStyle*)>(&GUI::Button)>("Button")
        .Method<&GUI::Box>("Box").Method<&GUI::BeginGroup>("BeginGroup").Method<&GUI::EndGroup>("EndGroup")
        .Method<&GUI::DoLabel>("DoLabel").Method<&GUI::DoButton>("DoButton")
        .Method<&GUI::set_changed>("set_changed")
        .Method<&GUI::Window>("Window").Method<&GUI::DoWindow>("DoWindow")
        .Method<&GUI::CallWindowDelegate>("CallWindowDelegate")
        .Method<&GUI::Slider>("Slider").Method<&GUI::RepeatButton>("RepeatButton").Method<&GUI::Scrollbar>("Scrollbar")
        .Method<&GUI::ScrollbarStepButton>("ScrollbarStepButton")
        .Method<&GUI::HorizontalScrollbar>("HorizontalScrollbar").Method<&GUI::VerticalScrollbar>("VerticalScrollbar")
        .Method<&GUI::BeginScrollView>("BeginScrollView").Method<&GUI::EndScrollView>("EndScrollView")
        .Method<&GUI::get_usePageScrollbars>("get_usePageScrollbars")
        .Method<&GUI::InternalRepaintEditorWindow>("InternalRepaintEditorWindow");
    Vaxo::Class<GUIClip>(image, "QuorlEngine", "GUIClip").Method<&GUIClip::Push>("Push").Method<&GUIClip::Pop>("Pop");
}
}
