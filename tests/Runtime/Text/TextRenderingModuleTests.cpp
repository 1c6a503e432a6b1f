/*
 * Starts and stops the text rendering module and checks that layout calls reach it and that its
 * callbacks empty the right caches. Tests obtain generators through the module, fire a hook, then
 * count what TextMeshGeneratorCache still holds. The module must be initialized before
 * GetTextRenderingModule gives anything but null.
 */
#include <gtest/gtest.h>

#include "GlyphTextureSupport.h"
#include "Runtime/Core/Callbacks/GlobalCallbacks.h"
#include "Runtime/GfxDevice/GraphicsCallbacks.h"
#include "Runtime/Objects/ModuleInterfaces.h"
#include "Runtime/Objects/PlayerLoopCallbacks.h"
#include "Runtime/Text/TextMeshGeneratorCache.h"
#include "Runtime/Text/TextRenderingModule.h"

namespace
{
class TextRenderingModuleTest : public texttest::GlyphTextureTest
{
protected:
    void TearDown() override
    {
        // A test may already have stopped the module itself, so cleanup runs only while one
        // exists.
        if (GetTextRenderingModule() != nullptr)
            CleanupTextRenderingModule();
        texttest::GlyphTextureTest::TearDown();
    }

    TextGenerationSettings Text(Font& font, const char16_t* text)
    {
        TextGenerationSettings settings;
        settings.text = text;
        settings.font = font.GetInstanceID();
        return settings;
    }
};
}

TEST_F(TextRenderingModuleTest, TheModuleExistsFromStartToStopAndForwardsLayout)
{
    EXPECT_EQ(GetTextRenderingModule(), nullptr);
    InitializeTextRenderingModule();
    TextRendering::ITextRendering* module = GetTextRenderingModule();
    ASSERT_NE(module, nullptr);
    Font& font = MakeTexturedFont(16);
    TextMeshGenerator* generator = module->GetGenerator(Text(font, u"ab"));
    ASSERT_NE(generator, nullptr);
    // Index 1 is the cursor position between the two letters; the module must return the
    // generator's own value.
    EXPECT_EQ(module->GetCursorPosition(*generator, Rectf{}, 1).x, generator->GetCursorPositions()[1].x);
    // A width of 1000 leaves ample room, so the count is the full text length of 2.
    EXPECT_EQ(module->CountCharactersFittingWidth(font, reinterpret_cast<const uint16_t*>(u"ab"), 2, 0, 0, 1000.0f), 2);
    CleanupTextRenderingModule();
    EXPECT_EQ(GetTextRenderingModule(), nullptr);
    EXPECT_EQ(TextMeshGeneratorCache::GetCount(), 0u);
}

TEST_F(TextRenderingModuleTest, ThePurgeHookASceneLoadAndTheGraphicsLayerDropLaidOutTexts)
{
    InitializeTextRenderingModule();
    Font& font = MakeTexturedFont(16);
    TextMeshGenerator* stale = GetTextRenderingModule()->GetGenerator(Text(font, u"stale"));
    GetTextRenderingModule()->GetGenerator(Text(font, u"fresh"));
    // Only this entry is aged by hand; the other keeps the frame it got when it was made. The
    // purge drops this generator, so the pointer isn't used after it.
    stale->SetLastUsedFrame(-6);
    CallPlayerLoopHook(GetPlayerLoopCallbacks().FontCacheCleanup);
    EXPECT_EQ(TextMeshGeneratorCache::GetCount(), 1u) << "only the text of six frames ago goes";

    GlobalCallbacks::Get().sceneLoadCompleted.Invoke();
    EXPECT_EQ(TextMeshGeneratorCache::GetCount(), 0u);

    GetTextRenderingModule()->GetGenerator(Text(font, u"again"));
    GraphicsCallbacks::Get().textRenderingSecond.Invoke();
    EXPECT_EQ(TextMeshGeneratorCache::GetCount(), 0u);

    Request(font, u"xyz");
    // The rects must be filled before the reset, or finding them empty afterwards would prove
    // nothing.
    ASSERT_FALSE(font.m_CharacterRects.empty());
    GraphicsCallbacks::Get().textRenderingFirst.Invoke();
    EXPECT_TRUE(font.m_CharacterRects.empty()) << "every dynamic font texture was reset";
}
