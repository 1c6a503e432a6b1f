/*
 * Checks that the shell's string dictionary replaces the value of a key that is set twice, keeps
 * multi-byte text unchanged and ignores null arguments.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "Runtime/Player/Shell/ShellDictionary.h"

namespace
{
// Copies the entries into an ordered map, so that a comparison doesn't depend on the order in
// which the dictionary keeps them.
std::map<std::string, std::string> Sorted(const ShellMutableDictionary& dictionary)
{
    return {dictionary.entries.begin(), dictionary.entries.end()};
}

TEST(ShellDictionaryTest, SetStringAddsAndReplacesUtf8Entries)
{
    std::unique_ptr<ShellMutableDictionary> headers = ShellNewMutableDictionary(2);
    ShellDictionarySetString(headers.get(), "Content-Type", "text/plain");
    ShellDictionarySetString(headers.get(), "X-Name", "gr\xC3\xBC\xC3\x9F");
    ShellDictionarySetString(headers.get(), "Content-Type", "application/json");
    EXPECT_EQ(Sorted(*headers), (std::map<std::string, std::string>{{"Content-Type", "application/json"}, {"X-Name", "gr\xC3\xBC\xC3\x9F"}}));
}

TEST(ShellDictionaryTest, NullArgumentsAndANegativeCapacityChangeNothing)
{
    std::unique_ptr<ShellMutableDictionary> headers = ShellNewMutableDictionary(-5);
    // Has to be an ASSERT: the last check dereferences the pointer, so the test must stop here if
    // it is null.
    ASSERT_NE(headers, nullptr);
    ShellDictionarySetString(headers.get(), nullptr, "value");
    ShellDictionarySetString(headers.get(), "key", nullptr);
    ShellDictionarySetString(nullptr, "key", "value");
    EXPECT_TRUE(headers->entries.empty());
}
}
