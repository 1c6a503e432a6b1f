#pragma once
#include <cstdint>

#include "ScriptingAPI/GameObject.h"
#include "ScriptingAPI/MonoBehaviour.h"

namespace Demo
{
// The game's animated prop sound and fuse ticker on the prefabs the game spawns them on: a
// sounding prop, a second one a second of game time later (which stops and removes the first), and
// a fuse lit beside them and put out after five seconds. It logs each prop's start, the first
// prop's end when the second starts and the moment both are gone; the fuse's ticks are the game's
// sound trace lines. It waits for the stage demo's audio manager, whose prop channel the props
// sound on.
struct ComponentsDemo : QuorlEngine::MonoBehaviour
{
    QuorlEngine::GameObject* firstHolder;
    QuorlEngine::GameObject* secondHolder;
    QuorlEngine::GameObject* fuse;
    float litTime;
    float secondTime;
    int32_t step;

    void Update();

private:
    QuorlEngine::GameObject* SpawnProp(const char* holderName);
    void LightFuse();
};

void RegisterComponentsDemo(const char* image);
}
