/*
 * Checks the table of generic binding names in both directions, from index to id and back, with
 * zlib's crc32 as the independent reference, and pins some names to their indices.
 */
#include <cstring>
#include <set>

#include <gtest/gtest.h>
#include <zlib.h>

#include "Runtime/Kinemo/GenericBindingNames.h"

using namespace kinemo;

namespace
{
TEST(GenericBindingNames, EveryIdIsTheStandardCrcOfItsName)
{
    std::set<uint32_t> ids;
    for (uint32_t i = 0; i < kGenericBindingNameCount; ++i)
    {
        const char* name = GetBindingName(i);
        const uint32_t expected = uint32_t(crc32(0, reinterpret_cast<const Bytef*>(name), uInt(std::strlen(name))));
        EXPECT_EQ(GetBindingNameID(i), expected) << name;
        EXPECT_EQ(FindBindingNameIndex(expected), i) << name;
        ids.insert(expected);
    }
    // A set drops duplicates, so an equal size proves that no two names share an id and that
    // lookup by id is unambiguous.
    EXPECT_EQ(ids.size(), kGenericBindingNameCount);
}

TEST(GenericBindingNames, KnownPlaces)
{
    EXPECT_EQ(FindBindingNameIndex(0x0934FEA1u), 0u);
    // These places are fixed points: inserting or moving a name would shift the ones after it and
    // fail here.
    EXPECT_STREQ(GetBindingName(0), "MotionT.x");
    EXPECT_STREQ(GetBindingName(13), "RootQ.w");
    EXPECT_STREQ(GetBindingName(14), "LeftFootT.x");
    EXPECT_STREQ(GetBindingName(41), "RightHandQ.w");
    EXPECT_STREQ(GetBindingName(42), "Spine Front-Back");
    EXPECT_STREQ(GetBindingName(94), "LeftHand.Thumb.1 Stretched");
    EXPECT_STREQ(GetBindingName(133), "RightHand.Little.3 Stretched");
    EXPECT_STREQ(GetBindingName(134), "SpineTDOF.x");
    EXPECT_STREQ(GetBindingName(154), "RightShoulderTDOF.z");
    EXPECT_EQ(FindBindingNameIndex(0x12345678u), kNoBindingNameIndex);
    EXPECT_EQ(kGoalTable[3].goalBone, 18);
    EXPECT_EQ(kGoalTable[0].middleBone, 3);
}
}
