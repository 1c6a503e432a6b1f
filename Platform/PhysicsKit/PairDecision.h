#pragma once
// Kit internals: what the filter shader answered for a pair of shapes, kept on both shapes.
#include "Platform/PhysicsKit/PhysicsKitTypes.h"

namespace PhysicsKit
{
class Shape;

// The filter shader's answer for one pair, asked once until either shape's filter data changes.
struct PairDecision
{
    bool allowed = false;
    PairFlags flags = 0;
};

// One of a shape's decisions: the other shape of the pair and the answer. Both shapes of a pair
// hold it, 16 bytes each, so a shape's decisions sit in a few cache lines beside each other.
struct PartnerDecision
{
    const Shape* partner;
    PairDecision decision;
};
}
