/*
 * Lays out controls in two steps: the layout event builds a tree of lists and items, a run
 * function sizes and places it, and the events after it read the placed rectangles back. Beginning
 * an owner or a window selects its stored state and points the shared current state at it; opening
 * and closing lists then moves the current list down and up a stack. Items are matched by order
 * alone, so callers must make the same calls in the later events as in the layout event. Areas
 * hang from a list of their own, which is laid out after the root.
 */
#include "ScriptingAPI/IMGUI/GUILayoutUtility.h"

#include <algorithm>

#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoClasses.h"
#include "Platform/Vaxo/VaxoException.h"
#include "Platform/Vaxo/VaxoInternalCalls.h"
#include "Platform/Vaxo/VaxoObjectOps.h"
#include "Platform/Vaxo/VaxoVirtual.h"
#include "ScriptingAPI/IMGUI/Event.h"
#include "ScriptingAPI/IMGUI/GUIStyle.h"
#include "ScriptingAPI/IMGUI/GUIUtility.h"
#include "ScriptingAPI/IMGUI/GUIWrappedTextItem.h"
#include "ScriptingAPI/Screen.h"

namespace QuorlEngine
{
// Owners and windows have separate maps, so an owner and a window with the same id number do not
// share a tree.
VDictionary<int32_t, GUILayoutState*>* GUILayoutUtility::s_OwnerStates = nullptr;
VDictionary<int32_t, GUILayoutState*>* GUILayoutUtility::s_WindowStates = nullptr;
// One shared object that is repointed at whichever state is selected. Its topList moves as lists
// open and close, while the stored state's topList stays at the root.
GUILayoutState* GUILayoutUtility::s_CurrentState = nullptr;
GUIStyle* GUILayoutUtility::s_SpacerStyle = nullptr;

namespace
{
// Returned when there is no placed rectangle to give: in the layout event and after an event has
// been used. Its 1 by 1 size says nothing about the size the control will get.
const Rect kPlaceholderRect { 0.0f, 0.0f, 1.0f, 1.0f };

Vaxo::InternalCall<Rect (*)(int32_t, Rect*)> s_GetWindowRect(
    "QuorlEngine.GUILayoutUtility::INTERNAL_CALL_Internal_GetWindowRect(System.Int32,QuorlEngine.Rect&)");
Vaxo::InternalCall<void (*)(int32_t, Rect*)> s_MoveWindow(
    "QuorlEngine.GUILayoutUtility::INTERNAL_CALL_Internal_MoveWindow(System.Int32,QuorlEngine.Rect&)");

// A used event opens lists the way a layout event does: a new list is made and the stored tree is
// not read, so the order check in OpenedList cannot fail once a control has consumed the event.
bool IsLayoutOrUsed(EventType type) { return type == EventType::Layout || type == EventType::Used; }

VDictionary<int32_t, GUILayoutState*>* StatesOf(bool isWindow)
{
    // Bound by reference, so the dictionary created below lands in the static field itself and the
    // next call finds it.
    auto*& states = isWindow ? GUILayoutUtility::s_WindowStates : GUILayoutUtility::s_OwnerStates;
    if (states == nullptr)
        states = Vaxo::NewDictionary<int32_t, GUILayoutState*>();
    return states;
}

// Below the minimum gives the minimum, else above the maximum gives the maximum.
float ClampToLimits(float value, float low, float high) { return value < low ? low : (value > high ? high : value); }

// The list opened in this event at the place the layout event opened one.
GUILayoutList* OpenedList(GUILayoutList* parent, GUIStyle* style, VArrayOf<GUILayoutHint*>* hints, VClass* listClass)
{
    const EventType type = Event::CurrentType();
    if (IsLayoutOrUsed(type))
    {
        GUILayoutList* list = GUILayoutUtility::CreateList(listClass);
        list->set_style(style);
        if (hints != nullptr)
            Vaxo::Virtual<&GUILayoutItem::ApplyHints>::Call(list, hints);
        parent->Add(list);
        return list;
    }
    // In the other events the list must be the parent's next stored item. If a plain control
    // stands there, or nothing is left, the exception is raised; the cast below relies on this
    // check.
    GUILayoutItem* item = parent->NextItem();
    if (item == nullptr || Vaxo::IsInstance(item, VClassOf<GUILayoutList>::Get()) == nullptr)
        Vaxo::RaiseCoreException("ArgumentException",
                                 "GUILayout: Mismatched LayoutGroup.%d: the lists were opened in another order than in the layout event",
                                 int32_t(type));
    auto* list = static_cast<GUILayoutList*>(item);
    // Rewound so that this event reads the children from the first one.
    list->Rewind();
    return list;
}

void PushList(GUILayoutList* list)
{
    // The top of the stack and topList must name the same list: new items go in through topList,
    // and EndList restores topList from the stack.
    GUILayoutState* current = GUILayoutUtility::get_currentState();
    current->openLists->Push(list);
    current->topList = list;
}

// Runs the four passes on an owner's root at the screen's origin; a limited root is no larger
// than it wants to be.
void LayOutOnScreen(GUILayoutList* root, bool limitedByMaximum)
{
    // Layout works in points, so pixel sizes are divided by the scale: 1920 pixels at 2 pixels per
    // point give 960 points.
    const float pixelsPerPoint = GUIUtility::get_pixelsPerPoint();
    const float width = float(Screen::get_width()) / pixelsPerPoint;
    const float height = float(Screen::get_height()) / pixelsPerPoint;
    // Widths are settled before heights because some items, such as wrapped text, know their
    // height only once their width is fixed. Each place pass also follows the compute pass of its
    // axis, whose limits it uses, so the four calls cannot be reordered.
    Vaxo::Virtual<&GUILayoutItem::ComputeWidth>::Call(root);
    // maxWidth is the value ComputeWidth has just produced. With 960 points available and a
    // maxWidth of 300, a limited root gets 300 and an unlimited one gets 960.
    Vaxo::Virtual<&GUILayoutItem::PlaceHorizontally>::Call(root, 0.0f, limitedByMaximum ? std::min(width, root->maxWidth) : width);
    Vaxo::Virtual<&GUILayoutItem::ComputeHeight>::Call(root);
    Vaxo::Virtual<&GUILayoutItem::PlaceVertically>::Call(root, 0.0f, limitedByMaximum ? std::min(height, root->maxHeight) : height);
}
}

void GUILayoutState::Construct()
{
    topList = GUILayoutList::New();
    openLists = Vaxo::NewStack<GUILayoutList*>();
    windowLists = GUILayoutList::New();
    // The root sits at the bottom of the stack, so closing the outermost opened list still leaves
    // a list to return to.
    openLists->Push(topList);
}

GUILayoutState* GUILayoutState::New()
{
    auto* state = static_cast<GUILayoutState*>(Vaxo::NewObject(VClassOf<GUILayoutState>::Get()));
    Vaxo::RunDefaultConstructor(state);
    return state;
}

GUILayoutState* GUILayoutUtility::get_currentState()
{
    // Callers can rely on a state being there; until a state is first selected it holds the empty
    // lists made by its constructor.
    if (s_CurrentState == nullptr)
        s_CurrentState = GUILayoutState::New();
    return s_CurrentState;
}

GUIStyle* GUILayoutUtility::get_spacerStyle()
{
    if (s_SpacerStyle == nullptr)
        s_SpacerStyle = GUIStyle::New("spacer");
    // Set on each call and not just at creation, because the one style object is shared and a
    // caller may have changed it.
    s_SpacerStyle->set_stretchWidth(false);
    return s_SpacerStyle;
}

GUILayoutState* GUILayoutUtility::SelectState(int32_t id, bool isWindow)
{
    VDictionary<int32_t, GUILayoutState*>* states = StatesOf(isWindow);
    GUILayoutState* state = nullptr;
    if (!states->TryGetValue(id, state))
    {
        state = GUILayoutState::New();
        states->Add(id, state);
    }
    // Only pointers are copied, so from here the current state and the stored one share the same
    // stack. A push through the current state is therefore kept with the owner or window between
    // events.
    GUILayoutState* current = get_currentState();
    current->topList = state->topList;
    current->openLists = state->openLists;
    current->windowLists = state->windowLists;
    return state;
}

namespace
{
// In the layout event a new tree replaces the last one; in the others the stored tree is read.
void BeginLayoutOf(GUILayoutState* state, GUILayoutList* newRoot)
{
    // Both callers run SelectState first, so current->openLists is already this state's stack, and
    // clearing it below clears the stored one.
    GUILayoutState* current = GUILayoutUtility::get_currentState();
    if (newRoot != nullptr)
    {
        state->topList = current->topList = newRoot;
        current->openLists->Clear();
        current->openLists->Push(newRoot);
        // The areas start afresh too; otherwise those of the last layout event would be laid out
        // again beside the new ones.
        state->windowLists = current->windowLists = GUILayoutList::New();
        return;
    }
    current->topList = state->topList;
    current->openLists = state->openLists;
    current->windowLists = state->windowLists;
}
}

void GUILayoutUtility::BeginOwner(int32_t ownerId)
{
    GUILayoutState* state = SelectState(ownerId, false);
    // A null root tells BeginLayoutOf to keep the stored tree, so a new one is started only in the
    // layout event.
    BeginLayoutOf(state, Event::CurrentType() == EventType::Layout ? GUILayoutList::New() : nullptr);
}

void GUILayoutUtility::BeginWindowLayout(int32_t windowId, GUIStyle* style, VArrayOf<GUILayoutHint*>* hints)
{
    GUILayoutState* state = SelectState(windowId, true);
    GUILayoutList* root = nullptr;
    if (Event::CurrentType() == EventType::Layout)
    {
        root = GUILayoutList::New();
        root->set_style(style);
        // RunLayout tells a window's root from an owner's by this id; an id of -1 would be laid
        // out on the screen like an owner.
        root->windowId = windowId;
        if (hints != nullptr)
            Vaxo::Virtual<&GUILayoutItem::ApplyHints>::Call(root, hints);
    }
    BeginLayoutOf(state, root);
}

Rect GUILayoutUtility::Internal_GetWindowRect(int32_t windowId)
{
    Rect result {};
    return s_GetWindowRect.Get()(windowId, &result);
}

void GUILayoutUtility::Internal_MoveWindow(int32_t windowId, Rect rect) { s_MoveWindow.Get()(windowId, &rect); }

void GUILayoutUtility::RunLayout()
{
    // Expects each opened list to be closed again, so that topList is the root. With a list left
    // open, that list would be laid out in the root's place.
    GUILayoutList* root = get_currentState()->topList;
    if (root->windowId == -1)
        LayOutOnScreen(root, true);
    else
        LayoutOneList(root);
    LayoutWindowLists(get_currentState()->windowLists);
}

void GUILayoutUtility::RunLayoutFullScreen()
{
    // Unlike RunLayout, this gives the root the whole screen even if its content wants less, and
    // it does not look at the window id.
    LayOutOnScreen(get_currentState()->topList, false);
    LayoutWindowLists(get_currentState()->windowLists);
}

void GUILayoutUtility::LayoutWindowLists(GUILayoutList* list)
{
    for (int32_t i = 0, count = list->items->get_Count(); i < count; ++i)
    {
        GUILayoutItem* child = list->items->get_Item(i);
        LayoutOneList(static_cast<GUILayoutList*>(Vaxo::CastClass(child, VClassOf<GUILayoutList>::Get())));
    }
    // The following events fetch the areas with NextItem in request order, so reading has to begin
    // at the first one.
    list->Rewind();
}

// A window's root takes the window's current size within its limits and moves the window to the
// result; areas keep the size their request gave them (the limits are remembered before the
// passes recompute them).
void GUILayoutUtility::LayoutOneList(GUILayoutList* list)
{
    if (list->isWindowRoot)
    {
        Vaxo::Virtual<&GUILayoutItem::ComputeWidth>::Call(list);
        // Read after the width pass, whose limits then bound the current size: with limits of 100
        // to 300, a window 500 wide becomes 300 and one 250 wide keeps its width.
        const Rect window = Internal_GetWindowRect(list->windowId);
        Vaxo::Virtual<&GUILayoutItem::PlaceHorizontally>::Call(list, window.x, ClampToLimits(window.width, list->minWidth, list->maxWidth));
        Vaxo::Virtual<&GUILayoutItem::ComputeHeight>::Call(list);
        Vaxo::Virtual<&GUILayoutItem::PlaceVertically>::Call(list, window.y, ClampToLimits(window.height, list->minHeight, list->maxHeight));
        // Done last, when both place passes have filled in list->rect.
        Internal_MoveWindow(list->windowId, list->rect);
        return;
    }
    const float minWidth = list->minWidth, maxWidth = list->maxWidth;
    Vaxo::Virtual<&GUILayoutItem::ComputeWidth>::Call(list);
    // The value being clamped is the newly computed maxWidth; the bounds are the remembered
    // request. An area requested at exactly 200 whose contents compute to 350 stays at 200.
    Vaxo::Virtual<&GUILayoutItem::PlaceHorizontally>::Call(list, list->rect.x, ClampToLimits(list->maxWidth, minWidth, maxWidth));
    const float minHeight = list->minHeight, maxHeight = list->maxHeight;
    Vaxo::Virtual<&GUILayoutItem::ComputeHeight>::Call(list);
    Vaxo::Virtual<&GUILayoutItem::PlaceVertically>::Call(list, list->rect.y, ClampToLimits(list->maxHeight, minHeight, maxHeight));
}

GUILayoutList* GUILayoutUtility::BeginList(GUIStyle* style, VArrayOf<GUILayoutHint*>* hints, VClass* listClass)
{
    // The new list hangs from the innermost open list, which it then replaces as the target of
    // later items until EndList.
    GUILayoutList* list = OpenedList(get_currentState()->topList, style, hints, listClass);
    PushList(list);
    return list;
}

void GUILayoutUtility::EndList()
{
    // Must be paired with one BeginList or BeginAreaList. An extra call would take the root off
    // the stack and leave nothing to peek at.
    GUILayoutState* current = get_currentState();
    current->openLists->Pop();
    current->topList = current->openLists->Peek();
}

GUILayoutList* GUILayoutUtility::BeginAreaList(GUIStyle* style, VClass* listClass)
{
    // The parent is windowLists and not the open list, so an area takes no room in the surrounding
    // layout. It goes on the same stack, so EndList closes it as well.
    GUILayoutList* list = OpenedList(get_currentState()->windowLists, style, nullptr, listClass);
    PushList(list);
    return list;
}

GUILayoutList* GUILayoutUtility::CreateList(VClass* listClass)
{
    VClass* layoutList = VClassOf<GUILayoutList>::Get();
    // The static_cast below depends on this check, since the class is chosen by the caller.
    if (listClass == nullptr || (listClass != layoutList && !Vaxo::IsSubclassOf(listClass, layoutList, false)))
        Vaxo::RaiseCoreException("ArgumentException", "The list class must be GUILayoutList or derived from it.");
    auto* list = static_cast<GUILayoutList*>(Vaxo::NewObject(listClass));
    Vaxo::RunDefaultConstructor(list);
    return list;
}

Rect GUILayoutUtility::ReserveRect(GUIContent* content, GUIStyle* style, VArrayOf<GUILayoutHint*>* hints)
{
    GUIUtility::CheckOnGUI();
    const EventType type = Event::CurrentType();
    if (type == EventType::Used)
        return kPlaceholderRect;
    // Each request takes the next stored item, so skipping or adding a control since the layout
    // event would shift the rectangles of those after it.
    if (type != EventType::Layout)
        return get_currentState()->topList->NextItem()->rect;

    Vaxo::CheckNotNull(style);
    // The height of such a style cannot be measured yet, so the item keeps the content and style
    // until its width is known.
    if (style->get_isHeightDependantOnWidth())
    {
        get_currentState()->topList->Add(GUIWrappedTextItem::New(style, content, hints));
        return kPlaceholderRect;
    }
    Vector2 constraints {};
    const int32_t hintCount = hints != nullptr ? hints->length : 0;
    // Only the two maximum hints affect the measuring; an axis without one stays at 0, and if a
    // kind is repeated the last one counts. The full set of hints still goes to the item below.
    for (int32_t i = 0; i < hintCount; ++i)
    {
        GUILayoutHint* hint = VArrayElements<GUILayoutHint*>(hints)[i];
        Vaxo::CheckNotNull(hint);
        if (hint->kind == kHintMaxWidth)
            constraints.x = hint->FloatValue();
        else if (hint->kind == kHintMaxHeight)
            constraints.y = hint->FloatValue();
    }
    const Vector2 size = style->CalcSizeWithConstraints(content, constraints);
    get_currentState()->topList->Add(GUILayoutItem::New(size.x, size.x, size.y, size.y, style, hints));
    return kPlaceholderRect;
}

void RegisterGUILayoutUtilityClasses(const char* image)
{
    // Registering Construct as the constructor is what lets GUILayoutState::New set up the lists
    // through RunDefaultConstructor.
    Vaxo::Class<GUILayoutState>(image, "QuorlEngine", "GUILayoutState")
        .Field<&GUILayoutState::topList>("topList").Field<&GUILayoutState::openLists>("openLists")
        .Field<&GUILayoutState::windowLists>("windowLists")
        .Constructor<&GUILayoutState::Construct>();
    Vaxo::Class<GUILayoutUtility>(image, "QuorlEngine", "GUILayoutUtility")
        .StaticField<&GUILayoutUtility::s_OwnerStates>("s_OwnerStates", kVFieldAttrPrivate)
        .StaticField<&GUILayoutUtility::s_WindowStates>("s_WindowStates", kVFieldAttrPrivate)
        .StaticField<&GUILayoutUtility::s_CurrentState>("s_CurrentState", kVFieldAttrPrivate)
        .StaticField<&GUILayoutUtility::s_SpacerStyle>("s_SpacerStyle", kVFieldAttrPrivate)
        .Method<&GUILayoutUtility::get_spacerStyle>("get_spacerStyle")
        .Method<&GUILayoutUtility::SelectState>("SelectState").Method<&GUILayoutUtility::BeginOwner>("BeginOwner")
        .Method<&GUILayoutUtility::BeginWindowLayout>("BeginWindowLayout")
        .Method<&GUILayoutUtility::Internal_GetWindowRect>("Internal_GetWindowRect")
        .Method<&GUILayoutUtility::Internal_MoveWindow>("Internal_MoveWindow")
        .Method<&GUILayoutUtility::RunLayout>("RunLayout").Method<&GUILayoutUtility::RunLayoutFullScreen>("RunLayoutFullScreen")
        .Method<&GUILayoutUtility::LayoutWindowLists>("LayoutWindowLists").Method<&GUILayoutUtility::LayoutOneList>("LayoutOneList")
        .Method<&GUILayoutUtility::EndList>("EndList")
        .Method<&GUILayoutUtility::ReserveRect>("ReserveRect").Method<&GUILayoutUtility::GetRect>("GetRect");
}
}
