Shader "Test/Deferred Shading" {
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
" }
   SubProgram "gles3 " { Bind "vertex" Vertex Keywords { "SHADOWS_SCREEN" } "#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
in highp vec4 _glesVertex;
out highp vec4 vClip;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; vClip = gl_Position; }
#endif
#ifdef FRAGMENT
uniform lowp vec4 _LightColor;
uniform highp sampler2D _ShadowMapTexture;
in highp vec4 vClip;
out lowp vec4 fragColor;
void main() { fragColor = _LightColor * texture(_ShadowMapTexture, vClip.xy / vClip.w * 0.5 + 0.5).r; }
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
" }
   SubProgram "gles3 " { Keywords { "SHADOWS_SCREEN" } "#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
in highp vec4 _glesVertex;
out highp vec4 vClip;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; vClip = gl_Position; }
#endif
#ifdef FRAGMENT
uniform lowp vec4 _LightColor;
uniform highp sampler2D _ShadowMapTexture;
in highp vec4 vClip;
out lowp vec4 fragColor;
void main() { fragColor = _LightColor * texture(_ShadowMapTexture, vClip.xy / vClip.w * 0.5 + 0.5).r; }
#endif
" } }
 }
 Pass {
  Tags { "LightMode" = "Always" }
  ZWrite Off
  ZTest Always
  Cull Off
  Program "vp" { SubProgram "gles3 " { Bind "vertex" Vertex "#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
in highp vec4 _glesVertex;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; }
#endif
#ifdef FRAGMENT
uniform lowp sampler2D _LightBuffer;
out lowp vec4 fragColor;
void main() { fragColor = texture(_LightBuffer, gl_FragCoord.xy / vec2(textureSize(_LightBuffer, 0))); }
#endif
" } }
  Program "fp" { SubProgram "gles3 " { "#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
in highp vec4 _glesVertex;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; }
#endif
#ifdef FRAGMENT
uniform lowp sampler2D _LightBuffer;
out lowp vec4 fragColor;
void main() { fragColor = texture(_LightBuffer, gl_FragCoord.xy / vec2(textureSize(_LightBuffer, 0))); }
#endif
" } }
 }
}
Fallback Off
}
