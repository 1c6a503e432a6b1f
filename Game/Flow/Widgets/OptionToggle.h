#pragma once
#include <cstdint>

#include "Game/Flow/Widgets/TweenSpec.h"
#include "Game/Sprites/SpriteObject.h"

// One round option button of the lobby's row: a tap flips one of the game's option flags, plays
// the click and announces the new state on channel 5 with its on or off text, so the rest of the
// game reacts. Another toggle's announcement of the same state flips it back to match (a toggle
// hears its own announcement too; the debounce keeps that from flipping it). It grows in when the
// option panel shows it, swells while pressed and shrinks away when hidden; touches count only
// while it is enabled. SimpleToggle is its two-quad variant.
namespace Game
{
struct QuadBatch;

struct OptionToggle : SpriteObject
{
    static constexpr int32_t kSpriteKind = 9;
    static constexpr int32_t kChannel = 5;
    static constexpr int32_t kScaleTween = 2;
    static constexpr int32_t kEasing = 9;

    QuadBatch* batch;
    VString* onText;
    VString* offText;
    int32_t optionIndex;
    bool on;
    int32_t iconQuad;
    int32_t ringQuad;
    int32_t backQuad;
    bool enabled;
    float pressDuration;
    float appearDuration;
    float lastToggleTime;
    float debounce;
    float appearDelay;

    static inline float pressScale = 0.0f;
    static inline float onScale = 0.0f;
    static inline float offScale = 0.0f;

    static void InitStatics();
    static OptionToggle* New(VObject* owner, SpriteLayer* layer, QuadBatch* quads, int32_t option, int32_t iconFrame, int32_t ringFrame,
                             VString* onAnnouncement, VString* offAnnouncement, bool initiallyOn);
    void Init(VObject* creator, SpriteLayer* onLayer, QuadBatch* quads, int32_t option, int32_t iconFrame, int32_t ringFrame,
              VString* onAnnouncement, VString* offAnnouncement, bool initiallyOn);
    void BuildBody(int32_t iconFrame, int32_t ringFrame);
    void ShowOnBody();
    void ShowOffBody();
    void AppearBody();
    void DisappearBody();
    // Whether a channel-5 text flips this toggle.
    bool IsFlippedByBody(VString* text);
    VAXO_DISPATCH(Build, BuildBody)
    VAXO_DISPATCH(ShowOn, ShowOnBody)
    VAXO_DISPATCH(ShowOff, ShowOffBody)
    VAXO_DISPATCH(Appear, AppearBody)
    VAXO_DISPATCH(Disappear, DisappearBody)
    VAXO_DISPATCH(IsFlippedBy, IsFlippedByBody)

    void SetPosition(QuorlEngine::Vector3 position);
    void set_AppearDelay(float delay) { appearDelay = delay; }
    float get_AppearDuration() { return appearDuration; }
    void Enable() { enabled = true; }
    void Disable() { enabled = false; }
    void set_Enabled(bool value) { enabled = value; }
    bool get_Enabled() { return enabled; }
    float TargetScale() { return on ? onScale : offScale; }
    // The sprite's scale while it is in use, else 0.
    float CurrentScale();
    void Toggle();
    void ToggleNow(float fromScale);
    void SetAlpha(float alpha);
    void ReleaseBody();
    VAXO_DISPATCH(Release, ReleaseBody)
    void OnMessage(int32_t slot);
    void OnTouchBody(int32_t kind, bool inside, int32_t touchIndex);
    void ApplySpec(TweenSpec spec);
    void StopTweens();

protected:
    // A scale tween of kind 2 and easing 9 between two uniform scales.
    static TweenSpec ScaleSpec(float from, float to, float duration, float delay);
    void ShowQuads(int32_t shown, int32_t hidden);
};

void RegisterOptionToggle(const char* image);
}
