// Springs between anchor points of two sprites, solved at the end of each layer update.
#include "Game/Sprites/SpriteLayer.h"

namespace Game
{
namespace
{
using QuorlEngine::Vector3;

constexpr float kUnitStiffness = 1.0f;
// The length of a link whose ends meet, so its force still points somewhere defined.
constexpr float kMinLinkLength = 1e-4f;
constexpr float kShortestDirection = 1e-5f;

bool IsZero(Vector3 v) { return v.x == 0.0f && v.y == 0.0f && v.z == 0.0f; }
}

void SpriteLayer::EnableLinks(int32_t count)
{
    linksEnabled = true;
    linkCapacity = count;
    links = Vaxo::NewArrayOf<SpriteLink>(count);
}

int32_t SpriteLayer::FindFreeLink()
{
    for (int32_t i = 0; i < linkCapacity; ++i)
        if (!Vaxo::ArrayAt<SpriteLink>(links, i).active)
            return i;
    return -1;
}

int32_t SpriteLayer::AddLink(SpriteId a, SpriteId b, Vector3 anchorA, Vector3 anchorB, float stiffness)
{
    const int32_t index = FindFreeLink();
    if (index < 0)
        return index;
    const Vector3 zero {0.0f, 0.0f, 0.0f};
    SpriteLink& link = Vaxo::ArrayAt<SpriteLink>(links, index);
    link = SpriteLink {true, 0.0f, stiffness, a, anchorA, zero, b, anchorB, zero};
    UpdateLinkAnchors(index);
    link.restLength = Vector3::Distance(Record(a).position + link.rotatedAnchorA, Record(b).position + link.rotatedAnchorB);
    return index;
}

int32_t SpriteLayer::AddUnitLink(SpriteId a, SpriteId b, Vector3 anchorA, Vector3 anchorB) { return AddLink(a, b, anchorA, anchorB, kUnitStiffness); }

void SpriteLayer::UpdateLinkAnchors(int32_t index)
{
    SpriteLink& link = Vaxo::ArrayAt<SpriteLink>(links, index);
    // A zero anchor is the sprite's position whatever its angles: nothing to turn.
    if (!IsZero(link.anchorA))
        link.rotatedAnchorA = TurnedOffset(link.spriteA, link.anchorA);
    if (!IsZero(link.anchorB))
        link.rotatedAnchorB = TurnedOffset(link.spriteB, link.anchorB);
}

void SpriteLayer::SolveLinks()
{
    for (int32_t i = 0; i < linkCapacity; ++i)
    {
        if (!Vaxo::ArrayAt<SpriteLink>(links, i).active)
            continue;
        UpdateLinkAnchors(i);
        const SpriteLink& link = Vaxo::ArrayAt<SpriteLink>(links, i);
        SpriteRecord& a = Record(link.spriteA);
        SpriteRecord& b = Record(link.spriteB);
        const Vector3 d = (a.position + link.rotatedAnchorA) - (b.position + link.rotatedAnchorB);
        const float len = d.get_magnitude();
        const Vector3 dir = len > kShortestDirection ? d / len : Vector3 {0.0f, 0.0f, 0.0f};
        const float f = link.stiffness * ((len == 0.0f ? kMinLinkLength : len) - link.restLength);
        // A stretched link pulls the ends together, a compressed one pushes them apart; the lighter end moves more.
        const float total = a.mass + b.mass;
        const Vector3 moveA = dir * (-(f * b.mass) / total * 0.5f);
        const Vector3 moveB = dir * (f * a.mass / total * 0.5f);
        a.velocity = a.velocity + moveA;
        a.position = a.position + moveA;
        b.velocity = b.velocity + moveB;
        b.position = b.position + moveB;
    }
}
}
