/*
 * Checks DeviceInfo against a fake set of facts that a test can change between calls, which shows
 * what is kept and what is asked again. Model identifiers, and other facts once known, stay fixed,
 * while advertising data follows its manager. The last tests cover reads from several threads,
 * capture permissions and the real machine's facts.
 */
#include "Platform/Device/DeviceInfo.h"

#include "TestSupport/FakeDeviceFacts.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace
{
TEST(DeviceInfo, ModelFactsComeFromTheInjectedIdentifier)
{
    FakeDeviceFacts device;
    device.model = "iPad4,7";
    DeviceInfo info(device.Source());
    EXPECT_EQ(info.GetDeviceModelIdentifier(), "iPad4,7");
    EXPECT_EQ(info.GetDeviceModelCode(), 23);
    EXPECT_EQ(info.GetDeviceDPI(), 326.0f);
    EXPECT_FALSE(info.IsStylusCapableModel());
}

// The density must stay 0 after the model changes, so values derived from the identifier also
// follow the first one read.
TEST(DeviceInfo, AnIdentifierOnceReadIsKept)
{
    FakeDeviceFacts device;
    device.model = "x86_64";
    DeviceInfo info(device.Source());
    EXPECT_EQ(info.GetDeviceModelCode(), 0);
    EXPECT_EQ(info.GetDeviceDPI(), 0.0f);
    device.model = "iPhone7,1";
    EXPECT_EQ(info.GetDeviceModelIdentifier(), "x86_64");
    EXPECT_EQ(info.GetDeviceDPI(), 0.0f);
}

// Zero and the empty string mean not known yet and are not kept. The first real answer is: the
// processor count goes 0, then 8, and stays 8 when the source later says 4.
TEST(DeviceInfo, FactsTheSourceCannotGiveYetAreAskedAgain)
{
    FakeDeviceFacts device;
    device.processorCount = 0;
    device.preferredLanguage = "";
    device.systemVersion = "";
    DeviceInfo info(device.Source());
    EXPECT_EQ(info.QueryProcessorCount(), 0);
    EXPECT_EQ(info.GetPreferredLanguage(), "");
    EXPECT_EQ(info.GetSystemVersion(), "");

    device.processorCount = 8;
    device.preferredLanguage = "fr-CA";
    device.systemVersion = "10.0";
    EXPECT_EQ(info.QueryProcessorCount(), 8);
    EXPECT_EQ(info.GetPreferredLanguage(), "fr-CA");
    EXPECT_EQ(info.GetSystemVersion(), "10.0");

    device.processorCount = 4;
    device.preferredLanguage = "de";
    EXPECT_EQ(info.QueryProcessorCount(), 8);
    EXPECT_EQ(info.GetPreferredLanguage(), "fr-CA");
}

TEST(DeviceInfo, WithoutAnAdvertisingManagerTheIdentifierIsEmptyAndTrackingOff)
{
    FakeDeviceFacts device;
    DeviceInfo info(device.Source());
    EXPECT_EQ(info.GetAdvertisingIdentifier(), "");
    EXPECT_FALSE(info.IsAdvertisingTrackingEnabled());
}

TEST(DeviceInfo, TheLastAdvertisingIdentifierStaysWhileTheManagerIsAway)
{
    FakeDeviceFacts device;
    device.advertising = AdvertisingInfo{"AAAA", true};
    DeviceInfo info(device.Source());
    EXPECT_EQ(info.GetAdvertisingIdentifier(), "AAAA");
    EXPECT_TRUE(info.IsAdvertisingTrackingEnabled());
    // Without a manager the two answers part: the identifier falls back to the last one seen,
    // while tracking turns off at once.
    device.advertising.reset();
    EXPECT_EQ(info.GetAdvertisingIdentifier(), "AAAA");
    EXPECT_FALSE(info.IsAdvertisingTrackingEnabled());
}

// Readers on several threads keep the identifier they were given while it keeps changing: each
// answer is a whole identifier of the ones the manager gave out.
TEST(DeviceInfo, AdvertisingIdentifiersReadOnManyThreadsStayWhole)
{
    std::atomic<int> generation{0};
    DeviceFactSource source = FakeDeviceFacts().Source();
    // Each call gives 40 copies of one letter, moving from A to Z and round again. The counter is
    // atomic because the readers may call this at the same time.
    source.advertisingManager = [&generation] {
        return std::optional<AdvertisingInfo>(AdvertisingInfo{std::string(40, static_cast<char>('A' + generation++ % 26)), true});
    };
    DeviceInfo info(source);

    std::atomic<int> broken{0};
    std::vector<std::thread> readers;
    for (int t = 0; t < 4; ++t)
        readers.emplace_back([&] {
            for (int i = 0; i < 2000; ++i)
            {
                const std::string identifier = info.GetAdvertisingIdentifier();
                // Mixed letters or a wrong length reveal an answer put together from two
                // identifiers. Failures are counted here and checked once after the joins.
                if (identifier.size() != 40 || identifier.find_first_not_of(identifier[0]) != std::string::npos)
                    ++broken;
            }
        });
    for (std::thread& reader : readers)
        reader.join();
    EXPECT_EQ(broken.load(), 0);
}

// Types 1 and 2 answer 1, granted; the values just outside that range, 0 and 3, answer 2.
TEST(DeviceInfo, CapturePermissionIsGrantedForVideoAndAudioOnly)
{
    EXPECT_EQ(GetCapturePermission(1), 1);
    EXPECT_EQ(GetCapturePermission(2), 1);
    EXPECT_EQ(GetCapturePermission(0), 2);
    EXPECT_EQ(GetCapturePermission(3), 2);
}

// Exact values differ from machine to machine, so mostly only their presence is checked.
TEST(DeviceInfo, TheMachineAnswersItsOwnFacts)
{
    DeviceInfo info(MachineDeviceFactSource());
    EXPECT_FALSE(info.GetDeviceModelIdentifier().empty());
    EXPECT_GT(info.QueryProcessorCount(), 0);
    EXPECT_GT(info.GetPhysicalMemoryMB(), 0);
    EXPECT_EQ(info.GetSystemName(), "Linux");
    EXPECT_EQ(info.GetAdvertisingIdentifier(), "");
}
} // namespace
