#pragma once
#include <string>
#include <vector>

// Test shaders built from passes that each write one GLSL ES colour expression. A pass may declare
// uniforms for its expression, carry a light mode and render states; the sub-shader may carry tags.
namespace passshaders
{
struct ColourPass
{
    std::string colour;
    std::string uniforms;
    std::string lightMode;
    std::string states;
};

inline std::string ColourPassProgram(const ColourPass& pass)
{
    return "#version 300 es\n"
           "#ifdef VERTEX\n"
           "uniform highp mat4 glstate_matrix_mvp;\n"
           "in highp vec4 _glesVertex;\n"
           "void main() { gl_Position = glstate_matrix_mvp * _glesVertex; }\n"
           "#endif\n"
           "#ifdef FRAGMENT\n" +
           pass.uniforms +
           "out highp vec4 fragColor;\n"
           "void main() { fragColor = " +
           pass.colour +
           "; }\n"
           "#endif\n";
}

inline std::string ColourShaderText(const std::string& name, const std::string& subShaderTags, const std::vector<ColourPass>& passes)
{
    std::string text = "Shader \"" + name + "\" {\nSubShader {\n";
    if (!subShaderTags.empty())
        text += " Tags { " + subShaderTags + " }\n";
    for (const ColourPass& pass : passes)
    {
        const std::string program = ColourPassProgram(pass);
        text += " Pass {\n";
        if (!pass.lightMode.empty())
            text += "  Tags { \"LightMode\" = \"" + pass.lightMode + "\" }\n";
        text += pass.states;
        text += "  Program \"vp\" { SubProgram \"gles3 \" { Bind \"vertex\" Vertex \"" + program + "\" } }\n";
        text += "  Program \"fp\" { SubProgram \"gles3 \" { \"" + program + "\" } }\n";
        text += " }\n";
    }
    return text + "}\nFallback Off\n}\n";
}

// A pass drawn over everything that shows the texel of a global texture under each pixel; the
// colour expression reads the texel as "TEXEL".
inline ColourPass ShowScreenTexture(const std::string& texture, std::string colourOfTexel)
{
    const std::string texel = "texelFetch(" + texture + ", ivec2(gl_FragCoord.xy), 0)";
    for (size_t at = colourOfTexel.find("TEXEL"); at != std::string::npos; at = colourOfTexel.find("TEXEL", at + texel.size()))
        colourOfTexel.replace(at, 5, texel);
    return {colourOfTexel, "uniform highp sampler2D " + texture + ";\n", "", "  ZTest Always ZWrite Off Cull Off\n"};
}
}
