#pragma once
#include <string>
#include <vector>

#include "Game/Sprites/SpriteLayer.h"
#include "Game/Sprites/SpriteObject.h"

// A sprite object that writes down every callback it gets, so tests read the order of the layer's
// calls; one told to free its sprite does so in its frame update.
namespace spritetests
{
constexpr const char* kTestImage = "GameSpritesTests.dll";

// The touch phases.
constexpr int32_t kBegan = 0, kMoved = 1, kStill = 2, kEnded = 3;

struct SpriteCall
{
    std::string name;
    int32_t spriteId;
    int32_t touchEvent;
    bool pressed;
    int32_t touchIndex;
};

std::vector<SpriteCall>& Calls();

struct ContactCall
{
    int32_t spriteId;
    int32_t role;
    Game::SpriteContact contact;
};

// The contacts recorded, in delivery order; cleared by the test.
std::vector<ContactCall>& Contacts();

struct RecordingSprite : Game::SpriteObject
{
    bool freeOnUpdate;

    void OnAttachedBody();
    void OnSpriteUpdateBody();
    void OnTouchBody(int32_t touchEvent, bool pressed, int32_t touchIndex);
    void OnContactBody(Game::SpriteContact* contact, int32_t role);

    // A recorder made the way game objects are: constructed with an owner, then attached.
    static RecordingSprite* New();
};

// Counts the bus messages of the channels it listens to.
struct CountingListener : VObject
{
    int32_t received;

    void OnMessage(int32_t slot);
    static CountingListener* New();
};

// The touch events recorded since the calls were last cleared, as (event, pressed, index) rows for one sprite.
std::vector<std::vector<int>> TouchesOf(int32_t spriteId);

void RegisterSpriteTestsImage();

// An orthographic camera looking down +z at the origin.
QuorlEngine::Camera* NewOrthographicCamera();

constexpr int32_t kModelLayer = 9;

// A layer seen through a new orthographic camera, its models on kModelLayer, its tweens stepped 0.25 s a frame.
Game::SpriteLayer* NewLayer(int32_t capacity);
}

namespace spritetests
{
constexpr int kScreenWidth = 1024;
constexpr int kScreenHeight = 768;

// Reports a screen of the size to the player (the in-process player has no view of its own).
void ReportScreen(int width, int height);
}
