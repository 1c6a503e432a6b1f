/*
 * Checks the table from model identifiers to codes and screen densities, and the stylus test built
 * on those codes.
 */
#include "Platform/Device/DeviceModel.h"

#include <gtest/gtest.h>

namespace
{
TEST(DeviceModel, IdentifiersMapToTheirCodeAndDensity)
{
    struct Case
    {
        const char* identifier;
        DeviceModelCode code;
        float dpi;
    };
    // The number after the comma is matched whole: iPhone2,1 gives 3, but iPhone2,10 gives 10001,
    // the code for an iPhone not in the table. Unlisted iPads give 10002 and iPods 10003, still
    // with a density, while an unknown family gives 0 for both. The last case has a number too
    // large for a 64-bit integer and must still land on the entry of iPad4,7.
    const Case cases[] = {
        {"iPhone2,1", 3, 163},    {"iPhone2,10", 10001, 326}, {"iPhone3,3", 8, 326},   {"iPhone5,2", 13, 326},
        {"iPhone5,3", 17, 326},   {"iPhone7,2", 21, 326},     {"iPhone7,1", 22, 401},  {"iPhone8,2", 26, 401},
        {"iPhone9,1", 10001, 326}, {"iPod4,1", 9, 326},       {"iPod4,2", 10003, 326}, {"iPod5,1", 14, 326},
        {"iPad2,4", 10, 132},     {"iPad2,5", 15, 163},       {"iPad3,3", 12, 264},    {"iPad3,4", 16, 264},
        {"iPad4,1", 19, 264},     {"iPad4,4", 20, 326},       {"iPad4,6", 20, 326},    {"iPad4,7", 23, 326},
        {"iPad5,2", 28, 326},     {"iPad5,3", 24, 264},       {"iPad5,0", 10002, 264}, {"iPad6,7", 27, 264},
        {"iPad6,4", 30, 264},     {"iPad6,11", 10002, 264},   {"x86_64", 0, 0},        {"", 0, 0},
        {"iPad4,99999999999999999999", 23, 326},
    };
    for (const Case& c : cases)
    {
        const DeviceModel model = LookupDeviceModel(c.identifier);
        EXPECT_EQ(model.code, c.code) << c.identifier;
        EXPECT_EQ(model.dotsPerInch, c.dpi) << c.identifier;
    }
    EXPECT_EQ(LookupDeviceModel(nullptr).code, 0);
}

TEST(DeviceModel, OnlyTheTwoStylusModelsTakeAStylus)
{
    EXPECT_TRUE(IsStylusCapableModelCode(LookupDeviceModel("iPad6,8").code));
    EXPECT_TRUE(IsStylusCapableModelCode(LookupDeviceModel("iPad6,3").code));
    EXPECT_FALSE(IsStylusCapableModelCode(LookupDeviceModel("iPad5,3").code));
}
} // namespace
