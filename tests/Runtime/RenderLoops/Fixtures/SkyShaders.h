#pragma once
#include <string>
#include <vector>

// Skybox test shaders: one pass per entry, each writing its GLSL ES colour expression, which may
// read the sky's light values "_WorldSpaceLightPos0" and "_LightColor0". Passes draw both sides
// without depth writes, as sky shaders do; a pass with a light-mode tag carries it.
namespace skyshaders
{
struct SkyPass
{
    std::string colour;
    std::string lightMode;
};

inline std::string SkyPassProgram(const std::string& colour)
{
    return "#version 300 es\n"
           "#ifdef VERTEX\n"
           "uniform highp mat4 glstate_matrix_mvp;\n"
           "in highp vec4 _glesVertex;\n"
           "void main() { gl_Position = glstate_matrix_mvp * _glesVertex; }\n"
           "#endif\n"
           "#ifdef FRAGMENT\n"
           "uniform highp vec4 _WorldSpaceLightPos0;\n"
           "uniform highp vec4 _LightColor0;\n"
           "out lowp vec4 fragColor;\n"
           "void main() { fragColor = " +
           colour +
           "; }\n"
           "#endif\n";
}

inline std::string SkyShaderText(const std::string& name, const std::vector<SkyPass>& passes)
{
    std::string text = "Shader \"" + name + "\" {\nSubShader {\n Tags { \"Queue\" = \"Background\" }\n";
    for (const SkyPass& pass : passes)
    {
        const std::string program = SkyPassProgram(pass.colour);
        text += " Pass {\n";
        if (!pass.lightMode.empty())
            text += "  Tags { \"LightMode\" = \"" + pass.lightMode + "\" }\n";
        text += "  Cull Off ZWrite Off\n";
        text += "  Program \"vp\" { SubProgram \"gles3 \" { Bind \"vertex\" Vertex \"" + program + "\" } }\n";
        text += "  Program \"fp\" { SubProgram \"gles3 \" { \"" + program + "\" } }\n";
        text += " }\n";
    }
    return text + "}\nFallback Off\n}\n";
}

// One flat colour per pass: red, green, blue, yellow, magenta, cyan for passes 0 to 5.
inline std::vector<SkyPass> SixFaceColours()
{
    return {{"vec4(1.0, 0.0, 0.0, 1.0)", ""}, {"vec4(0.0, 1.0, 0.0, 1.0)", ""}, {"vec4(0.0, 0.0, 1.0, 1.0)", ""},
            {"vec4(1.0, 1.0, 0.0, 1.0)", ""}, {"vec4(1.0, 0.0, 1.0, 1.0)", ""}, {"vec4(0.0, 1.0, 1.0, 1.0)", ""}};
}
}
