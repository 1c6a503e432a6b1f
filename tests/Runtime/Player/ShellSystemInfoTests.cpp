/*
 * Checks the shell's device queries against a fake device that stands in for the machine's facts.
 * Tests change a field of the fake and query again; where an answer may have been kept from an
 * earlier read, they install the source anew first.
 */
#include "Runtime/Objects/Shell/ShellSystemInfo.h"

#include "Platform/Device/DeviceInfo.h"
#include "TestSupport/FakeDeviceFacts.h"

#include <gtest/gtest.h>

namespace
{
// The process's device facts come from a fake device for each test and from the machine again
// after it.
class ShellSystemInfoTest : public ::testing::Test
{
protected:
    void SetUp() override { GetDeviceInfo().ReplaceSource(m_Device.Source()); }
    // The source reads m_Device itself, as the tests that change a field after SetUp show. It has
    // to be replaced before that member is destroyed.
    void TearDown() override { GetDeviceInfo().ReplaceSource(MachineDeviceFactSource()); }

    FakeDeviceFacts m_Device;
};

TEST_F(ShellSystemInfoTest, ForwardsTheDeviceFacts)
{
    EXPECT_EQ(QueryProcessorCount(), 2);
    EXPECT_EQ(ShellGetDeviceModel(), "iPhone7,2");
    EXPECT_EQ(ShellGetVendorIdentifier(), m_Device.vendorIdentifier);
    EXPECT_EQ(ShellGetOperatingSystemDescription(), "iOS 9.3");
    EXPECT_EQ(ShellGetProcessorType(), "arm64");
    EXPECT_EQ(ShellGetProcessorFrequency(), 0);
    EXPECT_EQ(GetPhysicalMemoryMB(), 1024);
    EXPECT_TRUE(ShellIsIPhone());
    EXPECT_EQ(ShellGetStartupValue(), 1);
    EXPECT_FALSE(ShellIsGyroAvailable());
}

TEST_F(ShellSystemInfoTest, AnUnnamedArchitectureIsUnknown)
{
    m_Device.processorType = "";
    EXPECT_EQ(ShellGetProcessorType(), "UNKNOWN");
}

TEST_F(ShellSystemInfoTest, OnlyIPhoneModelsAreIPhones)
{
    m_Device.model = "iPad4,7";
    GetDeviceInfo().ReplaceSource(m_Device.Source());
    EXPECT_FALSE(ShellIsIPhone());
}

TEST_F(ShellSystemInfoTest, PhysicalMemoryIsKeptOnceReadAndAskedAgainWhileUnreadable)
{
    // Zero counts as unreadable and isn't kept, so the next query reads again and gets 512 MB.
    // That value is kept, and the later change to 2048 MB goes unnoticed.
    m_Device.physicalMemoryBytes = 0;
    EXPECT_EQ(GetPhysicalMemoryMB(), 0);
    m_Device.physicalMemoryBytes = 512ull * 1024 * 1024;
    EXPECT_EQ(GetPhysicalMemoryMB(), 512);
    m_Device.physicalMemoryBytes = 2048ull * 1024 * 1024;
    EXPECT_EQ(GetPhysicalMemoryMB(), 512);
}

TEST_F(ShellSystemInfoTest, TheSystemLanguageComesFromThePreferredLanguage)
{
    struct Case
    {
        const char* preferred;
        int language;
    };
    const Case cases[] = {{"en-GB", 10}, {"zh-Hant", 41}, {"zh-TW", 6}, {"pt-BR", 28}, {"tlh", 42}, {"", 42}};
    for (const Case& c : cases)
    {
        m_Device.preferredLanguage = c.preferred;
        // Installing the source again keeps a language read for the case before from answering
        // this one.
        GetDeviceInfo().ReplaceSource(m_Device.Source());
        EXPECT_EQ(ShellGetSystemLanguage(), c.language) << c.preferred;
    }
}

TEST_F(ShellSystemInfoTest, OnlyTheMainDisplayIsRendered)
{
    EXPECT_TRUE(ShellShouldRenderDisplay(0));
    EXPECT_FALSE(ShellShouldRenderDisplay(1));
    EXPECT_FALSE(ShellShouldRenderDisplay(-1));
}
} // namespace
