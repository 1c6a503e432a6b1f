/*
 * Checks how device descriptions enter the shared registry. A description is a fixed-size byte
 * record, and the helpers use its last byte as a mark that tells records of the same name apart.
 * The registry is global, so each test clears it before and after use.
 */
#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "Runtime/Network/Connect/VRDeviceRegistry.h"

namespace
{
VRDeviceDescription Description(const char* name, uint8_t mark)
{
    VRDeviceDescription description {};
    // strncpy fills the rest with zeros, but the mark then overwrites the last byte, so a name
    // needs at least one byte less than that to keep its terminator.
    std::strncpy(reinterpret_cast<char*>(description.bytes), name, VRDeviceDescription::kSize);
    description.bytes[VRDeviceDescription::kSize - 1] = mark;
    return description;
}

std::vector<std::string> Names()
{
    std::vector<std::string> names;
    for (const VRDeviceDescription& description : GetVRDeviceRegistry())
        names.push_back(description.GetName() + "/" + std::to_string(description.bytes[VRDeviceDescription::kSize - 1]));
    return names;
}

TEST(VRDeviceRegistryTest, OnlyEnabledDevicesAreKeptOncePerName)
{
    GetVRDeviceRegistry().clear();
    const std::vector<std::string> enabled { "Oculus", "cardboard" };
    const VRDeviceDescription oculus = Description("OCULUS", 1), cardboard = Description("Cardboard", 2), again = Description("oculus", 3),
                              unlisted = Description("Daydream", 4);
    RegisterVRDevice(&oculus, enabled);
    RegisterVRDevice(&cardboard, enabled);
    // Same name as the first record apart from case, so it takes that record's place: mark 3
    // survives, mark 1 is gone.
    RegisterVRDevice(&again, enabled);
    RegisterVRDevice(&unlisted, enabled);
    RegisterVRDevice(&unlisted, {});
    EXPECT_EQ(Names(), (std::vector<std::string> { "Cardboard/2", "oculus/3" }));
    GetVRDeviceRegistry().clear();
}

TEST(VRDeviceRegistryTest, ANameWithoutTerminatorStopsAtTheRecordEnd)
{
    VRDeviceDescription full;
    // No zero byte anywhere, so only the record size can end the name.
    std::memset(full.bytes, 'v', sizeof(full.bytes));
    EXPECT_EQ(full.GetName(), std::string(VRDeviceDescription::kSize, 'v'));
    GetVRDeviceRegistry().clear();
    RegisterVRDevice(&full, { std::string(VRDeviceDescription::kSize, 'V') });
    EXPECT_EQ(GetVRDeviceRegistry().size(), 1u);
    GetVRDeviceRegistry().clear();
}
} // namespace
