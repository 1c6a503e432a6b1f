/*
 * Connects the managed GUI classes to their native code through functions found by name in the
 * table at the end. Calls on an Event, GUIStyle or GUIStyleState object reach the native record
 * that the object holds, while drawing and measuring calls act on the GUI state that is current at
 * that moment. Managed contents go through ToNativeGUIContent, which by default fills one shared
 * temporary, so a converted content holds until the next conversion. Vectors, rectangles, colours
 * and matrices cross by pointer. Records made by the Init functions are freed by the matching
 * Cleanup with the same memory label.
 */
#include "Runtime/IMGUI/IMGUIBindings.h"

#include "Runtime/Core/Utilities/UTF16String.h"
#include "Runtime/IMGUI/GUIClip.h"
#include "Runtime/IMGUI/GUIContent.h"
#include "Runtime/IMGUI/GUIDefaultResources.h"
#include "Runtime/IMGUI/GUIManager.h"
#include "Runtime/IMGUI/GUIState.h"
#include "Runtime/IMGUI/GUIStates.h"
#include "Runtime/IMGUI/GUIStyle.h"
#include "Runtime/IMGUI/GUIWindows/GUIWindow.h"
#include "Runtime/Graphics/Texture/Texture2D.h"
#include "Runtime/Mono/Bindings/BindingConventions.h"
#include "Runtime/Mono/ScriptingExceptions.h"
#include "Runtime/Mono/ManagedWrapper.h"
#include "Runtime/Mono/ScriptingGlue.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Text/Font.h"
#include "Runtime/Text/GUIText.h"

namespace
{
// A null managed string counts as an empty one, so contents and measuring calls need no null case
// of their own.
std::u16string ToUTF16(ManagedStringPtr string)
{
    if (string == nullptr)
        return {};
    return ConvertUTF8ToU16String(ManagedStringToUtf8(string));
}

// Asked for at each call and not kept, so a binding works on whichever state is current when the
// script calls it.
GUIState& CurrentState() { return GetCurrentGUIState(); }

// Event
NativeEvent& EventRecord(ManagedObjectPtr self) { return NativeRecordOrThrow<NativeEvent>(self); }

// The managed event owns this record, which EventCleanup frees. The display index is stored at
// once because the type queries use it to find the state to compare with.
void EventInit(ManagedObjectPtr self, int32_t displayIndex)
{
    NativeEvent* record = QUORL_NEW(NativeEvent, kMemManager);
    record->displayIndex = displayIndex;
    NativeRecordField<NativeEvent>(self) = record;
}

void EventCleanup(ManagedObjectPtr self) { FreeNativeRecord<NativeEvent>(self, kMemManager); }
// The type as stored in the record, without the view of the GUI state that EventGetType applies.
int32_t EventGetRawType(ManagedObjectPtr self) { return EventRecord(self).type; }

int32_t EventGetType(ManagedObjectPtr self)
{
    const NativeEvent& record = EventRecord(self);
    GUIState& state = GetGUIState(record.displayIndex);
    // The comparison is by address: only the very record the display's state is working on gets
    // the presented type. An event a script made for the same display is not that record, so its
    // stored type comes back.
    return &state.GetEvent() == &record ? state.GetPresentedEventType() : record.type;
}

int32_t EventGetTypeForControl(ManagedObjectPtr self, int32_t controlID)
{
    const NativeEvent& record = EventRecord(self);
    GUIState& state = GetGUIState(record.displayIndex);
    // The same address test as in EventGetType. An event that is not being processed has no
    // relation to a control, so the id is ignored and its stored type returned.
    return &state.GetEvent() == &record ? state.GetEventTypeForControl(controlID) : record.type;
}

// Structs are written through a pointer from the caller instead of being returned; the other
// struct getters below do the same.
void EventGetMousePosition(ManagedObjectPtr self, Vector2f* position) { *position = EventRecord(self).mousePosition; }
void EventGetMouseDelta(ManagedObjectPtr self, Vector2f* delta) { *delta = EventRecord(self).delta; }
int32_t EventGetModifiers(ManagedObjectPtr self) { return EventRecord(self).modifiers; }
uint16_t EventGetCharacter(ManagedObjectPtr self) { return EventRecord(self).character; }
int32_t EventGetKeyCode(ManagedObjectPtr self) { return EventRecord(self).keyCode; }
// Makes a new managed string at each read.
ManagedStringPtr EventGetCommandName(ManagedObjectPtr self) { return NewManagedStringUtf8(EventRecord(self).commandName.c_str()); }
// Changes which state the type queries compare this event with from now on.
void EventSetDisplayIndex(ManagedObjectPtr self, int32_t displayIndex) { EventRecord(self).displayIndex = displayIndex; }
// Writes into the record itself. When the GUI state borrows this record, the rest of the pass sees
// the event as used, including the check that hides unused events behind a modal window.
void EventUse(ManagedObjectPtr self) { EventRecord(self).type = kNativeEventUsed; }

// The record stays the managed event's: the state only borrows it.
void EventSetNativeEvent(void* record)
{
    auto* event = static_cast<NativeEvent*>(record);
    // The display index is read from the record, so a null record cannot select a state and
    // changes nothing; the same holds before the GUI states exist. The false leaves ownership with
    // the managed event.
    if (event != nullptr && HasGUIStates())
        GetGUIState(event->displayIndex).SetEvent(event, false);
}

// GUISettings: the platform's cursor blink, in seconds.
float SettingsGetCursorFlashSpeed() { return 2.0f; }

// GUIStyle
GUIStyle& StyleRecord(ManagedObjectPtr self) { return NativeRecordOrThrow<GUIStyle>(self); }
// The new record has the default values of GUIStyle and belongs to the managed style until
// StyleCleanup.
void StyleInit(ManagedObjectPtr self) { NativeRecordField<GUIStyle>(self) = QUORL_NEW(GUIStyle, kMemManager); }
// A new record copied from the other's, field by field; a null other leaves no record behind.
void StyleInitCopy(ManagedObjectPtr self, ManagedObjectPtr other)
{
    GUIStyle* record = QUORL_NEW(GUIStyle, kMemManager);
    NativeRecordField<GUIStyle>(self) = record;
    if (other == nullptr || NativeRecordField<GUIStyle>(other) == nullptr)
    {
        // The record is already attached to the new style, so it is released through it before the
        // exception. The copy below depends on the throw not returning, since there would be no
        // source to read.
        FreeNativeRecord<GUIStyle>(self, kMemManager);
        ThrowManagedNullReference("GetRef");
    }
    *record = *NativeRecordField<GUIStyle>(other);
}

// Takes the native record itself and not the managed object, as the measuring and drawing calls
// below do, so the pointer must be that of a live GUIStyle.
float StyleGetLineHeight(void* style) { return static_cast<const GUIStyle*>(style)->GetLineHeight(); }

// Counterpart of StyleInit and StyleInitCopy, with the same memory label as their allocation.
void StyleCleanup(ManagedObjectPtr self) { FreeNativeRecord<GUIStyle>(self, kMemManager); }
ManagedStringPtr StyleGetName(ManagedObjectPtr self) { return NewManagedStringUtf8(StyleRecord(self).name.c_str()); }

void StyleSetName(ManagedObjectPtr self, ManagedStringPtr name)
{
    // A null name is stored as an empty one.
    StyleRecord(self).name = name != nullptr ? ManagedStringToUtf8(name) : std::string();
}

// Enumerations such as the alignment, image position, clipping and font style cross as plain
// integers and are stored as the script gave them.
int32_t StyleGetAlignment(ManagedObjectPtr self) { return StyleRecord(self).alignment; }
void StyleSetAlignment(ManagedObjectPtr self, int32_t alignment) { StyleRecord(self).alignment = alignment; }

float StyleGetFixedWidth(ManagedObjectPtr self) { return StyleRecord(self).fixedWidth; }
float StyleGetFixedHeight(ManagedObjectPtr self) { return StyleRecord(self).fixedHeight; }
bool StyleGetStretchWidth(ManagedObjectPtr self) { return StyleRecord(self).stretchWidth; }
void StyleSetStretchWidth(ManagedObjectPtr self, bool stretch) { StyleRecord(self).stretchWidth = stretch; }
bool StyleGetStretchHeight(ManagedObjectPtr self) { return StyleRecord(self).stretchHeight; }
bool StyleGetWordWrap(ManagedObjectPtr self) { return StyleRecord(self).wordWrap; }
void StyleSetWordWrap(ManagedObjectPtr self, bool wrap) { StyleRecord(self).wordWrap = wrap; }
void StyleSetFixedWidth(ManagedObjectPtr self, float width) { StyleRecord(self).fixedWidth = width; }
void StyleSetFixedHeight(ManagedObjectPtr self, float height) { StyleRecord(self).fixedHeight = height; }
void StyleSetStretchHeight(ManagedObjectPtr self, bool stretch) { StyleRecord(self).stretchHeight = stretch; }
int32_t StyleGetImagePosition(ManagedObjectPtr self) { return StyleRecord(self).imagePosition; }
void StyleSetImagePosition(ManagedObjectPtr self, int32_t position) { StyleRecord(self).imagePosition = position; }
int32_t StyleGetClipping(ManagedObjectPtr self) { return StyleRecord(self).clipping; }
void StyleSetClipping(ManagedObjectPtr self, int32_t clipping) { StyleRecord(self).clipping = clipping; }
int32_t StyleGetFontSize(ManagedObjectPtr self) { return StyleRecord(self).fontSize; }
void StyleSetFontSize(ManagedObjectPtr self, int32_t size) { StyleRecord(self).fontSize = size; }
int32_t StyleGetFontStyle(ManagedObjectPtr self) { return StyleRecord(self).fontStyle; }
void StyleSetFontStyle(ManagedObjectPtr self, int32_t fontStyle) { StyleRecord(self).fontStyle = fontStyle; }
bool StyleGetRichText(ManagedObjectPtr self) { return StyleRecord(self).richText; }
void StyleSetRichText(ManagedObjectPtr self, bool richText) { StyleRecord(self).richText = richText; }
// The clip and content offsets are copied in both directions, so a later change to the script's
// vector does not reach the style.
void StyleGetClipOffset(ManagedObjectPtr self, Vector2f* offset) { *offset = StyleRecord(self).clipOffset; }
void StyleSetClipOffset(ManagedObjectPtr self, Vector2f* offset) { StyleRecord(self).clipOffset = *offset; }
void StyleGetContentOffset(ManagedObjectPtr self, Vector2f* offset) { *offset = StyleRecord(self).contentOffset; }
void StyleSetContentOffset(ManagedObjectPtr self, Vector2f* offset) { StyleRecord(self).contentOffset = *offset; }

// Any script can pass an index, so one outside the eight states raises instead of reaching past
// the record.
GUIStyleState& StyleState(ManagedObjectPtr self, int32_t index)
{
    GUIStyle& style = StyleRecord(self);
    // The order of this array is the numbering the scripts use: 0 is normal, 3 is focused, 4 is
    // onNormal and 7 is onFocused. Reordering it would hand out the wrong state without any error.
    GUIStyleState* states[] = { &style.normal, &style.hover, &style.active, &style.focused,
                                &style.onNormal, &style.onHover, &style.onActive, &style.onFocused };
    // The bound has to follow the length of the array above. Index 7 gives onFocused, while 8 and
    // -1 raise before the array is read.
    if (index < 0 || index >= 8)
        ThrowManagedExceptionOfClass("System", "IndexOutOfRangeException", "The state index %d is not 0 to 7.", index);
    return *states[index];
}

// The result points into the style's own record: writes through it change the style, it lasts as
// long as that record does, and it must not be freed separately.
void StyleGetStyleStatePtr(ManagedObjectPtr self, int32_t index, void** result) { *result = &StyleState(self, index); }

// Copies the other state's background and text colour; the state keeps its place in the record.
void StyleAssignStyleState(ManagedObjectPtr self, int32_t index, void* source)
{
    GUIStyleState& state = StyleState(self, index);
    // The index has been checked by now, so a bad index raises before a null source does.
    if (source == nullptr)
        ThrowManagedNullReference("GetRef");
    state = *static_cast<const GUIStyleState*>(source);
}

// The engine object behind the wrapper when it is of the class (or derived), else null.
Object* GUINativeOfClassOrNull(ManagedObjectPtr wrapper, int32_t classID)
{
    // Null covers three cases: no wrapper, a wrapper whose engine object is gone, and an object of
    // another class. The cast to Font in StyleSetDefaultFont relies on the class check made here.
    Object* native = wrapper != nullptr ? GetWrapperNativePtr(wrapper) : nullptr;
    return native != nullptr && native->IsDerivedFromClass(classID) ? native : nullptr;
}

// Styles keep an instance id in place of a pointer, so a font or texture destroyed later leaves no
// dangling pointer in the record.
InstanceID GUIInstanceIDOfClassOrNone(ManagedObjectPtr wrapper, int32_t classID)
{
    Object* native = GUINativeOfClassOrNull(wrapper, classID);
    return native != nullptr ? native->GetInstanceID() : kInstanceIDNone;
}

// Style fields are read on the main thread only, so the loading-thread forms are the same lookup.
ManagedObjectPtr GUIWrapperOrNull(InstanceID id) { return id != kInstanceIDNone ? GetManagedWrapperForInstanceID(id) : nullptr; }

// The font of styles without one; null goes back to the built-in font.
void StyleSetDefaultFont(ManagedObjectPtr font) { SetDefaultGUIFont(static_cast<Font*>(GUINativeOfClassOrNull(font, Font::kClassID))); }

// Anything that is not a font leaves the style on the default font.
void StyleSetFont(ManagedObjectPtr self, ManagedObjectPtr font) { StyleRecord(self).font = GUIInstanceIDOfClassOrNone(font, Font::kClassID); }
// Gives null for a style on the default font, not the default font itself.
ManagedObjectPtr StyleGetFont(ManagedObjectPtr self) { return GUIWrapperOrNull(StyleRecord(self).font); }

// GUIStyleState
GUIStyleState& StyleStateRecord(ManagedObjectPtr self) { return NativeRecordOrThrow<GUIStyleState>(self); }
// For a state that stands alone. One obtained through StyleGetStyleStatePtr lies inside a style
// and needs no allocation.
void StyleStateInit(ManagedObjectPtr self) { NativeRecordField<GUIStyleState>(self) = QUORL_NEW(GUIStyleState, kMemManager); }
// Meant for records from StyleStateInit; a state that is part of a style goes away with the
// style's record.
void StyleStateCleanup(ManagedObjectPtr self) { FreeNativeRecord<GUIStyleState>(self, kMemManager); }
void StyleStateSetTextColor(ManagedObjectPtr self, ColorRGBAf* color) { StyleStateRecord(self).textColor = *color; }
void StyleStateGetTextColor(ManagedObjectPtr self, ColorRGBAf* color) { *color = StyleStateRecord(self).textColor; }

// Anything that is not a 2D texture leaves the state without a background.
void StyleStateSetBackground(ManagedObjectPtr self, ManagedObjectPtr texture)
{
    // Stores the texture's instance id or kInstanceIDNone, and the getter turns the latter into
    // null.
    StyleStateRecord(self).background = GUIInstanceIDOfClassOrNone(texture, Texture2D::kClassID);
}
ManagedObjectPtr StyleStateGetBackground(ManagedObjectPtr self) { return GUIWrapperOrNull(StyleStateRecord(self).background); }

// Any script can pass an index, so one outside the four offsets raises instead of reaching past
// the record.
RectOffsetRecord& StyleOffset(ManagedObjectPtr self, int32_t index)
{
    GUIStyle& style = StyleRecord(self);
    // The numbering the scripts use: 0 border, 1 margin, 2 padding, 3 overflow. As with the
    // states, the order must not change and the bound below must match the length.
    RectOffsetRecord* offsets[] = { &style.border, &style.margin, &style.padding, &style.overflow };
    if (index < 0 || index >= 4)
        ThrowManagedExceptionOfClass("System", "IndexOutOfRangeException", "The offset index %d is not 0 to 3.", index);
    return *offsets[index];
}

// Points into the style's record, so edits to the offset take effect in the style directly; the
// style remains the owner.
void StyleGetRectOffsetPtr(ManagedObjectPtr self, int32_t index, void** result) { *result = &StyleOffset(self, index); }
void StyleAssignRectOffset(ManagedObjectPtr self, int32_t index, void* source)
{
    // Copies the values into the style, so the source record stays independent: index 2, for
    // example, overwrites the padding and leaves the other three offsets alone.
    StyleOffset(self, index) = *static_cast<const RectOffsetRecord*>(source);
}

// Measures with the current GUI state. The content is converted into the shared temporary and used
// up within the call, so nothing refers to it afterwards.
void StyleCalcSizeWithConstraints(void* style, ManagedObjectPtr content, Vector2f* constraints, Vector2f* result)
{
    *result = static_cast<const GUIStyle*>(style)->CalcSizeWithConstraints(CurrentState(), ToNativeGUIContent(content), *constraints);
}

void StyleCalcSize(void* style, ManagedObjectPtr content, Vector2f* result)
{
    *result = static_cast<const GUIStyle*>(style)->CalcSize(CurrentState(), ToNativeGUIContent(content));
}

float StyleCalcHeight(void* style, ManagedObjectPtr content, float width)
{
    return static_cast<const GUIStyle*>(style)->CalcHeight(CurrentState(), ToNativeGUIContent(content), width);
}

// Both widths come from one call and are written straight into the caller's variables.
void StyleCalcMinMaxWidth(void* style, ManagedObjectPtr content, float* minWidth, float* maxWidth)
{
    static_cast<const GUIStyle*>(style)->CalcMinMaxWidth(CurrentState(), ToNativeGUIContent(content), *minWidth, *maxWidth);
}

// Turns a character index into a position within the laid-out text; StyleGetCursorStringIndex goes
// the other way, from a point to an index.
void StyleGetCursorPixelPosition(void* style, Rectf* position, ManagedObjectPtr content, int32_t index, Vector2f* result)
{
    *result = static_cast<const GUIStyle*>(style)->GetCursorPixelPosition(CurrentState(), *position, ToNativeGUIContent(content), index);
}

int32_t StyleGetCursorStringIndex(void* style, Rectf* position, ManagedObjectPtr content, Vector2f* point)
{
    return static_cast<const GUIStyle*>(style)->GetCursorStringIndex(CurrentState(), *position, ToNativeGUIContent(content), *point);
}

int32_t StyleGetNumCharactersThatFitWithinWidth(void* style, ManagedStringPtr text, float width)
{
    // Measured as UTF-16, the encoding of managed strings, so the count can be used as an index
    // into the script's string. A null text is measured as an empty one. This call needs no GUI
    // state.
    return static_cast<const GUIStyle*>(style)->GetNumCharactersThatFitWithinWidth(ToUTF16(text), width);
}

// The argument record of GUIStyle.Internal_DrawWithTextSelection.
struct GUIStyleSelectionDrawArguments
{
    // The GUIStyle record to draw with. The caller passes the address of its own struct, so the
    // order and sizes of these fields must match the managed declaration.
    void* target;
    Rectf position;
    int32_t firstPos;
    int32_t lastPos;
    ColorRGBAf cursorColor;
    ColorRGBAf selectionColor;
    // The flags are four bytes wide here and not bool; a value other than 0 counts as true.
    int32_t isHover;
    int32_t isActive;
    int32_t on;
    int32_t hasKeyboardFocus;
    int32_t drawSelectionAsComposition;
};

void StyleDrawWithTextSelection(ManagedObjectPtr content, GUIStyleSelectionDrawArguments* arguments)
{
    const auto& style = *static_cast<const GUIStyle*>(arguments->target);
    // The fields are handed over in another order than they are stored: the flags go first, then
    // the selection range and the colours.
    style.DrawWithTextSelection(CurrentState(), arguments->position, ToNativeGUIContent(content), arguments->isHover != 0,
                                arguments->isActive != 0, arguments->on != 0, arguments->hasKeyboardFocus != 0,
                                arguments->drawSelectionAsComposition != 0, arguments->firstPos, arguments->lastPos,
                                arguments->cursorColor, arguments->selectionColor);
}

void StyleDrawCursor(void* style, Rectf* position, ManagedObjectPtr content, int32_t index, ColorRGBAf* color)
{
    // Draws the cursor alone at the character index, with the same index meaning as
    // StyleGetCursorPixelPosition.
    static_cast<const GUIStyle*>(style)->DrawCursor(CurrentState(), *position, ToNativeGUIContent(content), index, *color);
}

// The cursor blinks from the display's last press, release or key down.
float StyleGetCursorFlashOffset()
{
    // Without a GUI manager the blink counts from time 0.
    const GUIManager* manager = GetGUIManager();
    return manager != nullptr ? manager->GetLastInputTime(GetCurrentGUIDisplay()) : 0.0f;
}

// Here the style gets a control id and only the "on" flag. StyleDraw is the form in which the
// script states hover, active and focus itself.
void StyleDrawWithControlID(void* style, Rectf* position, ManagedObjectPtr content, int32_t controlID, bool on)
{
    static_cast<const GUIStyle*>(style)->Draw(CurrentState(), *position, ToNativeGUIContent(content), controlID, on);
}

// The prefix label converts into its own content, so the control whose content is still being
// drawn keeps it.
void StyleDrawPrefixLabel(void* style, Rectf* position, ManagedObjectPtr content, int32_t controlID, bool on)
{
    // The reference is to the prefix label's separate storage, so GetTemporaryGUIContent still
    // holds what was converted before.
    const GUIContent& label = ToNativeGUIContent(content, GetTemporaryPrefixLabelContent());
    static_cast<const GUIStyle*>(style)->Draw(CurrentState(), *position, label, controlID, on);
}

// The style, rectangle and flags arrive in one struct from the script; its integer flags become
// bools here.
void StyleDraw(ManagedObjectPtr content, GUIStyleDrawArguments* arguments)
{
    const auto& style = *static_cast<const GUIStyle*>(arguments->target);
    style.Draw(CurrentState(), arguments->position, ToNativeGUIContent(content), arguments->isHover != 0, arguments->isActive != 0,
               arguments->on != 0, arguments->hasKeyboardFocus != 0);
}

// GUI
void GUIDoLabel(Rectf* position, ManagedObjectPtr content, void* style)
{
    // The style is the native record, and the converted content has to last only for this call.
    GUILabel(CurrentState(), *position, ToNativeGUIContent(content), *static_cast<const GUIStyle*>(style));
}

bool GUIDoButton(Rectf* position, ManagedObjectPtr content, void* style)
{
    // The result goes back to the script as the answer of GUI.Button for the current event.
    return GUIButton(CurrentState(), *position, ToNativeGUIContent(content), *static_cast<const GUIStyle*>(style));
}

// Kept as 0 or 1, since the state's field is an integer.
void GUISetChanged(bool changed) { CurrentState().changed = changed ? 1 : 0; }
// Stays in force for the controls that follow. A window registered after this call takes the
// colour with it, and the value is put back after windows have run.
void GUISetContentColor(ColorRGBAf* color) { CurrentState().contentColor = *color; }
// Gives a copy, so changing it has no effect until it is passed to GUISetMatrix.
void GUIGetMatrix(Matrix4x4f* result) { *result = CurrentState().clipState.matrix; }
// A matrix without inverse is refused with an error and the previous one stays.
void GUISetMatrix(Matrix4x4f* matrix) { GUIClipSetMatrix(CurrentState(), *matrix); }
bool GUIGetUsePageScrollbars() { return true; }
// No hosting window asks for repaints: the player repaints every frame.
void GUIInternalRepaintEditorWindow() {}

Rectf GUIDoWindow(int32_t id, Rectf* clientRect, ManagedObjectPtr function, ManagedObjectPtr title, ManagedObjectPtr style,
                  ManagedObjectPtr skin, bool forceRectOnLayout, Rectf* result)
{
    // A copy and not a reference, so the title does not depend on the shared temporary while the
    // window is registered. RegisterGUIWindow copies it once more into the window, which makes the
    // address of this local enough.
    const GUIContent titleContent = ToNativeGUIContent(title);
    // The modal flag keeps its default of false, so this call does not ask for a modal window.
    GUIWindowRegistration registration;
    registration.id = id;
    registration.clientRect = *clientRect;
    registration.function = function;
    registration.title = &titleContent;
    registration.style = style;
    registration.skin = skin;
    registration.forceRect = forceRectOnLayout;
    *result = RegisterGUIWindow(CurrentState(), registration);
    // The rectangle leaves both through the result pointer and as the return value, because the
    // signature has both. It can differ from clientRect when the window has been moved since its
    // last registration.
    return *result;
}

// GUILayoutUtility
Rectf GUILayoutGetWindowRect(int32_t windowID, Rectf* result)
{
    *result = GetGUIWindowRect(CurrentState(), windowID);
    // Returned both ways, as in GUIDoWindow.
    return *result;
}

// The window keeps this rectangle through its next registration, so the script gets the moved one
// back even if it still passes the old. An unknown id is ignored.
void GUILayoutMoveWindow(int32_t windowID, Rectf* rect) { MoveGUIWindow(CurrentState(), windowID, *rect); }

// GUIUtility
int32_t GUIUtilityGetControlIDWithRect(int32_t hint, int32_t focusType, Rectf* rect)
{
    // The rectangle is handed on by address as a further input for choosing the id;
    // GUIUtilityGetControlID is the form without one.
    return CurrentState().GetControlID(hint, focusType, rect);
}

// Leaving the GUI needs no native work in the player.
void GUIUtilityExitGUI() {}

ManagedObjectPtr GUIUtilityGetDefaultSkin(int32_t skinMode)
{
    Object* skin = GetDefaultGUISkin(skinMode);
    // A mode for which there is no skin gives null, so no wrapper is made for a missing object.
    return skin != nullptr ? GetOrCreateManagedWrapper(skin) : nullptr;
}

// Ids come from the state's current list, which is the window's own while a window function runs.
// Scripts have to ask for them in the same order in each pass to get the same ids again.
int32_t GUIUtilityGetControlID(int32_t hint, int32_t focusType) { return CurrentState().GetControlID(hint, focusType); }
int32_t GUIUtilityGetHotControl() { return CurrentState().GetHotControl(); }
// While this is not 0, pointer events go to the focused window even outside its rectangle, so a
// control sets 0 when it lets go of the mouse.
void GUIUtilitySetHotControl(int32_t id) { CurrentState().SetHotControl(id); }
// Reads the stored id directly; which control shows the focus is decided separately by the state.
int32_t GUIUtilityGetKeyboardControl() { return CurrentState().keyboardControl; }
// Counts the OnGUI passes that are open, and a window function runs in one of its own.
int32_t GUIUtilityGetGUIDepth() { return CurrentState().onGUIDepth; }
float GUIUtilityGetPixelsPerPoint() { return CurrentState().pixelsPerPoint; }
// The same flag that RunWindow sets during a repaint when the mouse is over a window, so passing
// false here also withdraws that mark.
void GUIUtilitySetMouseUsed(bool used) { CurrentState().mouseUsed = used ? 1 : 0; }

// GUIClip
void GUIClipPushCall(Rectf* screenRect, Vector2f* scrollOffset, Vector2f* renderOffset, bool resetOffset)
{
    // Needs a matching GUIClipPopCall within the same pass. RunWindow pushes and pops its own clip
    // around the script, so an unequal number of calls in a window function would shift the clips
    // of its surroundings.
    GUIClipPush(CurrentState(), *screenRect, *scrollOffset, *renderOffset, resetOffset);
}

void GUIClipPopCall() { GUIClipPop(CurrentState()); }

// GUIText
void GUITextSetText(ManagedObjectPtr self, ManagedStringPtr text)
{
    // A null text clears the display instead of raising; a missing GUIText object raises.
    GetNativeObjectOrThrow<TextRenderingPrivate::GUIText>(self)->SetText(text != nullptr ? ManagedStringToUtf8(text) : std::string());
}

void GUITextSetFontSize(ManagedObjectPtr self, int32_t size)
{
    // Written straight into the object, whereas the text goes through SetText.
    GetNativeObjectOrThrow<TextRenderingPrivate::GUIText>(self)->m_FontSize = size;
}

ManagedObjectPtr GUITextGetMaterial(ManagedObjectPtr self)
{
    Material* material = GetNativeObjectOrThrow<TextRenderingPrivate::GUIText>(self)->GetMaterialInstance();
    // No wrapper is made when the text has no material, and the script gets null.
    return material != nullptr ? GetOrCreateManagedWrapper(material) : nullptr;
}

// Maps the managed method names to the functions above. The names must match the managed
// declarations letter by letter, and a function's parameters must match those of the method. Two
// functions stand here under two names each, StyleGetFont and StyleStateGetBackground, because
// their loading variants do the same lookup.
const InternalCallRegistration kIMGUIInternalCalls[] = {
    { "QuorlEngine.Event::Cleanup", Vaxo::BodyOf(&EventCleanup) },
    { "QuorlEngine.Event::GetTypeForControl", Vaxo::BodyOf(&EventGetTypeForControl) },
    { "QuorlEngine.Event::Init", Vaxo::BodyOf(&EventInit) },
    { "QuorlEngine.Event::Internal_GetMouseDelta", Vaxo::BodyOf(&EventGetMouseDelta) },
    { "QuorlEngine.Event::Internal_GetMousePosition", Vaxo::BodyOf(&EventGetMousePosition) },
    { "QuorlEngine.Event::Internal_SetNativeEvent", Vaxo::BodyOf(&EventSetNativeEvent) },
    { "QuorlEngine.Event::Use", Vaxo::BodyOf(&EventUse) },
    { "QuorlEngine.Event::get_character", Vaxo::BodyOf(&EventGetCharacter) },
    { "QuorlEngine.Event::get_commandName", Vaxo::BodyOf(&EventGetCommandName) },
    { "QuorlEngine.Event::get_keyCode", Vaxo::BodyOf(&EventGetKeyCode) },
    { "QuorlEngine.Event::get_modifiers", Vaxo::BodyOf(&EventGetModifiers) },
    { "QuorlEngine.Event::get_rawType", Vaxo::BodyOf(&EventGetRawType) },
    { "QuorlEngine.Event::get_type", Vaxo::BodyOf(&EventGetType) },
    { "QuorlEngine.Event::set_displayIndex", Vaxo::BodyOf(&EventSetDisplayIndex) },
    { "QuorlEngine.GUI::INTERNAL_CALL_DoButton", Vaxo::BodyOf(&GUIDoButton) },
    { "QuorlEngine.GUI::INTERNAL_CALL_DoLabel", Vaxo::BodyOf(&GUIDoLabel) },
    { "QuorlEngine.GUI::INTERNAL_CALL_DoWindow", Vaxo::BodyOf(&GUIDoWindow) },
    { "QuorlEngine.GUI::INTERNAL_get_matrix", Vaxo::BodyOf(&GUIGetMatrix) },
    { "QuorlEngine.GUI::INTERNAL_set_contentColor", Vaxo::BodyOf(&GUISetContentColor) },
    { "QuorlEngine.GUI::INTERNAL_set_matrix", Vaxo::BodyOf(&GUISetMatrix) },
    { "QuorlEngine.GUI::InternalRepaintEditorWindow", Vaxo::BodyOf(&GUIInternalRepaintEditorWindow) },
    { "QuorlEngine.GUI::get_usePageScrollbars", Vaxo::BodyOf(&GUIGetUsePageScrollbars) },
    { "QuorlEngine.GUI::set_changed", Vaxo::BodyOf(&GUISetChanged) },
    { "QuorlEngine.GUIClip::INTERNAL_CALL_Push", Vaxo::BodyOf(&GUIClipPushCall) },
    { "QuorlEngine.GUIClip::Pop", Vaxo::BodyOf(&GUIClipPopCall) },
    { "QuorlEngine.GUILayoutUtility::INTERNAL_CALL_Internal_GetWindowRect", Vaxo::BodyOf(&GUILayoutGetWindowRect) },
    { "QuorlEngine.GUILayoutUtility::INTERNAL_CALL_Internal_MoveWindow", Vaxo::BodyOf(&GUILayoutMoveWindow) },
    { "QuorlEngine.GUISettings::Internal_GetCursorFlashSpeed", Vaxo::BodyOf(&SettingsGetCursorFlashSpeed) },
    { "QuorlEngine.GUIStyle::AssignRectOffset", Vaxo::BodyOf(&StyleAssignRectOffset) },
    { "QuorlEngine.GUIStyle::Cleanup", Vaxo::BodyOf(&StyleCleanup) },
    { "QuorlEngine.GUIStyle::INTERNAL_CALL_GetRectOffsetPtr", Vaxo::BodyOf(&StyleGetRectOffsetPtr) },
    { "QuorlEngine.GUIStyle::INTERNAL_CALL_GetStyleStatePtr", Vaxo::BodyOf(&StyleGetStyleStatePtr) },
    { "QuorlEngine.GUIStyle::INTERNAL_CALL_Internal_CalcSizeWithConstraints", Vaxo::BodyOf(&StyleCalcSizeWithConstraints) },
    { "QuorlEngine.GUIStyle::INTERNAL_CALL_Internal_Draw2", Vaxo::BodyOf(&StyleDrawWithControlID) },
    { "QuorlEngine.GUIStyle::Internal_DrawWithTextSelection", Vaxo::BodyOf(&StyleDrawWithTextSelection) },
    { "QuorlEngine.GUIStyle::INTERNAL_CALL_Internal_DrawCursor", Vaxo::BodyOf(&StyleDrawCursor) },
    { "QuorlEngine.GUIStyle::Internal_GetCursorFlashOffset", Vaxo::BodyOf(&StyleGetCursorFlashOffset) },
    { "QuorlEngine.GUIStyle::INTERNAL_CALL_Internal_GetCursorPixelPosition", Vaxo::BodyOf(&StyleGetCursorPixelPosition) },
    { "QuorlEngine.GUIStyle::INTERNAL_CALL_Internal_GetCursorStringIndex", Vaxo::BodyOf(&StyleGetCursorStringIndex) },
    { "QuorlEngine.GUIStyle::Internal_GetNumCharactersThatFitWithinWidth", Vaxo::BodyOf(&StyleGetNumCharactersThatFitWithinWidth) },
    { "QuorlEngine.GUIStyle::INTERNAL_get_contentOffset", Vaxo::BodyOf(&StyleGetContentOffset) },
    { "QuorlEngine.GUIStyle::INTERNAL_set_contentOffset", Vaxo::BodyOf(&StyleSetContentOffset) },
    { "QuorlEngine.GUIStyle::Init", Vaxo::BodyOf(&StyleInit) },
    { "QuorlEngine.GUIStyle::InitCopy", Vaxo::BodyOf(&StyleInitCopy) },
    { "QuorlEngine.GUIStyle::Internal_CalcHeight", Vaxo::BodyOf(&StyleCalcHeight) },
    { "QuorlEngine.GUIStyle::Internal_CalcMinMaxWidth", Vaxo::BodyOf(&StyleCalcMinMaxWidth) },
    { "QuorlEngine.GUIStyle::Internal_CalcSize", Vaxo::BodyOf(&StyleCalcSize) },
    { "QuorlEngine.GUIStyle::Internal_Draw", Vaxo::BodyOf(&StyleDraw) },
    { "QuorlEngine.GUIStyle::GetFontInternal", Vaxo::BodyOf(&StyleGetFont) },
    { "QuorlEngine.GUIStyle::GetFontInternalDuringLoadingThread", Vaxo::BodyOf(&StyleGetFont) },
    { "QuorlEngine.GUIStyle::SetFontInternal", Vaxo::BodyOf(&StyleSetFont) },
    { "QuorlEngine.GUIStyle::Internal_GetLineHeight", Vaxo::BodyOf(&StyleGetLineHeight) },
    { "QuorlEngine.GUIStyle::SetDefaultFont", Vaxo::BodyOf(&StyleSetDefaultFont) },
    { "QuorlEngine.GUIStyle::get_alignment", Vaxo::BodyOf(&StyleGetAlignment) },
    { "QuorlEngine.GUIStyle::get_fixedHeight", Vaxo::BodyOf(&StyleGetFixedHeight) },
    { "QuorlEngine.GUIStyle::get_fixedWidth", Vaxo::BodyOf(&StyleGetFixedWidth) },
    { "QuorlEngine.GUIStyle::get_imagePosition", Vaxo::BodyOf(&StyleGetImagePosition) },
    { "QuorlEngine.GUIStyle::get_name", Vaxo::BodyOf(&StyleGetName) },
    { "QuorlEngine.GUIStyle::get_stretchHeight", Vaxo::BodyOf(&StyleGetStretchHeight) },
    { "QuorlEngine.GUIStyle::get_stretchWidth", Vaxo::BodyOf(&StyleGetStretchWidth) },
    { "QuorlEngine.GUIStyle::get_wordWrap", Vaxo::BodyOf(&StyleGetWordWrap) },
    { "QuorlEngine.GUIStyle::set_alignment", Vaxo::BodyOf(&StyleSetAlignment) },
    { "QuorlEngine.GUIStyle::set_fixedHeight", Vaxo::BodyOf(&StyleSetFixedHeight) },
    { "QuorlEngine.GUIStyle::set_fixedWidth", Vaxo::BodyOf(&StyleSetFixedWidth) },
    { "QuorlEngine.GUIStyle::set_name", Vaxo::BodyOf(&StyleSetName) },
    { "QuorlEngine.GUIStyle::set_stretchHeight", Vaxo::BodyOf(&StyleSetStretchHeight) },
    { "QuorlEngine.GUIStyle::set_stretchWidth", Vaxo::BodyOf(&StyleSetStretchWidth) },
    { "QuorlEngine.GUIStyle::set_wordWrap", Vaxo::BodyOf(&StyleSetWordWrap) },
    { "QuorlEngine.GUIStyle::AssignStyleState", Vaxo::BodyOf(&StyleAssignStyleState) },
    { "QuorlEngine.GUIStyle::INTERNAL_CALL_Internal_DrawPrefixLabel", Vaxo::BodyOf(&StyleDrawPrefixLabel) },
    { "QuorlEngine.GUIStyle::INTERNAL_get_Internal_clipOffset", Vaxo::BodyOf(&StyleGetClipOffset) },
    { "QuorlEngine.GUIStyle::INTERNAL_set_Internal_clipOffset", Vaxo::BodyOf(&StyleSetClipOffset) },
    { "QuorlEngine.GUIStyle::get_clipping", Vaxo::BodyOf(&StyleGetClipping) },
    { "QuorlEngine.GUIStyle::set_clipping", Vaxo::BodyOf(&StyleSetClipping) },
    { "QuorlEngine.GUIStyle::get_fontSize", Vaxo::BodyOf(&StyleGetFontSize) },
    { "QuorlEngine.GUIStyle::set_fontSize", Vaxo::BodyOf(&StyleSetFontSize) },
    { "QuorlEngine.GUIStyle::get_fontStyle", Vaxo::BodyOf(&StyleGetFontStyle) },
    { "QuorlEngine.GUIStyle::set_fontStyle", Vaxo::BodyOf(&StyleSetFontStyle) },
    { "QuorlEngine.GUIStyle::get_richText", Vaxo::BodyOf(&StyleGetRichText) },
    { "QuorlEngine.GUIStyle::set_richText", Vaxo::BodyOf(&StyleSetRichText) },
    { "QuorlEngine.GUIStyle::set_imagePosition", Vaxo::BodyOf(&StyleSetImagePosition) },
    { "QuorlEngine.GUIStyleState::Cleanup", Vaxo::BodyOf(&StyleStateCleanup) },
    { "QuorlEngine.GUIStyleState::GetBackgroundInternal", Vaxo::BodyOf(&StyleStateGetBackground) },
    { "QuorlEngine.GUIStyleState::GetBackgroundInternalFromDeserialization", Vaxo::BodyOf(&StyleStateGetBackground) },
    { "QuorlEngine.GUIStyleState::SetBackgroundInternal", Vaxo::BodyOf(&StyleStateSetBackground) },
    { "QuorlEngine.GUIStyleState::INTERNAL_get_textColor", Vaxo::BodyOf(&StyleStateGetTextColor) },
    { "QuorlEngine.GUIStyleState::INTERNAL_set_textColor", Vaxo::BodyOf(&StyleStateSetTextColor) },
    { "QuorlEngine.GUIStyleState::Init", Vaxo::BodyOf(&StyleStateInit) },
    { "QuorlEngine.GUIText::get_material", Vaxo::BodyOf(&GUITextGetMaterial) },
    { "QuorlEngine.GUIText::set_text", Vaxo::BodyOf(&GUITextSetText) },
    { "QuorlEngine.GUIText::set_fontSize", Vaxo::BodyOf(&GUITextSetFontSize) },
    { "QuorlEngine.GUIUtility::GetControlID", Vaxo::BodyOf(&GUIUtilityGetControlID) },
    { "QuorlEngine.GUIUtility::INTERNAL_CALL_Internal_GetNextControlID2", Vaxo::BodyOf(&GUIUtilityGetControlIDWithRect) },
    { "QuorlEngine.GUIUtility::Internal_ExitGUI", Vaxo::BodyOf(&GUIUtilityExitGUI) },
    { "QuorlEngine.GUIUtility::Internal_GetDefaultSkin", Vaxo::BodyOf(&GUIUtilityGetDefaultSkin) },
    { "QuorlEngine.GUIUtility::Internal_GetGUIDepth", Vaxo::BodyOf(&GUIUtilityGetGUIDepth) },
    { "QuorlEngine.GUIUtility::Internal_GetHotControl", Vaxo::BodyOf(&GUIUtilityGetHotControl) },
    { "QuorlEngine.GUIUtility::Internal_GetPixelsPerPoint", Vaxo::BodyOf(&GUIUtilityGetPixelsPerPoint) },
    { "QuorlEngine.GUIUtility::Internal_SetHotControl", Vaxo::BodyOf(&GUIUtilitySetHotControl) },
    { "QuorlEngine.GUIUtility::get_keyboardControl", Vaxo::BodyOf(&GUIUtilityGetKeyboardControl) },
    { "QuorlEngine.GUIUtility::set_mouseUsed", Vaxo::BodyOf(&GUIUtilitySetMouseUsed) },
};
}

// The usual form. It reuses one temporary, so a second call overwrites the first result; a caller
// that needs two contents at a time must copy one or pass its own storage.
GUIContent& ToNativeGUIContent(ManagedObjectPtr content) { return ToNativeGUIContent(content, GetTemporaryGUIContent()); }

// Fills the given storage and returns a reference to it, so the result lives as long as that
// storage and no longer.
GUIContent& ToNativeGUIContent(ManagedObjectPtr content, GUIContent& native)
{
    // Null is accepted, and the answer comes from EmptyGUIContentForNull so that callers always
    // have a content to work with.
    if (content == nullptr)
        return EmptyGUIContentForNull(native);
    // Reads the managed object's fields in place, so ManagedGUIContent has to match the field
    // layout of the managed class.
    const auto& managed = *static_cast<const ManagedGUIContent*>(content);
    // The text, tooltip and image are all assigned, even when empty, so that nothing is left over
    // from the content converted before.
    native.text = ToUTF16(managed.text);
    native.tooltip = ToUTF16(managed.tooltip);
    // Only the image's instance id is taken; a null image becomes kInstanceIDNone.
    native.image = managed.image != nullptr ? GetInstanceIDFromWrapper(managed.image) : kInstanceIDNone;
    return native;
}

InternalCallModule GetIMGUIInternalCalls()
{
    // The count comes from the array itself, so a new row needs no other change. The table has
    // static storage, which keeps the returned pointer valid for the whole run.
    return { "IMGUI", kIMGUIInternalCalls, sizeof(kIMGUIInternalCalls) / sizeof(kIMGUIInternalCalls[0]) };
}
