/*
 * Builds a layout item for wrapped text and measures it in two steps, because the height depends
 * on the width. New fills the item and records heights set by hints; ComputeWidth supplies the
 * width range for the horizontal pass, and ComputeHeight then turns the resulting rect.width into
 * a height range.
 */
#include "ScriptingAPI/IMGUI/GUIWrappedTextItem.h"

#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoObjectOps.h"
#include "Platform/Vaxo/VaxoVirtual.h"
#include "ScriptingAPI/IMGUI/GUIContent.h"
#include "ScriptingAPI/IMGUI/GUIStyle.h"

namespace QuorlEngine
{
GUIWrappedTextItem* GUIWrappedTextItem::New(GUIStyle* style, GUIContent* content, VArrayOf<GUILayoutHint*>* hints)
{
    auto* item = static_cast<GUIWrappedTextItem*>(Vaxo::NewObject(VClassOf<GUIWrappedTextItem>::Get()));
    Vaxo::RunDefaultConstructor(item);
    item->set_style(style);
    item->content = GUIContent::Copy(content);
    Vaxo::Virtual<&GUILayoutItem::ApplyHints>::Call(item, hints);
    // Taken after the hints and before any measuring: ComputeHeight overwrites minHeight and
    // maxHeight, so only these copies still tell a hinted height from a measured one.
    item->forcedMinHeight = item->minHeight;
    item->forcedMaxHeight = item->maxHeight;
    return item;
}

void GUIWrappedTextItem::ComputeWidth()
{
    // Zero marks a bound not yet set. A measured width fills it too, so a later call keeps that
    // value.
    if (minWidth != 0.0f && maxWidth != 0.0f)
        return;
    float measuredMin = 0.0f, measuredMax = 0.0f;
    style->CalcMinMaxWidth(content, &measuredMin, &measuredMax);
    if (minWidth == 0.0f)
        minWidth = measuredMin;
    if (maxWidth == 0.0f)
        maxWidth = measuredMax;
}

// Runs after the horizontal pass, so rect.width is the width the text wraps at.
void GUIWrappedTextItem::ComputeHeight()
{
    if (forcedMinHeight != 0.0f && forcedMaxHeight != 0.0f)
        return;
    const float height = style->CalcHeight(content, rect.width);
    // With a forced minimum of 40, no forced maximum and a measured height of 60, the range
    // becomes 40 to 60.
    minHeight = forcedMinHeight != 0.0f ? forcedMinHeight : height;
    maxHeight = forcedMaxHeight != 0.0f ? forcedMaxHeight : height;
}

void RegisterGUIWrappedTextItemClass(const char* image)
{
    Vaxo::Class<GUIWrappedTextItem, GUILayoutItem>(image, "QuorlEngine", "GUIWrappedTextItem")
        .Field<&GUIWrappedTextItem::content>("content")
        .Field<&GUIWrappedTextItem::forcedMinHeight>("forcedMinHeight")
        .Field<&GUIWrappedTextItem::forcedMaxHeight>("forcedMaxHeight")
        .Override<&GUIWrappedTextItem::ComputeWidth>("ComputeWidth").Override<&GUIWrappedTextItem::ComputeHeight>("ComputeHeight");
}
}
