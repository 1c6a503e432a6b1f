#pragma once
#include <cstdint>

#include "Game/Flow/Bus/TextCases.h"
#include "Game/Sprites/SpriteObject.h"
#include "ScriptingAPI/Vectors.h"

namespace Game
{
struct ICharacter;
struct IPanelButton;

// What the two computer players share: they work a player's one button as a person would (held,
// the character turns on the spot; let go, it dashes), aim at a point each frame, rerun a small
// decision at times of the game clock and hurry the next one when a knock-out is credited. They
// own no sprite; the panel or virtual button that makes one switches it on and off and calls its
// update once a frame.
struct ComputerPlayerBase : SpriteObject
{
    using Vector3 = QuorlEngine::Vector3;

    static constexpr int32_t kSlotCount = 4;
    static constexpr int32_t kHeld = 1;
    static constexpr int32_t kReleased = 2;
    static constexpr int32_t kStandMode = 4;
    static constexpr int32_t kChaseMode = 5;
    static constexpr int32_t kInitialStandMode = 8;
    static constexpr int32_t kCommandChannel = 3;
    static constexpr float kTargetHoldSeconds = 30.0f;

    bool active;
    ICharacter* player;
    IPanelButton* button;
    Vector3 aim;
    float nextDecisionTime;
    int32_t targetIndex;
    int32_t buttonState;
    int32_t mode;
    static inline TextCaseTable* commandCases = nullptr;

    // Keeps the owner only when it is the game state's instance; a null player or button is refused.
    void Init(VObject* creator, ICharacter* character, IPanelButton* control);
    void Activate() { active = true; }
    // Holds the button, so the character turns on the spot instead of dashing.
    void Deactivate();
    // -1 asks for a decision on the next frame; a slot is chased for 30 s.
    void SetTarget(int32_t slot);
    void OnMessage(int32_t slot);

    // Lets the button go (the dash) and holds it again (the turn).
    void ReleaseButton();
    void HoldButton();
    static bool IsStandMode(int32_t m) { return m == kStandMode || m == kInitialStandMode; }
    // The player of a slot 0-3 of the game state; null for any other slot or an empty one.
    static ICharacter* PlayerInSlot(int32_t slot);
    static float Now();
    // The world object's position into aim; false (aim kept) while the game state has none.
    static bool AimAtWorldObject(Vector3& aim);
    // The arena target's model position into aim, while mode 11's visit is on and the target has
    // its model; false (aim kept) otherwise.
    static bool AimAtArenaTarget(Vector3& aim);
    static constexpr int32_t kArenaTargetSlot = 4;
};

void RegisterComputerPlayerBase(const char* image);
}
