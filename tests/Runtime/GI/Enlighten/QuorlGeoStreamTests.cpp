#include "GIDataTestSupport.h"

#include "Runtime/Core/Files/FileAccessor.h"
#include "Runtime/GI/Enlighten/QuorlGeoStream.h"

namespace
{
class QuorlGeoStreamTest : public testing::Test
{
protected:
    void SetUp() override
    {
        std::vector<uint8_t> bytes(10000);
        for (size_t i = 0; i < bytes.size(); ++i)
            bytes[i] = static_cast<uint8_t>(i * 7 + 3);
        path = GIDataTest::TempFolder("stream") + "/file.bin";
        GIDataTest::WriteFileBytes(path, bytes);
        ASSERT_TRUE(accessor.OpenPath(path.c_str(), kFileOpenRead, 0));
    }
    void TearDown() override { accessor.Close(); }

    static uint8_t ByteAt(uint64_t offset) { return static_cast<uint8_t>(offset * 7 + 3); }

    std::string path;
    FileAccessor accessor;
};
}

TEST_F(QuorlGeoStreamTest, ReadCrossingAPageBoundaryGoesToTheFile)
{
    QuorlGeoStream stream(accessor);
    uint8_t first[4];
    ASSERT_EQ(stream.Read(first, 1, 4), 4u);
    stream.SetPosition(4094);
    uint8_t crossing[4];
    EXPECT_EQ(stream.Read(crossing, 4, 1), 1u);
    EXPECT_EQ(stream.GetPosition(), 4098u);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(crossing[i], ByteAt(4094 + i));
    EXPECT_TRUE(stream.IsOk());
}

TEST_F(QuorlGeoStreamTest, ReadPastTheEndReturnsTheWholeElementsAndFailsForGood)
{
    QuorlGeoStream stream(accessor);
    stream.SetPosition(9990);
    uint32_t values[4];
    EXPECT_EQ(stream.Read(values, sizeof(uint32_t), 4), 2u);
    EXPECT_FALSE(stream.IsOk());
    EXPECT_FALSE(stream.IsEof());
    EXPECT_EQ(stream.GetPosition(), 9990u);
    stream.SetPosition(0);
    uint8_t byte = 0;
    EXPECT_EQ(stream.Read(&byte, 1, 1), 1u);
    EXPECT_FALSE(stream.IsOk());
}

TEST_F(QuorlGeoStreamTest, SetPositionBeyondTheWindowRefillsFromTheNewPage)
{
    QuorlGeoStream stream(accessor);
    uint8_t byte = 0;
    ASSERT_EQ(stream.Read(&byte, 1, 1), 1u);
    ASSERT_TRUE(stream.SetPosition(8200));
    uint8_t bytes[8];
    EXPECT_EQ(stream.Read(bytes, 1, 8), 8u);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(bytes[i], ByteAt(8200 + i));
    EXPECT_EQ(stream.GetPosition(), 8208u);
}

TEST_F(QuorlGeoStreamTest, ZeroElementReadReturnsZeroEvenOnAFailedStream)
{
    QuorlGeoStream stream(accessor);
    uint8_t byte = 0;
    EXPECT_EQ(stream.Read(&byte, 1, 0), 0u);
    EXPECT_TRUE(stream.IsOk());
    stream.SetPosition(20000);
    EXPECT_EQ(stream.Read(&byte, 1, 1), 0u);
    ASSERT_FALSE(stream.IsOk());
    EXPECT_EQ(stream.Read(&byte, 4, 0), 0u);
}
