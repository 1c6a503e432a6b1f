#pragma once
#include <string>

// A test shader whose passes draw one screen-covering triangle made from the vertex index alone
// (procedural draws carry no vertices), in the colour of a GLSL ES expression over the fragment
// declarations.
inline std::string ScreenTriangleShaderText(const std::string& name, const std::string& declarations, const std::string& colour,
                                            int passCount)
{
    const std::string program = "#version 300 es\n"
                                "#ifdef VERTEX\n"
                                "void main() { gl_Position = vec4(float((gl_VertexID & 1) << 2) - 1.0, float((gl_VertexID & 2) << 1) - 1.0, 0.0, 1.0); }\n"
                                "#endif\n"
                                "#ifdef FRAGMENT\n" +
                                declarations + "out lowp vec4 fragColor;\nvoid main() { fragColor = " + colour + "; }\n#endif\n";
    const std::string pass = " Pass {\n  Cull Off ZTest Always ZWrite Off\n  Program \"vp\" { SubProgram \"gles3 \" { Bind \"vertex\" Vertex \"" +
                             program + "\" } }\n  Program \"fp\" { SubProgram \"gles3 \" { \"" + program + "\" } }\n }\n";
    std::string text = "Shader \"" + name + "\" {\nSubShader {\n";
    for (int i = 0; i < passCount; ++i)
        text += pass;
    return text + "}\nFallback Off\n}\n";
}
