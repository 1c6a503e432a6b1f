#include <gtest/gtest.h>

#include <string>

#include "tests/TestSupport/PixelScenes.h"

// A named namespace: the unity batch sees these helpers beside the engine's own names.
namespace particlepixels
{
using namespace pixelscenes;

// The white material, the orthographic camera and one particle system at x = 0.5 whose single
// burst particle of size 2 stands still for the whole run, drawn by its renderer in white.
std::string OneParticleScene(const std::string& rendererFields, const std::string& meshes = std::string())
{
    return R"({"objects": [
        )" + meshes + WhiteMaterialAndOrthographicCamera() + R"(
        {"pathID": 20, "class": "GameObject", "fields": {"m_Name": "Spark", "m_IsActive": true, "m_Component": [{"first": 4, "second": )" +
           Reference(21) + R"(}, {"first": 198, "second": )" + Reference(22) + R"(}, {"first": 199, "second": )" + Reference(23) + R"(}]}},
        {"pathID": 21, "class": "Transform", "fields": {"m_GameObject": )" + Reference(20) +
           R"(, "m_LocalPosition": {"x": 0.5, "y": 0, "z": 0}, "m_Children": [], "m_Father": )" + Reference(0) + R"(}},
        {"pathID": 22, "class": "ParticleSystem", "fields": {"m_GameObject": )" + Reference(20) +
           R"(, "lengthInSec": 100, "looping": false, "playOnAwake": true,
            "InitialModule": {"startLifetime": {"scalar": 1000}, "startSpeed": {"scalar": 0}, "startSize": {"scalar": 2}, "maxNumParticles": 10},
            "ShapeModule": {"enabled": false},
            "EmissionModule": {"rate": {"scalar": 0}, "m_BurstCount": 1, "cnt0": 1, "cntmax0": 1, "time0": 0}}},
        {"pathID": 23, "class": "ParticleSystemRenderer", "fields": {"m_GameObject": )" + Reference(20) +
           R"(, "m_Enabled": true, "m_Materials": [)" + Reference(12) + "]" + rendererFields + "}}]}";
}

// A cube of side 1 about the origin at path id 10, every face drawn from both sides.
std::string ParticleCubeMesh()
{
    std::string channels = R"({"stream": 0, "offset": 0, "format": 0, "dimension": 3})";
    for (int i = 1; i < 8; ++i)
        channels += R"(, {"stream": 0, "offset": 0, "format": 0, "dimension": 0})";
    const int faces[6][4] = {{0, 1, 3, 2}, {4, 5, 7, 6}, {0, 1, 5, 4}, {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 3, 7, 5}};
    std::string indexBytes;
    int indexCount = 0;
    for (const auto& f : faces)
        for (int index : {f[0], f[1], f[2], f[0], f[2], f[1], f[0], f[2], f[3], f[0], f[3], f[2]})
        {
            indexBytes += std::string(indexCount == 0 ? "" : ", ") + std::to_string(index) + ", 0";
            ++indexCount;
        }
    std::string vertexBytes;
    for (int v = 0; v < 8; ++v)
    {
        const std::string bytes = FloatBytes({((v & 1) != 0 ? 0.5f : -0.5f), ((v & 2) != 0 ? 0.5f : -0.5f), ((v & 4) != 0 ? 0.5f : -0.5f)});
        vertexBytes += (v == 0 ? "" : ", ") + bytes.substr(1, bytes.size() - 2);
    }
    const std::string bounds = R"({"m_Center": {"x": 0, "y": 0, "z": 0}, "m_Extent": {"x": 0.5, "y": 0.5, "z": 0.5}})";
    return R"({"pathID": 10, "class": "Mesh", "fields": {"m_Name": "Particle Cube",
        "m_SubMeshes": [{"firstByte": 0, "indexCount": )" + std::to_string(indexCount) + R"(, "topology": 0, "firstVertex": 0, "vertexCount": 8,
                         "localAABB": )" + bounds + R"(}],
        "m_IndexBuffer": [)" + indexBytes + R"(],
        "m_VertexData": {"m_CurrentChannels": 1, "m_VertexCount": 8, "m_Channels": [)" + channels + R"(],
                         "m_DataSize": [)" + vertexBytes + R"(]},
        "m_LocalAABB": )" + bounds + "}},";
}

using ParticlePixelsTest = PixelSceneTest;

TEST_F(ParticlePixelsTest, OneWhiteBillboardFillsItsSquare)
{
    Replace("level0", OneParticleScene(R"(, "m_MaxParticleSize": 1, "m_SortMode": 1)"));
    const Frame frame = RenderOneFrame();
    ASSERT_EQ(frame.width, 64);
    ASSERT_EQ(frame.height, 64);
    // The square spans x -0.5..1.5 and y -1..1: pixels 24..55 across and 16..47 up, give or take one.
    const Rgb white{255, 255, 255}, black{0, 0, 0};
    for (const auto& [x, y] : {std::pair{25, 17}, {54, 17}, {25, 46}, {54, 46}, {40, 32}})
        EXPECT_EQ(frame.At(x, y), white) << x << ", " << y;
    for (const auto& [x, y] : {std::pair{22, 32}, {57, 32}, {40, 14}, {40, 49}, {5, 5}})
        EXPECT_EQ(frame.At(x, y), black) << x << ", " << y;
}

TEST_F(ParticlePixelsTest, UnknownRenderModeDrawsNothing)
{
    Replace("level0", OneParticleScene(R"(, "m_RenderMode": 9)"));
    const Frame frame = RenderOneFrame();
    ASSERT_EQ(frame.width, 64);
    EXPECT_EQ(frame.At(40, 32), (Rgb{0, 0, 0}));
}
}

namespace particlepixels
{
TEST_F(ParticlePixelsTest, AMeshParticleCubeCoversItsProjectedSquare)
{
    Replace("level0", OneParticleScene(R"(, "m_RenderMode": 4, "m_Mesh": )" + Reference(10), ParticleCubeMesh()));
    const Frame frame = RenderOneFrame();
    ASSERT_EQ(frame.width, 64);
    // A cube of side 2 at x = 0.5 seen face on: the same square as a billboard of size 2.
    const Rgb white{255, 255, 255}, black{0, 0, 0};
    for (const auto& [x, y] : {std::pair{25, 17}, {54, 17}, {25, 46}, {54, 46}, {40, 32}})
        EXPECT_EQ(frame.At(x, y), white) << x << ", " << y;
    for (const auto& [x, y] : {std::pair{22, 32}, {57, 32}, {40, 14}, {40, 49}, {5, 5}})
        EXPECT_EQ(frame.At(x, y), black) << x << ", " << y;
}
}

namespace particlepixels
{
// A 2 x 2 sheet of red, green (top row, as the sheet counts its frames from the top left), blue
// and yellow (bottom row) drawn unlit with point filtering at path ids 13-15, replacing the white
// material at 12.
std::string TwoByTwoSheetMaterial()
{
    const std::string shader = std::string(QUORL_TEST_SOURCE_DIR) + "/Tools/DemoBundle/Demo-UnlitTexture.shader";
    return R"({"pathID": 13, "class": "Texture2D", "fields": {"m_Name": "Sheet", "m_Width": 2, "m_Height": 2, "m_CompleteImageSize": 16,
            "m_TextureFormat": 4, "m_MipCount": 1, "m_ImageCount": 1, "m_TextureDimension": 2, "m_TextureSettings": {"m_FilterMode": 0},
            "image data": [0, 0, 255, 255, 255, 255, 0, 255, 255, 0, 0, 255, 0, 255, 0, 255]}},
        {"pathID": 15, "class": "Shader", "fields": {"m_Name": "Unlit Texture", "m_Script": {"file": ")" + shader + R"("}}},
        {"pathID": 14, "class": "Material", "fields": {"m_Name": "Sheet", "m_Shader": )" + Reference(15) +
           R"(, "m_SavedProperties": {"m_TexEnvs": [{"first": {"name": "_MainTex"}, "second": {"m_Texture": )" + Reference(13) +
           R"(, "m_Scale": {"x": 1, "y": 1}, "m_Offset": {"x": 0, "y": 0}}}]}}},)";
}

// The particle's constant sheet position picks the frame: 0.3 of four frames is frame 1 (top
// right, green), 0.8 is frame 3 (bottom right, yellow); the whole square shows that one tile.
TEST_F(ParticlePixelsTest, ASheetFrameShowsItsTileOverTheWholeParticle)
{
    const Rgb green{0, 255, 0}, yellow{255, 255, 0}, black{0, 0, 0};
    for (const auto& [position, expected] : {std::pair{"0.3", green}, {"0.8", yellow}})
    {
        std::string scene = OneParticleScene(R"(, "m_MaxParticleSize": 1)", TwoByTwoSheetMaterial());
        const std::string whiteMaterial = R"("m_Materials": [)" + Reference(12) + "]";
        scene.replace(scene.find(whiteMaterial), whiteMaterial.size(), R"("m_Materials": [)" + Reference(14) + "]");
        const std::string shape = R"("ShapeModule": {"enabled": false},)";
        scene.replace(scene.find(shape), shape.size(), shape + R"( "UVModule": {"enabled": true, "tilesX": 2, "tilesY": 2,
            "frameOverTime": {"scalar": )" + std::string(position) + R"(, "minMaxState": 0}},)");
        Replace("level0", scene);
        const Frame frame = RenderOneFrame();
        ASSERT_EQ(frame.width, 64);
        for (const auto& [x, y] : {std::pair{25, 17}, {54, 17}, {25, 46}, {54, 46}, {40, 32}})
            EXPECT_EQ(frame.At(x, y), expected) << position << " at " << x << ", " << y;
        EXPECT_EQ(frame.At(5, 5), black) << position;
    }
}
}
