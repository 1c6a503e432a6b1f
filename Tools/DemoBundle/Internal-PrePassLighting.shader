Shader "Hidden/Internal-PrePassLighting" {
SubShader {
 Pass {
  Tags { "LightMode" = "Always" }
  ZWrite Off
  Blend DstColor Zero
  Program "vp" { SubProgram "gles3 " { Bind "vertex" Vertex "#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
in highp vec4 _glesVertex;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; }
#endif
#ifdef FRAGMENT
uniform lowp vec4 _LightColor;
out lowp vec4 fragColor;
void main() { fragColor = _LightColor; }
#endif
" } }
  Program "fp" { SubProgram "gles3 " { "#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
in highp vec4 _glesVertex;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; }
#endif
#ifdef FRAGMENT
uniform lowp vec4 _LightColor;
out lowp vec4 fragColor;
void main() { fragColor = _LightColor; }
#endif
" } }
 }
 Pass {
  Tags { "LightMode" = "Always" }
  ZWrite Off
  Blend One One
  Program "vp" { SubProgram "gles3 " { Bind "vertex" Vertex "#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
in highp vec4 _glesVertex;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; }
#endif
#ifdef FRAGMENT
uniform lowp vec4 _LightColor;
out lowp vec4 fragColor;
void main() { fragColor = _LightColor; }
#endif
" } }
  Program "fp" { SubProgram "gles3 " { "#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
in highp vec4 _glesVertex;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; }
#endif
#ifdef FRAGMENT
uniform lowp vec4 _LightColor;
out lowp vec4 fragColor;
void main() { fragColor = _LightColor; }
#endif
" } }
 }
}
Fallback Off
}
