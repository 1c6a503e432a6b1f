/*
 * Builds single layout items and applies the style and hints that decide their size limits and
 * stretch weights. New stores the caller's limits, adopts the style, then applies the hints, so a
 * hint overrides what the style chose. Adopting and hinting go through virtual calls, which lets a
 * list add its own handling to both. The placing passes later write the final rectangle one axis
 * at a time.
 */
#include "ScriptingAPI/IMGUI/GUILayoutItem.h"

#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoException.h"
#include "Platform/Vaxo/VaxoObjectOps.h"
#include "Platform/Vaxo/VaxoVirtual.h"
#include "ScriptingAPI/IMGUI/GUILayoutList.h"
#include "ScriptingAPI/IMGUI/GUILayoutUtility.h"
#include "ScriptingAPI/IMGUI/GUIStyle.h"

namespace QuorlEngine
{
namespace
{
// Requires the exact boxed type and converts nothing: a boxed int given to a width hint raises an
// invalid cast instead of becoming a float. A null value raises as well.
template<class T>
T Unboxed(VObject* value)
{
    Vaxo::CheckNotNull(value);
    VClass* expected = Vaxo::ClassOfType<T>();
    if (value->klass != expected)
        Vaxo::RaiseInvalidCastException(value->klass, expected);
    return *static_cast<T*>(Vaxo::Unbox(value));
}
}

GUILayoutHint* GUILayoutHint::New(int32_t kind, VObject* value)
{
    auto* hint = static_cast<GUILayoutHint*>(Vaxo::NewObject(VClassOf<GUILayoutHint>::Get()));
    Vaxo::RunDefaultConstructor(hint);
    hint->kind = kind;
    hint->value = value;
    return hint;
}

float GUILayoutHint::FloatValue() { return Unboxed<float>(value); }
int32_t GUILayoutHint::IntValue() { return Unboxed<int32_t>(value); }

GUILayoutItem* GUILayoutItem::New(float minWidth, float maxWidth, float minHeight, float maxHeight, GUIStyle* style,
                                  VArrayOf<GUILayoutHint*>* hints)
{
    auto* item = static_cast<GUILayoutItem*>(Vaxo::NewObject(VClassOf<GUILayoutItem>::Get()));
    Vaxo::RunDefaultConstructor(item);
    item->minWidth = minWidth;
    item->maxWidth = maxWidth;
    item->minHeight = minHeight;
    item->maxHeight = maxHeight;
    item->set_style(style);
    // Must follow set_style, because AdoptStyle assigns both stretch weights and would undo a
    // stretch hint applied earlier.
    Vaxo::Virtual<&GUILayoutItem::ApplyHints>::Call(item, hints);
    return item;
}

void GUILayoutItem::set_style(GUIStyle* value)
{
    style = value;
    // Dispatched virtually so that a list also takes the style's margin as its own.
    Vaxo::Virtual<&GUILayoutItem::AdoptStyle>::Call(this, value);
}

RectOffsetRecord GUILayoutItem::Margin()
{
    // Lists answer from ownMargin because their Compute pass may replace it with the margins of
    // their children.
    if (Vaxo::IsInstance(this, VClassOf<GUILayoutList>::Get()) != nullptr)
        return static_cast<GUILayoutList*>(this)->ownMargin;
    Vaxo::CheckNotNull(style);
    return style->Margin();
}

// Spacers are recognised by the identity of their style, so another style with equal settings does
// not count.
bool GUILayoutItem::IsSpacer() { return style != nullptr && style == GUILayoutUtility::s_SpacerStyle; }

void GUILayoutItem::PlaceHorizontally(float x, float width)
{
    rect.x = x;
    rect.width = width;
}

void GUILayoutItem::PlaceVertically(float y, float height)
{
    rect.y = y;
    rect.height = height;
}

void GUILayoutItem::AdoptStyle(GUIStyle* value)
{
    Vaxo::CheckNotNull(value);
    // A fixed size rules out stretching: fixedWidth 80 gives weight 0 even if the style's stretch
    // flag is set.
    stretchWidth = value->get_fixedWidth() == 0.0f && value->get_stretchWidth() ? 1 : 0;
    stretchHeight = value->get_fixedHeight() == 0.0f && value->get_stretchHeight() ? 1 : 0;
    style = value;
}

void GUILayoutItem::ApplyHints(VArrayOf<GUILayoutHint*>* hints)
{
    if (hints == nullptr)
        return;
    // Hints apply in array order, so the later of two conflicting ones wins. From a minimum of 50,
    // a maximum of 30 pulls the minimum down to 30; if the minimum of 50 comes second, it raises
    // the maximum to 50.
    for (int32_t i = 0; i < hints->length; ++i)
    {
        GUILayoutHint* hint = VArrayElements<GUILayoutHint*>(hints)[i];
        Vaxo::CheckNotNull(hint);
        switch (hint->kind)
        {
        case kHintFixedWidth: minWidth = maxWidth = hint->FloatValue(); stretchWidth = 0; break;
        case kHintFixedHeight: minHeight = maxHeight = hint->FloatValue(); stretchHeight = 0; break;
        case kHintMinWidth: minWidth = hint->FloatValue(); maxWidth = maxWidth < minWidth ? minWidth : maxWidth; break;
        case kHintMaxWidth: maxWidth = hint->FloatValue(); minWidth = minWidth > maxWidth ? maxWidth : minWidth; stretchWidth = 0; break;
        case kHintMinHeight: minHeight = hint->FloatValue(); maxHeight = maxHeight < minHeight ? minHeight : maxHeight; break;
        case kHintMaxHeight: maxHeight = hint->FloatValue(); minHeight = minHeight > maxHeight ? maxHeight : minHeight; stretchHeight = 0; break;
        case kHintStretchWidth: stretchWidth = hint->IntValue(); break;
        case kHintStretchHeight: stretchHeight = hint->IntValue(); break;
        // Spacing concerns lists only and is read in GUILayoutList::ApplyHints.
        default: break;
        }
    }
    // Also covers limits passed to New: minimum 20 with maximum 10 becomes 20 and 20. A maximum of
    // 0 is left alone, because a list's Compute reads it as no maximum set.
    if (maxWidth != 0.0f && maxWidth < minWidth)
        maxWidth = minWidth;
    if (maxHeight != 0.0f && maxHeight < minHeight)
        maxHeight = minHeight;
}

void RegisterGUILayoutItemClasses(const char* image)
{
    Vaxo::Class<GUILayoutHint>(image, "QuorlEngine", "GUILayoutHint")
        .Field<&GUILayoutHint::kind>("kind").Field<&GUILayoutHint::value>("value");
    Vaxo::Class<GUILayoutItem>(image, "QuorlEngine", "GUILayoutItem")
        .Field<&GUILayoutItem::minWidth>("minWidth").Field<&GUILayoutItem::maxWidth>("maxWidth")
        .Field<&GUILayoutItem::minHeight>("minHeight").Field<&GUILayoutItem::maxHeight>("maxHeight")
        .Field<&GUILayoutItem::rect>("rect")
        .Field<&GUILayoutItem::stretchWidth>("stretchWidth").Field<&GUILayoutItem::stretchHeight>("stretchHeight")
        .Field<&GUILayoutItem::style>("style", kVFieldAttrPrivate)
        .Method<&GUILayoutItem::get_style>("get_style").Method<&GUILayoutItem::set_style>("set_style")
        .Virtual<&GUILayoutItem::ComputeWidth>("ComputeWidth").Virtual<&GUILayoutItem::ComputeHeight>("ComputeHeight")
        .Virtual<&GUILayoutItem::PlaceHorizontally>("PlaceHorizontally")
        .Virtual<&GUILayoutItem::PlaceVertically>("PlaceVertically")
        .Virtual<&GUILayoutItem::AdoptStyle>("AdoptStyle").Virtual<&GUILayoutItem::ApplyHints>("ApplyHints");
}
}
