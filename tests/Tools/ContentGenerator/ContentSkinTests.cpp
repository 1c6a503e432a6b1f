#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "Game/Content/ContentNames.h"
#include "tests/Tools/ContentGenerator/DescribedResources.h"

namespace
{
struct Rgb
{
    double r, g, b;
};

// The panels' colours by player type: red, blue, orange and green.
constexpr Rgb kPanelColours[] = {{0.75, 0.1, 0.1}, {0.0, 0.4, 1.0}, {1.0, 0.5, 0.0}, {0.0, 0.7, 0.1}};

double HueOf(const Rgb& c)
{
    const double high = std::max({c.r, c.g, c.b}), low = std::min({c.r, c.g, c.b}), span = high - low;
    double sector = high == c.r ? std::fmod((c.g - c.b) / span + 6.0, 6.0) : high == c.g ? (c.b - c.r) / span + 2.0 : (c.r - c.g) / span + 4.0;
    return sector / 6.0;
}

double HueDistance(double a, double b)
{
    const double d = std::fabs(a - b);
    return std::min(d, 1.0 - d);
}

// The mean colour of a described texture, read back from the stream its object points into.
Rgb MeanColour(const std::string& path)
{
    const auto& fields = described::Object(described::Resources().PathIDOf(path))["fields"];
    const size_t offset = fields["m_StreamData"]["offset"].GetInt64(), size = fields["m_StreamData"]["size"].GetInt64();
    const std::vector<uint8_t>& stream = described::Resources().TextureStream();
    Rgb sum{0, 0, 0};
    for (size_t at = offset; at < offset + size; at += 4)
    {
        sum.r += stream[at];
        sum.g += stream[at + 1];
        sum.b += stream[at + 2];
    }
    const double pixels = size / 4.0 * 255.0;
    return {sum.r / pixels, sum.g / pixels, sum.b / pixels};
}

// The player type whose panel colour is nearest in hue.
int NearestPanel(const Rgb& colour)
{
    int nearest = 0;
    for (int type = 1; type < 4; ++type)
        if (HueDistance(HueOf(colour), HueOf(kPanelColours[type])) < HueDistance(HueOf(colour), HueOf(kPanelColours[nearest])))
            nearest = type;
    return nearest;
}

struct SkinCase
{
    std::string path;
    int slot;
};

// Every per-player skin the game loads: the registry's set one and two, and the themes' slots.
std::vector<SkinCase> PlayerSkins()
{
    std::vector<SkinCase> skins;
    for (int skin = 0; skin < 8; ++skin)
        skins.push_back({std::string(Content::ModelTextures::kTheme) + static_cast<char>('A' + skin), skin % 4});
    const std::string prefix = Content::Flow::kThemeTexturePrefix;
    for (int slot = 0; slot < 8; ++slot)
        skins.push_back({prefix + "0_" + std::to_string(slot), slot % 4});
    for (int slot = 0; slot < 4; ++slot)
    {
        skins.push_back({prefix + "2_" + std::to_string(slot), slot});
        skins.push_back({prefix + "3_" + std::to_string(slot), slot});
    }
    return skins;
}
}

// A character of type t wears slot (t + 3) % 4, so slot s must carry the colour of type (s + 1) % 4's panel.
TEST(ContentSkinTest, EverySkinSlotHasTheColourOfItsWearersPanel)
{
    for (const SkinCase& skin : PlayerSkins())
    {
        const Rgb colour = MeanColour(skin.path);
        EXPECT_EQ(NearestPanel(colour), (skin.slot + 1) % 4) << skin.path << " mean " << colour.r << "," << colour.g << "," << colour.b;
    }
}

TEST(ContentSkinTest, EachThemeSetTellsItsFourPlayersApart)
{
    const std::string prefix = Content::Flow::kThemeTexturePrefix;
    for (const std::string theme : {"0_", "2_", "3_"})
        for (int a = 0; a < 4; ++a)
            for (int b = a + 1; b < 4; ++b)
                EXPECT_GT(HueDistance(HueOf(MeanColour(prefix + theme + std::to_string(a))), HueOf(MeanColour(prefix + theme + std::to_string(b)))), 0.05)
                    << theme << a << " " << theme << b;
}
