/*
 * Builds three toggles and a backing plate, then moves them in and out together. Init makes the
 * toggles from kToggleRows and MakePlate adds the plate off screen; Show and Hide start the
 * toggles' own scale animations and a position tween for the plate. The shown flag and the
 * toggles' enabled flags keep a repeated Show or Hide from restarting the animation.
 */
#include "Game/Flow/Widgets/OptionPanel.h"

#include <algorithm>

#include "Game/Core/GameState.h"
#include "Game/Content/GameTexts.h"
#include "Game/Flow/Widgets/ColorTable.h"
#include "Game/Sprites/ScreenMetrics.h"
#include "Game/Flow/Widgets/OptionPanelLayout.h"
#include "Game/Flow/Widgets/OptionToggle.h"
#include "Game/Sprites/QuadBatch.h"
#include "Game/Sprites/SpriteLayer.h"
#include "Platform/Vaxo/VaxoArray.h"
#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoObjectOps.h"
#include "Platform/Vaxo/VaxoText.h"
#include "ScriptingAPI/Debug.h"

namespace Game
{
namespace
{
using QuorlEngine::Vector3;

constexpr int32_t kPlateSpriteKind = 10;
constexpr int32_t kPlateFrame = 63;
constexpr int32_t kWidthFrame = 64;
// As long as kSlideSeconds, so the toggles start to grow when the plate has arrived.
constexpr float kAppearDelay = 0.3f;
constexpr float kSlideSeconds = 0.3f;
constexpr int32_t kOptionPositionTween = 0;
constexpr int32_t kLinearEasing = 0;

struct ToggleRow
{
    int32_t option;
    int32_t iconFrame;
    VString* (*onText)();
    VString* (*offText)();
    // Distance from the right edge in toggle widths. With a screen 1920 wide and toggles 100 wide,
    // 0.6 gives x = 960 - 60 = 900, 1.5 gives 810 and 2.4 gives 720, so the rows run from the edge
    // inwards.
    float widths;
};

constexpr int32_t kRingFrame = 66;
// The option numbers index GameState::modifierEnabled; the highest, 3, is why Init asks for 4
// entries. A row with a higher option needs a higher kFlagCount.
const ToggleRow kToggleRows[] = {
    {2, 65, GameText<ToggleOptionTwoOnText>, GameText<ToggleOptionTwoOffText>, 0.6f},
    {1, 64, GameText<ToggleOptionOneOnText>, GameText<ToggleOptionOneOffText>, 1.5f},
    {3, 86, GameText<ToggleOptionThreeOnText>, GameText<ToggleOptionThreeOffText>, 2.4f},
};
}

OptionPanel* OptionPanel::New(VObject* owner, SpriteLayer* layer, QuadBatch* quads)
{
    auto* panel = Vaxo::New<OptionPanel>();
    panel->Init(owner, layer, quads);
    return panel;
}

void OptionPanel::Init(VObject* owner, SpriteLayer* layer, QuadBatch* quads)
{
    // Marks that there is no plate; 0 would pass as a sprite in the later checks.
    backSprite = -1;
    VArrayOf<bool>* flags = Vaxo::Static<&GameState::modifierEnabled>();
    const int32_t flagCount = Vaxo::ArrayLengthOrZero(flags);
    // Checked before anything is made, so a short list leaves no toggle or sprite behind.
    if (flagCount < kFlagCount)
    {
        QuorlEngine::Debug::LogError(Vaxo::Format(GameText<OptionPanelShortFlagsText>(), flagCount));
        return;
    }
    toggles = Vaxo::NewArrayOf<OptionToggle*>(kToggleCount);
    const float width = ScreenMetrics::virtualWidth;
    const float toggleWidth = ColorTable::ScaledWidth(kWidthFrame);
    for (int32_t i = 0; i < kToggleCount; ++i)
    {
        const ToggleRow& row = kToggleRows[i];
        OptionToggle* toggle = OptionToggle::New(owner, layer, quads, row.option, row.iconFrame, kRingFrame, row.onText(), row.offText(),
                                                 Vaxo::ArrayAt<bool>(flags, row.option));
        toggle->SetPosition(Vector3 {width / 2.0f - row.widths * toggleWidth, 0.0f, 0.0f});
        toggle->set_AppearDelay(kAppearDelay);
        Vaxo::ArrayAt<OptionToggle*>(toggles, i) = toggle;
        // A toggle shrinks for as long as it grows, so the plate waits out the longest of them,
        // 0.5 s as OptionToggle sets it, before it leaves.
        slideOutDelay = std::max(slideOutDelay, toggle->get_AppearDuration());
    }
    MakePlate();
}

void OptionPanel::MakePlate()
{
    const Vector3 hidden = OptionPanelLayout::Compute();
    SpriteLayer* ui = Vaxo::Static<&GameState::screenSprites>();
    QuadBatch* uiBatch = Vaxo::Static<&GameState::screenBatch>();
    // Made on the game state's screen layer, not the one given to Init, so the plate's tweens and
    // release must go to that layer too.
    backSprite = ui->CreateSpriteAt(kPlateSpriteKind, hidden);
    const QuadId plate = ui->AddColoredQuad(backSprite, uiBatch, ColorTable::Get(kPlateFrame), Vector3 {});
    uiBatch->SetDrawOrder(plate, 0, false);
    uiBatch->SetScale(plate, ScreenMetrics::buttonBaseScale);
}

OptionToggle* OptionPanel::ToggleAt(int32_t index) { return Vaxo::ArrayAt<OptionToggle*>(toggles, index); }

void OptionPanel::Show()
{
    if (!IsBuilt())
        return;
    for (int32_t i = 0; i < kToggleCount; ++i)
        if (!ToggleAt(i)->get_Enabled())
            ToggleAt(i)->Appear();
    if (!shown)
        SlideIn();
    shown = true;
    // Set last, because the first loop reads these flags to pick the toggles that still have to
    // appear.
    for (int32_t i = 0; i < kToggleCount; ++i)
        ToggleAt(i)->set_Enabled(true);
}

void OptionPanel::Hide()
{
    if (!IsBuilt())
        return;
    for (int32_t i = 0; i < kToggleCount; ++i)
        if (ToggleAt(i)->get_Enabled())
            ToggleAt(i)->Disappear();
    if (shown)
        SlideOut();
    shown = false;
    for (int32_t i = 0; i < kToggleCount; ++i)
        ToggleAt(i)->set_Enabled(false);
}

void OptionPanel::ShowAll()
{
    if (!IsBuilt())
        return;
    // Animates whatever the flags say and leaves them as they are, so this alone does not make the
    // toggles take touches.
    for (int32_t i = 0; i < kToggleCount; ++i)
        ToggleAt(i)->Appear();
    SlideIn();
}

void OptionPanel::HideIfShown()
{
    if (!IsBuilt() || !shown)
        return;
    for (int32_t i = 0; i < kToggleCount; ++i)
        ToggleAt(i)->Disappear();
    SlideOut();
}

void OptionPanel::SlideIn() { SlideBetween(true, 0.0f); }

void OptionPanel::SlideOut() { SlideBetween(false, slideOutDelay); }

void OptionPanel::SlideBetween(bool in, float delay)
{
    // SlideIn and SlideOut can be called directly, without the IsBuilt check, so a missing plate
    // is caught here.
    if (backSprite < 0)
        return;
    OptionPanelLayout::Compute();
    const Vector3 from = in ? OptionPanelLayout::hiddenPosition : OptionPanelLayout::shownPosition;
    const Vector3 to = in ? OptionPanelLayout::shownPosition : OptionPanelLayout::hiddenPosition;
    // Drops a slide still waiting or running, so that in and out do not both move the plate. The
    // new one starts from its fixed end point, not from where the plate stands.
    Vaxo::Static<&GameState::screenSprites>()->StopTweens(backSprite);
    Vaxo::Static<&GameState::screenSprites>()->AddTween(backSprite, kOptionPositionTween, kLinearEasing, from, to, kSlideSeconds, delay);
}

void OptionPanel::Release()
{
    if (IsBuilt())
        for (int32_t i = 0; i < kToggleCount; ++i)
        {
            ToggleAt(i)->Release();
            Vaxo::ArrayAt<OptionToggle*>(toggles, i) = nullptr;
        }
    // From here IsBuilt is false, and a second Release finds neither toggles nor plate.
    toggles = nullptr;
    if (backSprite != -1)
    {
        Vaxo::Static<&GameState::screenSprites>()->FreeSprite(backSprite);
        backSprite = -1;
    }
}

void OptionPanel::ToggleFirst()
{
    if (IsBuilt())
        ToggleAt(0)->Toggle();
}

void RegisterOptionPanel(const char* image)
{
    using P = OptionPanel;
    Vaxo::Class<P>(image, "Game", "OptionPanel")
        VAXO_FIELDS(P, toggles, shown, backSprite, slideOutDelay)
        VAXO_METHODS(P, Init, Show, Hide, ShowAll, HideIfShown, SlideIn, SlideOut, Release, ToggleFirst);
}
}
