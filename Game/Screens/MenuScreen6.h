#pragma once
#include <cstdint>

#include "Game/Flow/Bus/TextCases.h"
#include "Game/Flow/Widgets/CountdownTimer.h"
#include "Game/Flow/Widgets/PopButton.h"
#include "Game/Services/SaveData.h"
#include "Game/Sprites/QuadRecord.h"
#include "Platform/Vaxo/VaxoList.h"
#include "ScriptingAPI/Vectors.h"

// The theme list, the menu's sixth screen: opened with the menu entry the player chose, it shows
// a title, a row of one button per arena theme and a back button a quarter of a second later.
// A tapped theme becomes the arena's theme and the chosen entry starts; the back button or the
// back key returns to the main menu, once. A state of the scene root's machine and a listener of
// channel 4 while it is open.
namespace Game
{
struct SceneRoot;

struct MenuScreen6 : VObject
{
    static constexpr float kBuildDelay = 0.25f;
    static constexpr float kMenuDelay = 0.22f;
    static constexpr float kTitleSizeValue = 34.0f;
    // Clear above the row of cards, whose tops reach 140 units above the screen's middle.
    static constexpr float kTitleHeight = 310.0f;
    static constexpr float kRowHeight = -32.0f;
    static constexpr float kPitchFactor = 0.7f;
    static constexpr int32_t kFirstThemeFrame = 81;
    static constexpr int32_t kSideways = 4;
    static constexpr int32_t kBackFrame = 60;
    static constexpr float kBackButtonDrop = 60.0f;
    static constexpr int32_t kBackValue = -1;

    QuadId titleText;
    float titleScale;
    QuorlEngine::Vector3 offset;
    int32_t entryIndex;
    VList<PopButton*>* themeButtons;
    VList<PopButton*>* backButtons;
    float rowStart;
    float rowEnd;
    float rowWidth;
    bool closing;
    CountdownTimer* countdown;
    ServiceCallback* backKeyAction;

    static inline SceneRoot* root = nullptr;
    static inline QuorlEngine::Vector3 buttonRotation {0.0f, 0.0f, -90.0f};
    static inline QuorlEngine::Vector3 uprightRotation {0.0f, 0.0f, 0.0f};
    static inline TextCaseTable* cases = nullptr;

    static MenuScreen6* New(SceneRoot* owner);
    void Init(SceneRoot* owner);
    void Enter(VObject* state);
    void Execute() {}
    void Exit();
    void Open(int32_t index);
    void Build();
    void OnMessage(int32_t slot);
    void OnBackKey();
    void Leave();
    void SetTitle(VString* text);
    void FadeInTitle();
    void RemoveTitle();

private:
    void BuildThemeButtons();
    void PlaceThemeButtons(float pitch);
    void BuildBackButton();
    void ListenForBackKey();
    void StopListeningForBackKey();
    static void FreeButtons(VList<PopButton*>* buttons);
};

void RegisterMenuScreen6Class(const char* image);
}
