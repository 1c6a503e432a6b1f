#pragma once
#include "Game/Screens/MainMenuScreen.h"
#include "MenuScene.h"

// The main menu shown in the menu's test scene, with the touches of each frame injected as the
// touch reader would leave them: one touch a frame at a screen point, in pixels from the bottom
// left, or none.
namespace flowtests
{
class MainMenuScene : public MenuScene
{
public:
    // The menu opens on `page` (the page remembered from an earlier visit).
    explicit MainMenuScene(int width = 1024, int height = 768, int32_t page = 0);
    ~MainMenuScene();

    Game::MainMenuScreen* Screen() { return static_cast<Game::MainMenuScreen*>(root->mainMenuScreen); }
    Game::MenuPager* Pager() { return Screen()->pager; }
    Game::MenuPage* Page(int32_t index);

    // One frame with the first touch in this phase (0 began .. 4 cancelled) at (x, y), moved by dx.
    void TouchFrame(int32_t phase, float x, float y, float dx = 0.0f);
    // One frame without a touch.
    void QuietFrame();
    // A press at the screen's centre, then `moves` frames moving by dx each, then the release.
    void Swipe(float dx, int moves, float startX = -1.0f);

private:
    float m_UnitDistance;
};
}
