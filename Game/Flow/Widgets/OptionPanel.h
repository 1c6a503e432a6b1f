#pragma once
#include <cstdint>

#include "Platform/Vaxo/VaxoObject.h"
#include "Platform/Vaxo/VaxoTypeTraits.h"

// The lobby's row of three option toggles at the middle of the right screen edge, on a plate
// that slides in with them and out after them. The lobby shows it once someone has joined (when
// the menu has been seen) and hides it when everyone is back on the join page. A game state with
// fewer than four option flags gets no panel: one error line, nothing built, and every operation
// does nothing.
namespace Game
{
struct OptionToggle;
struct QuadBatch;
struct SpriteLayer;

struct OptionPanel : VObject
{
    static constexpr int32_t kToggleCount = 3;
    static constexpr int32_t kFlagCount = 4;

    VArrayOf<OptionToggle*>* toggles;
    bool shown;
    int32_t backSprite;
    float slideOutDelay;

    static OptionPanel* New(VObject* owner, SpriteLayer* layer, QuadBatch* quads);
    void Init(VObject* owner, SpriteLayer* layer, QuadBatch* quads);
    void Show();
    void Hide();
    void ShowAll();
    void HideIfShown();
    void SlideIn();
    void SlideOut();
    void Release();
    void ToggleFirst();

private:
    bool IsBuilt() { return toggles != nullptr; }
    OptionToggle* ToggleAt(int32_t index);
    void MakePlate();
    void SlideBetween(bool in, float delay);
};

void RegisterOptionPanel(const char* image);
}
