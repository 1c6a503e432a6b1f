#pragma once
#include <string>
#include <vector>

#include "Game/Flow/Menu/SceneRoot.h"
#include "ScriptingAPI/Camera.h"

// The menu's test scene in the flow world: a main camera and a user-interface camera on a screen
// of the test's size (measured by the screen metrics), a small fixture font as the game state's
// menu font and as its mode font (the notice card's page text), a scene root made on them, and
// the links the menu opens, as the desktop would get them.
namespace flowtests
{
class MenuScene
{
public:
    MenuScene(int width = 1024, int height = 768);
    ~MenuScene();

    Game::SceneRoot* root;
    QuorlEngine::Camera* mainCamera;
    std::vector<std::string> openedLinks;

    // One frame: the root's late update and update, as the game state runs them, then the player's.
    void Step();
    void StepFor(double seconds);
    // Posts the text on channel 3 at once.
    static void Post(const char* text);
    Game::SpriteRecord& Sprite(Game::SpriteId id) { return root->spriteLayer->Record(id); }
    QuorlEngine::Vector3 ButtonPosition(Game::MenuTile* button) { return Sprite(button->spriteId).position; }

private:
    float m_Scale;
    bool m_WideScreen;
    int32_t m_Memory;
};

bool Near(QuorlEngine::Vector3 a, QuorlEngine::Vector3 b, float tolerance = 1e-3f);
std::string Show(QuorlEngine::Vector3 v);
}
