#pragma once
#include <cstdint>

#include "Platform/Vaxo/VaxoArray.h"
#include "Platform/Vaxo/VaxoObject.h"
#include "Runtime/Core/Math/RectOffsetRecord.h"
#include "ScriptingAPI/Color.h"
#include "ScriptingAPI/Rect.h"
#include "ScriptingAPI/Vectors.h"

namespace QuorlEngine
{
struct GUIContent;
struct Object;
struct GUIStyleState;

// The argument record of the native draw.
struct Internal_DrawArguments
{
    void* target;
    Rect position;
    int32_t isHover;
    int32_t isActive;
    int32_t on;
    int32_t hasKeyboardFocus;
};

// The argument record of the native draw with a text selection.
struct Internal_DrawWithTextSelectionArguments
{
    void* target;
    Rect position;
    int32_t firstPos;
    int32_t lastPos;
    Color cursorColor;
    Color selectionColor;
    int32_t isHover;
    int32_t isActive;
    int32_t on;
    int32_t hasKeyboardFocus;
    int32_t drawSelectionAsComposition;
};

// What one kind of control looks like, over a native style record that the object owns through
// its first field.
struct GUIStyle : VObject
{
    void* m_Ptr;
    // The wrappers of the record's eight states, made on first access.
    VArrayOf<GUIStyleState*>* m_States;

    // The style that draws nothing and adds no space; layout tells it apart by identity.
    static GUIStyle* s_None;
    static GUIStyle* get_none();
    // Whether the control with the keyboard shows it.
    static bool s_ShowKeyboardFocus;

    void Init();
    void Cleanup();
    void Finalize();
    static GUIStyle* New(const char* name);
    // A style with its own copy of the other's record; a null other raises.
    static GUIStyle* NewCopy(GUIStyle* other);
    // The font's line spacing at the style's size, rounded to the nearest integer, ties to even.
    float get_lineHeight();

    // State 0 normal, 1 hover, 2 active, 3 focused, 4-7 the same when on.
    GUIStyleState* GetState(int32_t index);
    // Copies the other state's background and text colour into state index; the wrapper stays.
    // A null state raises.
    void SetState(int32_t index, GUIStyleState* state);
    GUIStyleState* get_normal() { return GetState(0); }
    GUIStyleState* get_hover() { return GetState(1); }
    GUIStyleState* get_active() { return GetState(2); }
    GUIStyleState* get_focused() { return GetState(3); }
    GUIStyleState* get_onNormal() { return GetState(4); }
    GUIStyleState* get_onHover() { return GetState(5); }
    GUIStyleState* get_onActive() { return GetState(6); }
    GUIStyleState* get_onFocused() { return GetState(7); }
    void set_normal(GUIStyleState* state) { SetState(0, state); }
    void set_hover(GUIStyleState* state) { SetState(1, state); }
    void set_active(GUIStyleState* state) { SetState(2, state); }
    void set_focused(GUIStyleState* state) { SetState(3, state); }
    void set_onNormal(GUIStyleState* state) { SetState(4, state); }
    void set_onHover(GUIStyleState* state) { SetState(5, state); }
    void set_onActive(GUIStyleState* state) { SetState(6, state); }
    void set_onFocused(GUIStyleState* state) { SetState(7, state); }

    VString* get_name();
    void set_name(VString* name);
    int32_t get_alignment();
    void set_alignment(int32_t alignment);

    float get_fixedWidth();
    void set_fixedWidth(float width);
    float get_fixedHeight();
    void set_fixedHeight(float height);
    bool get_stretchWidth();
    void set_stretchWidth(bool stretch);
    bool get_stretchHeight();
    void set_stretchHeight(bool stretch);
    bool get_wordWrap();
    void set_wordWrap(bool wrap);
    int32_t get_imagePosition();
    void set_imagePosition(int32_t position);
    // TextClipping: 0 overflow, 1 clip.
    int32_t get_clipping();
    void set_clipping(int32_t clipping);
    // 0 takes the font's own size.
    int32_t get_fontSize();
    void set_fontSize(int32_t size);
    int32_t get_fontStyle();
    void set_fontStyle(int32_t fontStyle);
    bool get_richText();
    void set_richText(bool richText);
    // How far the text is scrolled inside its clip; not stored with the style. clipOffset is the
    // same value.
    Vector2 get_Internal_clipOffset();
    void set_Internal_clipOffset(Vector2 offset);
    Vector2 get_clipOffset() { return get_Internal_clipOffset(); }
    void set_clipOffset(Vector2 offset) { set_Internal_clipOffset(offset); }
    // The style's own font; null draws with the skin's font.
    Object* get_font();
    void set_font(Object* font);
    Vector2 get_contentOffset();
    void set_contentOffset(Vector2 offset);
    // Word-wrapped text without a fixed height: its height follows the width it gets.
    bool get_isHeightDependantOnWidth();
    // The style's own margin and padding, read from its record.
    RectOffsetRecord Margin();
    RectOffsetRecord Padding();
    RectOffsetRecord Offset(int32_t index);
    void SetOffset(int32_t index, RectOffsetRecord offset);
    void SetPadding(RectOffsetRecord padding);
    // The content's size, wrapped or clipped to the constraints that are not 0.
    Vector2 CalcSizeWithConstraints(GUIContent* content, Vector2 constraints);
    Vector2 CalcSize(GUIContent* content);
    // The size a control of that content size takes: the fixed sizes, else the content with the
    // padding, rounded up.
    Vector2 CalcScreenSize(Vector2 contentSize);
    float CalcHeight(GUIContent* content, float width);
    void CalcMinMaxWidth(GUIContent* content, float* minWidth, float* maxWidth);
    // The text cursor before the character, in repaint events only, blinking by the skin's settings.
    void DrawCursor(Rect position, GUIContent* content, int32_t controlID, int32_t character);
    // The style with, when its control has the keyboard, the selection between the two characters
    // (or the cursor when they are equal), underlined instead as text being composed when asked.
    void DrawWithTextSelection(Rect position, GUIContent* content, int32_t controlID, int32_t firstSelectedCharacter,
                               int32_t lastSelectedCharacter, bool drawSelectionAsComposition);
    static void Internal_DrawWithTextSelection(GUIContent* content, Internal_DrawWithTextSelectionArguments* arguments);
    // The skin's cursor colour while the cursor shows, clear while it blinks off.
    static Color CursorColor();
    // Where the cursor before a character of the content's text stands, and the character whose
    // cursor position is nearest a point, with the content laid out in the rectangle.
    Vector2 GetCursorPixelPosition(Rect position, GUIContent* content, int32_t cursorStringIndex);
    int32_t GetCursorStringIndex(Rect position, GUIContent* content, Vector2 cursorPixelPosition);
    int32_t GetNumCharactersThatFitWithinWidth(VString* text, float width);

    void Draw(Rect position, GUIContent* content, bool isHover, bool isActive, bool on, bool hasKeyboardFocus);
    // Hover, active and keyboard focus taken from the control's id.
    void Draw(Rect position, GUIContent* content, int32_t controlID, bool on);
    static void Internal_Draw(GUIContent* content, Internal_DrawArguments* arguments);
    // Draws a label beside a control without touching the content that control is drawn with.
    static void Internal_DrawPrefixLabel(void* style, Rect position, GUIContent* content, int32_t controlID, bool on);
    VString* ToString();
};

void RegisterGUIStyleClasses(const char* image);
}
