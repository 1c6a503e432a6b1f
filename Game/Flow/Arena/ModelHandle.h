#pragma once
#include "Game/Services/SaveData.h"
#include "ScriptingAPI/Animator.h"
#include "ScriptingAPI/MonoBehaviour.h"

// The script on a prop's model that plays the model's reaction when its sprite is bumped: it
// sets its animator's bump trigger on each hit of the sprite it is linked to.
namespace Game
{
struct ModelSprite;

struct ModelHandle : QuorlEngine::MonoBehaviour
{
    ModelSprite* sprite;
    QuorlEngine::Animator* animator;
    // The hit handler, made on the first link so that linking again replaces it.
    ServiceCallback* hitHandler;

    void Awake();
    // Listens to the sprite's hits, once however often it is linked.
    void Link(ModelSprite* linked);
    void OnHit();
    void OnDestroy();
};

void RegisterModelHandleClass(const char* image);
}
