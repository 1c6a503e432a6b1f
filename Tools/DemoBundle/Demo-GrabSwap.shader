// A window that shows the picture behind it with red and blue swapped: a named grab pass copies
// the picture drawn so far into "_DemoBehind" once per camera rendering, and the next pass reads it
// under each pixel.
Shader "Demo/Grab Swap" {
SubShader {
 Tags { "Queue" = "Transparent" }
 GrabPass { "_DemoBehind" }
 Pass {
  Cull Off
  ZWrite Off
  Program "vp" { SubProgram "gles3 " { Bind "vertex" Vertex "#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
in highp vec4 _glesVertex;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; }
#endif
#ifdef FRAGMENT
uniform highp sampler2D _DemoBehind;
out lowp vec4 fragColor;
void main() { fragColor = vec4(texelFetch(_DemoBehind, ivec2(gl_FragCoord.xy), 0).bgr, 1.0); }
#endif
" } }
  Program "fp" { SubProgram "gles3 " { "#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
in highp vec4 _glesVertex;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; }
#endif
#ifdef FRAGMENT
uniform highp sampler2D _DemoBehind;
out lowp vec4 fragColor;
void main() { fragColor = vec4(texelFetch(_DemoBehind, ivec2(gl_FragCoord.xy), 0).bgr, 1.0); }
#endif
" } }
 }
}
Fallback Off
}
