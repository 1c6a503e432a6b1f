#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <unordered_set>

#include "Runtime/Core/Strings/EngineString.h"

namespace
{
const std::string k22(22, 'a');
const std::string k23(23, 'b');

bool StoredInPlace(const EngineString& s)
{
    const char* object = reinterpret_cast<const char*>(&s);
    return s.data() >= object && s.data() < object + sizeof(s);
}
}

// An empty view has no text (its data is null); the sanitizer build checks nothing is copied from it.
TEST(EngineString, AnEmptyViewWithoutTextMakesAnEmptyString)
{
    const EngineString empty{std::string_view()};
    EXPECT_TRUE(empty.empty());
    EXPECT_STREQ(empty.c_str(), "");
}

TEST(EngineString, AssigningTwentyTwoCharactersStaysInPlace)
{
    EngineString s("short");
    s.assign(k22.data(), k22.size());
    EXPECT_TRUE(StoredInPlace(s));
    EXPECT_EQ(22u, s.capacity());
    EXPECT_EQ(k22, s.c_str());
}

TEST(EngineString, AssigningTwentyThreeCharactersTakesA48ByteBlock)
{
    EngineString s("short");
    s.assign(k23.data(), k23.size());
    EXPECT_FALSE(StoredInPlace(s));
    EXPECT_EQ(47u, s.capacity()); // block size - 1
    EXPECT_EQ(k23, s.c_str());
    EXPECT_EQ(23u, s.size());
}

TEST(EngineString, ConstructionTakesABlockJustLargeEnough)
{
    struct Case
    {
        size_t length;
        size_t expectedCapacity;
    } cases[] = {{0, 22}, {22, 22}, {23, 31}, {31, 31}, {32, 47}, {100, 111}};
    for (const Case& c : cases)
    {
        std::string text(c.length, 'x');
        TempString temp(text.data(), text.size());
        EngineString engine(text.data(), text.size());
        EXPECT_EQ(c.expectedCapacity, temp.capacity()) << c.length;
        EXPECT_EQ(c.expectedCapacity, engine.capacity()) << c.length;
        EXPECT_EQ(text, temp.c_str());
    }
}

TEST(EngineString, GrowthDoublesTheCapacity)
{
    EngineString s(k23.data(), k23.size()); // capacity 31
    s.append(std::string(9, 'c'));           // 32 characters: request max(62, 32)
    EXPECT_EQ(63u, s.capacity());
    EXPECT_EQ(k23 + std::string(9, 'c'), s.c_str());
}

TEST(EngineString, ReserveRoundsAndShrinksBackInPlace)
{
    TempString s("abc");
    s.reserve(23);
    EXPECT_EQ(31u, s.capacity());
    EXPECT_EQ("abc", s);
    s.reserve(100);
    EXPECT_EQ(111u, s.capacity());
    s.reserve(0); // shrinks to what "abc" needs: in place
    EXPECT_EQ(22u, s.capacity());
    EXPECT_EQ("abc", s);

    TempString long40(std::string(40, 'z'));
    long40.reserve(0);
    EXPECT_EQ(47u, long40.capacity()); // raised to the length
}

TEST(EngineString, LengthAndPositionErrors)
{
    TempString s("abc");
    EXPECT_THROW(s.insert(4, "x"), std::out_of_range);
    EXPECT_THROW(s.erase(5), std::out_of_range);
    EXPECT_THROW(s.substr(4), std::out_of_range);
    EXPECT_THROW(s.reserve(EngineString::kMaxSize + 1), std::length_error);
    EXPECT_THROW(s.append(EngineString::kMaxSize, 'x'), std::length_error);
    EXPECT_EQ("abc", s);
}

TEST(EngineString, EditingWithTextFromItself)
{
    struct Case
    {
        const char* start;
        void (*edit)(EngineString&);
        const char* expected;
    } cases[] = {
        {"hello world", [](EngineString& s) { s.assign(s.data() + 6, 5); }, "world"},
        {"hello", [](EngineString& s) { s.append(s.data(), s.size()); }, "hellohello"},
        {"abcdefghijklmnopqrstuv", [](EngineString& s) { s.append(s.data(), s.size()); }, "abcdefghijklmnopqrstuvabcdefghijklmnopqrstuv"},
        {"abcdef", [](EngineString& s) { s.insert(1, s.data() + 3, 3); }, "adefbcdef"},
        {"abcdef", [](EngineString& s) { s.replace(0, 2, s.data() + 4, 2); }, "efcdef"},
        {"abcdef", [](EngineString& s) { s.erase(1, 2); }, "adef"},
        {"abcdef", [](EngineString& s) { s.erase(3); }, "abc"},
        {"abcdef", [](EngineString& s) { s = s; }, "abcdef"},
    };
    for (const Case& c : cases)
    {
        EngineString s(c.start);
        c.edit(s);
        EXPECT_EQ(c.expected, s) << c.start;
        EXPECT_EQ(0, s.c_str()[s.size()]);
    }
}

TEST(EngineString, SearchCompareAndHash)
{
    EngineString path("Assets/Textures/Stone.png");
    EXPECT_EQ(6u, path.find('/'));
    EXPECT_EQ(15u, path.rfind('/'));
    EXPECT_EQ(7u, path.find("Textures"));
    EXPECT_EQ(EngineString::npos, path.find("Meshes"));
    EXPECT_EQ("Stone.png", path.substr(path.rfind('/') + 1));
    EXPECT_TRUE(path.starts_with("Assets"));

    EXPECT_TRUE(EngineString("a") < EngineString("b"));
    EXPECT_TRUE(EngineString("abc") == std::string("abc"));
    EXPECT_TRUE("abc" == EngineString("abc"));
    EXPECT_GT(EngineString("b").compare("a"), 0);

    std::unordered_set<EngineString> set;
    set.insert(EngineString(k23.data(), k23.size()));
    EXPECT_EQ(1u, set.count(EngineString(k23.data(), k23.size())));
    EXPECT_EQ(std::hash<std::string_view>()("x"), std::hash<EngineString>()(EngineString("x")));
}

TEST(EngineString, CopyMoveAndConcatenation)
{
    EngineString longText(k23.data(), k23.size());
    EngineString copy = longText;
    EXPECT_NE(copy.data(), longText.data());
    EngineString moved = std::move(longText);
    EXPECT_TRUE(longText.empty());
    EXPECT_EQ(copy, moved);

    EngineString joined = "Assets/" + EngineString("a") + ".png" + '!';
    EXPECT_EQ("Assets/a.png!", joined);
    joined.resize(6);
    EXPECT_EQ("Assets", joined);
    joined.clear();
    EXPECT_TRUE(joined.empty());
    EXPECT_STREQ("", joined.c_str());
}
