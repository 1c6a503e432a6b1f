Shader "Test/Deferred Reflections" {
SubShader {
 Pass {
  Tags { "LightMode" = "Always" }
  ZWrite Off
  Cull Off
  Program "vp" { SubProgram "gles3 " { Bind "vertex" Vertex "#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
in highp vec4 _glesVertex;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; }
#endif
#ifdef FRAGMENT
out lowp vec4 fragColor;
void main() { fragColor = vec4(0.5, 1.0, 1.0, 1.0); }
#endif
" } }
  Program "fp" { SubProgram "gles3 " { "#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
in highp vec4 _glesVertex;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; }
#endif
#ifdef FRAGMENT
out lowp vec4 fragColor;
void main() { fragColor = vec4(0.5, 1.0, 1.0, 1.0); }
#endif
" } }
 }
 Pass {
  Tags { "LightMode" = "Always" }
  ZWrite Off
  ZTest Always
  Cull Off
  Blend DstColor Zero
  Program "vp" { SubProgram "gles3 " { Bind "vertex" Vertex "#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
in highp vec4 _glesVertex;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; }
#endif
#ifdef FRAGMENT
uniform lowp sampler2D _CameraReflectionsTexture;
out lowp vec4 fragColor;
void main() { fragColor = texture(_CameraReflectionsTexture, gl_FragCoord.xy / vec2(textureSize(_CameraReflectionsTexture, 0))); }
#endif
" } }
  Program "fp" { SubProgram "gles3 " { "#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
in highp vec4 _glesVertex;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; }
#endif
#ifdef FRAGMENT
uniform lowp sampler2D _CameraReflectionsTexture;
out lowp vec4 fragColor;
void main() { fragColor = texture(_CameraReflectionsTexture, gl_FragCoord.xy / vec2(textureSize(_CameraReflectionsTexture, 0))); }
#endif
" } }
 }
}
Fallback Off
}
