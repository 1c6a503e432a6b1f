#pragma once
#include <cstdint>

#include "Platform/Vaxo/VaxoList.h"
#include "ScriptingAPI/IMGUI/GUILayoutItem.h"

namespace QuorlEngine
{
// A vertical or horizontal run of layout items: it sums its children along its main axis, takes
// the widest of them across, spreads spare room by stretch weight and places them in order.
struct GUILayoutList : GUILayoutItem
{
    VList<GUILayoutItem*>* items;
    bool vertical = true;
    bool originAtZero = false;
    float spacing = 0.0f;
    bool isWindowRoot = false;
    int32_t windowId = -1;
    int32_t cursor = 0;
    int32_t stretchSumX = 100;
    int32_t stretchSumY = 100;
    bool hasHeightHint = false;
    bool hasWidthHint = false;
    float contentMinWidth = 100.0f;
    float contentMaxWidth = 100.0f;
    float contentMinHeight = 100.0f;
    float contentMaxHeight = 100.0f;
    // The children's outer margins taken over when the list has no style of its own.
    RectOffsetRecord ownMargin;

    void Construct();
    static GUILayoutList* New();

    void ComputeWidth();
    void ComputeHeight();
    void PlaceHorizontally(float x, float width);
    void PlaceVertically(float y, float height);
    void AdoptStyle(GUIStyle* value);
    void ApplyHints(VArrayOf<GUILayoutHint*>* hints);

    void Add(GUILayoutItem* item) { items->Add(item); }
    // The child handed out next in the events after the layout event.
    GUILayoutItem* NextItem();
    void Rewind() { cursor = 0; }

    struct Axis;

private:
    void Compute(const Axis& axis);
    void Place(const Axis& axis, float position, float size);
    void PlaceAlongMainAxis(const Axis& axis, float position, float size);
    void PlaceAcrossCrossAxis(const Axis& axis, float position, float size);
};

void RegisterGUILayoutListClass(const char* image);
}
