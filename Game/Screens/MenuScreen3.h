#pragma once
#include <cstdint>

#include "Game/Flow/Widgets/ActionButton.h"
#include "Game/Sprites/QuadRecord.h"
#include "Game/Sprites/SpriteLayer.h"
#include "ScriptingAPI/Vectors.h"

// Screen three of the menu: two decoration pictures slide in on the scene root's third batch
// beside a back marker; any message on channel 4 while it is shown (the marker's tap among them)
// slides them away and asks for the main menu. A state of the scene root's machine, created once.
namespace Game
{
struct SceneRoot;

struct MenuScreen3 : VObject
{
    SceneRoot* owner;
    ActionButton* marker;
    QuadId markerQuad;
    SpriteId spriteA;
    SpriteId spriteB;
    QuadId quadA;
    QuadId quadB;
    QuorlEngine::Vector3 offset;
    float scale;

    static MenuScreen3* New(SceneRoot* owner);
    void Init(SceneRoot* root);
    void Enter(VObject* state);
    void Execute() {}
    void Exit();
    void OnMessage(int32_t slot);
    void BuildMarker();
    void BuildPictures();
    void RemoveMarker();
    void FreePictures();
};

void RegisterMenuScreen3Class(const char* image);
}
