/*
 * Sizes a scroll view within automatic layout by letting the base list measure the contents
 * freely, then showing the parent smaller limits. The compute passes record the true content
 * limits; the place passes compare them with the room granted and lay the contents out at full
 * size if they do not fit. The width passes must come before the height passes, because horizontal
 * placement decides whether a bar will take up height. Afterwards rect holds the outer size and
 * the client fields hold the size of the content.
 */
#include "ScriptingAPI/IMGUI/GUIScrollLayoutList.h"

#include <algorithm>

#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoException.h"
#include "ScriptingAPI/IMGUI/GUIStyle.h"

namespace QuorlEngine
{
namespace
{
// The most a scrolling axis asks of its parent when no minimum was imposed on the list.
constexpr float kScrollListMinimum = 32.0f;
}

void GUIScrollLayoutList::Construct()
{
    // Both axes scroll unless the creator of the list turns one off.
    scrollsHorizontally = true;
    scrollsVertically = true;
}

float GUIScrollLayoutList::HorizontalBarExtent()
{
    // The bar's thickness plus the gap above it, for example 15 + 1 = 16. The bar style must be
    // set before a pass that has to make room for the bar.
    Vaxo::CheckNotNull(horizontalBarStyle);
    return horizontalBarStyle->get_fixedHeight() + float(horizontalBarStyle->Margin().top);
}

float GUIScrollLayoutList::VerticalBarExtent()
{
    Vaxo::CheckNotNull(verticalBarStyle);
    return verticalBarStyle->get_fixedWidth() + float(verticalBarStyle->Margin().left);
}

void GUIScrollLayoutList::ComputeWidth()
{
    const float savedMin = minWidth, savedMax = maxWidth;
    // Limits imposed on the list are put aside, so that the base pass measures the contents alone.
    if (scrollsHorizontally)
        minWidth = maxWidth = 0.0f;
    GUILayoutList::ComputeWidth();
    measuredMinWidth = minWidth;
    measuredMaxWidth = maxWidth;
    if (!scrollsHorizontally)
        return;
    // Zero means that no minimum was imposed. Contents that need 400 then ask for 32, and contents
    // that need 20 ask for 20; an imposed 100 is kept.
    minWidth = savedMin != 0.0f ? savedMin : std::min(minWidth, kScrollListMinimum);
    if (savedMax != 0.0f)
    {
        maxWidth = savedMax;
        // A view with an imposed maximum does not ask to stretch as well.
        stretchWidth = 0;
    }
}

void GUIScrollLayoutList::PlaceHorizontally(float x, float width)
{
    const float client = showsVerticalBar ? width - VerticalBarExtent() : width;
    // Contents that need 400 in a client of 200 are placed at 400 and the bar is shown; rect.width
    // then goes back to the granted 200 while clientWidth reports 400.
    if (scrollsHorizontally && client < measuredMinWidth)
    {
        showsHorizontalBar = true;
        minWidth = measuredMinWidth;
        maxWidth = measuredMaxWidth;
        GUILayoutList::PlaceHorizontally(x, measuredMinWidth);
        rect.width = width;
        clientWidth = measuredMinWidth;
        return;
    }
    showsHorizontalBar = false;
    if (scrollsHorizontally)
    {
        // ComputeWidth may have left only the small minimum meant for the parent, so the base pass
        // gets the measured limits back to share out the room.
        minWidth = measuredMinWidth;
        maxWidth = measuredMaxWidth;
    }
    GUILayoutList::PlaceHorizontally(x, client);
    rect.width = width;
    clientWidth = client;
}

void GUIScrollLayoutList::ComputeHeight()
{
    const float savedMin = minHeight, savedMax = maxHeight;
    if (scrollsVertically)
        minHeight = maxHeight = 0.0f;
    GUILayoutList::ComputeHeight();
    measuredMinHeight = minHeight;
    measuredMaxHeight = maxHeight;
    if (showsHorizontalBar)
    {
        // Relies on PlaceHorizontally having run for this layout, since it decides
        // showsHorizontalBar. The measured heights above stay without the bar.
        const float bar = HorizontalBarExtent();
        minHeight += bar;
        maxHeight += bar;
    }
    if (!scrollsVertically)
        return;
    minHeight = savedMin != 0.0f ? savedMin : std::min(minHeight, kScrollListMinimum);
    if (savedMax != 0.0f)
    {
        maxHeight = savedMax;
        stretchHeight = 0;
    }
}

void GUIScrollLayoutList::PlaceVertically(float y, float height)
{
    const float available = showsHorizontalBar ? height - HorizontalBarExtent() : height;
    if (scrollsVertically && available < measuredMinHeight)
    {
        // A vertical bar will be needed: the width is redone to leave room for it.
        if (!showsHorizontalBar && !showsVerticalBar)
        {
            // Taking the larger value keeps the call below from turning on the horizontal bar. A
            // width of 200 with a bar of 16 gives the contents 184, but contents that need at
            // least 190 get 190.
            clientWidth = std::max(rect.width - VerticalBarExtent(), measuredMinWidth);
            const float outer = rect.width;
            PlaceHorizontally(rect.x, clientWidth);
            // Narrower contents can become taller, so the heights are measured again before they
            // are placed. The outer width is put back afterwards because PlaceHorizontally set
            // rect.width to the narrower one.
            ComputeHeight();
            rect.width = outer;
        }
        // The measured limits serve only the base pass here; the limits shown to the parent are
        // put back after it.
        const float keptMin = minHeight, keptMax = maxHeight;
        minHeight = measuredMinHeight;
        maxHeight = measuredMaxHeight;
        GUILayoutList::PlaceVertically(y, measuredMinHeight);
        minHeight = keptMin;
        maxHeight = keptMax;
        rect.height = height;
        clientHeight = measuredMinHeight;
        return;
    }
    if (scrollsVertically)
    {
        minHeight = measuredMinHeight;
        maxHeight = measuredMaxHeight;
    }
    GUILayoutList::PlaceVertically(y, available);
    rect.height = height;
    clientHeight = available;
}

void RegisterGUIScrollLayoutListClass(const char* image)
{
    // The four overrides let a layout run through Vaxo::Virtual reach these passes in place of the
    // base list's.
    Vaxo::Class<GUIScrollLayoutList, GUILayoutList>(image, "QuorlEngine", "GUIScrollLayoutList")
        .Field<&GUIScrollLayoutList::measuredMinWidth>("measuredMinWidth")
        .Field<&GUIScrollLayoutList::measuredMaxWidth>("measuredMaxWidth")
        .Field<&GUIScrollLayoutList::measuredMinHeight>("measuredMinHeight")
        .Field<&GUIScrollLayoutList::measuredMaxHeight>("measuredMaxHeight")
        .Field<&GUIScrollLayoutList::clientWidth>("clientWidth").Field<&GUIScrollLayoutList::clientHeight>("clientHeight")
        .Field<&GUIScrollLayoutList::scrollsHorizontally>("scrollsHorizontally")
        .Field<&GUIScrollLayoutList::scrollsVertically>("scrollsVertically")
        .Field<&GUIScrollLayoutList::showsHorizontalBar>("showsHorizontalBar")
        .Field<&GUIScrollLayoutList::showsVerticalBar>("showsVerticalBar")
        .Field<&GUIScrollLayoutList::horizontalBarStyle>("horizontalBarStyle")
        .Field<&GUIScrollLayoutList::verticalBarStyle>("verticalBarStyle")
        .Constructor<&GUIScrollLayoutList::Construct>()
        .Override<&GUIScrollLayoutList::ComputeWidth>("ComputeWidth").Override<&GUIScrollLayoutList::ComputeHeight>("ComputeHeight")
        .Override<&GUIScrollLayoutList::PlaceHorizontally>("PlaceHorizontally")
        .Override<&GUIScrollLayoutList::PlaceVertically>("PlaceVertically");
}
}
