Shader "Test/Deferred Colour" {
Properties { _Color ("Colour", Color) = (1, 1, 1, 1) }
SubShader {
 Tags { "RenderType" = "Opaque" }
 Pass {
  Tags { "LightMode" = "Deferred" }
  Program "vp" { SubProgram "gles3 " { Bind "vertex" Vertex "#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
in highp vec4 _glesVertex;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; }
#endif
#ifdef FRAGMENT
uniform lowp vec4 _Color;
layout(location = 0) out lowp vec4 target0;
layout(location = 1) out lowp vec4 target1;
layout(location = 2) out lowp vec4 target2;
layout(location = 3) out lowp vec4 target3;
void main() { target0 = _Color; target1 = vec4(0.0); target2 = vec4(0.5, 0.5, 1.0, 1.0); target3 = vec4(1.0); }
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
layout(location = 0) out lowp vec4 target0;
layout(location = 1) out lowp vec4 target1;
layout(location = 2) out lowp vec4 target2;
layout(location = 3) out lowp vec4 target3;
void main() { target0 = _Color; target1 = vec4(0.0); target2 = vec4(0.5, 0.5, 1.0, 1.0); target3 = vec4(1.0); }
#endif
" } }
 }
}
Fallback Off
}
