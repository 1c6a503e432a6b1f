#pragma once
#include "Platform/Vaxo/VaxoCoroutine.h"
#include "ScriptingAPI/GameObject.h"
#include "ScriptingAPI/MonoBehaviour.h"
#include "ScriptingAPI/Vectors.h"

// The character that greets the player in the menu mode: the game state has a copy of the mascot
// prefab put at the left edge of the view; the copy plays its clip, waits and removes itself.
namespace Game
{
struct MenuMascot : QuorlEngine::MonoBehaviour
{
    static constexpr float kClipSpeed = 0.8f;
    static constexpr float kFirstWait = 0.3f;
    static constexpr float kSecondWait = 0.5f;
    static constexpr float kLastWait = 1.0f;

    // The last copy SpawnNearCamera made.
    QuorlEngine::GameObject* spawned;

    void Start();
    // Plays the clip, waits 0.3 + 0.5 s, stops the object's tweens, waits the clip's length and
    // 1 s more, then destroys the object. The enumerator refuses Reset; Dispose ends it.
    VIterator Perform();
    // A copy of the prefab at the view's left edge on wide views, else where the prefab stands.
    void SpawnNearCamera(QuorlEngine::GameObject* prefab);
    // The point moved to the view's left edge (the arena's left rim) on every screen that is not
    // 4:3; its height stays.
    static QuorlEngine::Vector3 ViewEdgePosition(QuorlEngine::Vector3 position);
    // A copy of the prefab turned as the prefab is, at the prefab's position moved by
    // ViewEdgePosition, told that it was spawned.
    static QuorlEngine::GameObject* PlaceCopy(QuorlEngine::GameObject* prefab);
};

void RegisterMenuMascotClass(const char* image);
}
