/*
 * Holds three shaders as ShaderLab text with GLSL ES 3.00 programs embedded in them. Each program
 * is a macro, so that joining string literals can splice the same source into both the "vp" and
 * the "fp" block; its VERTEX and FRAGMENT sections are picked by whichever symbol is defined when
 * it is compiled. The names in a shader's Properties block have to match the uniforms its program
 * reads.
 */
#include "Tools/ContentGenerator/GameShaders.h"

// The doubling is done in the fragment stage and on the colour only: a vertex colour of 0.5 gives
// the texel times 1, and 1.0 gives it times 2, while an alpha of 0.5 stays half transparent.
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
    "void main() { fragColor = texture(_MainTex, xlv_TEXCOORD0) * vec4(xlv_COLOR.rgb * 2.0, xlv_COLOR.a); }\n" \
    "#endif\n"

// The sprite layer's quads start grey (0.5) and brighten towards white for a flash, so grey draws
// the atlas as painted: the vertex colour counts twice (alpha once).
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

// The shade runs from 0.55 on faces turned away from the light to 1.0 on faces straight towards
// it; a normal pointing up gets about 0.55 + 0.45 * 0.8 = 0.91. The normal is used as the mesh
// stores it, without the object's rotation, so the light turns with the model. Alpha is not
// shaded.
#define MODEL_PROGRAM \
    "#version 300 es\n" \
    "#ifdef VERTEX\n" \
    "uniform highp mat4 glstate_matrix_mvp;\n" \
    "uniform highp vec4 _MainTex_ST;\n" \
    "in highp vec4 _glesVertex;\n" \
    "in highp vec3 _glesNormal;\n" \
    "in highp vec4 _glesMultiTexCoord0;\n" \
    "out lowp float xlv_SHADE;\n" \
    "out highp vec2 xlv_TEXCOORD0;\n" \
    "void main() {\n" \
    " gl_Position = glstate_matrix_mvp * _glesVertex;\n" \
    " xlv_SHADE = 0.55 + 0.45 * max(dot(normalize(_glesNormal), normalize(vec3(0.4, 0.8, -0.45))), 0.0);\n" \
    " xlv_TEXCOORD0 = (_glesMultiTexCoord0.xy * _MainTex_ST.xy) + _MainTex_ST.zw;\n" \
    "}\n" \
    "#endif\n" \
    "#ifdef FRAGMENT\n" \
    "uniform lowp sampler2D _MainTex;\n" \
    "uniform lowp vec4 _Color;\n" \
    "in lowp float xlv_SHADE;\n" \
    "in highp vec2 xlv_TEXCOORD0;\n" \
    "out lowp vec4 fragColor;\n" \
    "void main() { lowp vec4 c = texture(_MainTex, xlv_TEXCOORD0) * _Color; fragColor = vec4(c.rgb * xlv_SHADE, c.a); }\n" \
    "#endif\n"

// With no Blend line the pass is opaque, so an alpha below 1 in "_Color" does not make a model
// see-through, and depth is written by default. The normal has to be bound here, as the shade is
// worked out from it.
const char* const kModelShaderText =
    "Shader \"Game/Model\" {\n"
    "Properties { _MainTex (\"Texture\", 2D) = \"white\" {} _Color (\"Main Color\", Color) = (1, 1, 1, 1) }\n"
    "SubShader {\n"
    " Tags { \"RenderType\" = \"Opaque\" }\n"
    " Pass {\n"
    "  Cull Off\n"
    "  Program \"vp\" { SubProgram \"gles3 \" { Bind \"vertex\" Vertex Bind \"normal\" Normal Bind \"texcoord\" TexCoord0 \"" MODEL_PROGRAM "\" } }\n"
    "  Program \"fp\" { SubProgram \"gles3 \" { \"" MODEL_PROGRAM "\" } }\n"
    " }\n"
    "}\n"
    "Fallback Off\n"
    "}\n";

#undef MODEL_PROGRAM

// Unlike the other two programs this one has no _MainTex_ST, so a material's texture tiling and
// offset have no effect on it.
#define UNLIT_PROGRAM \
    "#version 300 es\n" \
    "#ifdef VERTEX\n" \
    "uniform highp mat4 glstate_matrix_mvp;\n" \
    "in highp vec4 _glesVertex;\n" \
    "in highp vec4 _glesMultiTexCoord0;\n" \
    "out highp vec2 xlv_TEXCOORD0;\n" \
    "void main() { gl_Position = glstate_matrix_mvp * _glesVertex; xlv_TEXCOORD0 = _glesMultiTexCoord0.xy; }\n" \
    "#endif\n" \
    "#ifdef FRAGMENT\n" \
    "uniform lowp sampler2D _MainTex;\n" \
    "uniform lowp vec4 _Color;\n" \
    "in highp vec2 xlv_TEXCOORD0;\n" \
    "out lowp vec4 fragColor;\n" \
    "void main() { fragColor = texture(_MainTex, xlv_TEXCOORD0) * _Color; }\n" \
    "#endif\n"

// Depth is not written, so overlapping surfaces blend in the order they are drawn.
const char* const kUnlitShaderText =
    "Shader \"Game/Unlit\" {\n"
    "Properties { _MainTex (\"Texture\", 2D) = \"white\" {} _Color (\"Main Color\", Color) = (1, 1, 1, 1) }\n"
    "SubShader {\n"
    " Tags { \"Queue\" = \"Transparent\" \"RenderType\" = \"Transparent\" }\n"
    " Pass {\n"
    "  Blend SrcAlpha OneMinusSrcAlpha\n"
    "  Cull Off\n"
    "  ZWrite Off\n"
    "  Program \"vp\" { SubProgram \"gles3 \" { Bind \"vertex\" Vertex Bind \"texcoord\" TexCoord0 \"" UNLIT_PROGRAM "\" } }\n"
    "  Program \"fp\" { SubProgram \"gles3 \" { \"" UNLIT_PROGRAM "\" } }\n"
    " }\n"
    "}\n"
    "Fallback Off\n"
    "}\n";

#undef UNLIT_PROGRAM
