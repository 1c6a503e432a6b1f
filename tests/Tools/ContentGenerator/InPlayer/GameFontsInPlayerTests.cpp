#include <gtest/gtest.h>

#include <string>

#include "Game/Content/ContentNames.h"
#include "Game/Sprites/BitmapFont.h"
#include "Platform/Vaxo/VaxoException.h"
#include "Platform/Vaxo/VaxoString.h"

// The game's bitmap fonts built from the generated glyph files and materials of the game bundle,
// through Resources.Load as the game's scripts build them.
namespace
{
using Game::BitmapFont;

TEST(GameFontBundleTest, EachGeneratedGlyphFileBuildsAFontThatLaysOutText)
{
    for (const char* name : {Content::Fonts::kInterface, Content::Fonts::kPanel})
    {
        BitmapFont* font = BitmapFont::New(Vaxo::NewStringUtf8(name), 100, nullptr, 8, false);
        EXPECT_GT(font->lineHeight, 0.0f) << name;
        EXPECT_GT(font->baseLine, 0) << name;
        EXPECT_GT(font->textureWidth, 0) << name;
        EXPECT_EQ(font->quadBatch->textureHeight, font->textureHeight) << name;
        EXPECT_NE(font->quadBatch->material, nullptr) << name;
        EXPECT_EQ(font->GlyphOf(u' ').width, 0) << name;
        EXPECT_GT(font->GlyphOf(u' ').xAdvance, 0) << name;
        // "Quorl 123 é" has nine drawn characters; "€" has no glyph and draws nothing.
        const int textQuad = font->AddText(Vaxo::NewStringUtf8("Quorl 123 \xc3\xa9\xe2\x82\xac"), 4, 4, QuorlEngine::Vector3 {0, 0, 0}, 1);
        EXPECT_EQ(font->quadBatch->Record(textQuad).childCount, 9) << name;
        font->Update();
        font->Destroy();
    }
}

TEST(GameFontBundleTest, AFontWithoutItsGlyphFileCannotBeBuilt)
{
    std::string raised;
    try
    {
        BitmapFont::New(Vaxo::NewStringUtf8("fonts/none"), 10, nullptr, 8, false);
    }
    catch (const VaxoExceptionWrapper& failure)
    {
        raised = Vaxo::DescribeException(failure.GetException());
    }
    EXPECT_NE(raised.find("NullReferenceException"), std::string::npos) << raised;
}
}
