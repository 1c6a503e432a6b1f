#pragma once
#include <cstdint>

#include "Game/Flow/Widgets/OptionToggle.h"

// The two-quad variant of the option toggle: quad A shows while off and quad B while on (they
// take the toggle's icon and ring ids; it has no background), it keeps its base scale when it
// grows or shrinks, flips at most once a second, and follows the opposite pairing of the channel-5
// texts: another toggle's off text while this one is on, or its on text while off, flips it.
namespace Game
{
struct SimpleToggle : OptionToggle
{
    static SimpleToggle* New(VObject* owner, SpriteLayer* layer, QuadBatch* quads, int32_t option, int32_t frameA, int32_t frameB,
                             VString* onAnnouncement, VString* offAnnouncement, bool initiallyOn);
    void Init(VObject* creator, SpriteLayer* onLayer, QuadBatch* quads, int32_t option, int32_t frameA, int32_t frameB,
              VString* onAnnouncement, VString* offAnnouncement, bool initiallyOn);
    void BuildBody(int32_t frameA, int32_t frameB);
    void ShowOnBody() { ShowQuads(ringQuad, iconQuad); }
    void ShowOffBody() { ShowQuads(iconQuad, ringQuad); }
    void AppearBody();
    void DisappearBody();
    bool IsFlippedByBody(VString* text);
};

void RegisterSimpleToggle(const char* image);
}
