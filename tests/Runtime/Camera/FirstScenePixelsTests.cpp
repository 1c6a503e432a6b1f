#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "tests/TestSupport/PlayerProcess.h"

// A named namespace: the unity batch sees these helpers beside the engine's own names.
namespace firstscene
{
constexpr int kFrameSize = 64;

// The bytes of little-endian floats, as a JSON list.
std::string FloatBytes(std::initializer_list<float> values)
{
    std::string list;
    for (float value : values)
    {
        unsigned char bytes[4];
        std::memcpy(bytes, &value, sizeof(bytes));
        for (unsigned char byte : bytes)
            list += (list.empty() ? "" : ", ") + std::to_string(byte);
    }
    return "[" + list + "]";
}

// A quad of half-size 1 in the XY plane, facing a camera that looks along +z.
std::string QuadMesh()
{
    std::string channels = R"({"stream": 0, "offset": 0, "format": 0, "dimension": 3})";
    for (int i = 1; i < 8; ++i)
        channels += R"(, {"stream": 0, "offset": 0, "format": 0, "dimension": 0})";
    return R"({"pathID": 10, "class": "Mesh", "fields": {"m_Name": "Pixel Quad",
        "m_SubMeshes": [{"firstByte": 0, "indexCount": 6, "topology": 0, "firstVertex": 0, "vertexCount": 4,
                         "localAABB": {"m_Center": {"x": 0, "y": 0, "z": 0}, "m_Extent": {"x": 1, "y": 1, "z": 0}}}],
        "m_IndexBuffer": [0, 0, 2, 0, 1, 0, 2, 0, 3, 0, 1, 0],
        "m_VertexData": {"m_CurrentChannels": 1, "m_VertexCount": 4, "m_Channels": [)" + channels + R"(],
                         "m_DataSize": )" + FloatBytes({-1, 1, 0, -1, -1, 0, 1, 1, 0, 1, -1, 0}) + R"(},
        "m_LocalAABB": {"m_Center": {"x": 0, "y": 0, "z": 0}, "m_Extent": {"x": 1, "y": 1, "z": 0}}}})";
}

std::string Reference(int pathID)
{
    return R"({"m_FileID": 0, "m_PathID": )" + std::to_string(pathID) + "}";
}

std::string Material(int pathID, const char* name, const char* color)
{
    return R"({"pathID": )" + std::to_string(pathID) + R"(, "class": "Material", "fields": {"m_Name": ")" + name +
           R"(", "m_Shader": )" + Reference(11) + R"(, "m_SavedProperties": {"m_Colors": [{"first": {"name": "_Color"}, "second": )" +
           color + "}]}}}";
}

// A game object at the position with a quarter-size quad drawn with the material.
std::string QuadObject(int firstPathID, const char* name, const char* position, int material)
{
    const int transform = firstPathID + 1, filter = firstPathID + 2, renderer = firstPathID + 3;
    return R"({"pathID": )" + std::to_string(firstPathID) + R"(, "class": "GameObject", "fields": {"m_Name": ")" + name +
           R"(", "m_IsActive": true, "m_Component": [{"first": 4, "second": )" + Reference(transform) + R"(}, {"first": 33, "second": )" +
           Reference(filter) + R"(}, {"first": 23, "second": )" + Reference(renderer) + R"(}]}},
        {"pathID": )" + std::to_string(transform) + R"(, "class": "Transform", "fields": {"m_GameObject": )" + Reference(firstPathID) +
           R"(, "m_LocalPosition": )" + position + R"(, "m_LocalScale": {"x": 0.25, "y": 0.25, "z": 0.25}, "m_Children": [], "m_Father": )" +
           Reference(0) + R"(}},
        {"pathID": )" + std::to_string(filter) + R"(, "class": "MeshFilter", "fields": {"m_GameObject": )" + Reference(firstPathID) +
           R"(, "m_Mesh": )" + Reference(10) + R"(}},
        {"pathID": )" + std::to_string(renderer) + R"(, "class": "MeshRenderer", "fields": {"m_GameObject": )" + Reference(firstPathID) +
           R"(, "m_Enabled": true, "m_Materials": [)" + Reference(material) + "]}}";
}

// An orthographic camera of size 1 at z = -5 clearing to red in the viewport rectangle, a green
// quad left of the centre and another above it (one batch, merged into one draw), a blue one right
// of the centre and a fourth one above the view.
std::string FirstScene(const char* viewport = R"({"x": 0, "y": 0, "width": 1, "height": 1})")
{
    const std::string shader = std::string(QUORL_TEST_SOURCE_DIR) + "/Tools/DemoBundle/Demo-SolidColor.shader";
    return R"({"objects": [)" + QuadMesh() + R"(,
        {"pathID": 11, "class": "Shader", "fields": {"m_Name": "Solid Colour", "m_Script": {"file": ")" + shader + R"("}}},
        )" + Material(12, "Green", R"({"r": 0, "g": 1, "b": 0, "a": 1})") + "," +
           Material(13, "Blue", R"({"r": 0, "g": 0, "b": 1, "a": 1})") + R"(,
        {"pathID": 1, "class": "GameObject", "fields": {"m_Name": "Camera", "m_IsActive": true, "m_Component": [{"first": 4, "second": )" +
           Reference(2) + R"(}, {"first": 20, "second": )" + Reference(3) + R"(}]}},
        {"pathID": 2, "class": "Transform", "fields": {"m_GameObject": )" + Reference(1) +
           R"(, "m_LocalPosition": {"x": 0, "y": 0, "z": -5}, "m_Children": [], "m_Father": )" + Reference(0) + R"(}},
        {"pathID": 3, "class": "Camera", "fields": {"m_GameObject": )" + Reference(1) +
           R"(, "m_Enabled": 1, "m_ClearFlags": 2, "m_BackGroundColor": {"r": 1, "g": 0, "b": 0, "a": 1},
            "m_NormalizedViewPortRect": )" + std::string(viewport) + R"(, "orthographic": true, "orthographic size": 1,
            "near clip plane": 0.3, "far clip plane": 1000}},
        )" + QuadObject(20, "Green Quad", R"({"x": -0.5, "y": 0, "z": 0})", 12) + "," +
           QuadObject(30, "Blue Quad", R"({"x": 0.5, "y": 0, "z": 0})", 13) + "," +
           QuadObject(40, "Unseen Quad", R"({"x": 0, "y": 5, "z": 0})", 12) + "," +
           QuadObject(50, "Upper Green Quad", R"({"x": -0.5, "y": 0.6, "z": 0})", 12) + "]}";
}

using Rgb = std::array<int, 3>;

// The pixels of a binary PPM, rows top to bottom; empty when the file is not one.
struct Frame
{
    int width = 0;
    int height = 0;
    std::vector<unsigned char> pixels;

    // x from the left, y from the bottom, as the device counts.
    Rgb At(int x, int y) const
    {
        const size_t offset = (size_t(height - 1 - y) * width + x) * 3;
        return {pixels[offset], pixels[offset + 1], pixels[offset + 2]};
    }
};

Frame ReadPortablePixmap(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    Frame frame;
    std::string magic;
    int maximum = 0;
    file >> magic >> frame.width >> frame.height >> maximum;
    file.get();
    if (magic != "P6" || maximum != 255 || frame.width <= 0 || frame.height <= 0)
        return {};
    frame.pixels.resize(size_t(frame.width) * frame.height * 3);
    file.read(reinterpret_cast<char*>(frame.pixels.data()), std::streamsize(frame.pixels.size()));
    return file ? frame : Frame{};
}

class FirstScenePixelsTest : public AlteredDemoBundleTest
{
protected:
    Frame RenderOneFrame()
    {
        const std::string capture = bundle.Path() + "/frame.ppm";
        const ProcessResult result = RunPlayer("--frames 1 --screen 64x64 --bundle '" + bundle.Path() + "' --capture '" + capture + "'");
        EXPECT_EQ(result.exitCode, 0) << result.output;
        EXPECT_EQ(result.output.find("Setting to default shader"), std::string::npos) << result.output;
        return ReadPortablePixmap(capture);
    }
};

TEST_F(FirstScenePixelsTest, TheCameraClearsToRedAndDrawsEachQuadInItsMaterialsColour)
{
    Replace("level0", FirstScene());
    const Frame frame = RenderOneFrame();
    ASSERT_EQ(frame.width, kFrameSize);
    ASSERT_EQ(frame.height, kFrameSize);
    const Rgb red{255, 0, 0}, green{0, 255, 0}, blue{0, 0, 255};
    // The view spans -1..1 on both axes: the quads cover x in [-0.75, -0.25] and [0.25, 0.75].
    EXPECT_EQ(frame.At(16, 32), green);
    EXPECT_EQ(frame.At(48, 32), blue);
    EXPECT_EQ(frame.At(16, 51), green) << "the batched quad, moved to world space on the CPU";
    for (const auto& [x, y] : {std::pair{32, 32}, {2, 2}, {61, 61}, {16, 41}, {16, 62}, {48, 50}, {48, 10}})
        EXPECT_EQ(frame.At(x, y), red) << x << ", " << y;
}

TEST_F(FirstScenePixelsTest, ACameraOnTheRightHalfClearsOnlyItsHalf)
{
    Replace("level0", FirstScene(R"({"x": 0.5, "y": 0, "width": 0.5, "height": 1})"));
    const Frame frame = RenderOneFrame();
    ASSERT_EQ(frame.width, kFrameSize);
    const Rgb red{255, 0, 0};
    for (const auto& [x, y] : {std::pair{40, 5}, {60, 60}})
        EXPECT_EQ(frame.At(x, y), red) << x << ", " << y;
    for (const auto& [x, y] : {std::pair{5, 5}, {28, 60}})
        EXPECT_NE(frame.At(x, y), red) << x << ", " << y;
}
}
