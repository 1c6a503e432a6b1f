/*
 * Places GUI controls without explicit rectangles. A call asks GUILayoutUtility for a rectangle or
 * a list and then passes it to the matching GUI method, which does the drawing and input. List
 * settings are written during the Layout event, and the other events use the lists as they are.
 * Begin and End calls must pair up, because they open and close both layout lists and clips.
 * Windows need one more step: GUIAutoLayoutWindow carries the arguments to the moment the window's
 * function runs.
 */
#include "ScriptingAPI/IMGUI/GUIAutoLayout.h"

#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoDelegate.h"
#include "Platform/Vaxo/VaxoVirtual.h"
#include "Platform/Vaxo/VaxoObjectOps.h"
#include "ScriptingAPI/IMGUI/Event.h"
#include "ScriptingAPI/IMGUI/GUI.h"
#include "ScriptingAPI/IMGUI/GUIContent.h"
#include "ScriptingAPI/IMGUI/GUILayoutUtility.h"
#include "ScriptingAPI/IMGUI/GUIScrollLayoutList.h"
#include "ScriptingAPI/IMGUI/GUISkin.h"
#include "ScriptingAPI/IMGUI/GUIStyle.h"
#include "ScriptingAPI/IMGUI/GUIUtility.h"

namespace QuorlEngine
{
namespace
{
// The float is boxed because a hint carries its value as an object, whatever its kind.
GUILayoutHint* SizeHint(GUILayoutHintKind kind, float value) { return GUILayoutHint::New(kind, Vaxo::Box(Vaxo::ClassOfType<float>(), &value)); }
}

GUILayoutHint* GUIAutoLayout::Width(float width) { return SizeHint(kHintFixedWidth, width); }
GUILayoutHint* GUIAutoLayout::Height(float height) { return SizeHint(kHintFixedHeight, height); }

void GUIAutoLayout::Label(VString* text, Hints hints)
{
    // The same content and style go to GetRect and to GUI::Label, so the space reserved fits what
    // is drawn. The overload taking plain text would look up the style a second time.
    GUIContent* content = GUIContent::TempText(text);
    GUIStyle* style = GUI::get_skin()->m_label;
    GUI::Label(GUILayoutUtility::GetRect(content, style, hints), content, style);
}

void GUIAutoLayout::Box(VString* text, Hints hints)
{
    GUIContent* content = GUIContent::TempText(text);
    GUIStyle* style = GUI::get_skin()->m_box;
    GUI::Box(GUILayoutUtility::GetRect(content, style, hints), content, style);
}

bool GUIAutoLayout::Button(VString* text, Hints hints)
{
    GUIContent* content = GUIContent::TempText(text);
    GUIStyle* style = GUI::get_skin()->m_button;
    return GUI::Button(GUILayoutUtility::GetRect(content, style, hints), content, style);
}

void GUIAutoLayout::BeginVertical(Hints hints) { BeginVertical(GUIContent::get_none(), GUIStyle::get_none(), hints); }

void GUIAutoLayout::BeginVertical(GUIContent* content, GUIStyle* style, Hints hints)
{
    GUILayoutList* list = GUILayoutUtility::BeginList(style, hints, VClassOf<GUILayoutList>::Get());
    // Set before children are added, so that they stack downwards.
    list->vertical = true;
    // Drawn before the children, so the background lies beneath them. A plain group skips Box
    // altogether, and with it the control id that Box requests. On Layout the rectangle is not
    // final yet, which does no harm since Box draws only on Repaint.
    if (style != GUIStyle::get_none() || content != GUIContent::get_none())
        GUI::Box(list->rect, content, style);
}

void GUIAutoLayout::EndVertical() { GUILayoutUtility::EndList(); }

void GUIAutoLayout::BeginArea(Rect screenRect) { BeginArea(screenRect, GUIContent::get_none(), GUIStyle::get_none()); }

void GUIAutoLayout::BeginArea(Rect screenRect, GUIContent* content, GUIStyle* style)
{
    GUIUtility::CheckOnGUI();
    GUILayoutList* list = GUILayoutUtility::BeginAreaList(style, VClassOf<GUILayoutList>::Get());
    if (Event::CurrentType() == EventType::Layout)
    {
        list->originAtZero = true;
        // Equal minimum and maximum pin the area to the caller's size: a screenRect 200 wide and
        // 100 high leaves no room to grow or shrink with its content.
        list->minWidth = list->maxWidth = screenRect.width;
        list->minHeight = list->maxHeight = screenRect.height;
        // Moves the corner and keeps the right and bottom edges; the passes then size it.
        list->rect = Rect::MinMaxRect(screenRect.x, screenRect.y, list->rect.get_xMax(), list->rect.get_yMax());
    }
    // The group moves the origin to the area's corner, which is why the list was told to place its
    // children from zero.
    GUI::BeginGroup(list->rect, content, style);
}

void GUIAutoLayout::EndArea()
{
    GUIUtility::CheckOnGUI();
    if (Event::CurrentType() == EventType::Used)
        return;
    GUILayoutUtility::EndList();
    GUI::EndGroup();
}

Vector2 GUIAutoLayout::BeginScrollView(Vector2 scrollPosition, Hints hints)
{
    GUISkin* skin = GUI::get_skin();
    // Neither scrollbar is forced, so each shows only when the content does not fit.
    return BeginScrollView(scrollPosition, false, false, skin->m_horizontalScrollbar, skin->m_verticalScrollbar, skin->m_ScrollView, hints);
}

Vector2 GUIAutoLayout::BeginScrollView(Vector2 scrollPosition, bool forceHorizontal, bool forceVertical, GUIStyle* horizontalBar,
                                       GUIStyle* verticalBar, GUIStyle* background, Hints hints)
{
    GUIUtility::CheckOnGUI();
    // static_cast checks nothing at run time, so CastClass first confirms that the list really is
    // a scroll list. Null takes the place of the hints here because they are applied further down.
    auto* list = static_cast<GUIScrollLayoutList*>(Vaxo::CastClass(
        GUILayoutUtility::BeginList(background, nullptr, VClassOf<GUIScrollLayoutList>::Get()), VClassOf<GUIScrollLayoutList>::Get()));
    if (Event::CurrentType() == EventType::Layout)
    {
        list->horizontalBarStyle = horizontalBar;
        list->verticalBarStyle = verticalBar;
        list->originAtZero = true;
        list->vertical = true;
        // Stretching in both directions is the default for a scroll view. The caller's hints are
        // applied after these assignments so that they can override them; passed to BeginList,
        // they would have been overwritten.
        list->stretchWidth = 1;
        list->stretchHeight = 1;
        list->showsVerticalBar = forceVertical;
        list->showsHorizontalBar = forceHorizontal;
        Vaxo::Virtual<&GUILayoutItem::ApplyHints>::Call(list, hints);
    }
    // The view rectangle starts at zero and has the size of the content, while list->rect is the
    // visible part. Content 200 high in a rectangle 80 high gets a vertical scrollbar.
    return GUI::BeginScrollView(list->rect, scrollPosition, Rect { 0.0f, 0.0f, list->clientWidth, list->clientHeight }, forceHorizontal,
                                forceVertical, horizontalBar, verticalBar, background);
}

void GUIAutoLayout::EndScrollView()
{
    GUILayoutUtility::EndList();
    // The argument true lets the view handle the scroll wheel.
    GUI::EndScrollView(true);
}

Rect GUIAutoLayout::Window(int32_t id, Rect screenRect, GUIWindowFunction* function, VString* text, Hints hints)
{
    return DoWindow(id, screenRect, function, GUIContent::TempText(text), GUI::get_skin()->m_window, hints);
}

Rect GUIAutoLayout::DoWindow(int32_t id, Rect screenRect, GUIWindowFunction* function, GUIContent* content, GUIStyle* style, Hints hints)
{
    GUIUtility::CheckOnGUI();
    // The function may run after this method has returned, so its arguments are kept in an object
    // instead of on the stack. The delegate bound to that object takes the place of the caller's
    // function: GUI::CallWindowDelegate invokes it, and it prepares the list before calling the
    // original.
    GUIAutoLayoutWindow* binder = GUIAutoLayoutWindow::New(function, screenRect, content, hints, style);
    auto* laidOut = static_cast<GUIWindowFunction*>(
        Vaxo::Bind<&GUIAutoLayoutWindow::DoWindow>(VClassOf<GUIWindowFunction>::Get(), binder));
    return GUI::Window(id, screenRect, laidOut, content, style);
}

GUIAutoLayoutWindow* GUIAutoLayoutWindow::New(GUIWindowFunction* function, Rect screenRect, GUIContent*, VArrayOf<GUILayoutHint*>* hints,
                                              GUIStyle* style)
{
    auto* binder = static_cast<GUIAutoLayoutWindow*>(Vaxo::NewObject(VClassOf<GUIAutoLayoutWindow>::Get()));
    // NewObject and the constructor are separate steps here; the fields are assigned after both,
    // so the constructor cannot overwrite them.
    Vaxo::RunDefaultConstructor(binder);
    binder->function = function;
    binder->screenRect = screenRect;
    binder->hints = hints;
    binder->style = style;
    return binder;
}

void GUIAutoLayoutWindow::DoWindow(int32_t windowId)
{
    // GUI::CallWindowDelegate has already selected the window's state, so the top list is this
    // window's own.
    GUILayoutList* list = GUILayoutUtility::get_currentState()->topList;
    // Layout describes the window afresh from the stored arguments. Other events keep that
    // description and only rewind the list, so the function has to request the same controls in
    // the same order as it did during Layout.
    if (Event::CurrentType() == EventType::Layout)
    {
        list->originAtZero = true;
        list->rect = screenRect;
        // Applied after the rectangle is set, and through virtual dispatch so that the list's own
        // version of ApplyHints runs.
        if (hints != nullptr)
            Vaxo::Virtual<&GUILayoutItem::ApplyHints>::Call(list, hints);
        list->isWindowRoot = true;
        list->windowId = windowId;
        list->set_style(style);
    }
    else
        list->Rewind();
    // Comes last, since the controls the function creates are placed in the list prepared above.
    Vaxo::InvokeDelegate<void>(function, windowId);
}

void RegisterGUIAutoLayoutClass(const char* image)
{
    Vaxo::Class<GUIAutoLayoutWindow>(image, "QuorlEngine", "GUIAutoLayoutWindow")
        .Field<&GUIAutoLayoutWindow::function>("function").Field<&GUIAutoLayoutWindow::screenRect>("screenRect")
        .Field<&GUIAutoLayoutWindow::hints>("hints").Field<&GUIAutoLayoutWindow::style>("style")
        .Method<&GUIAutoLayoutWindow::DoWindow>("DoWindow");
    // BeginVertical, BeginArea and BeginScrollView are each registered twice under one name, so
    // the casts are needed to choose the overload. A changed parameter list has to be repeated in
    // its cast.
    Vaxo::Class<GUIAutoLayout>(image, "QuorlEngine", "GUIAutoLayout")
        .Method<&GUIAutoLayout::Width>("Width").Method<&GUIAutoLayout::Height>("Height")
        .Method<&GUIAutoLayout::Label>("Label").Method<&GUIAutoLayout::Box>("Box").Method<&GUIAutoLayout::Button>("Button")
        .Method<static_cast<void (*)(GUIAutoLayout::Hints)>(&GUIAutoLayout::BeginVertical)>("BeginVertical")
        .Method<static_cast<void (*)(GUIContent*, GUIStyle*, GUIAutoLayout::Hints)>(&GUIAutoLayout::BeginVertical)>("BeginVertical")
        .Method<&GUIAutoLayout::EndVertical>("EndVertical")
        .Method<static_cast<void (*)(Rect)>(&GUIAutoLayout::BeginArea)>("BeginArea")
        .Method<static_cast<void (*)(Rect, GUIContent*, GUIStyle*)>(&GUIAutoLayout::BeginArea)>("BeginArea")
        .Method<&GUIAutoLayout::EndArea>("EndArea")
        .Method<static_cast<Vector2 (*)(Vector2, GUIAutoLayout::Hints)>(&GUIAutoLayout::BeginScrollView)>("BeginScrollView")
        .Method<static_cast<Vector2 (*)(Vector2, bool, bool, GUIStyle*, GUIStyle*, GUIStyle*, GUIAutoLayout::Hints)>(
            &GUIAutoLayout::BeginScrollView)>("BeginScrollView")
        .Method<&GUIAutoLayout::EndScrollView>("EndScrollView")
        .Method<&GUIAutoLayout::Window>("Window").Method<&GUIAutoLayout::DoWindow>("DoWindow");
}
}
