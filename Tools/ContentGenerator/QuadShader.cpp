/*
 * Holds the text of the quad shader, with one GLSL source serving both the vertex and the fragment
 * program.
 */
#include "Tools/ContentGenerator/QuadShader.h"

// The VERTEX and FRAGMENT defines pick the stage's half. GLSL wants #version before everything
// else but blanks and comments, so it opens the text. Being a macro of string literals, the source
// joins the text around it at compile time.
#define QUAD_PROGRAM \
    "#version 300 es\n" \
    "#ifdef VERTEX\n" \
    "uniform highp mat4 glstate_matrix_mvp;\n" \
    "uniform highp vec4 _MainTex_ST;\n" \
    "in highp vec4 _glesVertex;\n" \
    "in lowp vec4 _glesColor;\n" \
    "in highp vec4 _glesMultiTexCoord0;\n" \
    "out lowp vec4 xlv_COLOR;\n" \
    "out highp vec2 xlv_TEXCOORD0;\n" \
    "void main() {\n" \
    " gl_Position = glstate_matrix_mvp * _glesVertex;\n" \
    " xlv_COLOR = _glesColor;\n" \
    " xlv_TEXCOORD0 = (_glesMultiTexCoord0.xy * _MainTex_ST.xy) + _MainTex_ST.zw;\n" \
    "}\n" \
    "#endif\n" \
    "#ifdef FRAGMENT\n" \
    "uniform lowp sampler2D _MainTex;\n" \
    "in lowp vec4 xlv_COLOR;\n" \
    "in highp vec2 xlv_TEXCOORD0;\n" \
    "out lowp vec4 fragColor;\n" \
    "void main() { fragColor = texture(_MainTex, xlv_TEXCOORD0) * xlv_COLOR; }\n" \
    "#endif\n"

// Each Bind ties a mesh channel to an input of the vertex stage. Cull Off shows a quad from both
// sides, and with ZWrite Off overlapping quads depend on their drawing order.
const char* const kQuadShaderText =
    "Shader \"Game/Quad\" {\n"
    "Properties { _MainTex (\"Atlas\", 2D) = \"white\" {} }\n"
    "SubShader {\n"
    " Tags { \"Queue\" = \"Transparent\" \"IgnoreProjector\" = \"True\" \"RenderType\" = \"Transparent\" }\n"
    " Pass {\n"
    "  Blend SrcAlpha OneMinusSrcAlpha\n"
    "  Cull Off\n"
    "  ZWrite Off\n"
    "  Program \"vp\" { SubProgram \"gles3 \" { Bind \"vertex\" Vertex Bind \"color\" Color Bind \"texcoord\" TexCoord0 \"" QUAD_PROGRAM "\" } }\n"
    "  Program \"fp\" { SubProgram \"gles3 \" { \"" QUAD_PROGRAM "\" } }\n"
    " }\n"
    "}\n"
    "Fallback Off\n"
    "}\n";

#undef QUAD_PROGRAM
