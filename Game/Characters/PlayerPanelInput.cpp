// The panel's input side: its touches, the pressed and normal looks of its buttons, the `active`
// value the character's control reads, the hand-over between a person and the computer player,
// the attention pulse, the debug shortcut of page 5 and the class's declaration.
#include <atomic>
#include <string>

#include "Game/Characters/CharacterOperations.h"
#include "Game/Core/ICharacter.h"
#include "Game/Characters/PanelComputerPlayer.h"
#include "Game/Core/GameAudio.h"
#include "Game/Core/GameState.h"
#include "Game/Content/GameTexts.h"
#include "Game/Flow/Bus/IMessageListener.h"
#include "Game/Flow/Bus/MessageDispatcher.h"
#include "Game/Characters/PlayerPanel.h"
#include "Game/Flow/Widgets/EffectSprite.h"
#include "Game/Sprites/QuadBatch.h"
#include "Game/Sprites/SpriteLayer.h"
#include "Platform/Vaxo/VaxoArray.h"
#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoString.h"
#include "ScriptingAPI/Debug.h"
#include "ScriptingAPI/Time.h"

namespace Game
{
namespace
{
using QuorlEngine::Vector3;

constexpr float kShortcutEffectLift = 1.25f;
constexpr float kShortcutEffectLifetime = 1.0f;

bool IsJoinPage(int32_t page) { return page >= 1 && page <= 3; }

// Taps are timed by the engine's clock, whereas the pulse below follows GameState::elapsedTime.
float TapClock() { return QuorlEngine::Time::get_time(); }
}

void PlayerPanel::OnTouchBody(int32_t kind, bool inside, int32_t)
{
    // Page 0 matches no branch, so a collapsed panel ignores touches even while they are enabled.
    if (!touchEnabled)
        return;
    if (IsJoinPage(page))
        OnJoinPageTouch(kind, inside);
    else if (page == 4)
        OnButtonPageTouch(kind, inside);
    else if (page == 5 && kind == static_cast<int32_t>(SpriteTouchEvent::ReleaseInside) && QuorlEngine::Debug::get_isDebugBuild())
        RunDebugShortcut();
}

// Pages 1-3 are one big button; its tap goes to the lobby on channel 4, and for a quarter of a
// second after a tap every touch is ignored.
void PlayerPanel::OnJoinPageTouch(int32_t kind, bool inside)
{
    // The comparison is strict: after a tap at 10.0 s, a touch at exactly 10.25 s is still
    // dropped. Presses in that time do not change the look either.
    if (!armed || kind > static_cast<int32_t>(SpriteTouchEvent::Exit) || !(TapClock() > lastTapTime + kTapDebounce))
        return;
    switch (static_cast<SpriteTouchEvent>(kind))
    {
        case SpriteTouchEvent::Press: ShowJoinPressed(true); break;
        case SpriteTouchEvent::Enter:
            if (inside)
                ShowJoinPressed(true);
            break;
        case SpriteTouchEvent::ReleaseInside:
            if (!inside)
                break;
            // The normal look comes back before the broadcast, so whatever a listener changes on
            // the panel in reply is not drawn over.
            ShowJoinPressed(false);
            MessageDispatcher::Broadcast(kTapChannel, GameText<PanelTapText>(), slot, -1.0f, Vector3 {});
            lastTapTime = TapClock();
            break;
        // A finger that slides off the button gets the normal look back without sending a tap.
        default:
            if (inside)
                ShowJoinPressed(false);
            break;
    }
}

// Page 4: the sector's button is held (`active` 0) while pressed.
void PlayerPanel::OnButtonPageTouch(int32_t kind, bool inside)
{
    switch (static_cast<SpriteTouchEvent>(kind))
    {
        case SpriteTouchEvent::Press: TouchPress(); break;
        case SpriteTouchEvent::ReleaseInside: TouchRelease(); break;
        case SpriteTouchEvent::Enter:
            if (inside)
                TouchPress();
            break;
        case SpriteTouchEvent::ReleaseOutside:
        case SpriteTouchEvent::Exit:
            if (inside)
                TouchRelease();
            break;
        default: break;
    }
}

void PlayerPanel::RunDebugShortcut()
{
    // SetPage refuses while the sectors or the tab still move, and the shortcut then does nothing
    // at all. Past this point the slot needs a character, since its state is read directly.
    if (!SetPage(4, false))
        return;
    RefreshText();
    ICharacter* player = Vaxo::ArrayAt<ICharacter*>(Vaxo::Static<&GameState::players>(), slot);
    if (player->IsPowered())
        SetMarkAVisible(true);
    if (player->IsEnlarged())
        SetMarkBVisible(true);
    SignalPulse();
    EffectSprite::New(Vaxo::Static<&GameState::worldSprites>(), Vaxo::Static<&GameState::effectPrefab>(), player->GetPosition() + Vector3 {0.0f, kShortcutEffectLift, 0.0f}, kShortcutEffectLifetime);
    player->SelectSounds(true);
    if (!player->IsKnockedOut())
        player->ApplyBodyTexture(true);
    if (GameState::IsMode5())
        return;
    // Channel names count from 1, so slot 0 plays on the channel text followed by "1".
    const std::string channel = std::string(PlayerChannelText) + std::to_string(slot + 1);
    // A player without the focus still has the sound started, at volume 0, rather than skipped.
    const bool audible = slot == Vaxo::Static<&GameState::focusPlayer>() || Vaxo::ArrayAt<bool>(Vaxo::Static<&GameState::focused>(), slot);
    GameAudio::PlayOnChannel(Vaxo::NewStringUtf8(channel.c_str()), player->GetSoundA(), true, audible ? 1.0f : 0.0f);
}

// Button and sector each have two quads, of which one shows at a time. Both pairs switch together,
// so the sector never shows a mixed look.
void PlayerPanel::ShowSectorBPressed(bool pressed)
{
    Show(sectorBButton, !pressed);
    Show(sectorBButtonDown, pressed);
    Show(sectorB, !pressed);
    Show(sectorBAlt, pressed);
}

void PlayerPanel::ShowJoinPressed(bool pressed)
{
    for (int32_t quad : {tab, sectorAButton, sectorCButton, sectorBButton})
        Show(quad, !pressed);
    for (int32_t quad : {tabDown, sectorAButtonDown, sectorCButtonDown, sectorBButtonDown})
        Show(quad, pressed);
    const float iconScale = pressed ? kPressedIconScale : 1.0f;
    batch->SetScale(tabIcon, iconScale);
    batch->SetScale(sectorAIcon, iconScale);
}

void PlayerPanel::Arm()
{
    // The computer goes first because switching it off draws the button as up. If `active` is
    // still 0 after that, the block below brings the pressed look back so that the picture matches
    // the value.
    if (AutoPlayerEnabled())
        SwitchAutoPlayerOff();
    if (get_Active() == 0)
    {
        ShowSectorBPressed(true);
        batch->SetScale(sectorBIcon, kPressedIconScale);
    }
    armed = true;
}

// Changes the look and the flag only: `active` keeps its value, and the icon keeps its scale until
// TouchRelease restores it.
void PlayerPanel::Disarm()
{
    ShowSectorBPressed(false);
    armed = false;
}

void PlayerPanel::SwitchAutoPlayerOn()
{
    // The person's control ends before the computer's begins, so armed and a running computer
    // player do not overlap here.
    if (armed)
        Disarm();
    if (!autoPlayer->active)
        autoPlayer->Activate();
}

void PlayerPanel::SwitchAutoPlayerOff()
{
    // Resets the look even if the computer was already off, and does so before Deactivate, so that
    // a look set by its last button call remains.
    ShowSectorBPressed(false);
    batch->SetScale(sectorBIconAlt, 1.0f);
    // Letting the computer go lets the button up.
    if (autoPlayer->active)
        autoPlayer->Deactivate();
}

void PlayerPanel::AutoPress()
{
    // The look follows the computer even while activeLocked keeps the value from changing. Its
    // presses scale sectorBIconAlt, a person's scale sectorBIcon.
    ShowSectorBPressed(true);
    batch->SetScale(sectorBIconAlt, kPressedIconScale);
    if (!activeLocked)
        WriteActive(0);
}

void PlayerPanel::AutoRelease()
{
    // Once the computer is off, a late release still writes the value but leaves the look to
    // whoever has the button now.
    if (AutoPlayerEnabled())
    {
        ShowSectorBPressed(false);
        batch->SetScale(sectorBIconAlt, 1.0f);
    }
    if (!activeLocked)
        WriteActive(1);
}

void PlayerPanel::TouchPress()
{
    // Being armed decides only whether the press is shown; the value is written either way unless
    // activeLocked is set.
    if (armed)
    {
        ShowSectorBPressed(true);
        batch->SetScale(sectorBIcon, kPressedIconScale);
    }
    if (!activeLocked)
        WriteActive(0);
    pressedByTouch = true;
}

void PlayerPanel::TouchRelease()
{
    // Not tied to armed, unlike the press: a panel disarmed while the finger was down still gets
    // its icon back to full size here.
    ShowSectorBPressed(false);
    batch->SetScale(sectorBIcon, 1.0f);
    if (!activeLocked)
        WriteActive(1);
    pressedByTouch = false;
}

int32_t PlayerPanel::get_Active()
{
    // The fences on both sides keep this read in order with the memory accesses around it,
    // matching those in WriteActive.
    std::atomic_thread_fence(std::memory_order_seq_cst);
    const int32_t value = active;
    std::atomic_thread_fence(std::memory_order_seq_cst);
    return value;
}

// Writes even while activeLocked is set; the touch and computer paths test that lock themselves
// before they write.
void PlayerPanel::set_Active(int32_t value) { WriteActive(value); }

void PlayerPanel::WriteActive(int32_t value)
{
    std::atomic_thread_fence(std::memory_order_seq_cst);
    active = value;
    std::atomic_thread_fence(std::memory_order_seq_cst);
}

bool PlayerPanel::AutoPlayerEnabled() { return autoPlayer->active; }

void PlayerPanel::Tick()
{
    if (pulsing && Vaxo::Static<&GameState::elapsedTime>() >= nextPulseTime)
        Pulse();
    // Called every frame whether the computer plays or not, since its Update returns at once while
    // it is inactive.
    autoPlayer->Update();
}

void PlayerPanel::Pulse()
{
    // Counted from now and not from the time it was due: a pulse due at 10.0 s but run at 10.1 s
    // is followed by one at 10.9 s, so late frames cause no burst of pulses.
    nextPulseTime = Vaxo::Static<&GameState::elapsedTime>() + kPulseInterval;
    layer->AddTween(spriteId, kScaleTween, 5, Vector3 {1.04f, 1.04f, 1.04f}, Vector3 {1.0f, 1.0f, 1.0f}, 0.6f, 0.0f);
}

void PlayerPanel::StartPulsing()
{
    // The first pulse comes at once, and a repeated call restarts the 0.8 s wait. StopPulsing only
    // clears the flag, so a pulse already under way is not cut short.
    pulsing = true;
    Pulse();
}

void RegisterPlayerPanel(const char* image)
{
    using P = PlayerPanel;
    auto type = Vaxo::Class<P, SpriteObject>(image, "Game", "PlayerPanel");
    type.Implements<IMessageListener>()
                     VAXO_FIELDS(P, page, slot, batch, font, autoPlayer, sectorA, sectorAAlt, sectorB, sectorBAlt)
                     VAXO_FIELDS(P, sectorC, sectorCAlt, tab, tabDown, sectorAButton, sectorAButtonDown, sectorCButton)
                     VAXO_FIELDS(P, sectorCButtonDown, sectorBButton, sectorBButtonDown, sectorBHighlight, markA, markB)
                     VAXO_FIELDS(P, sectorBIconAlt, sectorCIconAlt, tabIcon, sectorAIcon, sectorBIcon, sectorCIcon)
                     VAXO_FIELDS(P, caption, subCaption, lastTapTime, armed, activeLocked, pressedByTouch, active)
                     VAXO_FIELDS(P, angle, eventsLocked, pulsing, nextPulseTime, touchEnabled, focusActivates)
                     .StaticField<&P::eventCases>("eventCases", kVFieldAttrPrivate)
                     VAXO_METHODS(P, Init, Build, SlideOut, ShowPageContent, ShowPage, SetPage, IsBusy, SlideOutCurrent)
                     VAXO_METHODS(P, ReshowPage, ResetLayout, StopAllTweens, GetQuadIds, SetText, Signal, SignalBlink)
                     VAXO_METHODS(P, SignalPulse, SignalFlash, OnMessage, HandleEvent, Finish, SetMarkAVisible)
                     VAXO_METHODS(P, SetMarkBVisible, DimSectorB, RefreshText)
                     .Override<&P::OnTouchBody>("OnTouch")
                     .Override<&P::Tick>("OnSpriteUpdate")
                     VAXO_METHODS(P, TouchPress, TouchRelease, set_Active, Pulse, StartPulsing, StopPulsing)
                     VAXO_METHODS(P, EnableTouch, DisableTouch, get_Active);
    // The stub declares its button operations through the same call, so an operation added there
    // has to exist on both classes.
    DeclarePanelButtonOperations(type);
}
}
