/*
 * Names indices into ManagerTable; the values must match the order of its class-name list, whose
 * last index is 26.
 */
#pragma once

// The manager-table slots the player reads.
enum ManagerSlot : int
{
    kManagerSlotPlayerSettings = 0,
    kManagerSlotInputManager = 1,
    kManagerSlotGraphicsSettings = 6,
    kManagerSlotTimeManager = 7,
    kManagerSlotBuildSettings = 10,
    kManagerSlotQualitySettings = 11,
    kManagerSlotNetworkManager = 13,
    kManagerSlotMasterServerInterface = 14,
    kManagerSlotLast = 26,
};
