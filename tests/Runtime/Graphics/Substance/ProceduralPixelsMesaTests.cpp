/*
 * Runs the player on a small scene and checks the captured pixels of a procedural checker texture.
 * CheckerScene joins the demo level's package bytes, TexturedQuadMesh and the scene helpers into
 * one JSON level, which Replace puts in as level0 before a frame is rendered and handed to
 * ExpectChecker. The cached test runs the player twice on one home folder, because the cache files
 * of the first run are what the second has to find. Path ids 40 to 48 tie the pieces of text
 * together, so a changed id must change in its references as well.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "tests/TestSupport/PixelScenes.h"

namespace proceduralpixels
{
using namespace pixelscenes;

// Must agree with the 64x64 screen that RenderWithHome asks for; the cell positions in
// ExpectChecker are worked out for this size too.
constexpr int kFrameSize = 64;

// A quad of half-size 1 in the XY plane with texture coordinates 0..1, at path id 40.
std::string TexturedQuadMesh()
{
    // Vertices are interleaved in one stream of five floats, 20 bytes each: position at offset 0,
    // then texture coordinates at offset 12, after the three position floats.
    std::string channels = R"({"stream": 0, "offset": 0, "format": 0, "dimension": 3})";
    // Channels are identified by their place in the list, so the unused ones are still written,
    // with dimension 0. Slots 0 and 3 are filled, which matches m_CurrentChannels 9 (bits 0 and
    // 3).
    for (int i = 1; i < 8; ++i)
        channels += i == 3 ? R"(, {"stream": 0, "offset": 12, "format": 0, "dimension": 2})"
                           : R"(, {"stream": 0, "offset": 0, "format": 0, "dimension": 0})";
    // The index buffer is given as bytes, low byte first: 0, 0, 2, 0, 1, 0 reads as the 16-bit
    // indices 0, 2, 1, and the rest as 2, 3, 1. Six indices therefore take twelve bytes.
    return R"({"pathID": 40, "class": "Mesh", "fields": {"m_Name": "Textured Quad",
        "m_SubMeshes": [{"firstByte": 0, "indexCount": 6, "topology": 0, "firstVertex": 0, "vertexCount": 4,
                         "localAABB": {"m_Center": {"x": 0, "y": 0, "z": 0}, "m_Extent": {"x": 1, "y": 1, "z": 0}}}],
        "m_IndexBuffer": [0, 0, 2, 0, 1, 0, 2, 0, 3, 0, 1, 0],
        "m_VertexData": {"m_CurrentChannels": 9, "m_VertexCount": 4, "m_Channels": [)" + channels + R"(],
                         "m_DataSize": )" + FloatBytes({-1, 1, 0, 0, 1, -1, -1, 0, 0, 0, 1, 1, 0, 1, 1, 1, -1, 0, 1, 0}) + R"(},
        "m_LocalAABB": {"m_Center": {"x": 0, "y": 0, "z": 0}, "m_Extent": {"x": 1, "y": 1, "z": 0}}}})";
}

// The demo level's procedural checker (4 x 4 cells of orange and dark blue, 64 x 64 texels) on a
// quad filling the middle half of the orthographic view, under the loading behaviour.
std::string CheckerScene(int loadingBehavior)
{
    const std::string unlit = std::string(QUORL_TEST_SOURCE_DIR) + "/Tools/DemoBundle/Demo-UnlitTexture.shader";
    std::string demo;
    {
        std::ifstream in(std::string(QUORL_TEST_SOURCE_DIR) + "/Tools/DemoBundle/level0.json");
        demo.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // The searched key is 17 characters long with its quotes, colon and space, so start lands on
    // the opening bracket of the array. The spelling in level0.json has to match exactly,
    // including the single space.
    const size_t start = demo.find(R"("m_PackageData": )") + 17;
    // The package is a flat list of numbers, so the first closing bracket ends it; the + 1 keeps
    // that bracket in the copied text.
    const std::string package = demo.substr(start, demo.find(']', start) + 1 - start);
    const std::string behavior = std::to_string(loadingBehavior);
    // The texture UID 42949672960 is 10 << 32, which carries output 10, the one listed in
    // alteredTexturesUID. The output size is given as powers of two: 6 and 6 make 64 x 64 texels.
    // Mesh text follows the camera text directly, so the separating comma has to come from that
    // helper.
    return R"({"objects": [)" + WhiteMaterialAndOrthographicCamera() + TexturedQuadMesh() + R"(,
        {"pathID": 41, "class": "Shader", "fields": {"m_Name": "Unlit Texture", "m_Script": {"file": ")" + unlit + R"("}}},
        {"pathID": 42, "class": "SubstanceArchive", "fields": {"m_Name": "Tiles", "m_PackageData": )" + package + R"(}},
        {"pathID": 43, "class": "ProceduralTexture", "fields": {"m_Name": "Tiles Diffuse", "m_SubstanceMaterial": )" + Reference(44) +
           R"(, "m_SubstanceTextureUID": 42949672960, "Type": 1, "Format": 1, "m_TextureSettings": {"m_FilterMode": 0}}},
        {"pathID": 44, "class": "ProceduralMaterial", "fields": {"m_Name": "Tiles", "m_Shader": )" + Reference(41) +
           R"(, "m_SavedProperties": {"m_TexEnvs": [{"first": {"name": "_MainTex"}, "second": {"m_Texture": )" + Reference(43) +
           R"(, "m_Scale": {"x": 1, "y": 1}, "m_Offset": {"x": 0, "y": 0}}}]},
            "m_Textures": [)" + Reference(43) + R"(], "m_LoadingBehavior": )" + behavior + R"(, "m_SubstancePackage": )" + Reference(42) + R"(,
            "m_Inputs": [{"name": "$outputsize", "type": 4, "value": {"scalar[0]": 6, "scalar[1]": 6}, "internalType": 8,
                          "internalIdentifier": 1, "alteredTexturesUID": [10]}], "m_PrototypeName": "DemoTiles"}},
        {"pathID": 45, "class": "GameObject", "fields": {"m_Name": "Tiles", "m_IsActive": true, "m_Component": [{"first": 4, "second": )" +
           Reference(46) + R"(}, {"first": 33, "second": )" + Reference(47) + R"(}, {"first": 23, "second": )" + Reference(48) + R"(}]}},
        {"pathID": 46, "class": "Transform", "fields": {"m_GameObject": )" + Reference(45) +
           R"(, "m_LocalPosition": {"x": 0, "y": 0, "z": 0}, "m_Children": [], "m_Father": )" + Reference(0) + R"(}},
        {"pathID": 47, "class": "MeshFilter", "fields": {"m_GameObject": )" + Reference(45) + R"(, "m_Mesh": )" + Reference(40) + R"(}},
        {"pathID": 48, "class": "MeshRenderer", "fields": {"m_GameObject": )" + Reference(45) +
           R"(, "m_Enabled": true, "m_Materials": [)" + Reference(44) + "]}}]}";
}

// Allows a difference of 2 out of 255 in a channel, which leaves room for rounding in colour
// conversion and rendering.
void ExpectNear(const Rgb& actual, const Rgb& expected, const std::string& what)
{
    for (int channel = 0; channel < 3; ++channel)
        EXPECT_NEAR(actual[channel], expected[channel], 2) << what << ", channel " << channel;
}

// The quad spans pixels 16..47 both ways, 8 pixels a cell; the first cell (lower left) is orange.
void ExpectChecker(const Frame& frame)
{
    // A fatal assertion leaves only this function, so a frame of the wrong width is not sampled,
    // but the calling test carries on.
    ASSERT_EQ(frame.width, kFrameSize);
    const Rgb orange{255, 128, 26}, blue{26, 51, 153};
    // Samples sit in the middle of the cells, away from their edges: 16 is the quad's first pixel
    // and 4 is half a cell. Cell (1, 0) is read at pixel (28, 20), and its odd sum makes it blue.
    for (int cellY = 0; cellY < 4; ++cellY)
        for (int cellX = 0; cellX < 4; ++cellX)
            ExpectNear(frame.At(20 + cellX * 8, 20 + cellY * 8), (cellX + cellY) % 2 == 0 ? orange : blue,
                       "cell " + std::to_string(cellX) + ", " + std::to_string(cellY));
    EXPECT_EQ(frame.At(8, 8), (Rgb{0, 0, 0})) << "outside the quad";
}

// Adds a home folder that lives as long as one test, so runs within a test share cache files and
// separate tests do not.
class ProceduralPixelsTest : public PixelSceneTest
{
protected:
    // The parameter hides the member of the same name. CacheFiles looks in the member's folder, so
    // a test that uses both must pass home.Path() here.
    Frame RenderWithHome(const std::string& home)
    {
        const std::string capture = bundle.Path() + "/frame.ppm";
        // Without this, a second run that failed to write its capture would be judged by the
        // picture of the first.
        std::filesystem::remove(capture);
        const ProcessResult result =
            RunPlayer("--frames 1 --screen 64x64 --bundle '" + bundle.Path() + "' --capture '" + capture + "'", home);
        // Stays non-fatal because the fatal assertions of GoogleTest cannot be used in a function
        // that returns a value.
        EXPECT_EQ(result.exitCode, 0) << result.output;
        return ReadPortablePixmap(capture);
    }

    // The cache files the runs wrote under the home folder, by path and last write.
    std::map<std::string, std::filesystem::file_time_type> CacheFiles() const
    {
        std::map<std::string, std::filesystem::file_time_type> files;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(home.Path()))
            if (entry.is_regular_file() && entry.path().string().find("SubstanceCache") != std::string::npos)
                files[entry.path().string()] = entry.last_write_time();
        return files;
    }

    TemporaryFolder home;
};

TEST_F(ProceduralPixelsTest, AMaterialGeneratedAtLoadDrawsItsChecker)
{
    Replace("level0", CheckerScene(1));
    ExpectChecker(RenderOneFrame());
}

// The first run has to compute and store its outputs; the second is a new process, so files are
// all it can inherit from the first.
TEST_F(ProceduralPixelsTest, ASecondCachedRunDrawsTheSamePixelsFromItsCacheFiles)
{
    Replace("level0", CheckerScene(4));
    const Frame first = RenderWithHome(home.Path());
    ExpectChecker(first);
    const auto written = CacheFiles();
    ASSERT_FALSE(written.empty()) << "the first run keeps its outputs";
    const Frame second = RenderWithHome(home.Path());
    // Compared exactly, with no tolerance, since both runs should show the same texels.
    EXPECT_EQ(second.pixels, first.pixels);
    // Unchanged write times show that the second run reused the output files. Paths containing
    // __info are left out of the comparison, and a file that only the second run made fails the
    // test because at() throws.
    for (const auto& [path, time] : CacheFiles())
        if (path.find("__info") == std::string::npos)
        {
            EXPECT_EQ(time, written.at(path)) << path << " was computed and written again";
        }
}
}
