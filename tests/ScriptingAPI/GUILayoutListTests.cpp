#include <gtest/gtest.h>

#include <initializer_list>

#include "IMGUIInternalCalls.h"
#include "Platform/Vaxo/VaxoArray.h"
#include "Platform/Vaxo/VaxoObjectOps.h"
#include "Platform/Vaxo/VaxoVirtual.h"
#include "Runtime/IMGUI/GUIStyle.h"
#include "Runtime/Mono/Bindings/BindingConventions.h"
#include "ScriptingAPI/IMGUI/GUILayoutList.h"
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

GUILayoutItem* Item(float width, ManagedStyle* style) { return GUILayoutItem::New(width, width, 20.0f, 20.0f, style, nullptr); }

class GUILayoutListTest : public ::testing::Test
{
protected:
    void SetUp() override { EnsureIMGUIInternalCalls(); }
};

TEST_F(GUILayoutListTest, AHorizontalListWithoutStyleTakesOverItsChildrensOuterMargins)
{
    ManagedStyle* style = StyleWithMargin({ 4, 4, 4, 4 });
    GUILayoutList* list = ListOf(false, { Item(50.0f, style), Item(50.0f, style) });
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
    GUILayoutList* list = ListOf(true, { Item(30.0f, style), Item(80.0f, style) });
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
        GUILayoutList* list = ListOf(true, { Item(c.contentWidth, style) });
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
    GUILayoutList* stretched = ListOf(false, { Item(50.0f, stretching), Item(50.0f, stretching), Item(100.0f, fixedStyle) });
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
        GUILayoutList* list = ListOf(false, { Item(10.0f, fixedStyle) });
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
