#pragma once
#include "Game/Sprites/SpriteObject.h"

// The ring on the arena's floor through which the visitor comes: opened by the playing state on
// the visitor text, it swells and shrinks over 3.2 s of game time and releases the visitor 1.8 s
// after opening. Nothing opens while a visit is under way or the visitor is on the arena; closing
// it before the release means no visitor comes.
namespace Game
{
struct ArenaTarget;

struct VisitorPortal : SpriteObject
{
    static constexpr int32_t kSpriteKind = 4;
    static constexpr float kReleaseSeconds = 1.8f;
    // The float just below 3.2.
    static constexpr float kOpenSeconds = 3.1999998f;
    static constexpr int32_t kRingFrame = 31;
    static constexpr float kRingScale = 4.0f;
    static constexpr float kPeakScale = 4.0f;

    // Past the base's tail padding, where the script image lays out a derived class's first field.
    alignas(8) float releaseTime;
    float closeTime;
    ArenaTarget* visitor;
    bool isOpen;

    static VisitorPortal* New(VObject* owner, SpriteLayer* layer, ArenaTarget* visitor);
    void Init(VObject* creator, SpriteLayer* onLayer, ArenaTarget* released);
    void Open();
    void OnSpriteUpdateBody();
    void Close();
    void Hide();

private:
    void Build();
    void Pulse();
    void Release();
};

void RegisterVisitorPortal(const char* image);
}
