#include "Game/Core/GameState.h"
#include "Game/Core/GameTuning.h"
#include "Game/Sprites/SpritePhysics.h"

// The game state's two per-frame steps as the stage's current screen: the early step runs the
// flow machine and the screen's sprites and fonts (also while the game is paused), the late step
// the world's sprites and their physics on the arena floor.
namespace Game
{
namespace
{
// The bodies' collisions sweep along x.
constexpr int32_t kSweepAlongX = 0;

// Bodies over the arena stay on its floor; beyond its edge they fall.
void KeepBodiesOnTheArenaFloor()
{
    const float radiusSquared = GameTuning::arenaSize * GameTuning::arenaSize;
    SpriteLayer* layer = GameState::worldSprites;
    for (SpriteId id = 0; id < layer->capacity; ++id)
    {
        SpriteRecord& sprite = layer->Record(id);
        if (!sprite.active || !sprite.hasBody)
            continue;
        const QuorlEngine::Vector3 p = sprite.position;
        if (p.x * p.x + p.y * p.y + p.z * p.z < radiusSquared)
        {
            sprite.position.y = 0.0f;
            sprite.velocity.y = 0.0f;
        }
    }
}
}

// The menu's per-frame step and the player bubbles join this step with the menu and the bubbles.
void GameState::LateUpdate()
{
    flowMachine->Update();
    screenSprites->Update();
    panelFont->Update();
    uiFont->Update();
    modeFont->Update();
}

// The camera rig, the menu's world tick and the music-layer fade join this step with their classes.
void GameState::Update()
{
    worldSprites->Update();
    SpritePhysics::Step(worldSprites, kSweepAlongX, GameTuning::frameStep);
    KeepBodiesOnTheArenaFloor();
}
}
