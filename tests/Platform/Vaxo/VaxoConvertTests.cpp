/*
 * Checks the runtime's conversions: bytes to base64 and back, boxed values and text to double, and
 * code points to UTF-16. Base64 text is compared with what the base64 command prints, so an
 * encoder and decoder that share a mistake still fail, and is then decoded to the starting bytes.
 * The other tests compare with literal tables. Input that cannot be converted has to raise a
 * managed exception.
 */
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>

#include "Platform/Vaxo/VaxoArray.h"
#include "Platform/Vaxo/VaxoCharMembers.h"
#include "Platform/Vaxo/VaxoConvert.h"
#include "Platform/Vaxo/VaxoObjectOps.h"
#include "VaxoTestRuntime.h"

namespace
{
// coreutils' base64 of the bytes, as the outside check.
std::string CoreutilsBase64(const std::string& bytes)
{
    char path[] = "/tmp/vaxo-base64-XXXXXX";
    // mkstemp overwrites the X characters in place, so path has to be a writable array, and only
    // after this call does it name the file used below.
    int fd = mkstemp(path);
    EXPECT_GE(fd, 0);
    EXPECT_EQ(write(fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    close(fd);
    // Without -w0 the output would be wrapped: the 256-byte case encodes to 344 characters and
    // would gain line breaks that the runtime's text lacks.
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
    // Lengths 1, 2 and 3 give two, one and no padding characters. The binary string passes its
    // length, as it begins with a zero byte that would otherwise end it.
    for (const std::string& bytes : { std::string(), std::string("f"), std::string("fo"), std::string("foo"), std::string("\0\xff\x10\x80", 4), all })
    {
        VString* text = VSystemConvert::ToBase64String(ByteArray(bytes));
        EXPECT_EQ(Vaxo::StringToUtf8(text), CoreutilsBase64(bytes));
        VArrayOf<uint8_t>* decoded = VSystemConvert::FromBase64String(text);
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(VArrayElements<uint8_t>(decoded)), static_cast<size_t>(decoded->length)), bytes);
    }
    // Whitespace is skipped: Zm9v gives three bytes and Yg== one, so the length is 4.
    EXPECT_EQ(VSystemConvert::FromBase64String(Vaxo::NewStringUtf8(" Zm9v\r\nYg== "))->length, 4);
    for (const char* bad : { "Zm9", "Zm9v!", "Z===", "====", "Zg=a", "Zm9vYg=" })
        EXPECT_THROW(VSystemConvert::FromBase64String(Vaxo::NewStringUtf8(bad)), VaxoExceptionWrapper) << bad;
    EXPECT_THROW(VSystemConvert::ToBase64String(nullptr), VaxoExceptionWrapper);
}

TEST_F(VaxoTest, ToDoubleTakesBoxedNumbersAndText)
{
    struct Case
    {
        VObject* value;
        double expected;
    };
    auto box = [](auto value) { return Vaxo::Box(Vaxo::ClassOfType<decltype(value)>(), &value); };
    const Case cases[] = {
        { nullptr, 0.0 }, { box(true), 1.0 }, { box(int8_t(-3)), -3.0 }, { box(uint8_t(200)), 200.0 }, { box(int16_t(-300)), -300.0 },
        { box(int32_t(-7)), -7.0 }, { box(uint32_t(4000000000u)), 4e9 }, { box(int64_t(1) << 40), 1099511627776.0 }, { box(0.25f), 0.25 },
        { box(-1.5), -1.5 }, { Utf8("2.5e3"), 2500.0 }, { Utf8(" -0.125 "), -0.125 },
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(VSystemConvert::ToDouble(c.value), c.expected);
    EXPECT_EQ(Raised([&] { VSystemConvert::ToDouble(box(u'a')); }), "System.InvalidCastException: Invalid cast from 'Char' to 'Double'.");
    EXPECT_THROW(VSystemConvert::ToDouble(Utf8("abc")), VaxoExceptionWrapper);
    EXPECT_THROW(VSystemConvert::ToDouble(Vaxo::NewObject(VClassOf<TestAnimal>::Get())), VaxoExceptionWrapper);
}

TEST_F(VaxoTest, ConvertFromUtf32GivesOneOrTwoUnits)
{
    struct Case
    {
        int32_t codePoint;
        std::u16string units;
    };
    // The values sit on both sides of the surrogate range and of 0x10000, where one unit becomes
    // two. 0x1F600 less 0x10000 is 0xF600, which splits into 0xD83D and 0xDE00. The zero case uses
    // a count because a plain literal would end at the null.
    const Case cases[] = { { 0x41, u"A" }, { 0, std::u16string(1, u'\0') }, { 0xD7FF, u"\uD7FF" }, { 0xE000, u"\uE000" }, { 0xFFFF, u"\uFFFF" },
                           { 0x10000, u"\U00010000" }, { 0x1F600, u"\U0001F600" }, { 0x10FFFF, u"\U0010FFFF" } };
    for (const Case& c : cases)
    {
        VString* text = VCharMembers::ConvertFromUtf32(c.codePoint);
        EXPECT_EQ(std::u16string(Vaxo::StringChars(text), static_cast<size_t>(text->length)), c.units) << c.codePoint;
    }
    for (int32_t bad : { 0xD800, 0xDBFF, 0xDC00, 0xDFFF, 0x110000, -1 })
        EXPECT_EQ(Raised([bad] { VCharMembers::ConvertFromUtf32(bad); }), "System.ArgumentOutOfRangeException: Argument is out of range.\nParameter name: utf32") << bad;
}
