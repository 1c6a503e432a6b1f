#pragma once
#include <string>

#include "tests/TestSupport/PixelScenes.h"

// Scene pieces of the render-loop pixel tests: shaders from files, coloured materials and the
// camera the loops draw for.
namespace renderloopscenes
{
using namespace pixelscenes;

inline std::string ShaderObject(int pathID, const char* name, const std::string& file)
{
    return R"({"pathID": )" + std::to_string(pathID) + R"(, "class": "Shader", "fields": {"m_Name": ")" + name +
           R"(", "m_Script": {"file": ")" + file + R"("}}})";
}

// A material of the shader with the colour; a custom queue of -1 keeps the shader's.
inline std::string MaterialObject(int pathID, int shader, const char* color, int customQueue = -1)
{
    return R"({"pathID": )" + std::to_string(pathID) + R"(, "class": "Material", "fields": {"m_Name": "Material )" +
           std::to_string(pathID) + R"(", "m_Shader": )" + Reference(shader) + R"(, "m_CustomRenderQueue": )" +
           std::to_string(customQueue) + R"(, "m_SavedProperties": {"m_Colors": [{"first": {"name": "_Color"}, "second": )" + color +
           "}]}}}";
}

// A camera at z = -5 on the rendering path, clearing to black: orthographic of size 1, or in
// perspective with a vertical field of view of 60 degrees.
inline std::string CameraObjects(int renderingPath, bool orthographic = true)
{
    return R"({"pathID": 1, "class": "GameObject", "fields": {"m_Name": "Camera", "m_IsActive": true, "m_Component": [{"first": 4, "second": )" +
           Reference(2) + R"(}, {"first": 20, "second": )" + Reference(3) + R"(}]}},
        {"pathID": 2, "class": "Transform", "fields": {"m_GameObject": )" + Reference(1) +
           R"(, "m_LocalPosition": {"x": 0, "y": 0, "z": -5}, "m_Children": [], "m_Father": )" + Reference(0) + R"(}},
        {"pathID": 3, "class": "Camera", "fields": {"m_GameObject": )" + Reference(1) +
           R"(, "m_Enabled": 1, "m_ClearFlags": 2, "m_BackGroundColor": {"r": 0, "g": 0, "b": 0, "a": 1},
            "m_NormalizedViewPortRect": {"x": 0, "y": 0, "width": 1, "height": 1}, "orthographic": )" +
           (orthographic ? "true" : "false") + R"(, "orthographic size": 1, "field of view": 60,
            "near clip plane": 0.3, "far clip plane": 1000, "m_RenderingPath": )" + std::to_string(renderingPath) + "}}";
}
}
