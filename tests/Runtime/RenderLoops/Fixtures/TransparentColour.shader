Shader "Test/Transparent Colour" {
Properties { _Color ("Colour", Color) = (1, 1, 1, 1) }
SubShader {
 Tags { "Queue" = "Transparent" "RenderType" = "Transparent" }
 Pass {
  ZWrite Off
  Blend SrcAlpha OneMinusSrcAlpha
  Program "vp" { SubProgram "gles3 " { Bind "vertex" Vertex "#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
in highp vec4 _glesVertex;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; }
#endif
#ifdef FRAGMENT
uniform lowp vec4 _Color;
out lowp vec4 fragColor;
void main() { fragColor = _Color; }
#endif
" } }
  Program "fp" { SubProgram "gles3 " { "#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
in highp vec4 _glesVertex;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; }
#endif
#ifdef FRAGMENT
uniform lowp vec4 _Color;
out lowp vec4 fragColor;
void main() { fragColor = _Color; }
#endif
" } }
 }
}
Fallback Off
}
