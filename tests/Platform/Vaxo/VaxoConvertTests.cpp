#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>

#include "Platform/Vaxo/VaxoArray.h"
#include "Platform/Vaxo/VaxoConvert.h"
#include "VaxoTestRuntime.h"

namespace
{
// coreutils' base64 of the bytes, as the outside check.
std::string CoreutilsBase64(const std::string& bytes)
{
    char path[] = "/tmp/vaxo-base64-XXXXXX";
    int fd = mkstemp(path);
    EXPECT_GE(fd, 0);
    EXPECT_EQ(write(fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    close(fd);
    std::string command = std::string("base64 -w0 ") + path;
    FILE* pipe = popen(command.c_str(), "r");
    std::string text;
    char buffer[256];
    while (pipe != nullptr && std::fgets(buffer, sizeof(buffer), pipe) != nullptr)
        text += buffer;
    if (pipe != nullptr)
        pclose(pipe);
    unlink(path);
    return text;
}

VArrayOf<uint8_t>* ByteArray(const std::string& bytes)
{
    auto* array = Vaxo::NewArrayOf<uint8_t>(static_cast<int32_t>(bytes.size()));
    std::memcpy(VArrayElements<uint8_t>(array), bytes.data(), bytes.size());
    return array;
}
}

TEST_F(VaxoTest, Base64AgreesWithCoreutilsAndRoundTrips)
{
    std::string all;
    for (int32_t i = 0; i < 256; ++i)
        all += static_cast<char>(i);
    for (const std::string& bytes : { std::string(), std::string("f"), std::string("fo"), std::string("foo"), std::string("\0\xff\x10\x80", 4), all })
    {
        VString* text = VSystemConvert::ToBase64String(ByteArray(bytes));
        EXPECT_EQ(Vaxo::StringToUtf8(text), CoreutilsBase64(bytes));
        VArrayOf<uint8_t>* decoded = VSystemConvert::FromBase64String(text);
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(VArrayElements<uint8_t>(decoded)), static_cast<size_t>(decoded->length)), bytes);
    }
    EXPECT_EQ(VSystemConvert::FromBase64String(Vaxo::NewStringUtf8(" Zm9v\r\nYg== "))->length, 4);
    for (const char* bad : { "Zm9", "Zm9v!", "Z===", "====", "Zg=a", "Zm9vYg=" })
        EXPECT_THROW(VSystemConvert::FromBase64String(Vaxo::NewStringUtf8(bad)), VaxoExceptionWrapper) << bad;
    EXPECT_THROW(VSystemConvert::ToBase64String(nullptr), VaxoExceptionWrapper);
}
