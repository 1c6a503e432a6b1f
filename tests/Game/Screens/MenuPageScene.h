#pragma once
#include <string>
#include <vector>

#include "../Flow/FlowTestWorld.h"
#include "../Flow/MenuScene.h"
#include "WidgetTestScene.h"

// The menu's full-screen pages under test: the flow tests' menu scene brought up (the scene
// root's Init), a recorder of the bus's channels 3 and 4, taps at a sprite of the root's layer
// and presses of the device's back key.
namespace widgettests
{
// The tuning the menu is brought up with.
struct PageLayout
{
    float layoutScale = 1.0f;
    bool wideScreen = false;
};

class MenuPageScene : public flowtests::MenuScene
{
public:
    explicit MenuPageScene(PageLayout layout = {});
    ~MenuPageScene();

    // How often the text was delivered on the channel so far.
    static int Heard(int32_t channel, const char* text);
    // The engine time of the text's first delivery on the channel; a negative value when never.
    static float FirstHeardAt(int32_t channel, const char* text);
    int32_t ActiveSprites() { return root->spriteLayer->activeCount; }
    // The text quads of the scene's font and of the mode font the notice card writes with.
    int32_t FontQuads();
    // A press and a release at the sprite's centre, one frame each.
    void Tap(Game::SpriteId id);
    static void PressBackKey();
    // Makes sprite 0 of the layer and text quad 0 of both fonts someone else's (the scene frees them
    // at its end), so that freeing an id a screen never made shows.
    void TakeIdZero();

private:
    void Touch(Game::SpriteId id, int32_t phase);
    void TakeTextZero(Game::BitmapFont* font);
    BusRecorder* recorder;
    std::vector<Game::SpriteId> m_TakenSprites;
    std::vector<Game::BitmapFont*> m_FontsWithTakenText;
};
}
