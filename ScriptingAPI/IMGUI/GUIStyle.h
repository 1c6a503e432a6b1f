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
    GUIStyleState* get_normal() { return GetState(0); }
    GUIStyleState* get_hover() { return GetState(1); }
    GUIStyleState* get_active() { return GetState(2); }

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
};

void RegisterGUIStyleClasses(const char* image);
}
