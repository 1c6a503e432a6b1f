/*
 * Checks the lookup of installed fonts by family and style, and the fixed list of fallback names.
 * The font tests need the DejaVu Sans and DejaVu Sans Mono families installed on the machine.
 */
#include "Platform/Fonts/FallbackFontNames.h"
#include "Platform/Fonts/SystemFont.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <thread>
#include <vector>

namespace
{
TEST(SystemFont, FindsTheInstalledDejaVuFaces)
{
    struct Case
    {
        bool bold;
        bool italic;
        const char* style;
    };
    const Case cases[] = {{false, false, "Book"}, {true, false, "Bold"}, {false, true, "Oblique"}, {true, true, "Bold Oblique"}};
    for (const Case& c : cases)
    {
        const SystemFontInfo font = FindSystemFont("DejaVu Sans", c.bold, c.italic);
        EXPECT_EQ(font.familyName, "DejaVu Sans");
        EXPECT_EQ(font.styleName, c.style);
        EXPECT_EQ(font.bold, c.bold) << c.style;
        EXPECT_EQ(font.italic, c.italic) << c.style;
        EXPECT_FALSE(font.fontName.empty());
        EXPECT_TRUE(std::filesystem::exists(font.path)) << font.path;
    }
}

TEST(SystemFont, TheFamilyIsMatchedIgnoringCase)
{
    EXPECT_EQ(FindSystemFont("dejavu sans mono", false, false).familyName, "DejaVu Sans Mono");
}

TEST(SystemFont, AFamilyThatIsNotInstalledGivesAnEmptyRecord)
{
    // The cast gives the null entry the same type as the literals; a bare nullptr would leave the
    // list without a single element type.
    for (const char* family : {"No Such Family 12345", "", static_cast<const char*>(nullptr)})
    {
        // Both styles are asked for so that the false flags below show that the request is not
        // copied into an empty record.
        const SystemFontInfo font = FindSystemFont(family, true, true);
        EXPECT_EQ(font.fontName, "");
        EXPECT_EQ(font.familyName, "");
        EXPECT_EQ(font.styleName, "");
        EXPECT_EQ(font.path, "");
        EXPECT_FALSE(font.bold);
        EXPECT_FALSE(font.italic);
    }
}

TEST(SystemFont, LookupsRunOnSeveralThreadsAtOnce)
{
    std::vector<std::thread> threads;
    // Sized before any thread starts and never resized, so each thread can write its own element
    // without a lock.
    std::vector<std::string> paths(4);
    for (size_t t = 0; t < paths.size(); ++t)
        threads.emplace_back([&paths, t] { paths[t] = FindSystemFont("DejaVu Sans", t % 2 == 1, false).path; });
    for (std::thread& thread : threads)
        thread.join();
    // Even threads ask for the regular face and odd ones for bold, so path 2 must equal path 0 and
    // path 3 must equal path 1.
    for (size_t t = 0; t < paths.size(); ++t)
        EXPECT_EQ(paths[t], paths[t % 2]);
}

TEST(FallbackFontNames, FifteenNamesInOrderThenTheEnd)
{
    const char* const* names = GetFallbackFontNames();
    int count = 0;
    // The list carries no length; a null pointer after index 14 marks its end.
    while (names[count] != nullptr)
        ++count;
    EXPECT_EQ(count, 15);
    EXPECT_STREQ(names[0], "Hiragino Kaku Gothic ProN");
    EXPECT_STREQ(names[7], "Helvetica");
    EXPECT_STREQ(names[14], ".LastResort");
}
} // namespace
