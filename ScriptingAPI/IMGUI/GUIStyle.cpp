/*
 * Gives scripts and the other GUI code access to a style record kept by the engine, for which the
 * scripting object holds a pointer. Nearly every property is read and written through an internal
 * call, so the object has no copy that could fall out of step; only the state wrappers are cached.
 * The drawing methods gather the rectangle, flags and colours into argument records that the
 * engine reads in place, which fixes their layout. Cursor colour and blinking also depend on the
 * current skin's settings and the clock. A style gets its record from Init or InitCopy before use
 * and releases it through Cleanup on finalization.
 */
#include "ScriptingAPI/IMGUI/GUIStyle.h"

#include <cmath>
#include <cstddef>

#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoInternalCalls.h"
#include "Platform/Vaxo/VaxoObjectOps.h"
#include "Platform/Vaxo/VaxoString.h"
#include "ScriptingAPI/IMGUI/Event.h"
#include "ScriptingAPI/IMGUI/GUI.h"
#include "ScriptingAPI/IMGUI/GUIContent.h"
#include "ScriptingAPI/IMGUI/GUISettings.h"
#include "ScriptingAPI/IMGUI/GUISkin.h"
#include "ScriptingAPI/IMGUI/GUIUtility.h"
#include "ScriptingAPI/IMGUI/GUIStyleState.h"
#include "ScriptingAPI/Mathf.h"
#include "ScriptingAPI/NativeBackedFinalizer.h"
#include "ScriptingAPI/Time.h"

namespace QuorlEngine
{
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
// A field put before m_Ptr, or a virtual function that shifts it, would make the engine read the
// wrong memory as the record pointer; the build stops here instead.
static_assert(offsetof(GUIStyle, m_Ptr) == sizeof(VObject), "the engine keeps the record in the first field");
#pragma GCC diagnostic pop
// The drawing calls read the argument records in place: 40 bytes, and 84 bytes of fields (88 with
// the pointer's alignment) with the colours at 32 and 48.
static_assert(sizeof(Internal_DrawArguments) == 40 && offsetof(Internal_DrawArguments, isHover) == 24);
// The offsets add up from the fields: an 8-byte pointer and a 16-byte rectangle reach 24, two
// integers reach 32, and two colours of 16 bytes each reach 48 and 64. Five integers follow, the
// last at 80. A new or reordered field must be matched on the engine's side.
static_assert(offsetof(Internal_DrawWithTextSelectionArguments, firstPos) == 24 && offsetof(Internal_DrawWithTextSelectionArguments, cursorColor) == 32
              && offsetof(Internal_DrawWithTextSelectionArguments, selectionColor) == 48
              && offsetof(Internal_DrawWithTextSelectionArguments, drawSelectionAsComposition) == 80);

namespace
{
using GUIStyleSelf = GUIStyle*;
// Each entry ties a C++ function type to the full scripting signature it is looked up by, and
// nothing in the compiler compares the two, so they must be changed together. A "&" in the
// signature is a pointer here, and System.IntPtr is a void*. Calls that take GUIStyleSelf get the
// scripting object, while those that take void* get the record in m_Ptr.
Vaxo::InternalCall<void (*)(GUIStyleSelf)> s_GUIStyleInit("QuorlEngine.GUIStyle::Init()");
Vaxo::InternalCall<void (*)(GUIStyleSelf)> s_GUIStyleCleanup("QuorlEngine.GUIStyle::Cleanup()");
Vaxo::InternalCall<void (*)(GUIStyleSelf, GUIStyleSelf)> s_GUIStyleInitCopy("QuorlEngine.GUIStyle::InitCopy(QuorlEngine.GUIStyle)");
Vaxo::InternalCall<float (*)(void*)> s_GetLineHeight("QuorlEngine.GUIStyle::Internal_GetLineHeight(System.IntPtr)");
Vaxo::InternalCall<VString* (*)(GUIStyleSelf)> s_GetName("QuorlEngine.GUIStyle::get_name()");
Vaxo::InternalCall<void (*)(GUIStyleSelf, VString*)> s_SetName("QuorlEngine.GUIStyle::set_name(System.String)");
Vaxo::InternalCall<int32_t (*)(GUIStyleSelf)> s_GetAlignment("QuorlEngine.GUIStyle::get_alignment()");
Vaxo::InternalCall<void (*)(GUIStyleSelf, int32_t)> s_SetAlignment("QuorlEngine.GUIStyle::set_alignment(System.Int32)");
Vaxo::InternalCall<float (*)(GUIStyleSelf)> s_GetFixedWidth("QuorlEngine.GUIStyle::get_fixedWidth()");
Vaxo::InternalCall<float (*)(GUIStyleSelf)> s_GetFixedHeight("QuorlEngine.GUIStyle::get_fixedHeight()");
Vaxo::InternalCall<bool (*)(GUIStyleSelf)> s_GetStretchWidth("QuorlEngine.GUIStyle::get_stretchWidth()");
Vaxo::InternalCall<void (*)(GUIStyleSelf, bool)> s_SetStretchWidth("QuorlEngine.GUIStyle::set_stretchWidth(System.Boolean)");
Vaxo::InternalCall<bool (*)(GUIStyleSelf)> s_GetStretchHeight("QuorlEngine.GUIStyle::get_stretchHeight()");
Vaxo::InternalCall<bool (*)(GUIStyleSelf)> s_GetWordWrap("QuorlEngine.GUIStyle::get_wordWrap()");
Vaxo::InternalCall<void (*)(GUIStyleSelf, bool)> s_SetWordWrap("QuorlEngine.GUIStyle::set_wordWrap(System.Boolean)");
Vaxo::InternalCall<void (*)(GUIStyleSelf, float)> s_SetFixedWidth("QuorlEngine.GUIStyle::set_fixedWidth(System.Single)");
Vaxo::InternalCall<void (*)(GUIStyleSelf, float)> s_SetFixedHeight("QuorlEngine.GUIStyle::set_fixedHeight(System.Single)");
Vaxo::InternalCall<void (*)(GUIStyleSelf, bool)> s_SetStretchHeight("QuorlEngine.GUIStyle::set_stretchHeight(System.Boolean)");
Vaxo::InternalCall<int32_t (*)(GUIStyleSelf)> s_GetImagePosition("QuorlEngine.GUIStyle::get_imagePosition()");
Vaxo::InternalCall<void (*)(GUIStyleSelf, int32_t)> s_SetImagePosition("QuorlEngine.GUIStyle::set_imagePosition(System.Int32)");
Vaxo::InternalCall<int32_t (*)(GUIStyleSelf)> s_GetClipping("QuorlEngine.GUIStyle::get_clipping()");
Vaxo::InternalCall<void (*)(GUIStyleSelf, int32_t)> s_SetClipping("QuorlEngine.GUIStyle::set_clipping(System.Int32)");
Vaxo::InternalCall<int32_t (*)(GUIStyleSelf)> s_GetFontSize("QuorlEngine.GUIStyle::get_fontSize()");
Vaxo::InternalCall<void (*)(GUIStyleSelf, int32_t)> s_SetFontSize("QuorlEngine.GUIStyle::set_fontSize(System.Int32)");
Vaxo::InternalCall<int32_t (*)(GUIStyleSelf)> s_GetFontStyle("QuorlEngine.GUIStyle::get_fontStyle()");
Vaxo::InternalCall<void (*)(GUIStyleSelf, int32_t)> s_SetFontStyle("QuorlEngine.GUIStyle::set_fontStyle(System.Int32)");
Vaxo::InternalCall<bool (*)(GUIStyleSelf)> s_GetRichText("QuorlEngine.GUIStyle::get_richText()");
Vaxo::InternalCall<void (*)(GUIStyleSelf, bool)> s_SetRichText("QuorlEngine.GUIStyle::set_richText(System.Boolean)");
// Structures such as Vector2 cross by address in both directions, even for a setter; the wrappers
// below turn this back into plain values.
Vaxo::InternalCall<void (*)(GUIStyleSelf, Vector2*)> s_GetClipOffset(
    "QuorlEngine.GUIStyle::INTERNAL_get_Internal_clipOffset(QuorlEngine.Vector2&)");
Vaxo::InternalCall<void (*)(GUIStyleSelf, Vector2*)> s_SetClipOffset(
    "QuorlEngine.GUIStyle::INTERNAL_set_Internal_clipOffset(QuorlEngine.Vector2&)");
Vaxo::InternalCall<void (*)(GUIStyleSelf, int32_t, void*)> s_AssignStyleState(
    "QuorlEngine.GUIStyle::AssignStyleState(System.Int32,System.IntPtr)");
Vaxo::InternalCall<void (*)(void*, Rect*, GUIContent*, int32_t, bool)> s_DrawPrefixLabel(
    "QuorlEngine.GUIStyle::INTERNAL_CALL_Internal_DrawPrefixLabel(System.IntPtr,QuorlEngine.Rect&,QuorlEngine.GUIContent,System.Int32,System.Boolean)");
Vaxo::InternalCall<void (*)(GUIStyleSelf, Vector2*)> s_GetContentOffset("QuorlEngine.GUIStyle::INTERNAL_get_contentOffset(QuorlEngine.Vector2&)");
Vaxo::InternalCall<void (*)(GUIStyleSelf, Vector2*)> s_SetContentOffset("QuorlEngine.GUIStyle::INTERNAL_set_contentOffset(QuorlEngine.Vector2&)");
Vaxo::InternalCall<void (*)(void*, GUIContent*, Vector2*)> s_CalcSize(
    "QuorlEngine.GUIStyle::Internal_CalcSize(System.IntPtr,QuorlEngine.GUIContent,QuorlEngine.Vector2&)");
Vaxo::InternalCall<float (*)(void*, GUIContent*, float)> s_CalcHeight(
    "QuorlEngine.GUIStyle::Internal_CalcHeight(System.IntPtr,QuorlEngine.GUIContent,System.Single)");
Vaxo::InternalCall<void (*)(void*, GUIContent*, float*, float*)> s_CalcMinMaxWidth(
    "QuorlEngine.GUIStyle::Internal_CalcMinMaxWidth(System.IntPtr,QuorlEngine.GUIContent,System.Single&,System.Single&)");
Vaxo::InternalCall<void (*)(void*, Rect*, GUIContent*, int32_t, bool)> s_DrawWithControlID(
    "QuorlEngine.GUIStyle::INTERNAL_CALL_Internal_Draw2(System.IntPtr,QuorlEngine.Rect&,QuorlEngine.GUIContent,System.Int32,System.Boolean)");
Vaxo::InternalCall<void (*)(void*, Rect*, GUIContent*, int32_t, Vector2*)> s_GetCursorPixelPosition(
    "QuorlEngine.GUIStyle::INTERNAL_CALL_Internal_GetCursorPixelPosition(System.IntPtr,QuorlEngine.Rect&,QuorlEngine.GUIContent,System.Int32,QuorlEngine.Vector2&)");
Vaxo::InternalCall<int32_t (*)(void*, Rect*, GUIContent*, Vector2*)> s_GetCursorStringIndex(
    "QuorlEngine.GUIStyle::INTERNAL_CALL_Internal_GetCursorStringIndex(System.IntPtr,QuorlEngine.Rect&,QuorlEngine.GUIContent,QuorlEngine.Vector2&)");
Vaxo::InternalCall<int32_t (*)(void*, VString*, float)> s_GetNumCharactersThatFitWithinWidth(
    "QuorlEngine.GUIStyle::Internal_GetNumCharactersThatFitWithinWidth(System.IntPtr,System.String,System.Single)");
Vaxo::InternalCall<Object* (*)(GUIStyleSelf)> s_GetFont("QuorlEngine.GUIStyle::GetFontInternal()");
Vaxo::InternalCall<void (*)(GUIStyleSelf, Object*)> s_SetFont("QuorlEngine.GUIStyle::SetFontInternal(QuorlEngine.Font)");
Vaxo::InternalCall<void (*)(void*, Rect*, GUIContent*, int32_t, Color*)> s_DrawCursor(
    "QuorlEngine.GUIStyle::INTERNAL_CALL_Internal_DrawCursor(System.IntPtr,QuorlEngine.Rect&,QuorlEngine.GUIContent,System.Int32,QuorlEngine.Color&)");
Vaxo::InternalCall<float (*)()> s_GetCursorFlashOffset("QuorlEngine.GUIStyle::Internal_GetCursorFlashOffset()");
Vaxo::InternalCall<void (*)(GUIContent*, Internal_DrawWithTextSelectionArguments*)> s_DrawWithTextSelection(
    "QuorlEngine.GUIStyle::Internal_DrawWithTextSelection(QuorlEngine.GUIContent,QuorlEngine.Internal_DrawWithTextSelectionArguments&)");
// The image position that shows no text; get_isHeightDependantOnWidth needs it because word wrap
// then has nothing to act on.
constexpr int32_t kImageOnly = 2;
// Four states and their four "on" counterparts. This is the length of the wrapper array, so a
// state index must lie between 0 and 7.
constexpr int32_t kStateCount = 8;
Vaxo::InternalCall<void (*)(GUIStyleSelf, int32_t, void**)> s_GetStyleStatePtr(
    "QuorlEngine.GUIStyle::INTERNAL_CALL_GetStyleStatePtr(QuorlEngine.GUIStyle,System.Int32,System.IntPtr&)");
Vaxo::InternalCall<void (*)(GUIStyleSelf, int32_t, void**)> s_GetRectOffsetPtr(
    "QuorlEngine.GUIStyle::INTERNAL_CALL_GetRectOffsetPtr(QuorlEngine.GUIStyle,System.Int32,System.IntPtr&)");
Vaxo::InternalCall<void (*)(void*, GUIContent*, Vector2*, Vector2*)> s_CalcSizeWithConstraints(
    "QuorlEngine.GUIStyle::INTERNAL_CALL_Internal_CalcSizeWithConstraints(System.IntPtr,QuorlEngine.GUIContent,QuorlEngine.Vector2&,QuorlEngine.Vector2&)");
Vaxo::InternalCall<void (*)(GUIStyleSelf, int32_t, void*)> s_AssignRectOffset(
    "QuorlEngine.GUIStyle::AssignRectOffset(System.Int32,System.IntPtr)");
// The order of the record's offsets.
constexpr int32_t kMarginIndex = 1;
// Index of the padding, passed as is to the calls that fetch and assign a rectangle offset.
constexpr int32_t kPaddingIndex = 2;
Vaxo::InternalCall<void (*)(GUIContent*, Internal_DrawArguments*)> s_Draw(
    "QuorlEngine.GUIStyle::Internal_Draw(QuorlEngine.GUIContent,QuorlEngine.Internal_DrawArguments&)");
}

GUIStyle* GUIStyle::s_None = nullptr;
// Shared by all styles and registered as a static field, so scripts can switch off the focus look
// everywhere at once. DrawWithTextSelection reads it on each call.
bool GUIStyle::s_ShowKeyboardFocus = true;

// Made on first use and then shared: a change to the returned style is seen by everyone who asks
// for it.
GUIStyle* GUIStyle::get_none()
{
    if (s_None == nullptr)
        s_None = New("none");
    return s_None;
}

// Registered as the constructor, so RunDefaultConstructor in New ends up here. It must run before
// a call that works on m_Ptr.
void GUIStyle::Init() { s_GUIStyleInit.Get()(this); }
void GUIStyle::Cleanup() { s_GUIStyleCleanup.Get()(this); }
// The release is handed over as a callback, which leaves it to FinalizeNativeBacked whether and
// when Cleanup runs.
void GUIStyle::Finalize()
{
    FinalizeNativeBacked(this, [this] { Cleanup(); });
}

GUIStyle* GUIStyle::New(const char* name)
{
    auto* style = static_cast<GUIStyle*>(Vaxo::NewObject(VClassOf<GUIStyle>::Get()));
    // The constructor comes before set_name, because the name is stored by the engine and needs
    // the record that Init sets up.
    Vaxo::RunDefaultConstructor(style);
    style->set_name(Vaxo::NewStringUtf8(name));
    return style;
}

// Returns the same wrapper for an index on each call, so scripts can compare or keep it. The array
// and its entries are made only when first asked for.
GUIStyleState* GUIStyle::GetState(int32_t index)
{
    void* state = nullptr;
    // Asked for on each call, but used only when the wrapper for this index does not exist yet.
    s_GetStyleStatePtr.Get()(this, index, &state);
    if (m_States == nullptr)
        m_States = Vaxo::NewArrayOf<GUIStyleState*>(kStateCount);
    // A reference into the array, so the assignment below also stores the new wrapper for later
    // calls.
    GUIStyleState*& wrapper = VArrayElements<GUIStyleState*>(m_States)[index];
    // The wrapper is given this style together with the pointer, since the state is part of the
    // style's record and not a record of its own.
    if (wrapper == nullptr)
        wrapper = GUIStyleState::Borrowed(this, state);
    return wrapper;
}

void GUIStyle::SetState(int32_t index, GUIStyleState* state)
{
    // Only the state's record pointer reaches the engine, not its scripting object. A null state
    // is passed on as a null pointer.
    s_AssignStyleState.Get()(this, index, state != nullptr ? state->m_Ptr : nullptr);
}

// InitCopy takes the place of the default constructor here, so Init is not run as well. The name
// is not set separately, unlike in New.
GUIStyle* GUIStyle::NewCopy(GUIStyle* other)
{
    auto* style = static_cast<GUIStyle*>(Vaxo::NewObject(VClassOf<GUIStyle>::Get()));
    s_GUIStyleInitCopy.Get()(style, other);
    return style;
}

// Rounded to a whole number, so a caller that adds up lines gets whole steps: 15.4 becomes 15.
float GUIStyle::get_lineHeight() { return Mathf::Round(s_GetLineHeight.Get()(m_Ptr)); }

VString* GUIStyle::get_name() { return s_GetName.Get()(this); }
// The name lives in the engine's record. A skin does not notice a new name by itself: its
// dictionary keeps the old key until it is rebuilt.
void GUIStyle::set_name(VString* name) { s_SetName.Get()(this, name); }
int32_t GUIStyle::get_alignment() { return s_GetAlignment.Get()(this); }
void GUIStyle::set_alignment(int32_t alignment) { s_SetAlignment.Get()(this, alignment); }

void GUIStyle::Draw(Rect position, GUIContent* content, bool isHover, bool isActive, bool on, bool hasKeyboardFocus)
{
    // The flags become integers of 0 or 1, as the record has four bytes for each. The record is a
    // local, valid only until the engine call returns.
    Internal_DrawArguments arguments { m_Ptr, position, isHover ? 1 : 0, isActive ? 1 : 0, on ? 1 : 0, hasKeyboardFocus ? 1 : 0 };
    Internal_Draw(content, &arguments);
}

// Gives the colour for this very moment, so a blinking cursor needs repeated repaints. It reads
// the current skin, not a setting of this style, and a skin without settings cannot be used here.
Color GUIStyle::CursorColor()
{
    GUISettings* settings = GUI::get_skin()->get_settings();
    const float speed = settings->get_cursorFlashSpeed();
    // Zero means a steady cursor. Leaving here also keeps zero out of the fmod and the division
    // below, which would give no usable phase. A negative stored speed has already been replaced
    // by the platform's value.
    if (speed == 0.0f)
        return settings->get_cursorColor();
    // Time since the flash offset, wrapped to one blink. The offset is fetched each time, so when
    // the engine moves it the blink starts over from there.
    const float phase = std::fmod(Time::get_realtimeSinceStartup() - s_GetCursorFlashOffset.Get()(), speed);
    // Visible for the first half of a blink and fully transparent for the second. At a speed of 1
    // second, 2.3 seconds after the offset gives 0.3 and shows the cursor; 2.7 seconds gives 0.7
    // and hides it.
    return phase / speed < 0.5f ? settings->get_cursorColor() : Color { 0.0f, 0.0f, 0.0f, 0.0f };
}

void GUIStyle::DrawCursor(Rect position, GUIContent* content, int32_t /*controlID*/, int32_t character)
{
    // Other events, such as layout or mouse input, must not draw. The test comes first, so they do
    // not compute the colour either.
    if (Event::CurrentType() != EventType::Repaint)
        return;
    Color color = CursorColor();
    // A hidden cursor is still drawn, with a transparent colour, so there is no separate path for
    // the dark half of the blink.
    s_DrawCursor.Get()(m_Ptr, &position, content, character, &color);
}

// Works out the flags itself from the mouse, the keyboard control and the hot control, where the
// first Draw leaves them to the caller. It needs a current event for the mouse position, and does
// not test the event's type, so callers choose when to draw.
void GUIStyle::DrawWithTextSelection(Rect position, GUIContent* content, int32_t controlID, int32_t firstSelectedCharacter,
                                     int32_t lastSelectedCharacter, bool drawSelectionAsComposition)
{
    const Vector2 mouse = Event::get_current()->get_mousePosition();
    // Half-open on both axes: a field at x 10 with width 100 is hovered from 10 up to but not
    // including 110, so two adjoining fields are never hovered together.
    const bool isHover = position.x <= mouse.x && mouse.x < position.x + position.width && position.y <= mouse.y
                         && mouse.y < position.y + position.height;
    // Both must hold: the control has the keyboard, and showing the focus is switched on.
    // Switching it off changes the look only, not which control receives keys.
    const bool hasKeyboardFocus = controlID == GUIUtility::get_keyboardControl() && s_ShowKeyboardFocus;
    // The values are matched to the fields by position. The two colours follow the two character
    // indices, and then come isHover, isActive, on, hasKeyboardFocus and
    // drawSelectionAsComposition. The literal 0 is the on flag, which text drawing does not use;
    // isActive means that this control holds the mouse.
    Internal_DrawWithTextSelectionArguments arguments { m_Ptr,
                                                        position,
                                                        firstSelectedCharacter,
                                                        lastSelectedCharacter,
                                                        CursorColor(),
                                                        GUI::get_skin()->get_settings()->get_selectionColor(),
                                                        isHover ? 1 : 0,
                                                        controlID == GUIUtility::get_hotControl() ? 1 : 0,
                                                        0,
                                                        hasKeyboardFocus ? 1 : 0,
                                                        drawSelectionAsComposition ? 1 : 0 };
    Internal_DrawWithTextSelection(content, &arguments);
}

// A thin step of its own because it is also registered as a method of the scripting class.
void GUIStyle::Internal_DrawWithTextSelection(GUIContent* content, Internal_DrawWithTextSelectionArguments* arguments)
{
    s_DrawWithTextSelection.Get()(content, arguments);
}

// Turns a character index into a pixel position for the text laid out in the rectangle;
// GetCursorStringIndex goes the other way. Both need the same rectangle and content to agree with
// each other.
Vector2 GUIStyle::GetCursorPixelPosition(Rect position, GUIContent* content, int32_t cursorStringIndex)
{
    // Zeroed first, as the engine delivers the answer through the pointer rather than as a return
    // value.
    Vector2 result {};
    s_GetCursorPixelPosition.Get()(m_Ptr, &position, content, cursorStringIndex, &result);
    return result;
}

int32_t GUIStyle::GetCursorStringIndex(Rect position, GUIContent* content, Vector2 cursorPixelPosition)
{
    return s_GetCursorStringIndex.Get()(m_Ptr, &position, content, &cursorPixelPosition);
}

int32_t GUIStyle::GetNumCharactersThatFitWithinWidth(VString* text, float width)
{
    // Takes a bare string instead of a GUIContent, so no image plays a part in the result.
    return s_GetNumCharactersThatFitWithinWidth.Get()(m_Ptr, text, width);
}

// The font is handled as a plain Object; no font type is checked on the C++ side, so the caller
// must pass a font or null.
Object* GUIStyle::get_font() { return s_GetFont.Get()(this); }
void GUIStyle::set_font(Object* font) { s_SetFont.Get()(this, font); }

// Zero means that no fixed width is set, and likewise for the height. CalcScreenSize,
// get_isHeightDependantOnWidth and the slider's thumb size all depend on this.
float GUIStyle::get_fixedWidth() { return s_GetFixedWidth.Get()(this); }
float GUIStyle::get_fixedHeight() { return s_GetFixedHeight.Get()(this); }
bool GUIStyle::get_stretchWidth() { return s_GetStretchWidth.Get()(this); }
void GUIStyle::set_stretchWidth(bool stretch) { s_SetStretchWidth.Get()(this, stretch); }
bool GUIStyle::get_stretchHeight() { return s_GetStretchHeight.Get()(this); }
bool GUIStyle::get_wordWrap() { return s_GetWordWrap.Get()(this); }
void GUIStyle::set_wordWrap(bool wrap) { s_SetWordWrap.Get()(this, wrap); }
void GUIStyle::set_fixedWidth(float width) { s_SetFixedWidth.Get()(this, width); }
void GUIStyle::set_fixedHeight(float height) { s_SetFixedHeight.Get()(this, height); }
void GUIStyle::set_stretchHeight(bool stretch) { s_SetStretchHeight.Get()(this, stretch); }
// Image position, clipping and font style cross as plain integers. No range is checked here, so a
// value goes to the engine as given.
int32_t GUIStyle::get_imagePosition() { return s_GetImagePosition.Get()(this); }
void GUIStyle::set_imagePosition(int32_t position) { s_SetImagePosition.Get()(this, position); }
int32_t GUIStyle::get_clipping() { return s_GetClipping.Get()(this); }
void GUIStyle::set_clipping(int32_t clipping) { s_SetClipping.Get()(this, clipping); }
int32_t GUIStyle::get_fontSize() { return s_GetFontSize.Get()(this); }
void GUIStyle::set_fontSize(int32_t size) { s_SetFontSize.Get()(this, size); }
int32_t GUIStyle::get_fontStyle() { return s_GetFontStyle.Get()(this); }
void GUIStyle::set_fontStyle(int32_t fontStyle) { s_SetFontStyle.Get()(this, fontStyle); }
bool GUIStyle::get_richText() { return s_GetRichText.Get()(this); }
void GUIStyle::set_richText(bool richText) { s_SetRichText.Get()(this, richText); }

// Reads the offset through an out pointer; the local starts at zero so that it is defined before
// the call.
Vector2 GUIStyle::get_Internal_clipOffset()
{
    Vector2 offset {};
    s_GetClipOffset.Get()(this, &offset);
    return offset;
}

// The parameter is this method's own copy, so the address given to the engine does not reach the
// caller's vector.
void GUIStyle::set_Internal_clipOffset(Vector2 offset) { s_SetClipOffset.Get()(this, &offset); }

Vector2 GUIStyle::get_contentOffset()
{
    Vector2 offset {};
    s_GetContentOffset.Get()(this, &offset);
    return offset;
}

void GUIStyle::set_contentOffset(Vector2 offset) { s_SetContentOffset.Get()(this, &offset); }

// True when the layout must know the width before it can ask for the height. A fixed height
// settles the matter at once, text that does not wrap keeps its height at any width, and an image
// alone has no lines to break.
bool GUIStyle::get_isHeightDependantOnWidth()
{
    return get_fixedHeight() == 0.0f && get_wordWrap() && get_imagePosition() != kImageOnly;
}

// The overload for controls with an id. It passes only the id and the on flag, so the hover,
// active and focus flags of the other overload are not given by the caller. The slider draws its
// trough and thumb this way.
void GUIStyle::Draw(Rect position, GUIContent* content, int32_t controlID, bool on)
{
    s_DrawWithControlID.Get()(m_Ptr, &position, content, controlID, on);
}

Vector2 GUIStyle::CalcSize(GUIContent* content)
{
    Vector2 size {};
    s_CalcSize.Get()(m_Ptr, content, &size);
    return size;
}

// Turns the size of the content into the size of the whole control by adding the padding. A fixed
// extent wins over the content on its axis alone, so a fixed width still lets the height follow
// the content.
Vector2 GUIStyle::CalcScreenSize(Vector2 contentSize)
{
    const RectOffsetRecord padding = Padding();
    const float fixedWidth = get_fixedWidth();
    const float fixedHeight = get_fixedHeight();
    // Rounded up so that the content never loses part of a pixel: 10.2 wide with padding of 4 on
    // both sides is 18.2 and becomes 19. A fixed size is returned unrounded.
    return Vector2 { fixedWidth != 0.0f ? fixedWidth : std::ceil(contentSize.x + float(padding.left) + float(padding.right)),
                     fixedHeight != 0.0f ? fixedHeight : std::ceil(contentSize.y + float(padding.top) + float(padding.bottom)) };
}

// The width matters only where get_isHeightDependantOnWidth would say so; it is passed in each
// case and the engine decides.
float GUIStyle::CalcHeight(GUIContent* content, float width) { return s_CalcHeight.Get()(m_Ptr, content, width); }

void GUIStyle::CalcMinMaxWidth(GUIContent* content, float* minWidth, float* maxWidth)
{
    // Both results are written through the caller's pointers, so both must point to valid floats.
    s_CalcMinMaxWidth.Get()(m_Ptr, content, minWidth, maxWidth);
}

// Reads the margin or the padding from the engine's memory and returns a copy. Changing the copy
// does not change the style; use SetOffset for that. The pointer is followed at once and not kept,
// so it cannot go stale.
RectOffsetRecord GUIStyle::Offset(int32_t index)
{
    void* offset = nullptr;
    s_GetRectOffsetPtr.Get()(this, index, &offset);
    return *static_cast<RectOffsetRecord*>(offset);
}

// Replaces all four sides together. To change one side, read the record with Offset, change it and
// pass the whole back.
void GUIStyle::SetOffset(int32_t index, RectOffsetRecord offset) { s_AssignRectOffset.Get()(this, index, &offset); }
// GUISkin uses this to make room for a window's title. Padding reads the same index back, so the
// two must keep using the same constant.
void GUIStyle::SetPadding(RectOffsetRecord padding) { SetOffset(kPaddingIndex, padding); }

RectOffsetRecord GUIStyle::Margin() { return Offset(kMarginIndex); }
RectOffsetRecord GUIStyle::Padding() { return Offset(kPaddingIndex); }

// Like CalcSize, but with limits given as a vector. The limits go in by address from this method's
// copy, and the size comes back through the last pointer.
Vector2 GUIStyle::CalcSizeWithConstraints(GUIContent* content, Vector2 constraints)
{
    Vector2 size {};
    s_CalcSizeWithConstraints.Get()(m_Ptr, content, &constraints, &size);
    return size;
}

// The common end of the first Draw and of scripts that fill the record themselves, since it is
// registered as a method too.
void GUIStyle::Internal_Draw(GUIContent* content, Internal_DrawArguments* arguments) { s_Draw.Get()(content, arguments); }

// Takes the engine's record pointer instead of a GUIStyle, so no scripting object takes part in
// this call. The pointer must come from a style that is still alive.
void GUIStyle::Internal_DrawPrefixLabel(void* style, Rect position, GUIContent* content, int32_t controlID, bool on)
{
    s_DrawPrefixLabel.Get()(style, &position, content, controlID, on);
}

// Shows the name as it is now, since get_name asks the engine: a style named "box" gives GUIStyle
// 'box'.
VString* GUIStyle::ToString()
{
    const std::string text = "GUIStyle '" + Vaxo::StringToUtf8(get_name()) + "'";
    return Vaxo::NewStringUtf8(text.c_str());
}

void RegisterGUIStyleClasses(const char* image)
{
    // Both argument records are declared field by field in the order of their C++ members, so that
    // the script layout agrees with the one asserted at the top. A field added to a record has to
    // be added here as well.
    Vaxo::ValueType<Internal_DrawArguments>(image, "QuorlEngine", "Internal_DrawArguments")
        .Field<&Internal_DrawArguments::target>("target").Field<&Internal_DrawArguments::position>("position")
        .Field<&Internal_DrawArguments::isHover>("isHover").Field<&Internal_DrawArguments::isActive>("isActive")
        .Field<&Internal_DrawArguments::on>("on").Field<&Internal_DrawArguments::hasKeyboardFocus>("hasKeyboardFocus");
    using SelectionArguments = Internal_DrawWithTextSelectionArguments;
    Vaxo::ValueType<SelectionArguments>(image, "QuorlEngine", "Internal_DrawWithTextSelectionArguments")
        .Field<&SelectionArguments::target>("target").Field<&SelectionArguments::position>("position")
        .Field<&SelectionArguments::firstPos>("firstPos").Field<&SelectionArguments::lastPos>("lastPos")
        .Field<&SelectionArguments::cursorColor>("cursorColor").Field<&SelectionArguments::selectionColor>("selectionColor")
        .Field<&SelectionArguments::isHover>("isHover").Field<&SelectionArguments::isActive>("isActive")
        .Field<&SelectionArguments::on>("on").Field<&SelectionArguments::hasKeyboardFocus>("hasKeyboardFocus")
        .Field<&SelectionArguments::drawSelectionAsComposition>("drawSelectionAsComposition");
    // Declares the style class to the script system. Init appears twice, as the constructor and as
    // a method that can be called by name. The state wrappers are left out of the stored data,
    // since GetState makes them again on demand. The two Draw overloads share one script name and
    // need the casts to tell the compiler which function is meant. Finalize and ToString are
    // overrides, so the runtime's own calls reach them.
    Vaxo::Class<GUIStyle>(image, "QuorlEngine", "GUIStyle")
        .Field<&GUIStyle::m_Ptr>("m_Ptr", kVFieldAttrPrivate)
        .Field<&GUIStyle::m_States>("m_States", kVFieldAttrPrivate).NonSerialized()
        .StaticField<&GUIStyle::s_None>("s_None", kVFieldAttrPrivate)
        .StaticField<&GUIStyle::s_ShowKeyboardFocus>("showKeyboardFocus")
        .Constructor<&GUIStyle::Init>()
        .Method<&GUIStyle::Init>("Init").Method<&GUIStyle::Cleanup>("Cleanup").Override<&GUIStyle::Finalize>("Finalize")
        .Method<&GUIStyle::GetState>("GetState").Method<&GUIStyle::get_normal>("get_normal")
        .Method<&GUIStyle::get_hover>("get_hover").Method<&GUIStyle::get_active>("get_active")
        .Method<&GUIStyle::get_focused>("get_focused").Method<&GUIStyle::get_onNormal>("get_onNormal")
        .Method<&GUIStyle::get_onHover>("get_onHover").Method<&GUIStyle::get_onActive>("get_onActive")
        .Method<&GUIStyle::get_onFocused>("get_onFocused").Method<&GUIStyle::SetState>("SetState")
        .Method<&GUIStyle::set_normal>("set_normal").Method<&GUIStyle::set_hover>("set_hover")
        .Method<&GUIStyle::set_active>("set_active").Method<&GUIStyle::set_focused>("set_focused")
        .Method<&GUIStyle::set_onNormal>("set_onNormal").Method<&GUIStyle::set_onHover>("set_onHover")
        .Method<&GUIStyle::set_onActive>("set_onActive").Method<&GUIStyle::set_onFocused>("set_onFocused")
        .Method<&GUIStyle::get_lineHeight>("get_lineHeight")
        .Method<&GUIStyle::get_name>("get_name").Method<&GUIStyle::set_name>("set_name")
        .Method<&GUIStyle::get_alignment>("get_alignment").Method<&GUIStyle::set_alignment>("set_alignment")
        .Method<&GUIStyle::get_none>("get_none")
        .Method<&GUIStyle::get_fixedWidth>("get_fixedWidth").Method<&GUIStyle::get_fixedHeight>("get_fixedHeight")
        .Method<&GUIStyle::get_stretchWidth>("get_stretchWidth").Method<&GUIStyle::set_stretchWidth>("set_stretchWidth")
        .Method<&GUIStyle::get_stretchHeight>("get_stretchHeight").Method<&GUIStyle::get_wordWrap>("get_wordWrap")
        .Method<&GUIStyle::set_fixedWidth>("set_fixedWidth").Method<&GUIStyle::set_fixedHeight>("set_fixedHeight")
        .Method<&GUIStyle::set_stretchHeight>("set_stretchHeight").Method<&GUIStyle::set_wordWrap>("set_wordWrap")
        .Method<&GUIStyle::get_imagePosition>("get_imagePosition").Method<&GUIStyle::set_imagePosition>("set_imagePosition")
        .Method<&GUIStyle::get_clipping>("get_clipping").Method<&GUIStyle::set_clipping>("set_clipping")
        .Method<&GUIStyle::get_fontSize>("get_fontSize").Method<&GUIStyle::set_fontSize>("set_fontSize")
        .Method<&GUIStyle::get_fontStyle>("get_fontStyle").Method<&GUIStyle::set_fontStyle>("set_fontStyle")
        .Method<&GUIStyle::get_richText>("get_richText").Method<&GUIStyle::set_richText>("set_richText")
        .Method<&GUIStyle::get_Internal_clipOffset>("get_Internal_clipOffset")
        .Method<&GUIStyle::set_Internal_clipOffset>("set_Internal_clipOffset")
        .Method<&GUIStyle::get_clipOffset>("get_clipOffset").Method<&GUIStyle::set_clipOffset>("set_clipOffset")
        .Method<&GUIStyle::CalcScreenSize>("CalcScreenSize")
        .Method<&GUIStyle::get_font>("get_font").Method<&GUIStyle::set_font>("set_font")
        .Method<&GUIStyle::DrawWithTextSelection>("DrawWithTextSelection")
        .Method<&GUIStyle::Internal_DrawWithTextSelection>("Internal_DrawWithTextSelection")
        .Method<&GUIStyle::DrawCursor>("DrawCursor").Method<&GUIStyle::CursorColor>("CursorColor")
        .Method<&GUIStyle::GetCursorPixelPosition>("GetCursorPixelPosition")
        .Method<&GUIStyle::GetCursorStringIndex>("GetCursorStringIndex")
        .Method<&GUIStyle::GetNumCharactersThatFitWithinWidth>("GetNumCharactersThatFitWithinWidth")
        .Method<&GUIStyle::get_contentOffset>("get_contentOffset").Method<&GUIStyle::set_contentOffset>("set_contentOffset")
        .Method<&GUIStyle::get_isHeightDependantOnWidth>("get_isHeightDependantOnWidth")
        .Method<&GUIStyle::CalcSizeWithConstraints>("CalcSizeWithConstraints").Method<&GUIStyle::CalcSize>("CalcSize")
        .Method<&GUIStyle::CalcHeight>("CalcHeight")
        .Method<static_cast<void (GUIStyle::*)(Rect, GUIContent*, bool, bool, bool, bool)>(&GUIStyle::Draw)>("Draw")
        .Method<static_cast<void (GUIStyle::*)(Rect, GUIContent*, int32_t, bool)>(&GUIStyle::Draw)>("Draw")
        .Method<&GUIStyle::Internal_Draw>("Internal_Draw")
        .Method<&GUIStyle::Internal_DrawPrefixLabel>("Internal_DrawPrefixLabel")
        .Override<&GUIStyle::ToString>("ToString");
}
}
