#pragma once
#include <cstdint>

#include "Game/Flow/Bus/ActorStateMachine.h"
#include "Game/Flow/Menu/MenuTile.h"
#include "Game/Sprites/BitmapFont.h"
#include "Game/Sprites/QuadBatch.h"
#include "Game/Sprites/SpriteLayer.h"
#include "Game/Flow/Bus/TextCases.h"
#include "ScriptingAPI/Camera.h"

// The owner of the main menu: the sprite layer and the four quad batches every menu screen draws
// on, the backdrop, floor and title, the menu buttons, the six menu screens and the state machine
// that switches between them, and the listener of the menu actions on channel 3. A plain object
// the game state makes once and drives from its frame loop: Init brings the menu up, Shutdown
// takes it down, and between the two LateUpdate and Update run once a frame. Main thread only.
namespace Game
{
struct SceneRoot : VObject
{
    using Vector3 = QuorlEngine::Vector3;

    static constexpr int32_t kSpriteCapacity = 40;
    static constexpr int32_t kBatchCapacity = 1000;
    static constexpr int32_t kMainBatchCapacity = 200;
    static constexpr int32_t kBatchTextureSize = 1024;
    static constexpr int32_t kMainTextureSize = 2048;

    // The game state that made it.
    VObject* owner;
    // The user-interface camera: it sees every batch and the sprite layer.
    QuorlEngine::Camera* uiComponent;
    SpriteLayer* spriteLayer;
    QuadBatch* batchA;
    QuadBatch* batchB;
    QuadBatch* batchC;
    QuadBatch* mainBatch;
    BitmapFont* font;
    QuadId backdropQuad;
    QuadId floorQuad;
    QuadId titleQuad;
    bool buttonsIn;
    ActorStateMachine* states;
    VObject* mainMenuScreen;
    VObject* firstRunScreen;
    VObject* screen3;
    VObject* screen4;
    VObject* screen5;
    VObject* screen6;
    bool initialised;
    QuorlEngine::Camera* camera;
    float musicVolume;
    MenuTile* buttonA;
    MenuTile* buttonB;
    // Never made here: screens that add one handle it with the others.
    MenuTile* buttonD;
    MenuTile* buttonC;
    MenuTile* buttonE;
    SpriteId backdropSprite;
    SpriteId floorSprite;
    VString* title;

    // The menu actions by text, built on the first delivery and shared by every root.
    static inline TextCaseTable* actions = nullptr;
    // The main menu's page shown last: it outlives the menu's screens, so the menu reopens on it.
    static inline int32_t shownPage = 0;

    static SceneRoot* New(VObject* owner, QuorlEngine::Camera* uiComponent);
    void Construct(VObject* creator, QuorlEngine::Camera* uiCamera);

    // Bringing the menu up and taking it down.
    void Init();
    void Shutdown();
    void Update();
    void LateUpdate();

    // The layout (SceneRootLayout.cpp).
    void CreateBatches();
    void BuildBackdrop();
    void BuildMainMenu();
    void ReleaseBatches();

    // The channel-3 menu actions (SceneRootActions.cpp).
    void OnMessage(int32_t slot);
    void RunAction(int32_t action);
    void QuitToMenu();
    void SlideButtonsUp();
    void SlideButtonsDown();
    void MoveTitle(int32_t action);
    void OpenLink();
    void EnterScreen4();
    void OpenComposedLink();

    // The screen switches.
    void EnterMainMenu();
    void EnterFirstRunScreen();
    void EnterScreen3();
    void EnterScreen5(int32_t mode, VString* text);
    void EnterScreen6(int32_t index);

    // Leaves the menu for a game entry (0 back to the start) or plays the choice's voice.
    void OpenModeEntry(int32_t entry);
    static bool IsModeEntry(int32_t entry);

    SpriteLayer* get_SpriteLayer() { return spriteLayer; }
    QuadBatch* get_BatchA() { return batchA; }
    QuadBatch* get_BatchB() { return batchB; }
    QuadBatch* get_BatchC() { return batchC; }
    QuadBatch* get_MainBatch() { return mainBatch; }
    BitmapFont* get_Font() { return font; }
    VString* get_Title() { return title; }
    void set_Title(VString* text) { title = text; }
    bool IsMenu() { return true; }

private:
    void CreateScreens();
    void FadeInMusic();
    void UpdateMeshes();
    void FreeButtonSprites();
    void KeepAcrossLoads();
    void WidenToScreen(QuadId quad, QuadBatch* batch, float height);
    MenuTile* NewMenuButton(VObject* buttonOwner, int32_t frame, VString* text, bool onTop, int32_t drawOrder);
    void PostTitleUpOnWideScreens();
};

void RegisterSceneRootClass(const char* image);
}
