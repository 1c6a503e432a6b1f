/*
 * Tests GUIStyle without looking at pixels: which visual state it picks, how it measures text and
 * images, and how GUIButton answers a series of events. Measuring uses the built-in font, so
 * expected sizes are built from the style's own measurement of the text alone plus known image
 * sizes and padding. The button test sends one event per pass and reuses one id list, so that the
 * button keeps its id from press to release.
 */
#include <gtest/gtest.h>

#include "IMGUITestSupport.h"
#include "Runtime/Graphics/Texture/Texture2D.h"
#include "Runtime/IMGUI/GUIContent.h"
#include "Runtime/IMGUI/GUIStyle.h"
#include "Runtime/Text/Font.h"

namespace
{
using imguitest::MakeEvent;

class GUIStyleTest : public imguitest::GUIResourcesTest
{
protected:
    InstanceID Image(int width, int height)
    {
        Texture2D* texture = Make<Texture2D>();
        // The texels are never filled in, as these tests use only the texture's size and its id.
        texture->InitTexture(width, height, kTexFormatRGBA32, 0);
        return texture->GetInstanceID();
    }
    GUIContent Text(const char16_t* text, InstanceID image = kInstanceIDNone) { return GUIContent{text, u"", image}; }
};

constexpr int kButtonHint = 2001146706;
}

TEST_F(GUIStyleTest, TheShownStateFollowsTheFlagsWhereItHasABackground)
{
    GUIStyle style;
    const InstanceID background = Image(4, 4);
    // The order must match the states array below, because a Shown value is used as an index into
    // it.
    enum Shown { kNormal, kHover, kActive, kFocused, kOnNormal, kOnHover, kOnActive, kOnFocused };
    struct Case
    {
        bool on, hover, active, focus, backgrounds, enabled;
        Shown shown;
    };
    // Active counts only together with hover and then beats focus, and focus beats hover. Without
    // backgrounds even a style that is on falls back to normal. A disabled style shows normal or
    // onNormal, whatever the other flags are.
    const Case cases[] = {
        {false, false, false, false, true, true, kNormal},   {false, true, false, false, true, true, kHover},
        {false, true, true, false, true, true, kActive},     {false, false, true, false, true, true, kNormal},
        {false, false, false, true, true, true, kFocused},   {false, true, false, true, true, true, kFocused},
        {false, true, true, true, true, true, kActive},      {false, true, true, true, false, true, kNormal},
        {false, true, true, true, true, false, kNormal},     {true, false, false, false, true, true, kOnNormal},
        {true, true, false, false, true, true, kOnHover},    {true, true, true, false, true, true, kOnActive},
        {true, false, false, true, true, true, kOnFocused},  {true, true, true, true, false, true, kNormal},
        {true, true, true, true, true, false, kOnNormal},
    };
    GUIStyleState* const states[] = {&style.normal, &style.hover,    &style.active,   &style.focused,
                                     &style.onNormal, &style.onHover, &style.onActive, &style.onFocused};
    for (const Case& c : cases)
    {
        // Normal never gets a background, which shows that it is the fallback and needs none.
        for (GUIStyleState* state : states)
            state->background = c.backgrounds && state != &style.normal ? background : kInstanceIDNone;
        State().enabled = c.enabled;
        // The arguments run hover, active, on, focus, while a Case starts with on.
        const GUIStyleState& shown = style.ChooseState(State(), c.hover, c.active, c.on, c.focus);
        EXPECT_EQ(&shown, states[c.shown]) << "on " << c.on << " hover " << c.hover << " active " << c.active << " focus "
                                           << c.focus << " backgrounds " << c.backgrounds << " enabled " << c.enabled;
    }
    State().enabled = 1;
    State().globalState->hoverAllowed = false;
    // All states have a background now, so only the hover permission can explain the normal state.
    for (GUIStyleState* state : states)
        state->background = background;
    EXPECT_EQ(&style.ChooseState(State(), true, false, false, false), &style.normal) << "hover is not allowed";
    State().globalState->hoverAllowed = true;
}

TEST_F(GUIStyleTest, AnEmptyContentMeasuresAsALineOfTheFontPlusPadding)
{
    GUIStyle style;
    style.padding = RectOffsetRecord{3, 4, 5, 6};
    const Vector2f size = style.CalcSize(State(), GUIContent());
    // 3 + 4 = 7 across, since empty content has no width. The height below adds 5 + 6 = 11 to one
    // line.
    EXPECT_EQ(size.x, 7.0f);
    EXPECT_FLOAT_EQ(size.y, style.GetLineHeight() + 11.0f);
    EXPECT_GT(style.GetLineHeight(), 10.0f);
    style.fixedWidth = 40.0f;
    style.fixedHeight = 12.0f;
    // Fixed sizes replace the measured ones completely, and the padding is not added to them.
    EXPECT_EQ(style.CalcSize(State(), Text(u"anything")), Vector2f(40.0f, 12.0f));
}

TEST_F(GUIStyleTest, AWidthConstraintShrinksAnImageBesideItsText)
{
    GUIStyle style;
    style.padding = RectOffsetRecord{2, 2, 1, 1};
    const Vector2f text = style.CalcSize(State(), Text(u"Hello"));
    // Takes the padding off again, 2 + 2 across and 1 + 1 down, which leaves the bare text.
    const float tw = text.x - 4.0f, th = text.y - 2.0f;
    ASSERT_GT(tw, 10.0f);
    // The text keeps its width, so 50 units remain for the image. It shrinks from 200 to 50 and
    // keeps its proportions, so 100 becomes 25. The height of 0 sets no limit, and padding is
    // added on top of the constraint.
    const Vector2f size = style.CalcSizeWithConstraints(State(), Text(u"Hello", Image(200, 100)), Vector2f(tw + 50.0f, 0.0f));
    EXPECT_FLOAT_EQ(size.x, tw + 50.0f + 4.0f) << "the image is 50 wide";
    EXPECT_FLOAT_EQ(size.y, std::max(25.0f, th) + 2.0f) << "and 25 high";
}

TEST_F(GUIStyleTest, HeightsAndWidthsByImagePosition)
{
    GUIStyle style;
    const GUIContent content = Text(u"Hi", Image(40, 30));
    const float th = style.CalcHeight(State(), Text(u"Hi"), 200.0f);
    float textMin = 0.0f, textMax = 0.0f;
    style.CalcMinMaxWidth(State(), Text(u"Hi"), textMin, textMax);
    struct Case
    {
        int32_t position;
        float height, minWidth, maxWidth;
    };
    // Side by side, widths add up and the larger height counts; stacked, it is the other way
    // round. With only one part shown, the other adds nothing.
    const Case cases[] = {
        {kGUIImageLeft, std::max(30.0f, th), textMin + 40.0f, textMax + 40.0f},
        {kGUIImageAbove, 30.0f + th, std::max(textMin, 40.0f), std::max(textMax, 40.0f)},
        {kGUIImageOnly, 30.0f, 40.0f, 40.0f},
        {kGUITextOnly, th, textMin, textMax},
    };
    for (const Case& c : cases)
    {
        style.imagePosition = c.position;
        EXPECT_FLOAT_EQ(style.CalcHeight(State(), content, 200.0f), c.height) << c.position;
        float minWidth = 0.0f, maxWidth = 0.0f;
        style.CalcMinMaxWidth(State(), content, minWidth, maxWidth);
        EXPECT_FLOAT_EQ(minWidth, c.minWidth) << c.position;
        EXPECT_FLOAT_EQ(maxWidth, c.maxWidth) << c.position;
    }
    style.imagePosition = kGUIImageLeft;
    style.wordWrap = true;
    style.CalcMinMaxWidth(State(), Text(u"A rather long label that wraps"), textMin, textMax);
    // A wrapping label can be narrowed to 32 units however long its text is, while the maximum
    // still follows the text.
    EXPECT_EQ(textMin, 32.0f);
    EXPECT_GT(textMax, 32.0f);
}

TEST_F(GUIStyleTest, AButtonClickedInsideIsTrueOnceOnTheRelease)
{
    GUIStyle style;
    const Rectf rect{10.0f, 10.0f, 80.0f, 20.0f};
    GUIControlIDList list;
    // The event is set before the pass opens, and the button is the only control in it, so its
    // entry is always the first in the list.
    const auto run = [&](const NativeEvent& event) {
        SetEvent(event);
        State().BeginOnGUI(list);
        const bool clicked = GUIButton(State(), rect, Text(u"OK"), style);
        State().EndOnGUI();
        return clicked;
    };
    EXPECT_FALSE(run(MakeEvent(kNativeEventMouseDown, Vector2f(20.0f, 15.0f))));
    // The press is used up and makes the button hot, but the click is reported only by the
    // release.
    EXPECT_EQ(State().GetEvent().type, kNativeEventUsed);
    const int32_t id = list.entries.at(0).id;
    EXPECT_EQ(list.entries.at(0).hint, kButtonHint);
    EXPECT_EQ(State().GetHotControl(), id);
    EXPECT_FALSE(run(MakeEvent(kNativeEventMouseDrag, Vector2f(30.0f, 15.0f))));
    EXPECT_EQ(State().GetEvent().type, kNativeEventUsed);
    EXPECT_TRUE(run(MakeEvent(kNativeEventMouseUp, Vector2f(30.0f, 15.0f))));
    EXPECT_EQ(State().changed, 1);
    EXPECT_EQ(State().GetHotControl(), 0);
    // The button is no longer hot, so a release over it is not a click without a new press.
    EXPECT_FALSE(run(MakeEvent(kNativeEventMouseUp, Vector2f(30.0f, 15.0f)))) << "once";

    EXPECT_FALSE(run(MakeEvent(kNativeEventMouseDown, Vector2f(20.0f, 15.0f))));
    // x = 200 is past the right edge at 10 + 80 = 90. The button gives up the mouse without
    // reporting a click.
    EXPECT_FALSE(run(MakeEvent(kNativeEventMouseUp, Vector2f(200.0f, 15.0f)))) << "released outside";
    EXPECT_EQ(State().GetHotControl(), 0) << "but released";

    // A space typed while the button has the keyboard control clicks it directly, with no press
    // and release of the mouse.
    State().keyboardControl = id;
    NativeEvent space = MakeEvent(kNativeEventKeyDown);
    space.character = ' ';
    EXPECT_TRUE(run(space));
    State().keyboardControl = 0;
    EXPECT_FALSE(run(space)) << "without the keyboard control";
}
