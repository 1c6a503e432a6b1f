#pragma once
#include <cstdint>

// The bits of a game object's event-interest mask that physics reads: which collision and trigger
// messages some component of the game object receives.
enum PhysicsEventMaskBit : uint32_t
{
    kCollisionStayEventBit = 1u << 0,
    kCollisionEnterExitEventBit = 1u << 1,
    kTriggerStayEventBit = 1u << 9,
};

// The report bits of a shape's simulation word0 for a combined mask: touch found, lost and points,
// plus persists for a stay receiver.
constexpr uint32_t kReportBitsWithStay = 0x21C00;
constexpr uint32_t kReportBitsEnterExit = 0x21400;

constexpr uint32_t ReportBitsForMask(uint32_t mask)
{
    if (mask & kCollisionStayEventBit)
        return kReportBitsWithStay;
    return (mask & kCollisionEnterExitEventBit) ? kReportBitsEnterExit : 0;
}
