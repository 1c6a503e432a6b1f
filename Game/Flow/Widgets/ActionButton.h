#pragma once
#include <cstdint>

#include "Game/Flow/Bus/TextCases.h"
#include "Game/Sprites/EaseKind.h"
#include "Game/Sprites/QuadFrame.h"
#include "Game/Sprites/SpriteObject.h"

namespace Game
{
struct QuadBatch;

// The round, framed tap button of the lobby and the mode scenes: one quad on a kind-9 sprite with a
// touch circle. It pops in and out with scale tweens (touches are ignored until the pop's own
// message 11 comes back), can pulse every 0.8 s of game time to draw attention, swells under the
// finger and, tapped, announces its command on channels 4, 5 and 3 after 0.2 s and clicks.
struct ActionButton : SpriteObject
{
    static constexpr int32_t kSpriteKind = 9;
    static constexpr int32_t kPopFinishedChannel = 11;
    static constexpr float kCommandDelay = 0.2f;
    static constexpr float kPulseInterval = 0.8f;

    QuadBatch* batch;
    VString* command;
    bool enabled;
    float popDuration;
    bool busy;
    bool pulsing;
    float nextPulseTime;
    // The texts of channel 11 this button tells apart, built on first use.
    static inline TextCaseTable* popCases = nullptr;

    static ActionButton* New(VObject* owner, SpriteLayer* layer, QuadBatch* batch, QuadFrame frame, VString* command);
    void Init(VObject* creator, SpriteLayer* onLayer, QuadBatch* quadBatch, QuadFrame frame, VString* commandText);
    void SetEnabled(bool on) { enabled = on; }
    bool IsEnabled() { return enabled; }
    void PopIn(float delay);
    void PopOut(float delay);
    void StartPulse();
    void StopPulse() { pulsing = false; }
    void OnTouchBody(int32_t touchEvent, bool pressed, int32_t touchIndex);
    void OnSpriteUpdateBody();
    void OnMessage(int32_t slot);
    void ClearBusyFor(int32_t id);
    // A drop after 0.3 s, without the busy mark or message 11; nothing for no button.
    static void PopOutNow(ActionButton* button);
    // Frees the button's sprite and its bus registration; nothing for no button.
    static void Release(ActionButton* button);
    // What a tap does: the command after 0.2 s and the click, unless busy or disabled. The lobby
    // binds the device's back key to it.
    void Activate();

private:
    void Create(QuadFrame frame);
    void Pop(float from, float to, EaseKind easing, float delay);
    void Pulse();
};

void RegisterActionButton(const char* image);
}
