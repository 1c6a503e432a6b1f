#pragma once
#include "Game/Flow/Widgets/ActionButton.h"
#include "Game/Screens/CaptionButton.h"
#include "Game/Flow/Menu/MenuTile.h"
#include "Game/Sprites/BitmapFont.h"
#include "Game/Sprites/QuadBatch.h"
#include "Game/Sprites/SpriteLayer.h"
#include "ScriptingAPI/MonoBehaviour.h"

namespace Demo
{
// One of each of the game's tap widgets on a screen layer of its own orthographic camera, in the
// screen's lower right corner: the action button (orange, popped in at the start), the caption
// button (blue) and the menu tile (green). It logs every message heard on channels 3, 4 and 5 with
// its frame, and stands in for the stage: it reads the touches, runs the layer and the bus, and
// draws the batch.
struct WidgetsDemo : QuorlEngine::MonoBehaviour
{
    Game::SpriteLayer* layer;
    Game::QuadBatch* batch;
    Game::BitmapFont* font;
    Game::ActionButton* actionButton;
    Game::CaptionButton* captionButton;
    Game::MenuTile* menuTile;

    void Start();
    void Update();
    void LateUpdate();
    void OnDestroy();
    void OnMessage(int32_t slot);
};

void RegisterWidgetsDemo(const char* image);
}
