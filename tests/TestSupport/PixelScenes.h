#pragma once
#include <array>
#include <cstring>
#include <fstream>
#include <initializer_list>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/TestSupport/PlayerProcess.h"

// Pieces of data-builder scene descriptions for tests that render a scene in the player and read
// its captured frame: a quad mesh, references, quad objects, the PPM frame reader and a fixture
// that renders one frame of the altered bundle.
namespace pixelscenes
{
// The bytes of little-endian floats, as a JSON list.
inline std::string FloatBytes(std::initializer_list<float> values)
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

// A quad of half-size 1 in the XY plane, facing a camera that looks along +z, at path id 10.
inline std::string QuadMesh()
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

inline std::string Reference(int pathID)
{
    return R"({"m_FileID": 0, "m_PathID": )" + std::to_string(pathID) + "}";
}

// A game object at the position with the quad mesh (path id 10) scaled by the scale, drawn with
// the material; the renderer's further stored fields (each beginning with a comma) are appended.
inline std::string QuadObject(int firstPathID, const char* name, const char* position, int material, float scale = 0.25f,
                              const std::string& rendererFields = std::string())
{
    const int transform = firstPathID + 1, filter = firstPathID + 2, renderer = firstPathID + 3;
    const std::string s = std::to_string(scale);
    return R"({"pathID": )" + std::to_string(firstPathID) + R"(, "class": "GameObject", "fields": {"m_Name": ")" + name +
           R"(", "m_IsActive": true, "m_Component": [{"first": 4, "second": )" + Reference(transform) + R"(}, {"first": 33, "second": )" +
           Reference(filter) + R"(}, {"first": 23, "second": )" + Reference(renderer) + R"(}]}},
        {"pathID": )" + std::to_string(transform) + R"(, "class": "Transform", "fields": {"m_GameObject": )" + Reference(firstPathID) +
           R"(, "m_LocalPosition": )" + position + R"(, "m_LocalScale": {"x": )" + s + R"(, "y": )" + s + R"(, "z": )" + s +
           R"(}, "m_Children": [], "m_Father": )" + Reference(0) + R"(}},
        {"pathID": )" + std::to_string(filter) + R"(, "class": "MeshFilter", "fields": {"m_GameObject": )" + Reference(firstPathID) +
           R"(, "m_Mesh": )" + Reference(10) + R"(}},
        {"pathID": )" + std::to_string(renderer) + R"(, "class": "MeshRenderer", "fields": {"m_GameObject": )" + Reference(firstPathID) +
           R"(, "m_Enabled": true, "m_Materials": [)" + Reference(material) + "]" + rendererFields + "}}";
}

// A camera at z = -5 looking along +z (path ids 1-3) with its further stored fields (the clear, the
// projection), followed by a comma.
inline std::string CameraObjects(const std::string& cameraFields)
{
    return R"({"pathID": 1, "class": "GameObject", "fields": {"m_Name": "Camera", "m_IsActive": true, "m_Component": [{"first": 4, "second": )" +
           Reference(2) + R"(}, {"first": 20, "second": )" + Reference(3) + R"(}]}},
        {"pathID": 2, "class": "Transform", "fields": {"m_GameObject": )" + Reference(1) +
           R"(, "m_LocalPosition": {"x": 0, "y": 0, "z": -5}, "m_Children": [], "m_Father": )" + Reference(0) + R"(}},
        {"pathID": 3, "class": "Camera", "fields": {"m_GameObject": )" + Reference(1) + R"(, "m_Enabled": 1, )" + cameraFields + "}},";
}

// A white solid-colour material at path id 12 (its shader at 11) and an orthographic camera of size
// 2 at z = -5 clearing to black (path ids 1-3): the view spans -2..2 on both axes, 16 pixels a unit.
// Objects of a scene description, each followed by a comma.
inline std::string WhiteMaterialAndOrthographicCamera()
{
    const std::string shader = std::string(QUORL_TEST_SOURCE_DIR) + "/Tools/DemoBundle/Demo-SolidColor.shader";
    return R"({"pathID": 11, "class": "Shader", "fields": {"m_Name": "Solid Colour", "m_Script": {"file": ")" + shader + R"("}}},
        {"pathID": 12, "class": "Material", "fields": {"m_Name": "White", "m_Shader": )" + Reference(11) +
           R"(, "m_SavedProperties": {"m_Colors": [{"first": {"name": "_Color"}, "second": {"r": 1, "g": 1, "b": 1, "a": 1}}]}}},
        )" + CameraObjects(R"("m_ClearFlags": 2, "m_BackGroundColor": {"r": 0, "g": 0, "b": 0, "a": 1},
            "m_NormalizedViewPortRect": {"x": 0, "y": 0, "width": 1, "height": 1}, "orthographic": true, "orthographic size": 2,
            "near clip plane": 0.3, "far clip plane": 1000)");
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

inline Frame ReadPortablePixmap(const std::string& path)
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

// Renders one frame (64 x 64 unless another size is given) of the altered bundle in the player
// and reads the capture; RenderFrames reads the last of several.
class PixelSceneTest : public AlteredDemoBundleTest
{
protected:
    Frame RenderOneFrame(const std::string& screen = "64x64") { return RenderFrames(1, screen); }

    Frame RenderFrames(int frames, const std::string& screen = "64x64")
    {
        const std::string capture = bundle.Path() + "/frame.ppm";
        const ProcessResult result = RunPlayer("--frames " + std::to_string(frames) + " --screen " + screen + " --bundle '" + bundle.Path() +
                                               "' --capture '" + capture + "'");
        EXPECT_EQ(result.exitCode, 0) << result.output;
        EXPECT_EQ(result.output.find("Setting to default shader"), std::string::npos) << result.output;
        playerOutput = result.output;
        return ReadPortablePixmap(capture);
    }

    // The log of the last RenderOneFrame's player.
    std::string playerOutput;
};
}
