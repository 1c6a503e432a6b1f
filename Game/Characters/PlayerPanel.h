#pragma once
#include <cstdint>

#include "Game/Flow/Bus/TextCases.h"
#include "Game/Sprites/SpriteObject.h"
#include "ScriptingAPI/Vectors.h"

// A player's corner panel, that player's one control: a wheel of quads of one batch and two texts
// of the panel font, all hung on one sprite of the screen layer that pivots on the slot's screen
// corner, turned so it reads upright for the player sitting there. Page 0 is collapsed; pages 1
// and 2 slide a piece in from behind the corner, page 3 swings the wheel a quarter turn to bring
// the button sector into view, pages 4 and 5 show that sector at once (5 dimmed). While the
// players gather, pages 1-3 are one big button whose tap is announced on channel 4; on page 4 the
// sector's button is held to dash and let go to turn (`active` 0 while held). Highlight effects
// run as chains of delayed channel-11 messages to the panel's own slot. The layout lives in
// PlayerPanelLayout.cpp, the touches and button states in PlayerPanelInput.cpp.
namespace Game
{
struct BitmapFont;
struct ICharacter;
struct PanelComputerPlayer;
struct QuadBatch;

struct PlayerPanel : SpriteObject
{
    using Vector3 = QuorlEngine::Vector3;

    static constexpr int32_t kSpriteKind = 5;
    static constexpr float kTouchRadius = 220.0f;
    static constexpr int32_t kQuadCount = 25;
    // The last two of the 25 ids, the caption and the sub-caption, are quads of the font's batch.
    static constexpr int32_t kFirstTextQuad = 23;
    static constexpr int32_t kEventChannel = 11;
    static constexpr int32_t kTapChannel = 4;
    static constexpr int32_t kClosedChannel = 8;
    static constexpr float kTapDebounce = 0.25f;
    static constexpr float kPulseInterval = 0.8f;
    static constexpr float kPressedIconScale = 0.9f;
    // The sprite tween kind of the pulses.
    static constexpr int32_t kScaleTween = 2;

    int32_t page;
    int32_t slot;
    QuadBatch* batch;
    BitmapFont* font;
    PanelComputerPlayer* autoPlayer;
    int32_t sectorA;
    int32_t sectorAAlt;
    int32_t sectorB;
    int32_t sectorBAlt;
    int32_t sectorC;
    int32_t sectorCAlt;
    int32_t tab;
    int32_t tabDown;
    int32_t sectorAButton;
    int32_t sectorAButtonDown;
    int32_t sectorCButton;
    int32_t sectorCButtonDown;
    int32_t sectorBButton;
    int32_t sectorBButtonDown;
    int32_t sectorBHighlight;
    int32_t markA;
    int32_t markB;
    int32_t sectorBIconAlt;
    int32_t sectorCIconAlt;
    int32_t tabIcon;
    int32_t sectorAIcon;
    int32_t sectorBIcon;
    int32_t sectorCIcon;
    int32_t caption;
    int32_t subCaption;
    float lastTapTime;
    bool armed;
    bool activeLocked;
    bool pressedByTouch;
    // 1 up, 0 held; every access is fenced, as game-mode props write it beside the touches.
    int32_t active;
    int32_t angle;
    bool eventsLocked;
    bool pulsing;
    float nextPulseTime;
    bool touchEnabled;
    // Set by a mode that lets the focus press and release this panel's button; clear otherwise.
    bool focusActivates;

    // The ten panel event texts by their case number, built on the first event.
    static inline TextCaseTable* eventCases = nullptr;

    // The object as a player panel; null for null or an object of another class.
    static PlayerPanel* Of(VObject* object);
    // The object as a player panel; another class raises the invalid-cast failure.
    static PlayerPanel* CastFrom(VObject* object);
    static PlayerPanel* New(VObject* owner, ICharacter* character, SpriteLayer* layer, int32_t characterSprite, QuadBatch* quads,
                            BitmapFont* textFont, int32_t playerSlot, float r, float g, float b, float a);
    void Init(VObject* creator, ICharacter* character, SpriteLayer* onLayer, int32_t characterSprite, QuadBatch* quads, BitmapFont* textFont,
              int32_t playerSlot, float r, float g, float b, float a);

    // Layout and pages (PlayerPanelLayout.cpp).
    void Build(float r, float g, float b, float a);
    void SlideOut(int32_t oldPage, int32_t newPage);
    void ShowPageContent(int32_t newPage, int32_t oldPage);
    bool ShowPage(int32_t newPage) { return SetPage(newPage, true); }
    // False, with nothing changed, while the sectors or the tab still move.
    bool SetPage(int32_t newPage, bool slide);
    bool IsBusy();
    void SlideOutCurrent() { SlideOut(page, page); }
    // Brings the current page in again from behind the corner, as when the panel opened on it:
    // after a reset of the layout (or a card over the panels) the page looks as it should.
    void ReshowPage();
    void ResetLayout();
    void StopAllTweens();
    VArrayOf<int32_t>* GetQuadIds();
    void SetText(VString* text);
    void Signal(int32_t kind);
    void SignalBlink() { Signal(0); }
    void SignalPulse() { Signal(2); }
    void SignalFlash() { Signal(3); }
    void OnMessage(int32_t messageSlot);
    void HandleEvent(VString* text, int32_t eventSlot);
    void Finish(int32_t finishedSlot);
    void SetMarkAVisible(bool visible);
    void SetMarkBVisible(bool visible);
    void DimSectorB();
    void RefreshText();

    // Touches and button states (PlayerPanelInput.cpp).
    void OnTouchBody(int32_t kind, bool inside, int32_t touchIndex);
    void Arm();
    void Disarm();
    void SwitchAutoPlayerOn();
    void SwitchAutoPlayerOff();
    void AutoPress();
    void AutoRelease();
    void TouchPress();
    void TouchRelease();
    int32_t get_Active();
    void set_Active(int32_t value);
    void Tick();
    void Pulse();
    void StartPulsing();
    void StopPulsing() { pulsing = false; }
    void EnableTouch() { touchEnabled = true; }
    void DisableTouch() { touchEnabled = false; }

private:
    // Layout helpers.
    void MakeSectors();
    void MakeTab();
    void MakeSectorAButton();
    void MakeSectorBButton();
    void MakeSectorCButton();
    void SetDrawOrders();
    void MakeTexts();
    void PlaceInCorner();
    int32_t SpriteQuad(int32_t frame, Vector3 offset);
    int32_t ChildQuad(int32_t parent, int32_t frame, Vector3 at, bool followsColour);
    void Show(int32_t quad, bool visible);
    void Offset(int32_t quad, Vector3 offset);
    void Slide(int32_t quad, int32_t easing, Vector3 from, Vector3 to, float duration, float delay);
    void SlideCaption(Vector3 from, Vector3 to, float duration);
    void PostClosed(float delay);
    void ShowButtonSector(bool computerIcon);
    void ShowTurnedPage(int32_t oldPage);
    void Pop(QuadBatch* quads, int32_t quad, float delay);
    void ShowSectorLook(bool highlighted);
    void ShowButtonLook(bool highlighted);
    void FollowUp(int32_t eventCase, int32_t eventSlot);

    // Input helpers.
    void ShowSectorBPressed(bool pressed);
    void ShowJoinPressed(bool pressed);
    void OnJoinPageTouch(int32_t kind, bool inside);
    void OnButtonPageTouch(int32_t kind, bool inside);
    void RunDebugShortcut();
    void WriteActive(int32_t value);
    bool AutoPlayerEnabled();
};

void RegisterPlayerPanel(const char* image);
}
