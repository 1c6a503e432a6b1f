// A flat colour darkened where the main light's shadow falls (screen-space mask, a spot light's map
// or a point light's cube of distances). Its caster pass writes plain depth (the camera's depth
// texture), depth pushed away from the light by the shadow bias (shadow maps) or the distance to a
// point light. Both sides of a surface draw and cast.
Shader "Demo/Shadowed Colour" {
Properties { _Color ("Colour", Color) = (1, 1, 1, 1) }
SubShader {
 Tags { "RenderType" = "Opaque" }
 Pass {
  Tags { "LightMode" = "ForwardBase" }
  Cull Off
  Program "vp" { SubProgram "gles3 " { Bind "vertex" Vertex "#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 quorl_ObjectToWorld;
in highp vec4 _glesVertex;
out highp vec3 vWorld;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; vWorld = (quorl_ObjectToWorld * _glesVertex).xyz; }
#endif
#ifdef FRAGMENT
uniform lowp vec4 _Color;
in highp vec3 vWorld;
out lowp vec4 fragColor;
highp float Attenuation() { return 1.0; }
void main() { fragColor = vec4(_Color.rgb * Attenuation(), _Color.a); }
#endif
" }
   SubProgram "gles3 " { Bind "vertex" Vertex Keywords { "SHADOWS_SCREEN" } "#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 quorl_ObjectToWorld;
in highp vec4 _glesVertex;
out highp vec3 vWorld;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; vWorld = (quorl_ObjectToWorld * _glesVertex).xyz; }
#endif
#ifdef FRAGMENT
uniform lowp vec4 _Color;
in highp vec3 vWorld;
out lowp vec4 fragColor;
uniform highp sampler2D _ShadowMapTexture;
uniform highp vec4 _ScreenParams;
highp float Attenuation() { return texture(_ShadowMapTexture, gl_FragCoord.xy / _ScreenParams.xy).r; }
void main() { fragColor = vec4(_Color.rgb * Attenuation(), _Color.a); }
#endif
" }
   SubProgram "gles3 " { Bind "vertex" Vertex Keywords { "SHADOWS_DEPTH" } "#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 quorl_ObjectToWorld;
in highp vec4 _glesVertex;
out highp vec3 vWorld;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; vWorld = (quorl_ObjectToWorld * _glesVertex).xyz; }
#endif
#ifdef FRAGMENT
uniform lowp vec4 _Color;
in highp vec3 vWorld;
out lowp vec4 fragColor;
uniform highp sampler2DShadow _ShadowMapTexture;
uniform highp mat4 quorl_WorldToShadow0;
uniform highp vec4 _LightShadowData;
highp float Attenuation() { return mix(_LightShadowData.x, 1.0, textureProj(_ShadowMapTexture, quorl_WorldToShadow0 * vec4(vWorld, 1.0))); }
void main() { fragColor = vec4(_Color.rgb * Attenuation(), _Color.a); }
#endif
" }
   SubProgram "gles3 " { Bind "vertex" Vertex Keywords { "SHADOWS_CUBE" } "#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 quorl_ObjectToWorld;
in highp vec4 _glesVertex;
out highp vec3 vWorld;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; vWorld = (quorl_ObjectToWorld * _glesVertex).xyz; }
#endif
#ifdef FRAGMENT
uniform lowp vec4 _Color;
in highp vec3 vWorld;
out lowp vec4 fragColor;
uniform highp samplerCube _ShadowMapTexture;
uniform highp vec4 _LightPositionRange;
uniform highp vec4 _LightShadowData;
highp float Attenuation() {
 highp vec3 toPoint = vWorld - _LightPositionRange.xyz;
 highp float stored = texture(_ShadowMapTexture, toPoint).r;
 return stored < length(toPoint) * _LightPositionRange.w * 0.97 ? _LightShadowData.x : 1.0;
}
void main() { fragColor = vec4(_Color.rgb * Attenuation(), _Color.a); }
#endif
" } }
  Program "fp" { SubProgram "gles3 " { "#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 quorl_ObjectToWorld;
in highp vec4 _glesVertex;
out highp vec3 vWorld;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; vWorld = (quorl_ObjectToWorld * _glesVertex).xyz; }
#endif
#ifdef FRAGMENT
uniform lowp vec4 _Color;
in highp vec3 vWorld;
out lowp vec4 fragColor;
highp float Attenuation() { return 1.0; }
void main() { fragColor = vec4(_Color.rgb * Attenuation(), _Color.a); }
#endif
" }
   SubProgram "gles3 " { Keywords { "SHADOWS_SCREEN" } "#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 quorl_ObjectToWorld;
in highp vec4 _glesVertex;
out highp vec3 vWorld;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; vWorld = (quorl_ObjectToWorld * _glesVertex).xyz; }
#endif
#ifdef FRAGMENT
uniform lowp vec4 _Color;
in highp vec3 vWorld;
out lowp vec4 fragColor;
uniform highp sampler2D _ShadowMapTexture;
uniform highp vec4 _ScreenParams;
highp float Attenuation() { return texture(_ShadowMapTexture, gl_FragCoord.xy / _ScreenParams.xy).r; }
void main() { fragColor = vec4(_Color.rgb * Attenuation(), _Color.a); }
#endif
" }
   SubProgram "gles3 " { Keywords { "SHADOWS_DEPTH" } "#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 quorl_ObjectToWorld;
in highp vec4 _glesVertex;
out highp vec3 vWorld;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; vWorld = (quorl_ObjectToWorld * _glesVertex).xyz; }
#endif
#ifdef FRAGMENT
uniform lowp vec4 _Color;
in highp vec3 vWorld;
out lowp vec4 fragColor;
uniform highp sampler2DShadow _ShadowMapTexture;
uniform highp mat4 quorl_WorldToShadow0;
uniform highp vec4 _LightShadowData;
highp float Attenuation() { return mix(_LightShadowData.x, 1.0, textureProj(_ShadowMapTexture, quorl_WorldToShadow0 * vec4(vWorld, 1.0))); }
void main() { fragColor = vec4(_Color.rgb * Attenuation(), _Color.a); }
#endif
" }
   SubProgram "gles3 " { Keywords { "SHADOWS_CUBE" } "#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 quorl_ObjectToWorld;
in highp vec4 _glesVertex;
out highp vec3 vWorld;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; vWorld = (quorl_ObjectToWorld * _glesVertex).xyz; }
#endif
#ifdef FRAGMENT
uniform lowp vec4 _Color;
in highp vec3 vWorld;
out lowp vec4 fragColor;
uniform highp samplerCube _ShadowMapTexture;
uniform highp vec4 _LightPositionRange;
uniform highp vec4 _LightShadowData;
highp float Attenuation() {
 highp vec3 toPoint = vWorld - _LightPositionRange.xyz;
 highp float stored = texture(_ShadowMapTexture, toPoint).r;
 return stored < length(toPoint) * _LightPositionRange.w * 0.97 ? _LightShadowData.x : 1.0;
}
void main() { fragColor = vec4(_Color.rgb * Attenuation(), _Color.a); }
#endif
" } }
 }
 Pass {
  Tags { "LightMode" = "ShadowCaster" }
  Cull Off
  Program "vp" { SubProgram "gles3 " { Bind "vertex" Vertex "#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
in highp vec4 _glesVertex;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; }
#endif
#ifdef FRAGMENT
out lowp vec4 fragColor;
void main() { fragColor = vec4(0.0); }
#endif
" }
   SubProgram "gles3 " { Bind "vertex" Vertex Keywords { "SHADOWS_DEPTH" } "#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp vec4 quorl_LightShadowBias;
in highp vec4 _glesVertex;
void main() {
 gl_Position = glstate_matrix_mvp * _glesVertex;
 gl_Position.z += clamp(quorl_LightShadowBias.x, 0.0, 1.0) * gl_Position.w;
}
#endif
#ifdef FRAGMENT
out lowp vec4 fragColor;
void main() { fragColor = vec4(0.0); }
#endif
" }
   SubProgram "gles3 " { Bind "vertex" Vertex Keywords { "SHADOWS_CUBE" } "#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 quorl_ObjectToWorld;
in highp vec4 _glesVertex;
out highp vec3 vWorld;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; vWorld = (quorl_ObjectToWorld * _glesVertex).xyz; }
#endif
#ifdef FRAGMENT
uniform highp vec4 _LightPositionRange;
in highp vec3 vWorld;
out highp vec4 fragColor;
void main() { fragColor = vec4(length(vWorld - _LightPositionRange.xyz) * _LightPositionRange.w); }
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
void main() { fragColor = vec4(0.0); }
#endif
" }
   SubProgram "gles3 " { Keywords { "SHADOWS_DEPTH" } "#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp vec4 quorl_LightShadowBias;
in highp vec4 _glesVertex;
void main() {
 gl_Position = glstate_matrix_mvp * _glesVertex;
 gl_Position.z += clamp(quorl_LightShadowBias.x, 0.0, 1.0) * gl_Position.w;
}
#endif
#ifdef FRAGMENT
out lowp vec4 fragColor;
void main() { fragColor = vec4(0.0); }
#endif
" }
   SubProgram "gles3 " { Keywords { "SHADOWS_CUBE" } "#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 quorl_ObjectToWorld;
in highp vec4 _glesVertex;
out highp vec3 vWorld;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; vWorld = (quorl_ObjectToWorld * _glesVertex).xyz; }
#endif
#ifdef FRAGMENT
uniform highp vec4 _LightPositionRange;
in highp vec3 vWorld;
out highp vec4 fragColor;
void main() { fragColor = vec4(length(vWorld - _LightPositionRange.xyz) * _LightPositionRange.w); }
#endif
" } }
 }
}
Fallback Off
}
