/*
 * Spot-checks label names: three built-in labels print their own, while the first custom slot and
 * slot 637 both print Custom.
 */
#include <gtest/gtest.h>

#include "Runtime/Core/Allocator/MemoryLabel.h"

TEST(MemoryLabel, NamesFollowTheTableAndCustomSlotsPrintCustom)
{
    EXPECT_STREQ("TempLabels", GetMemoryLabelName(kMemTempLabels));
    EXPECT_STREQ("NewDelete", GetMemoryLabelName(kMemNewDelete));
    EXPECT_STREQ("SpatialMapping", GetMemoryLabelName(kMemSpatialMapping));
    EXPECT_STREQ("Custom", GetMemoryLabelName(kMemFirstCustomLabel));
    EXPECT_STREQ("Custom", GetMemoryLabelName(637));
}
