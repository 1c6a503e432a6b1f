#pragma once
#include <cstdint>

#include "Game/Services/SaveData.h"
#include "Game/Sprites/SpriteObject.h"
#include "ScriptingAPI/GameObject.h"
#include "ScriptingAPI/Vectors.h"

// A 3D model standing on a sprite of the arena's layer: an immovable body that takes part in the
// sprite contacts and knocks a character that runs into it back towards the centre of the
// arena, at least at a fixed speed, with one of the current theme's three bump sounds. Whoever
// wants to react to a bump (the model's own handle) listens to Hit.
namespace Game
{
struct ModelSprite : SpriteObject
{
    static constexpr int32_t kSpriteKind = 4;
    static constexpr int32_t kCharacterKind = 1;
    static constexpr float kContactRadius = 0.7f;
    static constexpr int32_t kContactGroup = 1;
    static constexpr float kModelScale = 0.6f;
    // The slowest a bumped character leaves at, and the factor on its speed.
    static constexpr float kMinimumSpeed = 0.175f;
    static constexpr float kBounceFactor = 2.0f;
    // The theme sound groups a bump plays one of, at random.
    static constexpr int32_t kFirstBumpSound = 1;
    static constexpr int32_t kBumpSounds = 3;

    QuorlEngine::GameObject* model;
    ServiceCallback* Hit;

    static ModelSprite* Create(VObject* owner, SpriteLayer* layer, QuorlEngine::GameObject* prefab, QuorlEngine::Vector3 position);
    // The sprite, its body, the model (empty without a prefab) at the position, facing the centre.
    void Build(QuorlEngine::GameObject* prefab, QuorlEngine::Vector3 position);
    void SetPosition(QuorlEngine::Vector3 position);
    // Frees the sprite and destroys the model.
    void Free();
    void OnContactBody(SpriteContact* contact, int32_t role);
    void add_Hit(ServiceCallback* callback);
    void remove_Hit(ServiceCallback* callback);
};

void RegisterModelSpriteClass(const char* image);
}
