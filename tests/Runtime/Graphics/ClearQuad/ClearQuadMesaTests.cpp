/*
 * Draws the clear quad on a real OpenGL ES context and reads pixels back to see what it covered.
 * The fixture puts a parsed clear shader under the identifier the built-in resource table gives
 * for its name, then makes a black target active, and the test clears with a reduced viewport.
 * Without a context, the tests are skipped.
 */
#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <iterator>
#include <string>

#include "Runtime/RenderLoops/ClearActiveRenderTarget.h"
#include "Runtime/Serialize/Resources/BuiltinResourceTable.h"
#include "Runtime/Serialize/PersistentManager/PersistentManager.h"
#include "Runtime/Shaders/ShaderPassContext.h"
#include "tests/Runtime/RenderLoops/Fixtures/MesaTarget.h"

namespace clearquadmesa
{
// The quad path of clearing on Mesa, with the demo's internal clear shader standing in the built-in
// resource table under its name.
class ClearQuadMesaTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The skip returns from SetUp before any manager exists, which is why TearDown tests the
        // same condition.
        if (!mesa.Available())
            GTEST_SKIP() << "no OpenGL ES context";
        CreatePersistentManager();
        BuiltinResourceTable& table = GetBuiltinResourceTable();
        // The defaults must be registered before the lookup by name below can find an id.
        table.RegisterDefaultResources();
        const InstanceID id = table.FindIdentifier(Shader::kClassID, "Internal-Clear.shader");
        ASSERT_NE(id, kInstanceIDNone);
        {
            // Created under the table's own id, so that looking up the built-in shader leads to
            // this object.
            clearShader = static_cast<Shader*>(Object::Produce(Shader::kClassID, id, kMemBaseObject, kCreateObjectDefault));
            std::ifstream file(QUORL_TEST_SOURCE_DIR "/Tools/DemoBundle/Internal-Clear.shader");
            // The extra parentheses around the first argument keep this from being parsed as a
            // function declaration.
            const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
            ASSERT_TRUE(clearShader->SetScriptAndParse(EngineString(text.c_str())));
        }
        ASSERT_NE(MakeActiveBlackTarget(mesa, 8), nullptr);
    }
    void TearDown() override
    {
        if (!mesa.Available())
            return;
        // Undone in reverse order: the target is deactivated, then the shader goes, and the
        // persistent manager last. The shader may be null if an assertion stopped SetUp early.
        RenderTexture::SetActive(nullptr);
        if (clearShader != nullptr)
            Object::DestroyAndFree(clearShader);
        DestroyPersistentManager();
    }

    GIMesaTest::MesaDeviceAndObjects mesa;
    Shader* clearShader = nullptr;
};

TEST_F(ClearQuadMesaTest, TheQuadClearsTheViewportOnlyAndFlagsZeroWriteNoColour)
{
    ShaderPassContext context;
    // Covers the columns 0 to 3, so the pixel at x 1 lies inside and the one at x 6 outside.
    GetMainGfxDevice().SetViewport(GfxRectInt{0, 0, 4, 8});
    // This must run before the red clear: on the still black target any blue written by flags 0
    // would show, whereas afterwards red would hide it.
    ClearActiveRenderTargetWithQuad(0, ColorRGBAf(0.0f, 0.0f, 1.0f, 1.0f), context);
    EXPECT_EQ(ActiveTargetPixel(1, 4), (std::array<int, 4> {0, 0, 0, 255})) << "flags 0 write no colour";
    ClearActiveRenderTargetWithQuad(kGfxClearColor, ColorRGBAf(1.0f, 0.0f, 0.0f, 1.0f), context);
    EXPECT_EQ(ActiveTargetPixel(1, 4), (std::array<int, 4> {255, 0, 0, 255})) << "inside the viewport";
    EXPECT_EQ(ActiveTargetPixel(6, 4), (std::array<int, 4> {0, 0, 0, 255})) << "outside it";
}
}
