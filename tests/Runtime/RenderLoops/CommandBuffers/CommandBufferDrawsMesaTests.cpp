/*
 * Records procedural, mesh and renderer draws, runs them at a light event on an OpenGL ES context
 * and reads the colour left in an 8 by 8 black target. Each test makes a shader and materials,
 * puts a buffer into CommandBufferEventLists, calls RunEventCommandBuffers, then
 * ReleaseCommandBufferResources to give back the materials the run acquired. The buffers also ask
 * for pass 5, which the shaders lack, to check that such a draw logs once and does not stop the
 * draws after it. View and projection are set to the identity where matrices place the geometry.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/RenderNodes/RenderNodeQueue.h"
#include "Runtime/Graphics/Texture/RenderTexture.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Meshes/MeshRenderer.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/Transform/Transform.h"
#include "Runtime/RenderLoops/CommandBufferExecution.h"
#include "Runtime/RenderLoops/RenderingCommandBuffer.h"
#include "Runtime/Shaders/ShaderPassContext.h"
#include "tests/Runtime/RenderLoops/Fixtures/MesaTarget.h"
#include "tests/Runtime/RenderLoops/Fixtures/CommandBufferWriter.h"
#include "tests/Runtime/RenderLoops/Fixtures/ScreenTriangleShader.h"
#include "tests/TestSupport/ConsoleCapture.h"

namespace commandbufferdraws
{
// One pass drawing the mesh where the matrices put it, in the colour "_BlockColour".
std::string MeshShaderText()
{
    // The same source serves both stages, told apart by the VERTEX and FRAGMENT defines. GLSL ES
    // wants the version directive on the first line, so the raw string has to open directly on it.
    const std::string program = R"(#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
in highp vec4 _glesVertex;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; }
#endif
#ifdef FRAGMENT
uniform lowp vec4 _BlockColour;
out lowp vec4 fragColor;
void main() { fragColor = _BlockColour; }
#endif
)";
    // Culling and depth are switched off so that the pixels depend only on where the vertices
    // land. The default colour is black like the target, so a draw that gets no colour looks the
    // same as no draw.
    return "Shader \"Test/Mesh\" {\nProperties { _BlockColour (\"Colour\", Color) = (0, 0, 0, 1) }\nSubShader {\n Pass {\n  Cull Off ZTest Always ZWrite Off\n"
           "  Program \"vp\" { SubProgram \"gles3 \" { Bind \"vertex\" Vertex \"" + program + "\" } }\n"
           "  Program \"fp\" { SubProgram \"gles3 \" { \"" + program + "\" } }\n }\n}\nFallback Off\n}\n";
}

class CommandBufferDrawsMesaTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // GoogleTest still calls TearDown after a skip here, which is why TearDown asks for the
        // context again.
        if (!mesa.Available())
            GTEST_SKIP() << "no OpenGL ES context";
        ASSERT_NE(MakeActiveBlackTarget(mesa, 8), nullptr);
    }
    void TearDown() override
    {
        // The mesa member is destroyed after TearDown, so the target is unset while the context is
        // still there.
        if (mesa.Available())
            RenderTexture::SetActive(nullptr);
        ForgetOnceMessages();
    }

    // The unit square as two triangles.
    Mesh* UnitQuad()
    {
        Mesh* quad = mesa.Make<Mesh>();
        const Vector3f positions[4] = {Vector3f(0, 0, 0), Vector3f(1, 0, 0), Vector3f(0, 1, 0), Vector3f(1, 1, 0)};
        const uint16_t indices[6] = {0, 1, 2, 2, 1, 3};
        quad->AssignPositions(positions, 4);
        quad->AssignSubMeshIndices(indices, 6, 0, kPrimitiveTriangles, Mesh::kIndices16Bit);
        return quad;
    }

    GIMesaTest::MesaDeviceAndObjects mesa;
};

// The block's colour reaches the pass through the sheet the command carries; the draw asking for
// pass 5 of a two-pass shader logs once and draws nothing.
TEST_F(CommandBufferDrawsMesaTest, AProceduralDrawUsesItsPropertyBlockAndRefusesAPassTheShaderLacks)
{
    Shader* shader = mesa.Make<Shader>();
    ASSERT_TRUE(shader->SetScriptAndParse(EngineString(ScreenTriangleShaderText("Test/Procedural", "uniform lowp vec4 _BlockColour;\n", "_BlockColour", 2).c_str())));
    Material* material = mesa.Keep(Material::CreateForShader(shader, 0));
    ShaderPropertySheet block(kMemTempAlloc);
    block.SetVector(FastPropertyName::GetOrCreateID("_BlockColour"), Vector4f(0.0f, 1.0f, 0.0f, 1.0f));
    std::vector<uint8_t> blockBytes(block.GetFlatSize());
    block.WriteFlat(blockBytes.data());

    CommandBufferWriter writer;
    // The refused draw comes first, so green in the target shows that the walk went on after it.
    // The third draw repeats the bad pass without a block and must not log again.
    writer.DrawProcedural(Matrix4x4f::Identity(), material->GetInstanceID(), 5, 0, 3, 1, blockBytes)
        .DrawProcedural(Matrix4x4f::Identity(), material->GetInstanceID(), 0, 0, 3, 1, blockBytes)
        .DrawProcedural(Matrix4x4f::Identity(), material->GetInstanceID(), 5, 0, 3, 1, {});
    CommandBufferEventLists lists(kLightEventCount);
    RenderingCommandBuffer* buffer = writer.MakeBuffer("Procedural");
    lists.AddCommandBuffer(kLightEventBeforeShadowMap, *buffer);
    buffer->Release();
    ConsoleCapture console;
    RunEventCommandBuffers(lists, kLightEventBeforeShadowMap, GetGlobalShaderPassContext(), nullptr, nullptr);
    EXPECT_EQ(ActiveTargetPixel(4, 4), (std::array<int, 4> {0, 255, 0, 255}));
    EXPECT_EQ(CommandBufferMessages(console), (std::vector<std::string> {"RenderingCommandBuffer: invalid pass index 5 in DrawProcedural"}));
    // One entry for each draw, although all three name the same material and two are refused.
    // Releasing empties this list; the buffer itself stays in its event list.
    EXPECT_EQ(lists.GetList(kLightEventBeforeShadowMap)[0]->acquiredMaterials.size(), 3u);
    ReleaseCommandBufferResources(lists);
    EXPECT_TRUE(lists.GetList(kLightEventBeforeShadowMap)[0]->acquiredMaterials.empty());
}

// A quad mesh of the unit square, placed by the command's matrix over the whole target (the
// device's view and projection are the identity): the material's colour fills the target, the
// block's colour when the command carries one; pass 5 logs once.
TEST_F(CommandBufferDrawsMesaTest, AMeshDrawPlacesTheMeshByItsMatrixWithTheMaterialOrTheBlock)
{
    Shader* shader = mesa.Make<Shader>();
    ASSERT_TRUE(shader->SetScriptAndParse(EngineString(MeshShaderText().c_str())));
    Material* material = mesa.Keep(Material::CreateForShader(shader, 0));
    material->SetColor(FastPropertyName::GetOrCreateID("_BlockColour"), ColorRGBAf(1.0f, 0.0f, 0.0f, 1.0f));
    Mesh* quad = UnitQuad();
    Matrix4x4f overTarget = Matrix4x4f::Identity();
    // The matrix maps x to 2x - 1, and y likewise: 0 goes to -1 and 1 stays at 1, so the unit
    // square fills clip space from edge to edge.
    overTarget.Get(0, 0) = overTarget.Get(1, 1) = 2.0f;
    overTarget.Get(0, 3) = overTarget.Get(1, 3) = -1.0f;
    GfxDevice& device = GetMainGfxDevice();
    device.SetViewMatrix(Matrix4x4f::Identity());
    device.SetProjectionMatrix(Matrix4x4f::Identity());

    struct Case
    {
        std::vector<uint8_t> block;
        std::array<int, 4> pixel;
        const char* what;
    };
    ShaderPropertySheet blue(kMemTempAlloc);
    blue.SetVector(FastPropertyName::GetOrCreateID("_BlockColour"), Vector4f(0.0f, 0.0f, 1.0f, 1.0f));
    std::vector<uint8_t> blueBytes(blue.GetFlatSize());
    blue.WriteFlat(blueBytes.data());
    const Case cases[] = {{{}, {255, 0, 0, 255}, "the material's colour"}, {blueBytes, {0, 0, 255, 255}, "the block's colour"}};
    for (const Case& c : cases)
    {
        CommandBufferWriter writer;
        // The number before the block is the pass: 5 is refused, 0 draws. The target is not
        // cleared between cases, so the second must paint blue over the first one's red.
        writer.DrawMesh(overTarget, quad->GetInstanceID(), material->GetInstanceID(), 0, 5, c.block)
            .DrawMesh(overTarget, quad->GetInstanceID(), material->GetInstanceID(), 0, 0, c.block);
        CommandBufferEventLists lists(kLightEventCount);
        RenderingCommandBuffer* buffer = writer.MakeBuffer("Mesh");
        lists.AddCommandBuffer(kLightEventBeforeShadowMap, *buffer);
        buffer->Release();
        RenderNodeQueue nodes(kMemTempAlloc);
        ConsoleCapture console;
        RunEventCommandBuffers(lists, kLightEventBeforeShadowMap, GetGlobalShaderPassContext(), &nodes, nullptr);
        EXPECT_EQ(ActiveTargetPixel(4, 4), c.pixel) << c.what;
        // The refused draw gets a node too, hence 2 and not 1.
        EXPECT_EQ(nodes.GetSize(), 2) << "a node of its own for each draw";
        const std::vector<std::string> once = {"RenderingCommandBuffer: invalid pass index 5 in DrawMesh"};
        // Nothing forgets the logged message between the cases, so only the first one sees it.
        EXPECT_EQ(CommandBufferMessages(console), &c == &cases[0] ? once : std::vector<std::string>()) << c.what;
        ReleaseCommandBufferResources(lists);
    }
}

// A renderer drawn by a command with another material than its own, where its node puts it: the
// unit quad at the identity covers the target's upper right quarter. Pass 5 logs once; once the
// renderer is destroyed, the next walk skips the draw.
TEST_F(CommandBufferDrawsMesaTest, ARendererDrawIsPlacedByItsNodeWithTheCommandsMaterial)
{
    Shader* shader = mesa.Make<Shader>();
    ASSERT_TRUE(shader->SetScriptAndParse(EngineString(MeshShaderText().c_str())));
    Material* own = mesa.Keep(Material::CreateForShader(shader, 0));
    own->SetColor(FastPropertyName::GetOrCreateID("_BlockColour"), ColorRGBAf(1.0f, 0.0f, 0.0f, 1.0f));
    Material* commanded = mesa.Keep(Material::CreateForShader(shader, 0));
    commanded->SetColor(FastPropertyName::GetOrCreateID("_BlockColour"), ColorRGBAf(0.0f, 1.0f, 1.0f, 1.0f));
    // A game object of its own (with the transform the renderer's node reads), destroyed by the test
    // rather than by the fixture: the renderer goes away between two walks.
    auto* gameObject = static_cast<GameObject*>(Object::Produce(GameObject::kClassID, kInstanceIDNone, kMemBaseObject, kCreateObjectDefault));
    gameObject->AddComponentInternal(static_cast<Component*>(Object::Produce(Transform::kClassID, kInstanceIDNone, kMemBaseObject, kCreateObjectDefault)));
    auto* renderer = static_cast<MeshRenderer*>(Object::Produce(MeshRenderer::kClassID, kInstanceIDNone, kMemBaseObject, kCreateObjectDefault));
    gameObject->AddComponentInternal(renderer);
    renderer->SetMesh(UnitQuad()->GetInstanceID());
    renderer->SetMaterialCount(1);
    renderer->SetMaterial(0, own->GetInstanceID());
    GfxDevice& device = GetMainGfxDevice();
    device.SetViewMatrix(Matrix4x4f::Identity());
    device.SetProjectionMatrix(Matrix4x4f::Identity());

    CommandBufferWriter writer;
    // Both draws name the renderer by instance ID rather than by pointer; this is what lets a
    // later walk find out that the object is gone.
    writer.DrawRenderer(renderer->GetInstanceID(), commanded->GetInstanceID(), 5).DrawRenderer(renderer->GetInstanceID(), commanded->GetInstanceID(), 0);
    CommandBufferEventLists lists(kLightEventCount);
    RenderingCommandBuffer* buffer = writer.MakeBuffer("Renderer");
    lists.AddCommandBuffer(kLightEventBeforeShadowMap, *buffer);
    buffer->Release();
    {
        RenderNodeQueue nodes(kMemTempAlloc);
        ConsoleCapture console;
        RunEventCommandBuffers(lists, kLightEventBeforeShadowMap, GetGlobalShaderPassContext(), &nodes, nullptr);
        // From 0 to 1 in clip space is pixel 4 to 7 of 8, so (6, 6) is covered and (1, 1) is not.
        // Cyan is the command's material; the renderer's own would give red.
        EXPECT_EQ(ActiveTargetPixel(6, 6), (std::array<int, 4> {0, 255, 255, 255})) << "inside the quad";
        EXPECT_EQ(ActiveTargetPixel(1, 1), (std::array<int, 4> {0, 0, 0, 255})) << "outside the quad";
        EXPECT_EQ(CommandBufferMessages(console), (std::vector<std::string> {"RenderingCommandBuffer: invalid pass index 5 in DrawRenderer"}));
    }
    ReleaseCommandBufferResources(lists);

    // A fresh black target, as the old one still holds the cyan quad.
    ASSERT_NE(MakeActiveBlackTarget(mesa, 8), nullptr);
    // Counting down keeps the remaining indices valid while entries are removed: with two
    // components i is 1, then 0. The pointer is taken before the removal because afterwards the
    // index no longer leads to it.
    for (int i = gameObject->GetComponentCount(); i-- > 0;)
    {
        Component* component = &gameObject->GetComponentAtIndex(i);
        gameObject->RemoveComponentAtIndex(i);
        Object::DestroyAndFree(component);
    }
    Object::DestroyAndFree(gameObject);
    RenderNodeQueue nodes(kMemTempAlloc);
    ConsoleCapture console;
    RunEventCommandBuffers(lists, kLightEventBeforeShadowMap, GetGlobalShaderPassContext(), &nodes, nullptr);
    EXPECT_EQ(ActiveTargetPixel(6, 6), (std::array<int, 4> {0, 0, 0, 255})) << "the destroyed renderer is skipped";
    // The message about pass 5 was already logged in the first walk, so the black pixel is what
    // proves that the draw was skipped; this line shows that a missing renderer logs nothing of
    // its own.
    EXPECT_TRUE(CommandBufferMessages(console).empty());
    ReleaseCommandBufferResources(lists);
}
}
