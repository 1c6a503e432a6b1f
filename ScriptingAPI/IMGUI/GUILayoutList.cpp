/*
 * Measures and places a run of layout items, using one procedure for both directions through a
 * table of member pointers. Compute works bottom up: each child is measured first, then its
 * limits, margins and stretch weights are folded into the list. Place works top down: the list
 * stores the extent it was given and divides it among the children, relying on the content limits
 * and stretch sum that Compute left behind. Each axis therefore has to be computed before it is
 * placed. After that, NextItem hands the children out in the order they were added.
 */
#include "ScriptingAPI/IMGUI/GUILayoutList.h"

#include <algorithm>

#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoException.h"
#include "Platform/Vaxo/VaxoObjectOps.h"
#include "Platform/Vaxo/VaxoVirtual.h"
#include "ScriptingAPI/IMGUI/Event.h"
#include "ScriptingAPI/IMGUI/GUIStyle.h"
#include "ScriptingAPI/Mathf.h"

namespace QuorlEngine
{
// The members one pass reads and writes along x or along y, so both directions share one
// procedure.
struct GUILayoutList::Axis
{
    float GUILayoutItem::*minSize;
    float GUILayoutItem::*maxSize;
    int32_t GUILayoutItem::*stretch;
    float GUILayoutList::*contentMin;
    float GUILayoutList::*contentMax;
    int32_t GUILayoutList::*stretchSum;
    // The hint flag of the other direction: a list sized along one axis pads along the other.
    bool GUILayoutList::*crossedHint;
    int32_t RectOffsetRecord::*lead;
    int32_t RectOffsetRecord::*trail;
    float Rect::*position;
    float Rect::*size;
    bool horizontal;

    // A vertical list runs along y and a horizontal one along x. For a vertical list, kAxisY
    // (horizontal false) is the main axis and kAxisX the cross axis.
    bool IsMainAxisOf(const GUILayoutList& list) const { return list.vertical != horizontal; }
    // The virtual call is what makes nesting work: a child that is itself a list measures its own
    // children here.
    void Compute(GUILayoutItem* item) const
    {
        if (horizontal)
            Vaxo::Virtual<&GUILayoutItem::ComputeWidth>::Call(item);
        else
            Vaxo::Virtual<&GUILayoutItem::ComputeHeight>::Call(item);
    }
    void Place(GUILayoutItem* item, float at, float extent) const
    {
        if (horizontal)
            Vaxo::Virtual<&GUILayoutItem::PlaceHorizontally>::Call(item, at, extent);
        else
            Vaxo::Virtual<&GUILayoutItem::PlaceVertically>::Call(item, at, extent);
    }
    float Fixed(GUIStyle* style) const { return horizontal ? style->get_fixedWidth() : style->get_fixedHeight(); }
    bool Stretches(GUIStyle* style) const { return horizontal ? style->get_stretchWidth() : style->get_stretchHeight(); }
};

namespace
{
// The initialisers follow the declaration order of Axis. Several neighbouring members have the
// same type, so swapping two of them would still compile but mix up the passes.
const GUILayoutList::Axis kAxisX { &GUILayoutItem::minWidth, &GUILayoutItem::maxWidth, &GUILayoutItem::stretchWidth,
                                   &GUILayoutList::contentMinWidth, &GUILayoutList::contentMaxWidth, &GUILayoutList::stretchSumX,
                                   &GUILayoutList::hasHeightHint, &RectOffsetRecord::left, &RectOffsetRecord::right,
                                   &Rect::x, &Rect::width, true };
const GUILayoutList::Axis kAxisY { &GUILayoutItem::minHeight, &GUILayoutItem::maxHeight, &GUILayoutItem::stretchHeight,
                                   &GUILayoutList::contentMinHeight, &GUILayoutList::contentMaxHeight, &GUILayoutList::stretchSumY,
                                   &GUILayoutList::hasWidthHint, &RectOffsetRecord::top, &RectOffsetRecord::bottom,
                                   &Rect::y, &Rect::height, false };

// Below the minimum gives the minimum, else above the maximum gives the maximum.
float Clamp(float value, float low, float high) { return value < low ? low : (value > high ? high : value); }
}

void GUILayoutList::Construct()
{
    items = Vaxo::NewList<GUILayoutItem*>();
    // Starts the list as unstyled. Compute and the placing methods test for this very object to
    // decide whether the children's margins become the list's own.
    set_style(GUIStyle::get_none());
}

GUILayoutList* GUILayoutList::New()
{
    auto* list = static_cast<GUILayoutList*>(Vaxo::NewObject(VClassOf<GUILayoutList>::Get()));
    Vaxo::RunDefaultConstructor(list);
    return list;
}

void GUILayoutList::AdoptStyle(GUIStyle* value)
{
    // The base call comes first because it raises on a null style, before the margin is read from
    // it.
    GUILayoutItem::AdoptStyle(value);
    ownMargin = value->Margin();
}

void GUILayoutList::ApplyHints(VArrayOf<GUILayoutHint*>* hints)
{
    if (hints == nullptr)
        return;
    // The base pass also null-checks every hint, which is why the loop below reads them without a
    // check.
    GUILayoutItem::ApplyHints(hints);
    for (int32_t i = 0; i < hints->length; ++i)
    {
        GUILayoutHint* hint = VArrayElements<GUILayoutHint*>(hints)[i];
        switch (hint->kind)
        {
        // Only size hints set these flags, not stretch hints. Each flag is read in the pass for
        // the other axis, where it makes even an unstyled list keep its children's margins inside
        // as padding.
        case kHintFixedWidth: case kHintMinWidth: case kHintMaxWidth: hasWidthHint = true; break;
        case kHintFixedHeight: case kHintMinHeight: case kHintMaxHeight: hasHeightHint = true; break;
        case kHintSpacing: spacing = float(hint->IntValue()); break;
        default: break;
        }
    }
}

// Relies on later events asking for items in the same order and number as the layout event added
// them. Asking for more raises an ArgumentException and leaves the cursor where it was.
GUILayoutItem* GUILayoutList::NextItem()
{
    if (cursor < items->get_Count())
        return items->get_Item(cursor++);
    // The event is needed only for the message; -1 stands in when there is no current event.
    Event* current = Event::get_current();
    Vaxo::RaiseCoreException("ArgumentException", "Getting control %d's position in a group with only %d controls when doing %d",
                             cursor, items->get_Count(), current != nullptr ? int32_t(current->get_rawType()) : -1);
}

void GUILayoutList::ComputeWidth() { Compute(kAxisX); }
void GUILayoutList::ComputeHeight() { Compute(kAxisY); }
void GUILayoutList::PlaceHorizontally(float x, float width) { Place(kAxisX, x, width); }
void GUILayoutList::PlaceVertically(float y, float height) { Place(kAxisY, y, height); }

void GUILayoutList::Compute(const Axis& axis)
{
    Vaxo::CheckNotNull(style);
    const RectOffsetRecord padding = style->Padding();
    const int32_t count = items->get_Count();
    if (count == 0)
    {
        // With no children the size is just the padding: 4 and 4 give a minimum and maximum of 8,
        // replacing earlier limits.
        this->*axis.minSize = this->*axis.maxSize = float(padding.*axis.lead + padding.*axis.trail);
        return;
    }
    float& contentMin = this->*axis.contentMin;
    float& contentMax = this->*axis.contentMax;
    contentMin = contentMax = 0.0f;
    this->*axis.stretchSum = 0;
    int32_t leadMargin = 0, trailMargin = 0;
    if (axis.IsMainAxisOf(*this))
    {
        int32_t lastMargin = 0;
        bool first = true;
        for (int32_t i = 0; i < count; ++i)
        {
            GUILayoutItem* item = items->get_Item(i);
            // Measure before reading anything from the child: an unstyled child list settles its
            // limits, stretch weight and ownMargin during this call.
            axis.Compute(item);
            const RectOffsetRecord margin = item->Margin();
            if (!item->IsSpacer())
            {
                // Adjacent margins collapse to the larger one. Items of minimum 20 and 30 with
                // margins 4 and 6 and spacing 2 add 0 + 20 + 2, then 6 + 30 + 2, giving 60. The
                // first item's leading margin is left out here and handled as leadMargin.
                const float gap = first ? 0.0f : float(std::max(lastMargin, margin.*axis.lead));
                contentMin += gap + item->*axis.minSize + spacing;
                contentMax += gap + item->*axis.maxSize + spacing;
                lastMargin = margin.*axis.trail;
                first = false;
            }
            else
            {
                // A spacer adds its bare size, without margin or spacing, and leaves lastMargin
                // for the next real item.
                contentMin += item->*axis.minSize;
                contentMax += item->*axis.maxSize;
            }
            this->*axis.stretchSum += item->*axis.stretch;
        }
        // Spacing was added after each item, so the last one comes off: 60 becomes 58 in the
        // example above.
        contentMin -= spacing;
        contentMax -= spacing;
        leadMargin = items->get_Item(0)->Margin().*axis.lead;
        trailMargin = lastMargin;
    }
    else
    {
        bool first = true;
        for (int32_t i = 0; i < count; ++i)
        {
            GUILayoutItem* item = items->get_Item(i);
            axis.Compute(item);
            const RectOffsetRecord margin = item->Margin();
            if (!item->IsSpacer())
            {
                // The smallest margin on each side is the part all children share, and it can move
                // out to the list.
                leadMargin = first ? margin.*axis.lead : std::min(leadMargin, margin.*axis.lead);
                trailMargin = first ? margin.*axis.trail : std::min(trailMargin, margin.*axis.trail);
                first = false;
                // Widths count the children's own margins; heights across a row do not.
                const float outer = axis.horizontal ? float(margin.*axis.lead + margin.*axis.trail) : 0.0f;
                contentMin = std::max(item->*axis.minSize + outer, contentMin);
                contentMax = std::max(item->*axis.maxSize + outer, contentMax);
            }
            // Spacers do not affect the cross size, but their stretch weight still counts.
            this->*axis.stretchSum += item->*axis.stretch;
        }
        if (axis.horizontal)
        {
            // Takes the shared margins back out. Widths 50 with margins of 4 and 40 with margins
            // of 10 need 58 and 60; 60 less 4 + 4 leaves 52.
            contentMin -= float(leadMargin + trailMargin);
            contentMax -= float(leadMargin + trailMargin);
        }
    }

    int32_t leadPad = 0, trailPad = 0;
    // Margins either stay inside the list, merged with the padding, or pass to the parent as
    // ownMargin; counting them in both places would double the gap. With padding 5 and margins 4
    // and 6, the pads are 5 and 6.
    if (style != GUIStyle::get_none() || this->*axis.crossedHint)
    {
        leadPad = std::max(padding.*axis.lead, leadMargin);
        trailPad = std::max(padding.*axis.trail, trailMargin);
    }
    else
    {
        ownMargin.*axis.lead = leadMargin;
        ownMargin.*axis.trail = trailMargin;
    }
    float& minSize = this->*axis.minSize;
    float& maxSize = this->*axis.maxSize;
    // A minimum set by a hint acts as a floor, so content can enlarge the list but not shrink it
    // below the hint.
    minSize = std::max(minSize, contentMin + float(leadPad + trailPad));
    // A maximum of 0 means no limit was set: the children supply it, and their stretch weights
    // pass up so that the parent gives this list a share of spare room. Any other maximum turns
    // stretching off.
    if (maxSize == 0.0f)
    {
        this->*axis.stretch += this->*axis.stretchSum + (axis.Stretches(style) ? 1 : 0);
        maxSize = contentMax + float(leadPad + trailPad);
    }
    else
        this->*axis.stretch = 0;
    maxSize = std::max(maxSize, minSize);
    // Comes last because the style's fixed size overrides content and hints alike: content of 69
    // with a fixed size of 50 gives 50.
    if (const float fixed = axis.Fixed(style); fixed != 0.0f)
    {
        minSize = maxSize = fixed;
        this->*axis.stretch = 0;
    }
}

void GUILayoutList::Place(const Axis& axis, float position, float size)
{
    rect.*axis.position = position;
    rect.*axis.size = size;
    // Only the vertical pass stops early on an empty list.
    if (!axis.horizontal && items->get_Count() == 0)
        return;
    // Changed only after rect has been stored: the list keeps its place in the parent while its
    // children are laid out from zero.
    if (originAtZero)
        position = 0.0f;
    if (axis.IsMainAxisOf(*this))
        PlaceAlongMainAxis(axis, position, size);
    else
        PlaceAcrossCrossAxis(axis, position, size);
}

void GUILayoutList::PlaceAlongMainAxis(const Axis& axis, float position, float size)
{
    Vaxo::CheckNotNull(style);
    const int32_t count = items->get_Count();
    if (style != GUIStyle::get_none())
    {
        const RectOffsetRecord padding = style->Padding();
        int32_t leadPad = padding.*axis.lead, trailPad = padding.*axis.trail;
        if (count > 0)
        {
            // Repeats the choice Compute made for a styled list, using the outer margins of the
            // first and last child. Position 10 and size 69 with pads 5 and 6 leave 58 starting at
            // 15.
            leadPad = std::max(leadPad, items->get_Item(0)->Margin().*axis.lead);
            trailPad = std::max(trailPad, items->get_Item(count - 1)->Margin().*axis.trail);
        }
        position += float(leadPad);
        size -= float(trailPad + leadPad);
    }
    const float available = size - spacing * float(count - 1);
    const float contentMin = this->*axis.contentMin, contentMax = this->*axis.contentMax;
    // How far every item grows from its minimum towards its maximum. With content limits 58 and
    // 98, an available 78 gives 0.5. Less than 58 clamps to 0, so items keep their minimum and may
    // overflow. Equal limits skip the division by zero.
    float t = 0.0f;
    if (contentMin != contentMax)
        t = Clamp((available - contentMin) / (contentMax - contentMin), 0.0f, 1.0f);
    // Room beyond the maximum is shared by weight: 22 left over with a stretch sum of 2 gives 11
    // per unit. Items of weight 0 get none of it.
    float extra = 0.0f;
    if (available > contentMax && this->*axis.stretchSum > 0)
        extra = (available - contentMax) / float(this->*axis.stretchSum);

    int32_t lastMargin = 0;
    bool first = true;
    for (int32_t i = 0; i < count; ++i)
    {
        GUILayoutItem* item = items->get_Item(i);
        const float extent = Mathf::Lerp(item->*axis.minSize, item->*axis.maxSize, t) + extra * float(item->*axis.stretch);
        if (!item->IsSpacer())
        {
            const RectOffsetRecord margin = item->Margin();
            // The first item adds no margin, since its leading margin already lies in the pad or
            // in ownMargin. Spacers leave lastMargin untouched, so the margins on either side of
            // one still collapse.
            position += float(std::max(lastMargin, first ? 0 : margin.*axis.lead));
            lastMargin = margin.*axis.trail;
            first = false;
        }
        // Only the values handed to the item are rounded. The running position keeps its fraction,
        // so errors do not build up: extents of 10.4 without gaps start at 0, 10 and 21.
        axis.Place(item, Mathf::Round(position), Mathf::Round(extent));
        position += extent + spacing;
    }
}

void GUILayoutList::PlaceAcrossCrossAxis(const Axis& axis, float position, float size)
{
    Vaxo::CheckNotNull(style);
    const bool styled = style != GUIStyle::get_none();
    const RectOffsetRecord padding = style->Padding();
    // Without a style the children's collapsed margins were taken over as the list's own.
    const float basePosition = styled ? position : position - float(ownMargin.*axis.lead);
    // Widens the area by those margins so that each child can subtract its own in full. A width of
    // 52 with shared margins of 4 becomes 60; a child with margins of 10 then gets 40.
    const float baseSize = styled ? size : size + float(ownMargin.*axis.lead + ownMargin.*axis.trail);
    for (int32_t i = 0, count = items->get_Count(); i < count; ++i)
    {
        GUILayoutItem* item = items->get_Item(i);
        const RectOffsetRecord margin = item->Margin();
        // Padding and margin overlap instead of adding up: padding 5 and margin 3 inset the child
        // by 5.
        const int32_t lead = styled ? std::max(margin.*axis.lead, padding.*axis.lead) : margin.*axis.lead;
        const int32_t trail = styled ? std::max(margin.*axis.trail, padding.*axis.trail) : margin.*axis.trail;
        const float itemPosition = basePosition + float(lead);
        const float itemSize = baseSize - float(lead + trail);
        // A stretching child fills the whole cross size. Others stay within their limits, so a
        // maximum of 40 in a space of 90 gives 40, and a minimum larger than the space overflows
        // it.
        axis.Place(item, itemPosition,
                   item->*axis.stretch != 0 ? itemSize : Clamp(itemSize, item->*axis.minSize, item->*axis.maxSize));
    }
}

void RegisterGUILayoutListClass(const char* image)
{
    Vaxo::ValueType<RectOffsetRecord>(image, "QuorlEngine", "GUILayoutMargin")
        .Field<&RectOffsetRecord::left>("left").Field<&RectOffsetRecord::right>("right")
        .Field<&RectOffsetRecord::top>("top").Field<&RectOffsetRecord::bottom>("bottom");
    // The names given to Override match the Virtual entries registered for GUILayoutItem; calls
    // made through an item pointer depend on these overrides to reach the list's versions.
    Vaxo::Class<GUILayoutList, GUILayoutItem>(image, "QuorlEngine", "GUILayoutList")
        .Field<&GUILayoutList::items>("items").Field<&GUILayoutList::vertical>("vertical")
        .Field<&GUILayoutList::originAtZero>("originAtZero").Field<&GUILayoutList::spacing>("spacing")
        .Field<&GUILayoutList::isWindowRoot>("isWindowRoot").Field<&GUILayoutList::windowId>("windowId")
        .Field<&GUILayoutList::cursor>("cursor")
        .Field<&GUILayoutList::stretchSumX>("stretchSumX").Field<&GUILayoutList::stretchSumY>("stretchSumY")
        .Field<&GUILayoutList::hasHeightHint>("hasHeightHint").Field<&GUILayoutList::hasWidthHint>("hasWidthHint")
        .Field<&GUILayoutList::contentMinWidth>("contentMinWidth").Field<&GUILayoutList::contentMaxWidth>("contentMaxWidth")
        .Field<&GUILayoutList::contentMinHeight>("contentMinHeight").Field<&GUILayoutList::contentMaxHeight>("contentMaxHeight")
        .Field<&GUILayoutList::ownMargin>("ownMargin")
        .Constructor<&GUILayoutList::Construct>()
        .Override<&GUILayoutList::ComputeWidth>("ComputeWidth").Override<&GUILayoutList::ComputeHeight>("ComputeHeight")
        .Override<&GUILayoutList::PlaceHorizontally>("PlaceHorizontally")
        .Override<&GUILayoutList::PlaceVertically>("PlaceVertically")
        .Override<&GUILayoutList::AdoptStyle>("AdoptStyle").Override<&GUILayoutList::ApplyHints>("ApplyHints")
        .Method<&GUILayoutList::Add>("Add").Method<&GUILayoutList::NextItem>("NextItem").Method<&GUILayoutList::Rewind>("Rewind");
}
}
