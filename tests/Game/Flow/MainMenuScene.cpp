/*
 * Opens the main menu in a test scene and feeds it one frame of touch input at a time. The touch
 * list, the remembered page and the unit distance are statics, so the constructor sets them before
 * entering the menu and the destructor puts them back.
 */
#include "MainMenuScene.h"

#include "Game/Flow/Menu/SceneRoot.h"
#include "Game/Sprites/ScreenMetrics.h"
#include "Game/Sprites/TouchInput.h"
#include "Platform/Vaxo/VaxoObjectOps.h"
#include "ScriptingAPI/Screen.h"

namespace flowtests
{
namespace
{
// One pixel of finger travel moves the row by one unit, as on the reference screen's camera.
constexpr float kTestUnitDistance = 1.0f;
}

MainMenuScene::MainMenuScene(int width, int height, int32_t page) : MenuScene(width, height), m_UnitDistance(Game::ScreenMetrics::unitDistance)
{
    Game::ScreenMetrics::unitDistance = kTestUnitDistance;
    Game::SceneRoot::shownPage = page;
    // Clears any touch left over before the screens are initialised.
    QuietFrame();
    root->Init();
    root->EnterMainMenu();
}

MainMenuScene::~MainMenuScene()
{
    Vaxo::Static<&Game::TouchInput::touches>();
    Game::TouchInput::touchCount = 0;
    Game::SceneRoot::shownPage = 0;
    Game::ScreenMetrics::unitDistance = m_UnitDistance;
}

Game::MenuPage* MainMenuScene::Page(int32_t index) { return Vaxo::ArrayAt<Game::MenuPage*>(Pager()->pages, index); }

void MainMenuScene::TouchFrame(int32_t phase, float x, float y, float dx)
{
    Vaxo::Static<&Game::TouchInput::touches>();
    // Emptied first, so the added touch is the only one in the frame.
    Game::TouchInput::touchCount = 0;
    Game::TouchInput::AddTouch(0, phase, x, y, dx, 0.0f);
    Step();
}

void MainMenuScene::QuietFrame()
{
    Vaxo::Static<&Game::TouchInput::touches>();
    Game::TouchInput::touchCount = 0;
    Step();
}

void MainMenuScene::Swipe(float dx, int moves, float startX)
{
    // A negative startX means the centre. On a 1024 wide screen, Swipe(-20, 5) presses at 512,
    // releases at 412 and takes seven frames.
    float x = startX < 0.0f ? QuorlEngine::Screen::get_width() * 0.5f : startX;
    const float y = QuorlEngine::Screen::get_height() * 0.5f;
    TouchFrame(0, x, y);
    for (int i = 0; i < moves; ++i)
    {
        x += dx;
        TouchFrame(1, x, y, dx);
    }
    TouchFrame(3, x, y);
}
}
