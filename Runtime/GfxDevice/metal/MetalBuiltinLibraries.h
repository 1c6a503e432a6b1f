#pragma once

// Library sources the device compiles at run time (GLSL ES 3.00 sections of the layer).

// The drawn clear: "mtlClearVertexShader" takes float2 positions at attribute 0 (buffer 1) and
// puts them at the far plane; "mtlClearFragmentShader" writes the colour of fragment buffer 0.
inline const char* MetalClearLibrarySource()
{
    return "#pragma function mtlClearVertexShader vertex\n"
           "#version 300 es\n"
           "layout(location = 0) in vec2 in_pos;\n"
           "void main() { gl_Position = vec4(in_pos, 1.0, 1.0); }\n"
           "#pragma function mtlClearFragmentShader fragment\n"
           "#version 300 es\n"
           "precision highp float;\n"
           "layout(std140) uniform FragmentBuffer0 { vec4 clear_color; };\n"
           "layout(location = 0) out vec4 out_color;\n"
           "void main() { out_color = clear_color; }\n";
}

// The shell's final blit: "vprog" takes (x, y, u, v) at attribute 0 and passes the coordinates on;
// "fshader" samples texture 0.
inline const char* MetalFinalBlitLibrarySource()
{
    return "#pragma function vprog vertex\n"
           "#version 300 es\n"
           "layout(location = 0) in vec4 in_pos;\n"
           "out vec2 blit_uv;\n"
           "void main() { gl_Position = vec4(in_pos.xy, 0.0, 1.0); blit_uv = in_pos.zw; }\n"
           "#pragma function fshader fragment\n"
           "#version 300 es\n"
           "precision mediump float;\n"
           "uniform sampler2D texture0;\n"
           "in vec2 blit_uv;\n"
           "layout(location = 0) out vec4 out_color;\n"
           "void main() { out_color = texture(texture0, blit_uv); }\n";
}
