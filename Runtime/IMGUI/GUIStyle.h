#pragma once
#include <cstdint>
#include <string>

#include "Runtime/Core/Math/ColorRGBA32.h"
#include "Runtime/Core/Math/ColorRGBAf.h"
#include "Runtime/Core/Math/RectOffsetRecord.h"
#include "Runtime/Core/Math/Rectf.h"
#include "Runtime/Core/Math/Vector2f.h"
#include "Runtime/Objects/ObjectTypes.h"

class Font;
class GUIState;
class TextMeshGenerator;
struct GUIContent;

// How a style looks in one interaction state.
struct GUIStyleState
{
    InstanceID background = kInstanceIDNone;
    ColorRGBAf textColor{0.0f, 0.0f, 0.0f, 1.0f};
};

enum GUIImagePosition : int32_t
{
    kGUIImageLeft = 0,
    kGUIImageAbove = 1,
    kGUIImageOnly = 2,
    kGUITextOnly = 3,
};

enum GUITextClipping : int32_t
{
    kGUITextOverflow = 0,
    kGUITextClip = 1,
};

// The native record of a GUI style: what one kind of control looks like, and everything drawn or
// measured with it. Colours, the enabled flag, hot and keyboard control, the visible clip
// rectangle and the pixels per point come from the GUI state passed in.
class GUIStyle
{
public:
    // The font of the style, else the default GUI font; null when neither exists.
    Font* GetCurrentFont() const;
    // The font's line spacing at the style's font size.
    float GetLineHeight() const;
    // The laid-out text of the content in the rectangle's padding box (null for image-only styles,
    // without a font or without a text rendering module).
    TextMeshGenerator* GetGenerator(const GUIState& state, const Rectf& rect, const GUIContent& content,
                                    ColorRGBA32 color) const;

    void Draw(GUIState& state, const Rectf& rect, const GUIContent& content, bool isHover, bool isActive, bool on,
              bool hasKeyboardFocus) const;
    // Hover, active and focus from the event and the control's id.
    void Draw(GUIState& state, const Rectf& rect, const GUIContent& content, int32_t controlID, bool on) const;
    void DrawWithTextSelection(GUIState& state, const Rectf& rect, const GUIContent& content, bool isHover, bool isActive,
                               bool on, bool hasKeyboardFocus, bool drawComposition, int32_t firstIndex, int32_t lastIndex,
                               const ColorRGBAf& cursorColor, const ColorRGBAf& selectionColor) const;

    // The text cursor alone, before the character at the index.
    void DrawCursor(GUIState& state, const Rectf& rect, const GUIContent& content, int32_t index, const ColorRGBAf& color) const;

    Vector2f GetCursorPixelPosition(const GUIState& state, const Rectf& rect, const GUIContent& content, int32_t index) const;
    int32_t GetCursorStringIndex(const GUIState& state, const Rectf& rect, const GUIContent& content, Vector2f point) const;
    int32_t GetNumCharactersThatFitWithinWidth(const std::u16string& text, float width) const;

    Vector2f CalcSize(const GUIState& state, const GUIContent& content) const;
    Vector2f CalcSizeWithConstraints(const GUIState& state, const GUIContent& content, Vector2f constraints) const;
    float CalcHeight(const GUIState& state, const GUIContent& content, float width) const;
    void CalcMinMaxWidth(const GUIState& state, const GUIContent& content, float& minWidth, float& maxWidth) const;

    // The state Draw shows.
    const GUIStyleState& ChooseState(const GUIState& state, bool isHover, bool isActive, bool on, bool hasKeyboardFocus) const;

    // Stored as "GUIStyle" (GUIStyleTransfer.h holds the members' transfer).
    static const char* GetTypeString() { return "GUIStyle"; }
    template<class TransferVisitor>
    void TransferFields(TransferVisitor& transfer);

    std::string name;
    GUIStyleState normal, hover, active, focused, onNormal, onHover, onActive, onFocused;
    RectOffsetRecord border, margin, padding, overflow;
    InstanceID font = kInstanceIDNone;
    int32_t alignment = 0; // text anchor, upper left (0) ... lower right (8)
    bool wordWrap = false;
    bool richText = true;
    int32_t clipping = kGUITextOverflow;
    int32_t imagePosition = kGUIImageLeft;
    Vector2f contentOffset;
    Vector2f clipOffset; // scroll of the text inside the clip; not serialized
    float fixedWidth = 0.0f;
    float fixedHeight = 0.0f;
    int32_t fontSize = 0;
    int32_t fontStyle = 0;
    bool stretchWidth = true;
    bool stretchHeight = false;

private:
    void DrawBackground(GUIState& state, const Rectf& rect, const GUIStyleState& shown) const;
    void DrawContent(GUIState& state, const Rectf& rect, const GUIContent& content, const GUIStyleState& shown) const;
    void DrawText(GUIState& state, const Rectf& rect, const GUIContent& content, const Rectf& textRect,
                  const ColorRGBAf& color) const;
    void DrawCursorAndSelection(GUIState& state, const Rectf& rect, const GUIContent& content, const GUIStyleState& shown,
                                bool drawComposition, int32_t firstIndex, int32_t lastIndex, const ColorRGBAf& cursorColor,
                                const ColorRGBAf& selectionColor) const;
    ColorRGBA32 MeasureColor(const GUIState& state) const;
    Vector2f TextSize(const GUIState& state, const Rectf& rect, const GUIContent& content) const;
};

// The two controls drawn natively.
void GUILabel(GUIState& state, const Rectf& rect, const GUIContent& content, const GUIStyle& style);
// True once, on the mouse up inside the button that was pressed, or on space while it has the
// keyboard control.
bool GUIButton(GUIState& state, const Rectf& rect, const GUIContent& content, const GUIStyle& style);
