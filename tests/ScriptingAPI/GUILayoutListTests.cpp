#include <gtest/gtest.h>

#include <initializer_list>

#include "IMGUIInternalCalls.h"
#include "Platform/Vaxo/VaxoArray.h"
#include "Platform/Vaxo/VaxoObjectOps.h"
#include "Platform/Vaxo/VaxoVirtual.h"
#include "Runtime/IMGUI/GUIStyle.h"
#include "Runtime/Mono/Bindings/BindingConventions.h"
#include "ScriptingAPI/IMGUI/GUIContent.h"
#include "ScriptingAPI/IMGUI/GUILayoutList.h"
#include "ScriptingAPI/IMGUI/GUILayoutUtility.h"
#include "ScriptingAPI/IMGUI/GUIScrollLayoutList.h"
#include "ScriptingAPI/IMGUI/GUIWrappedTextItem.h"
#include "ScriptingAPI/IMGUI/GUIStyle.h"

// The four layout passes over small trees: sizes, stretch, margins and the rounding of positions.
namespace
{
using QuorlEngine::GUILayoutHint;
using QuorlEngine::GUILayoutItem;
using QuorlEngine::GUILayoutList;
using ManagedStyle = QuorlEngine::GUIStyle;

ManagedStyle* StyleWithMargin(RectOffsetRecord margin, bool stretchWidth = true)
{
    ManagedStyle* style = ManagedStyle::New("item");
    ::GUIStyle& record = *NativeRecordField<::GUIStyle>(reinterpret_cast<ManagedObjectPtr>(style));
    record.margin = margin;
    record.stretchWidth = stretchWidth;
    return style;
}

VArrayOf<GUILayoutHint*>* Hints(std::initializer_list<std::pair<int32_t, float>> hints)
{
    auto* array = Vaxo::NewArrayOf<GUILayoutHint*>(int32_t(hints.size()));
    int32_t i = 0;
    for (auto [kind, value] : hints)
        VArrayElements<GUILayoutHint*>(array)[i++] = GUILayoutHint::New(kind, Vaxo::Box(Vaxo::ClassOfType<float>(), &value));
    return array;
}

GUILayoutList* ListOf(bool vertical, std::initializer_list<GUILayoutItem*> items)
{
    GUILayoutList* list = GUILayoutList::New();
    list->vertical = vertical;
    for (GUILayoutItem* item : items)
        list->Add(item);
    return list;
}

GUILayoutItem* FixedLayoutItem(float width, ManagedStyle* style) { return GUILayoutItem::New(width, width, 20.0f, 20.0f, style, nullptr); }

class GUILayoutListTest : public ::testing::Test
{
protected:
    void SetUp() override { EnsureIMGUIInternalCalls(); }
};

TEST_F(GUILayoutListTest, AHorizontalListWithoutStyleTakesOverItsChildrensOuterMargins)
{
    ManagedStyle* style = StyleWithMargin({ 4, 4, 4, 4 });
    GUILayoutList* list = ListOf(false, { FixedLayoutItem(50.0f, style), FixedLayoutItem(50.0f, style) });
    Vaxo::Virtual<&GUILayoutItem::ComputeWidth>::Call(list);
    EXPECT_EQ(list->contentMinWidth, 104.0f);
    EXPECT_EQ(list->contentMaxWidth, 104.0f);
    EXPECT_EQ(list->ownMargin.left, 4);
    EXPECT_EQ(list->ownMargin.right, 4);
    EXPECT_EQ(list->minWidth, 104.0f);
    EXPECT_EQ(list->maxWidth, 104.0f);

    Vaxo::Virtual<&GUILayoutItem::PlaceHorizontally>::Call(list, 10.0f, 104.0f);
    EXPECT_EQ(list->items->get_Item(0)->rect.x, 10.0f);
    EXPECT_EQ(list->items->get_Item(1)->rect.x, 64.0f);
    EXPECT_EQ(list->items->get_Item(1)->rect.width, 50.0f);
}

TEST_F(GUILayoutListTest, AVerticalListCountsTheNarrowestSharedMarginsOnce)
{
    ManagedStyle* style = StyleWithMargin({ 2, 6, 0, 0 });
    GUILayoutList* list = ListOf(true, { FixedLayoutItem(30.0f, style), FixedLayoutItem(80.0f, style) });
    Vaxo::Virtual<&GUILayoutItem::ComputeWidth>::Call(list);
    EXPECT_EQ(list->contentMinWidth, 80.0f);
}

// A width imposed by a hint stays unless the contents need more; a lower maximum lowers the minimum.
TEST_F(GUILayoutListTest, WidthHintsLimitOrYieldToTheContents)
{
    struct Case
    {
        float contentWidth;
        int32_t hintKind;
        float hintValue;
        float minWidth, maxWidth;
        int32_t stretchWidth;
    };
    const Case cases[] = {
        { 150.0f, QuorlEngine::kHintMaxWidth, 200.0f, 150.0f, 200.0f, 0 },
        { 250.0f, QuorlEngine::kHintMaxWidth, 200.0f, 250.0f, 250.0f, 0 },
        { 50.0f, QuorlEngine::kHintMinWidth, 120.0f, 120.0f, 120.0f, 0 },
    };
    ManagedStyle* style = StyleWithMargin({});
    for (const Case& c : cases)
    {
        GUILayoutList* list = ListOf(true, { FixedLayoutItem(c.contentWidth, style) });
        Vaxo::Virtual<&GUILayoutItem::ApplyHints>::Call(list, Hints({ { c.hintKind, c.hintValue } }));
        Vaxo::Virtual<&GUILayoutItem::ComputeWidth>::Call(list);
        EXPECT_EQ(list->minWidth, c.minWidth) << c.contentWidth;
        EXPECT_EQ(list->maxWidth, c.maxWidth) << c.contentWidth;
        EXPECT_EQ(list->stretchWidth, c.stretchWidth) << c.contentWidth;
    }

    GUILayoutItem* item = GUILayoutItem::New(50.0f, 50.0f, 20.0f, 20.0f, style, Hints({ { QuorlEngine::kHintMaxWidth, 20.0f } }));
    EXPECT_EQ(item->minWidth, 20.0f);
    EXPECT_EQ(item->maxWidth, 20.0f);
    EXPECT_EQ(item->stretchWidth, 0);
}

// Spare room goes to stretching items by weight; between minimum and maximum the items share t.
TEST_F(GUILayoutListTest, PlacingAlongTheMainAxisStretchesInterpolatesAndRoundsToEven)
{
    ManagedStyle* fixedStyle = StyleWithMargin({}, false);
    ManagedStyle* stretching = StyleWithMargin({}, true);
    GUILayoutList* stretched = ListOf(false, { FixedLayoutItem(50.0f, stretching), FixedLayoutItem(50.0f, stretching), FixedLayoutItem(100.0f, fixedStyle) });
    Vaxo::Virtual<&GUILayoutItem::ComputeWidth>::Call(stretched);
    Vaxo::Virtual<&GUILayoutItem::PlaceHorizontally>::Call(stretched, 0.0f, 300.0f);
    EXPECT_EQ(stretched->items->get_Item(0)->rect.width, 100.0f);
    EXPECT_EQ(stretched->items->get_Item(1)->rect.width, 100.0f);
    EXPECT_EQ(stretched->items->get_Item(2)->rect.width, 100.0f);

    GUILayoutItem* ranged = GUILayoutItem::New(100.0f, 200.0f, 20.0f, 20.0f, fixedStyle, nullptr);
    GUILayoutList* interpolated = ListOf(false, { ranged });
    Vaxo::Virtual<&GUILayoutItem::ComputeWidth>::Call(interpolated);
    Vaxo::Virtual<&GUILayoutItem::PlaceHorizontally>::Call(interpolated, 0.0f, 150.0f);
    EXPECT_EQ(ranged->rect.width, 150.0f);

    for (auto [x, placed] : { std::pair { 12.5f, 12.0f }, std::pair { 13.5f, 14.0f } })
    {
        GUILayoutList* list = ListOf(false, { FixedLayoutItem(10.0f, fixedStyle) });
        Vaxo::Virtual<&GUILayoutItem::ComputeWidth>::Call(list);
        Vaxo::Virtual<&GUILayoutItem::PlaceHorizontally>::Call(list, x, 10.0f);
        EXPECT_EQ(list->items->get_Item(0)->rect.x, placed) << x;
    }
}

TEST_F(GUILayoutListTest, AnEmptyListIsOnlyPlacedVertically)
{
    GUILayoutList* list = ListOf(true, {});
    EXPECT_EQ(list->stretchWidth, 1);
    EXPECT_EQ(list->stretchHeight, 0);
    Vaxo::Virtual<&GUILayoutItem::PlaceVertically>::Call(list, 7.0f, 9.0f);
    EXPECT_EQ(list->rect.y, 7.0f);
    EXPECT_EQ(list->rect.height, 9.0f);
}
}

namespace
{
using QuorlEngine::GUIScrollLayoutList;

GUIScrollLayoutList* ScrollListOf(std::initializer_list<GUILayoutItem*> items, ManagedStyle* horizontalBar, ManagedStyle* verticalBar)
{
    auto* list = static_cast<GUIScrollLayoutList*>(QuorlEngine::GUILayoutUtility::CreateList(VClassOf<GUIScrollLayoutList>::Get()));
    list->horizontalBarStyle = horizontalBar;
    list->verticalBarStyle = verticalBar;
    for (GUILayoutItem* item : items)
        list->Add(item);
    return list;
}

ManagedStyle* BarStyle(RectOffsetRecord margin, float fixedWidth, float fixedHeight)
{
    ManagedStyle* style = StyleWithMargin(margin, false);
    style->set_fixedWidth(fixedWidth);
    style->set_fixedHeight(fixedHeight);
    return style;
}

void LayOut(GUILayoutItem* list, float width, float height)
{
    Vaxo::Virtual<&GUILayoutItem::ComputeWidth>::Call(list);
    Vaxo::Virtual<&GUILayoutItem::PlaceHorizontally>::Call(list, 0.0f, width);
    Vaxo::Virtual<&GUILayoutItem::ComputeHeight>::Call(list);
    Vaxo::Virtual<&GUILayoutItem::PlaceVertically>::Call(list, 0.0f, height);
}

// Contents 500 wide: in 300 the horizontal bar shows and the contents keep 500; in 600 no bar.
TEST_F(GUILayoutListTest, AScrollListWiderThanItsRoomShowsTheHorizontalBar)
{
    struct Case
    {
        float given;
        bool bar;
        float client;
    };
    for (const Case& c : { Case { 300.0f, true, 500.0f }, Case { 600.0f, false, 600.0f } })
    {
        GUILayoutItem* content = FixedLayoutItem(500.0f, StyleWithMargin({}, false));
        GUIScrollLayoutList* list = ScrollListOf({ content }, BarStyle({}, 0.0f, 15.0f), BarStyle({}, 15.0f, 0.0f));
        LayOut(list, c.given, 100.0f);
        EXPECT_EQ(list->showsHorizontalBar, c.bar) << c.given;
        EXPECT_EQ(list->clientWidth, c.client) << c.given;
        EXPECT_EQ(list->rect.width, c.given) << c.given;
        EXPECT_EQ(content->rect.width, 500.0f) << c.given;
    }
}

// Without hints a scroll list asks at most 32 points of its parent, the bar included; a minimum
// height hint is asked as it is, a maximum height hint stops the stretching.
TEST_F(GUILayoutListTest, AScrollListAsksLittleOfItsParentUnlessHinted)
{
    ManagedStyle* horizontalBar = BarStyle({ 0, 0, 4, 0 }, 0.0f, 15.0f);
    GUIScrollLayoutList* plain = ScrollListOf({ FixedLayoutItem(500.0f, StyleWithMargin({}, false)) }, horizontalBar, BarStyle({}, 15.0f, 0.0f));
    Vaxo::Virtual<&GUILayoutItem::ComputeWidth>::Call(plain);
    EXPECT_EQ(plain->minWidth, 32.0f);
    Vaxo::Virtual<&GUILayoutItem::PlaceHorizontally>::Call(plain, 0.0f, 300.0f);
    Vaxo::Virtual<&GUILayoutItem::ComputeHeight>::Call(plain);
    EXPECT_EQ(plain->measuredMinHeight, 20.0f);
    EXPECT_EQ(plain->minHeight, 32.0f);   // 20 + the 19-point bar, limited
    Vaxo::Virtual<&GUILayoutItem::PlaceVertically>::Call(plain, 0.0f, 100.0f);
    EXPECT_EQ(plain->clientHeight, 81.0f);

    GUIScrollLayoutList* hinted = ScrollListOf({ FixedLayoutItem(50.0f, StyleWithMargin({}, false)) }, horizontalBar, BarStyle({}, 15.0f, 0.0f));
    Vaxo::Virtual<&GUILayoutItem::ApplyHints>::Call(hinted, Hints({ { QuorlEngine::kHintMinHeight, 200.0f }, { QuorlEngine::kHintMaxHeight, 300.0f } }));
    hinted->stretchHeight = 1;
    Vaxo::Virtual<&GUILayoutItem::ComputeWidth>::Call(hinted);
    Vaxo::Virtual<&GUILayoutItem::PlaceHorizontally>::Call(hinted, 0.0f, 300.0f);
    Vaxo::Virtual<&GUILayoutItem::ComputeHeight>::Call(hinted);
    EXPECT_EQ(hinted->minHeight, 200.0f);
    EXPECT_EQ(hinted->maxHeight, 300.0f);
    EXPECT_EQ(hinted->stretchHeight, 0);
}

// Contents 400 tall in 250: the width is redone with room for the vertical bar and the contents
// are placed at their full height.
TEST_F(GUILayoutListTest, AScrollListTallerThanItsRoomMakesWayForTheVerticalBar)
{
    ManagedStyle* fixedStyle = StyleWithMargin({}, false);
    GUIScrollLayoutList* list = ScrollListOf({}, BarStyle({}, 0.0f, 15.0f), BarStyle({}, 15.0f, 0.0f));
    for (int i = 0; i < 20; ++i)
        list->Add(FixedLayoutItem(100.0f, fixedStyle));
    LayOut(list, 300.0f, 250.0f);
    EXPECT_EQ(list->clientWidth, 285.0f);
    EXPECT_EQ(list->clientHeight, 400.0f);
    EXPECT_EQ(list->rect.width, 300.0f);
    EXPECT_EQ(list->rect.height, 250.0f);
    EXPECT_EQ(list->items->get_Item(19)->rect.y, 380.0f);
}

// A wrapped text's height hint survives its measuring; a width hint is its measured width.
TEST_F(GUILayoutListTest, AWrappedTextItemKeepsItsHintedSizes)
{
    ManagedStyle* wrapping = StyleWithMargin({}, true);
    wrapping->set_wordWrap(true);
    ASSERT_TRUE(wrapping->get_isHeightDependantOnWidth());
    auto* item = QuorlEngine::GUIWrappedTextItem::New(wrapping, QuorlEngine::GUIContent::New(Vaxo::NewStringUtf8("words to wrap")),
                                                      Hints({ { QuorlEngine::kHintFixedWidth, 100.0f }, { QuorlEngine::kHintFixedHeight, 30.0f } }));
    Vaxo::Virtual<&GUILayoutItem::ComputeWidth>::Call(item);
    Vaxo::Virtual<&GUILayoutItem::PlaceHorizontally>::Call(item, 0.0f, 100.0f);
    Vaxo::Virtual<&GUILayoutItem::ComputeHeight>::Call(item);
    EXPECT_EQ(item->minWidth, 100.0f);
    EXPECT_EQ(item->maxWidth, 100.0f);
    EXPECT_EQ(item->minHeight, 30.0f);
    EXPECT_EQ(item->maxHeight, 30.0f);
}
}
