/*
 * Measures and draws GUI elements from a style and provides the label and button built on it. Draw
 * rounds the rectangle, picks one of the style's states, paints its background and then places
 * text and image inside the padding. Text for drawing, sizes and cursor positions comes from
 * GetGenerator, so they share the same wrapping and font. Drawing depends on the clip texture
 * matrix: DrawBackground sets it to the visible rectangle, and DrawContent may narrow it for its
 * own content and then puts it back.
 */
#include "Runtime/IMGUI/GUIStyle.h"

#include <algorithm>
#include <cmath>

#include "Runtime/Graphics/Texture/Texture.h"
#include "Runtime/IMGUI/GUIClip.h"
#include "Runtime/IMGUI/GUIContent.h"
#include "Runtime/IMGUI/GUIDefaultResources.h"
#include "Runtime/IMGUI/GUIState.h"
#include "Runtime/IMGUI/GUITextDrawing.h"
#include "Runtime/Objects/ITextRendering.h"
#include "Runtime/Objects/ModuleInterfaces.h"
#include "Runtime/Objects/PPtr.h"
#include "Runtime/Text/Font.h"
#include "Runtime/Text/TextMeshGenerator.h"

namespace
{
constexpr float kTabSize = 16.0f;
constexpr int32_t kAlignmentFollowsAnchor = 3;

// Halves go up, for negative values too: 2.5 gives 3 and -2.5 gives -2.
float Round(float value)
{
    return std::floor(value + 0.5f);
}

// The size is not clamped: a width of 6 with 4 taken off on each side gives -2.
Rectf RemoveOffset(const Rectf& rect, const RectOffsetRecord& offset)
{
    return Rectf{rect.x + offset.left, rect.y + offset.top, rect.width - offset.left - offset.right,
                 rect.height - offset.top - offset.bottom};
}

Rectf AddOffset(const Rectf& rect, const RectOffsetRecord& offset)
{
    return Rectf{rect.x - offset.left, rect.y - offset.top, rect.width + offset.left + offset.right,
                 rect.height + offset.top + offset.bottom};
}

// Rectangles that do not meet give a size of 0, never a negative one; DrawContent tests for that
// to skip drawing.
Rectf Intersect(const Rectf& a, const Rectf& b)
{
    const float left = std::max(a.x, b.x), top = std::max(a.y, b.y);
    const float right = std::min(a.x + a.width, b.x + b.width), bottom = std::min(a.y + a.height, b.y + b.height);
    return Rectf{left, top, std::max(right - left, 0.0f), std::max(bottom - top, 0.0f)};
}

ColorRGBAf operator*(const ColorRGBAf& a, const ColorRGBAf& b)
{
    return ColorRGBAf(a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a);
}

// A disabled GUI draws at half alpha.
ColorRGBAf Dimmed(ColorRGBAf color, const GUIState& state)
{
    if (!state.enabled)
        color.a *= 0.5f;
    return color;
}

Texture* TextureOf(InstanceID id)
{
    return PPtr<Texture>(id).Get();
}

// A state takes part in the choice of ChooseState only through its background; a text colour alone
// does not get it picked.
bool HasBackground(const GUIStyleState& state)
{
    return TextureOf(state.background) != nullptr;
}

// The image of the content where the image position shows one.
Texture* ShownImage(const GUIContent& content, int32_t imagePosition)
{
    return imagePosition != kGUITextOnly ? TextureOf(content.image) : nullptr;
}

// A missing texture has size 0, which PlaceContent reads as no image.
Vector2f TextureSize(const Texture* texture)
{
    return texture != nullptr ? Vector2f(float(texture->GetDataWidth()), float(texture->GetDataHeight())) : Vector2f();
}

// Where the text and the image go inside the content rectangle.
struct ContentPlacement
{
    Vector2f total;
    Rectf text;
    Rectf image;
};

// The text keeps its size; only the image is scaled, down to whole pixels and never up. Text and
// image are then aligned in the rectangle as one block and placed within that block.
ContentPlacement PlaceContent(const Rectf& r, Vector2f textSize, Vector2f imageSize, int32_t imagePosition, int32_t alignment,
                              const Vector2f& contentOffset)
{
    float tw = textSize.x, th = textSize.y, iw = imageSize.x, ih = imageSize.y;
    const auto scaleImage = [&iw, &ih](float k) {
        iw = Round(k * iw);
        ih = Round(k * ih);
    };
    // Guards the divisions by the image size below.
    const bool hasImage = iw > 0.0f && ih > 0.0f;
    ContentPlacement placed;
    switch (imagePosition)
    {
        case kGUIImageLeft:
            // The image gets the width the text leaves. In 100 x 20 with text 60 wide, an 80 x 40
            // image is scaled by min(40 / 80, 20 / 40) = 0.5 to 40 x 20. Text wider than the
            // rectangle brings the scale to 0, and the image vanishes.
            if (hasImage)
                scaleImage(std::clamp(std::min((r.width - tw) / iw, r.height / ih), 0.0f, 1.0f));
            placed.total = Vector2f(iw + tw, std::max(ih, th));
            break;
        case kGUIImageAbove:
            // Here the text takes its height first: 50 high with text of 10 leaves 40, so an image
            // 80 high is halved if the width allows it.
            if (hasImage)
                scaleImage(std::clamp(std::min(r.width / iw, (r.height - th) / ih), 0.0f, 1.0f));
            placed.total = Vector2f(std::max(iw, tw), ih + th);
            break;
        case kGUIImageOnly:
            if (hasImage)
                scaleImage(std::min({r.width / iw, r.height / ih, 1.0f}));
            placed.total = Vector2f(iw, ih);
            break;
        default: placed.total = Vector2f(tw, th); break;
    }
    // The nine alignments run row by row from the upper left. 5 gives column 2 and row 1, so cx =
    // 1 and cy = 0.5: right edge, middle height. Content larger than the rectangle makes the free
    // space negative, so centred content sticks out on both sides.
    const float cx = float(alignment % 3) * 0.5f, cy = float(alignment / 3) * 0.5f;
    const float left = Round(contentOffset.x + r.x + cx * (r.width - placed.total.x));
    const float top = Round(contentOffset.y + r.y + cy * (r.height - placed.total.y));
    const Vector2f total = placed.total;
    switch (imagePosition)
    {
        case kGUIImageLeft:
            placed.image = Rectf{left, top + (total.y - ih) / 2.0f, iw, ih};
            // The text starts one pixel after a visible image; that pixel is not part of the
            // total.
            placed.text = Rectf{iw > 0.0f ? left + iw + 1.0f : left, top + (total.y - th) / 2.0f, tw, th};
            break;
        case kGUIImageAbove:
            placed.image = Rectf{Round(left + (total.x - iw) / 2.0f), top, iw, ih};
            placed.text = Rectf{Round(left + (total.x - tw) / 2.0f), top + ih, tw, th};
            break;
        case kGUIImageOnly: placed.image = Rectf{Round(left + (total.x - iw) / 2.0f), top, iw, ih}; break;
        default: placed.text = Rectf{left, top, tw, th}; break;
    }
    return placed;
}
}

// The id may resolve to an object of another class, so the class is checked before the cast. The
// result can still be null when there is no default font.
Font* GUIStyle::GetCurrentFont() const
{
    if (Object* object = PPtr<Object>(font).Get(); object != nullptr && object->IsDerivedFromClass(Font::kClassID))
        return static_cast<Font*>(object);
    return GetDefaultGUIFont();
}

float GUIStyle::GetLineHeight() const
{
    const Font* current = GetCurrentFont();
    if (current == nullptr)
        return 0.0f;
    // The spacing belongs to the font's own size and is scaled to the style's: 18 at size 16
    // becomes 36 at size 32, if the glyph limit allows 32. A style size of 0 keeps the font's
    // spacing.
    float height = current->m_LineSpacing;
    if (fontSize != 0 && current->m_FontSize != 0)
        height *= float(std::min(fontSize, Font::kMaxGlyphSize)) / float(current->m_FontSize);
    return height;
}

// Gives null for an image-only style, without a font or without the text module; callers treat
// that as no text. They do not delete the result.
TextMeshGenerator* GUIStyle::GetGenerator(const GUIState& state, const Rectf& rect, const GUIContent& content,
                                          ColorRGBA32 color) const
{
    if (imagePosition == kGUIImageOnly)
        return nullptr;
    Font* current = GetCurrentFont();
    TextRendering::ITextRendering* module = GetTextRenderingModule();
    if (current == nullptr || module == nullptr)
        return nullptr;
    const Rectf r = RemoveOffset(rect, padding);
    float wrapWidth = 0.0f;
    if (wordWrap)
    {
        wrapWidth = r.width;
        const Vector2f image = TextureSize(imagePosition == kGUIImageLeft ? TextureOf(content.image) : nullptr);
        // An image on the left takes its scaled width from the line. With 100 x 20 inside the
        // padding and an 80 x 40 image, the scale is 0.5 and the text wraps at 100 - 40 = 60. The
        // text width is not known yet, so unlike PlaceContent this scales against the full width.
        if (image.x > 0.0f && image.y > 0.0f)
            wrapWidth -= Round(image.x * std::clamp(std::min(r.height / image.y, r.width / image.x), 0.0f, 1.0f));
    }
    TextGenerationSettings settings;
    settings.text = content.text;
    settings.font = current->GetInstanceID();
    settings.anchor = alignment;
    settings.alignment = kAlignmentFollowsAnchor;
    settings.richText = richText;
    settings.pixelCorrect = true;
    settings.color = color;
    settings.fontSize = fontSize;
    settings.fontStyle = fontStyle;
    settings.wrapWidth = wrapWidth;
    settings.tabSize = kTabSize;
    settings.lineSpacing = 1.0f;
    settings.pixelsPerPoint = state.pixelsPerPoint;
    return module->GetGenerator(settings);
}

// The settings need a colour even when only sizes or cursor positions are read; this takes the
// normal state's, whichever state is drawn.
ColorRGBA32 GUIStyle::MeasureColor(const GUIState& state) const
{
    return GUIColorToBytes(Dimmed(state.color * state.contentColor * normal.textColor, state));
}

Vector2f GUIStyle::TextSize(const GUIState& state, const Rectf& rect, const GUIContent& content) const
{
    if (imagePosition == kGUIImageOnly || content.text.empty())
        return Vector2f();
    const TextMeshGenerator* generator = GetGenerator(state, rect, content, MeasureColor(state));
    return generator != nullptr ? Vector2f(generator->GetTextRect().width, generator->GetTextRect().height) : Vector2f();
}

// Later tests override earlier ones: hover, then keyboard focus, then active. Focus without a
// background of its own borrows the hover look, even with the mouse elsewhere. Active needs the
// mouse over the control as well, so a held button looks released once the mouse leaves it.
const GUIStyleState& GUIStyle::ChooseState(const GUIState& state, bool isHover, bool isActive, bool on,
                                           bool hasKeyboardFocus) const
{
    // Controls under a window have hoverAllowed off, which takes away the active look along with
    // hover.
    const bool hovering = isHover && state.globalState->hoverAllowed;
    const GUIStyleState& hoverState = on ? onHover : hover;
    const GUIStyleState& focusState = on ? onFocused : focused;
    const GUIStyleState& activeState = on ? onActive : active;
    const GUIStyleState* choice = nullptr;
    if (hovering && HasBackground(hoverState))
        choice = &hoverState;
    if (hasKeyboardFocus)
    {
        if (HasBackground(focusState))
            choice = &focusState;
        else if (HasBackground(hoverState))
            choice = &hoverState;
    }
    if (hovering && isActive && HasBackground(activeState))
        choice = &activeState;
    // A disabled GUI always ends up here. A switched-on control without an onNormal background
    // falls back to normal, so the result is never null.
    if (!state.enabled || choice == nullptr || !HasBackground(*choice))
        choice = on && HasBackground(onNormal) ? &onNormal : &normal;
    return *choice;
}

void GUIStyle::Draw(GUIState& state, const Rectf& rect, const GUIContent& content, bool isHover, bool isActive, bool on,
                    bool hasKeyboardFocus) const
{
    const float x0 = Round(rect.x), y0 = Round(rect.y);
    // Rounds both edges rather than the size, so neighbours meet without a gap. At x 10.4 with
    // width 20.3 the edges are 10 and 31, giving width 21, and a neighbour starting at 30.7 also
    // begins at 31. A fixed size replaces the given one before the rounding.
    const Rectf placed{x0, y0, Round(rect.x + (fixedWidth != 0.0f ? fixedWidth : rect.width)) - x0,
                       Round(rect.y + (fixedHeight != 0.0f ? fixedHeight : rect.height)) - y0};
    const Rectf& visible = state.clipState.visibleRect;
    // Skips elements wholly above or below the visible part, which spares a long scrolled list its
    // text generation. Elements to the left or right are not skipped.
    if (placed.y + placed.height < visible.y || placed.y > visible.y + visible.height)
        return;
    const GUIStyleState& shown = ChooseState(state, isHover, isActive, on, hasKeyboardFocus);
    DrawBackground(state, placed, shown);
    DrawContent(state, placed, content, shown);
}

// Derives the flags from the mouse, the hot control and the keyboard control, then uses the other
// overload. The mouse is tested against the rectangle as given, before rounding and fixed sizes.
void GUIStyle::Draw(GUIState& state, const Rectf& rect, const GUIContent& content, int32_t controlID, bool on) const
{
    const bool mouseInRect = GUIRectContains(rect, state.GetEvent().mousePosition);
    const int32_t hot = state.GetHotControl();
    bool isHover = false;
    if (mouseInRect && state.IsMouseInsideClip())
    {
        // DispatchEvent reads this after the pass to know that the mouse is over the GUI. It is
        // set even while another control is hot, when this one shows no hover.
        state.mouseUsed = 1;
        isHover = hot == controlID || hot == 0;
    }
    const bool isActive = hot == controlID && mouseInRect && state.enabled;
    const bool hasKeyboardFocus = state.keyboardControl == controlID && state.enabled && state.keyboardFocusShown;
    Draw(state, rect, content, isHover, isActive, on, hasKeyboardFocus);
    if (content.tooltip.empty())
        return;
    // The hot control keeps its tooltip while the mouse is dragged off it.
    if (hot == controlID || isHover)
        state.SetMouseTooltip(content.tooltip);
    if (hasKeyboardFocus)
        state.SetKeyboardTooltip(content.tooltip);
}

void GUIStyle::DrawBackground(GUIState& state, const Rectf& rect, const GUIStyleState& shown) const
{
    // Set before the test for a background, so the matrix fits the visible rectangle even when
    // nothing is painted here and DrawContent returns early.
    SetGUIClipTextureMatrix(state.clipState, state.clipState.visibleRect);
    Texture* background = TextureOf(shown.background);
    if (background == nullptr)
        return;
    const ColorRGBAf color = Dimmed(state.color * state.backgroundColor, state);
    // The overflow enlarges only the painted background; the content is still laid out in the
    // original rectangle.
    DrawGUITextureWithClipping(AddOffset(rect, overflow), background, color, border.left, border.right, border.top,
                               border.bottom);
}

void GUIStyle::DrawContent(GUIState& state, const Rectf& rect, const GUIContent& content, const GUIStyleState& shown) const
{
    const Rectf r = RemoveOffset(rect, padding);
    const ColorRGBAf tint = Dimmed(state.color * state.contentColor, state);
    // The text colour includes the chosen state's own colour, while the image is tinted by the GUI
    // colours alone.
    const ColorRGBAf textColor = Dimmed(shown.textColor * state.color * state.contentColor, state);
    Vector2f textSize;
    const TextMeshGenerator* generator = nullptr;
    if (imagePosition != kGUIImageOnly && !content.text.empty())
        generator = GetGenerator(state, rect, content, GUIColorToBytes(textColor));
    if (generator != nullptr)
        textSize = Vector2f(generator->GetTextRect().width, generator->GetTextRect().height);
    Texture* image = ShownImage(content, imagePosition);
    const ContentPlacement placed = PlaceContent(r, textSize, TextureSize(image), imagePosition, alignment, contentOffset);

    GUIClipState& clip = state.clipState;
    const Rectf visible = clip.visibleRect;
    // A narrower clip is needed only when the content is larger than the padded rectangle;
    // otherwise the visible rectangle does the cutting.
    const bool cut = clipping == kGUITextClip && (r.width < placed.total.x || r.height < placed.total.y);
    if (cut)
    {
        const Rectf moved{r.x + contentOffset.x + clipOffset.x, r.y + contentOffset.y + clipOffset.y, r.width, r.height};
        const Rectf clipRect = Intersect(moved, visible);
        // Nothing of the content would show. Returning is fine here because the matrix has not
        // been narrowed yet.
        if (clipRect.width <= 0.0f || clipRect.height <= 0.0f)
            return;
        SetGUIClipTextureMatrix(clip, clipRect);
    }
    else
        SetGUIClipTextureMatrix(clip, visible);
    if (generator != nullptr && placed.text.width != 0.0f)
        DrawGUIText(*generator, *GetCurrentFont(), generator->GetTextOffset(placed.text), textColor);
    if (image != nullptr && placed.image.width != 0.0f)
        DrawGUITextureWithClipping(placed.image, image, tint, 0, 0, 0, 0);
    // Puts the matrix back so that whatever is drawn next is not cut at this element's rectangle.
    if (cut)
        SetGUIClipTextureMatrix(clip, visible);
}

Vector2f GUIStyle::GetCursorPixelPosition(const GUIState& state, const Rectf& rect, const GUIContent& content,
                                          int32_t index) const
{
    const TextMeshGenerator* generator = GetGenerator(state, rect, content, MeasureColor(state));
    if (generator == nullptr)
        return Vector2f();
    // The module needs no null test, since a generator exists only when GetGenerator found the
    // module. The offsets added below must be those GetCursorStringIndex takes off, or a click
    // would land on another character than the cursor shows.
    const Vector2f position = GetTextRenderingModule()->GetCursorPosition(*generator, RemoveOffset(rect, padding), index);
    return position + contentOffset + clipOffset;
}

int32_t GUIStyle::GetCursorStringIndex(const GUIState& state, const Rectf& rect, const GUIContent& content,
                                       Vector2f point) const
{
    const TextMeshGenerator* generator = GetGenerator(state, rect, content, MeasureColor(state));
    if (generator == nullptr)
        return 0;
    return GetTextRenderingModule()->GetCursorIndex(*generator, RemoveOffset(rect, padding), point - (contentOffset + clipOffset));
}

// The width is that of the whole element, so the padding comes off first. The length passed on
// counts UTF-16 units.
int32_t GUIStyle::GetNumCharactersThatFitWithinWidth(const std::u16string& text, float width) const
{
    Font* current = GetCurrentFont();
    TextRendering::ITextRendering* module = GetTextRenderingModule();
    if (current == nullptr || module == nullptr)
        return 0;
    return module->CountCharactersFittingWidth(*current, reinterpret_cast<const uint16_t*>(text.data()), int32_t(text.size()),
                                               fontSize, fontStyle, width - padding.left - padding.right);
}

// A constraint of 0 means no limit, so the image counts at full size.
Vector2f GUIStyle::CalcSize(const GUIState& state, const GUIContent& content) const
{
    return CalcSizeWithConstraints(state, content, Vector2f());
}

Vector2f GUIStyle::CalcSizeWithConstraints(const GUIState& state, const GUIContent& content, Vector2f constraints) const
{
    // With both sizes fixed the content does not matter, and no text is generated.
    if (fixedWidth != 0.0f && fixedHeight != 0.0f)
        return Vector2f(fixedWidth, fixedHeight);
    const Vector2f text = TextSize(state, Rectf(), content);
    const Texture* image = ShownImage(content, imagePosition);
    const Vector2f imageSize = TextureSize(image);
    const float tw = text.x, th = text.y, iw = imageSize.x, ih = imageSize.y, cw = constraints.x, ch = constraints.y;
    Vector2f size;
    switch (imagePosition)
    {
        // The text keeps its size and the image shrinks in proportion. With text 60 wide, an image
        // of 80 x 40 and a width limit of 100 alone, it becomes 40 x 20 and the total is 100. With
        // a height limit of 20 alone it also becomes 40 x 20.
        case kGUIImageLeft:
        {
            float iw2 = iw, ih2 = ih;
            if (iw > 0.0f)
            {
                if (ch > 0.0f && ih > ch)
                {
                    // With both limits exceeded, the width decides only if its ratio is the
                    // smaller one; otherwise the image is fitted to the height.
                    if (cw > 0.0f && tw + iw > cw && cw / iw <= ch / ih)
                        iw2 = cw - tw, ih2 = ih * iw2 / iw;
                    else
                        iw2 = iw * ch / ih, ih2 = ch;
                }
                else if (cw > 0.0f && tw + iw > cw)
                    iw2 = cw - tw, ih2 = ih * iw2 / iw;
            }
            size = Vector2f(tw + iw2, std::max(ih2, th));
            break;
        }
        // The height limit covers text and image together: for a limit of 30, text 10 high and an
        // image of 80 x 40, the image gets 20 and shrinks to 40 x 20.
        case kGUIImageAbove:
        {
            float iw2 = iw, ih2 = ih;
            if (ih > 0.0f)
            {
                if (ch > 0.0f && th + ih > ch)
                {
                    if (cw > 0.0f && iw > cw && cw / iw <= ch / ih)
                        iw2 = cw, ih2 = ih * cw / iw;
                    else
                        iw2 = iw * (ch - th) / ih, ih2 = ch - th;
                }
                else if (cw > 0.0f && cw < tw)
                    iw2 = cw, ih2 = ih * cw / iw;
            }
            size = Vector2f(std::max(iw2, tw), th + ih2);
            break;
        }
        case kGUIImageOnly: size = imageSize; break;
        case kGUITextOnly: size = text; break;
        default: break;
    }
    // Empty content still gets the height of one line, so an empty text field does not collapse to
    // its padding.
    if (imagePosition != kGUIImageOnly && content.text.empty() && image == nullptr)
        size.y = GetLineHeight();
    // A fixed size is the full outer size, so padding is added only to measured sizes.
    return Vector2f(fixedWidth != 0.0f ? fixedWidth : size.x + padding.left + padding.right,
                    fixedHeight != 0.0f ? fixedHeight : size.y + padding.top + padding.bottom);
}

float GUIStyle::CalcHeight(const GUIState& state, const GUIContent& content, float width) const
{
    if (fixedHeight != 0.0f)
        return fixedHeight;
    const float ih = TextureSize(TextureOf(content.image)).y;
    // GetGenerator reads the height only to scale a left image. At 1000, an image 40 high is
    // limited by the width alone when the wrap width is worked out.
    const float th = TextSize(state, Rectf{0.0f, 0.0f, width, 1000.0f}, content).y;
    float height = 0.0f;
    switch (imagePosition)
    {
        case kGUIImageLeft: height = std::max(ih, th); break;
        case kGUIImageAbove: height = ih + th; break;
        case kGUIImageOnly: height = ih; break;
        case kGUITextOnly: height = th; break;
        default: break;
    }
    return height + padding.top + padding.bottom;
}

// Gives the range a layout may choose from. A wrapping text 200 wide with a 50 wide image on its
// left and padding of 4 on each side gives a minimum of 32 + 50 + 8 = 90 and a maximum of 200 + 50
// + 8 = 258.
void GUIStyle::CalcMinMaxWidth(const GUIState& state, const GUIContent& content, float& minWidth, float& maxWidth) const
{
    if (fixedWidth != 0.0f)
    {
        minWidth = maxWidth = fixedWidth;
        return;
    }
    float w = 0.0f;
    if (imagePosition != kGUIImageOnly && !content.text.empty())
        if (const TextMeshGenerator* generator = GetGenerator(state, Rectf(), content, ColorRGBA32(255, 255, 255, 255)))
            w = generator->GetTextRect().width;
    maxWidth = w;
    // Wrapping text may shrink to 32, or to its own width if that is less; other text cannot
    // shrink at all.
    minWidth = wordWrap ? std::min(w, 32.0f) : w;
    if (const Texture* image = TextureOf(content.image))
    {
        const float iw = float(image->GetDataWidth());
        switch (imagePosition)
        {
            // The image width replaces the text's here, while an image above takes the larger of
            // the two and one on the left adds to it.
            case kGUIImageOnly: minWidth = maxWidth = iw; break;
            case kGUIImageAbove:
                minWidth = std::max(minWidth, iw);
                maxWidth = std::max(maxWidth, iw);
                break;
            case kGUIImageLeft:
                minWidth += iw;
                maxWidth += iw;
                break;
            default: break;
        }
    }
    minWidth += padding.left + padding.right;
    maxWidth += padding.left + padding.right;
}

// Asks for no control id, so adding or removing a label does not disturb the id list of the
// script.
void GUILabel(GUIState& state, const Rectf& rect, const GUIContent& content, const GUIStyle& style)
{
    const NativeEvent& event = state.GetEvent();
    if (event.type != kNativeEventRepaint)
        return;
    style.Draw(state, rect, content, false, false, false, false);
    // The overload called above sets no tooltip, so it is done here, and only where the label is
    // not cut off by the clip.
    if (!content.tooltip.empty() && GUIRectContains(rect, event.mousePosition) && GUIRectContains(state.clipState.visibleRect, event.mousePosition))
        state.SetMouseTooltip(content.tooltip);
}

// A press inside makes the button hot, and the release counts as a click only if the mouse is
// still inside. Space clicks it while it has the keyboard.
bool GUIButton(GUIState& state, const Rectf& rect, const GUIContent& content, const GUIStyle& style)
{
    constexpr int32_t kButtonHint = 2001146706;
    // Asked for on every event, before the type is looked at, so that the id list is walked in the
    // same order in each pass.
    const int32_t id = state.GetControlID(kButtonHint, kGUIFocusNative, &rect);
    NativeEvent& event = state.GetEvent();
    const bool mouseInRect = GUIRectContains(rect, event.mousePosition);
    const bool isHot = id == state.GetHotControl();
    bool clicked = false;
    switch (state.GetEventTypeForControl(id))
    {
        case kNativeEventMouseDown:
            if (mouseInRect)
            {
                state.SetHotControl(id);
                // Marks the state's record as used, which ends the front-to-back pass and later
                // takes the event out of the queue.
                event.type = kNativeEventUsed;
            }
            break;
        case kNativeEventMouseUp:
            // A release outside still frees the mouse and uses the event, just without a click.
            // Were it left hot, no other control would show hover.
            if (isHot)
            {
                state.SetHotControl(0);
                event.type = kNativeEventUsed;
                clicked = mouseInRect;
            }
            break;
        case kNativeEventMouseDrag:
            if (isHot)
                event.type = kNativeEventUsed;
            break;
        case kNativeEventKeyDown:
            if (event.character == ' ' && state.keyboardControl == id)
            {
                event.type = kNativeEventUsed;
                clicked = true;
            }
            break;
        case kNativeEventRepaint: style.Draw(state, rect, content, id, false); break;
        default: break;
    }
    if (clicked)
        state.changed = 1;
    return clicked;
}
