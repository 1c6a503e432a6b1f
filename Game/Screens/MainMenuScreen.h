#pragma once
#include "Game/Flow/Menu/MenuPager.h"
#include "Game/Services/SaveData.h"

// The main menu: a state of the scene root's machine that shows the pager with the head page, the
// six mode tiles and the random tile. Entering builds the pages afresh on the page shown last,
// brings the menu buttons in, may open the reminder dialog once a day, and lets the back key quit
// the application; leaving frees the pages and takes the buttons out.
namespace Game
{
struct SceneRoot;

struct MainMenuScreen : VObject
{
    static constexpr int32_t kPageCount = 8;

    SceneRoot* root;
    MenuPager* pager;

    // Run on every entry; its handlers are added and removed by the two operations.
    static inline ServiceCallback* entered = nullptr;
    static inline bool isShown = false;

    static MainMenuScreen* New(SceneRoot* root);
    void Init(SceneRoot* owningRoot);
    void Enter(VObject* owner);
    void Execute() {}
    void Exit();
    // The menu takes no command on channel 4: every text is ignored.
    void OnMessage(int32_t) {}

    void BuildPages();
    // Opens the reminder dialog when it is due; true when it did, which leaves the menu.
    bool OfferReminder();

    static void AddEntered(ServiceCallback* callback);
    static void RemoveEntered(ServiceCallback* callback);
    static bool IsShown() { return isShown; }
    static void SetShown(bool shown) { isShown = shown; }
};

void RegisterMainMenuScreenClass(const char* image);
}
