#pragma once
#include <cstdint>

#include "Platform/PhysicsKit/PhysicsKitTypes.h"

// Filter data of a collider's shapes. word0: layer in bits 0-7, the contact reports the shape asks
// for from bit 8; word1 and word3: the low and high halves of the owning Collider's address;
// word2: the body kind, continuous detection and the detection-off bit below.
enum PhysicsFilterWord2 : uint32_t
{
    kFilterStaticShape = 1,
    kFilterDynamicShape = 2,
    kFilterContinuous = 4,
    kFilterContinuousDynamic = 12,
    kFilterDetectionOff = 0x10,
};

constexpr uint32_t kFilterLayerMask = 0xFF;
constexpr uint32_t kFilterReportShift = 8;

// Whether the first collider explicitly ignores the second (addresses as the filter data hold
// them); the colliders answer it once they exist, until then no pair is ignored.
using IgnoredColliderPairQuery = bool (*)(uintptr_t firstCollider, uintptr_t secondCollider);
void SetIgnoredColliderPairQuery(IgnoredColliderPairQuery query);

// The physics scene's filter shader: suppresses pairs whose layers do not collide, pairs a
// collider ignores and shapes whose body has detection switched off; otherwise trigger or contact
// defaults plus the reports both shapes ask for, and continuous detection where a continuous body
// meets what it sweeps against. Only reads; runs on the kit's threads during a step.
PhysicsKit::FilterFlags PhysicsFilterShader(PhysicsKit::FilterObjectAttributes attributes0, PhysicsKit::FilterData data0,
                                            PhysicsKit::FilterObjectAttributes attributes1, PhysicsKit::FilterData data1,
                                            PhysicsKit::PairFlags& pairFlags, const void* constantBlock, uint32_t constantBlockSize);
