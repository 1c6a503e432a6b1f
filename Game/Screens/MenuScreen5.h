#pragma once
#include <cstdint>

#include "Game/Screens/NamedButton.h"
#include "Game/Sprites/QuadRecord.h"
#include "Game/Sprites/SpriteLayer.h"

// Screen five of the menu, the dialog: a picture card slides up with one message on it, the text
// it was opened with or else the line of its mode (1 the dialog item's, 2 the daily reminder's);
// its close button, or the device's back key, slides it away and asks for the main menu. A state
// of the scene root's machine, opened with its mode and text just before it is entered.
namespace Game
{
struct SceneRoot;

struct MenuScreen5 : VObject
{
    static constexpr int32_t kChannel = 4;
    static constexpr int32_t kCardFrame = 45;
    static constexpr float kLineHeight = 34.0f;

    SceneRoot* owner;
    NamedButton* closeButton;
    SpriteId cardSprite;
    QuadId textQuad;
    int32_t mode;
    VString* text;
    bool closing;

    static MenuScreen5* New(SceneRoot* root);
    void Init(SceneRoot* root);
    void Open(int32_t openMode, VString* openText);
    void Enter(VObject* state);
    void Execute() {}
    void Exit();
    void OnMessage(int32_t slot);
    // What the card says: the opening text, or the line of the mode.
    VString* Message();

private:
    void Close();
};

void RegisterMenuScreen5Class(const char* image);
}
