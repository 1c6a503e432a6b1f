// Each light's colour into the light buffer, times the screen-space shadow mask of a shadowed
// directional light (the mask covers the camera's viewport, as the light's clip space does), or
// the shadow of a spot light's map or a point light's cube at the pixel's world position. That
// position comes from the camera depth along the pixel's camera-space ray: the ray of the light
// quad's corner (its normal) or the volume vertex's position seen from the camera.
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
" }
   SubProgram "gles " { Bind "vertex" Vertex "#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
attribute highp vec4 _glesVertex;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; }
#endif
#ifdef FRAGMENT
precision mediump float;
uniform lowp vec4 _LightColor;
void main() { gl_FragColor = _LightColor; }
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
" }
   SubProgram "gles3 " { Bind "vertex" Vertex Bind "normal" Normal Keywords { "SHADOWS_DEPTH" } "#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 glstate_matrix_modelview0;
uniform highp float _LightAsQuad;
in highp vec4 _glesVertex;
in highp vec3 _glesNormal;
out highp vec4 vClip;
out highp vec3 vView;
void main() {
 gl_Position = glstate_matrix_mvp * _glesVertex;
 vClip = gl_Position;
 vView = _LightAsQuad > 0.5 ? _glesNormal : (glstate_matrix_modelview0 * _glesVertex).xyz;
}
#endif
#ifdef FRAGMENT
uniform lowp vec4 _LightColor;
uniform highp sampler2DShadow _ShadowMapTexture;
uniform highp mat4 quorl_WorldToShadow0;
uniform highp sampler2D _CameraDepthTexture;
uniform highp mat4 quorl_CameraToWorld;
uniform highp vec4 _ProjectionParams;
uniform highp vec4 _ZBufferParams;
uniform highp vec4 _LightShadowData;
in highp vec4 vClip;
in highp vec3 vView;
out lowp vec4 fragColor;
highp vec3 WorldPosition() {
 highp float z = texture(_CameraDepthTexture, vClip.xy / vClip.w * 0.5 + 0.5).r;
 highp vec3 toFar = vec3(vView.xy, -vView.z) * (_ProjectionParams.z / -vView.z);
 return (quorl_CameraToWorld * vec4(toFar / (_ZBufferParams.x * z + _ZBufferParams.y), 1.0)).xyz;
}
void main() { fragColor = _LightColor * mix(_LightShadowData.x, 1.0, textureProj(_ShadowMapTexture, quorl_WorldToShadow0 * vec4(WorldPosition(), 1.0))); }
#endif
" }
   SubProgram "gles3 " { Bind "vertex" Vertex Bind "normal" Normal Keywords { "SHADOWS_CUBE" } "#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 glstate_matrix_modelview0;
uniform highp float _LightAsQuad;
in highp vec4 _glesVertex;
in highp vec3 _glesNormal;
out highp vec4 vClip;
out highp vec3 vView;
void main() {
 gl_Position = glstate_matrix_mvp * _glesVertex;
 vClip = gl_Position;
 vView = _LightAsQuad > 0.5 ? _glesNormal : (glstate_matrix_modelview0 * _glesVertex).xyz;
}
#endif
#ifdef FRAGMENT
uniform lowp vec4 _LightColor;
uniform highp samplerCube _ShadowMapTexture;
uniform highp vec4 _LightPositionRange;
uniform highp sampler2D _CameraDepthTexture;
uniform highp mat4 quorl_CameraToWorld;
uniform highp vec4 _ProjectionParams;
uniform highp vec4 _ZBufferParams;
uniform highp vec4 _LightShadowData;
in highp vec4 vClip;
in highp vec3 vView;
out lowp vec4 fragColor;
highp vec3 WorldPosition() {
 highp float z = texture(_CameraDepthTexture, vClip.xy / vClip.w * 0.5 + 0.5).r;
 highp vec3 toFar = vec3(vView.xy, -vView.z) * (_ProjectionParams.z / -vView.z);
 return (quorl_CameraToWorld * vec4(toFar / (_ZBufferParams.x * z + _ZBufferParams.y), 1.0)).xyz;
}
highp float Attenuation() {
 highp vec3 toPoint = WorldPosition() - _LightPositionRange.xyz;
 highp float stored = texture(_ShadowMapTexture, toPoint).r;
 return stored < length(toPoint) * _LightPositionRange.w * 0.97 ? _LightShadowData.x : 1.0;
}
void main() { fragColor = _LightColor * Attenuation(); }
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
   SubProgram "gles " { "#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
attribute highp vec4 _glesVertex;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; }
#endif
#ifdef FRAGMENT
precision mediump float;
uniform lowp vec4 _LightColor;
void main() { gl_FragColor = _LightColor; }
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
" }
   SubProgram "gles3 " { Keywords { "SHADOWS_DEPTH" } "#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 glstate_matrix_modelview0;
uniform highp float _LightAsQuad;
in highp vec4 _glesVertex;
in highp vec3 _glesNormal;
out highp vec4 vClip;
out highp vec3 vView;
void main() {
 gl_Position = glstate_matrix_mvp * _glesVertex;
 vClip = gl_Position;
 vView = _LightAsQuad > 0.5 ? _glesNormal : (glstate_matrix_modelview0 * _glesVertex).xyz;
}
#endif
#ifdef FRAGMENT
uniform lowp vec4 _LightColor;
uniform highp sampler2DShadow _ShadowMapTexture;
uniform highp mat4 quorl_WorldToShadow0;
uniform highp sampler2D _CameraDepthTexture;
uniform highp mat4 quorl_CameraToWorld;
uniform highp vec4 _ProjectionParams;
uniform highp vec4 _ZBufferParams;
uniform highp vec4 _LightShadowData;
in highp vec4 vClip;
in highp vec3 vView;
out lowp vec4 fragColor;
highp vec3 WorldPosition() {
 highp float z = texture(_CameraDepthTexture, vClip.xy / vClip.w * 0.5 + 0.5).r;
 highp vec3 toFar = vec3(vView.xy, -vView.z) * (_ProjectionParams.z / -vView.z);
 return (quorl_CameraToWorld * vec4(toFar / (_ZBufferParams.x * z + _ZBufferParams.y), 1.0)).xyz;
}
void main() { fragColor = _LightColor * mix(_LightShadowData.x, 1.0, textureProj(_ShadowMapTexture, quorl_WorldToShadow0 * vec4(WorldPosition(), 1.0))); }
#endif
" }
   SubProgram "gles3 " { Keywords { "SHADOWS_CUBE" } "#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 glstate_matrix_modelview0;
uniform highp float _LightAsQuad;
in highp vec4 _glesVertex;
in highp vec3 _glesNormal;
out highp vec4 vClip;
out highp vec3 vView;
void main() {
 gl_Position = glstate_matrix_mvp * _glesVertex;
 vClip = gl_Position;
 vView = _LightAsQuad > 0.5 ? _glesNormal : (glstate_matrix_modelview0 * _glesVertex).xyz;
}
#endif
#ifdef FRAGMENT
uniform lowp vec4 _LightColor;
uniform highp samplerCube _ShadowMapTexture;
uniform highp vec4 _LightPositionRange;
uniform highp sampler2D _CameraDepthTexture;
uniform highp mat4 quorl_CameraToWorld;
uniform highp vec4 _ProjectionParams;
uniform highp vec4 _ZBufferParams;
uniform highp vec4 _LightShadowData;
in highp vec4 vClip;
in highp vec3 vView;
out lowp vec4 fragColor;
highp vec3 WorldPosition() {
 highp float z = texture(_CameraDepthTexture, vClip.xy / vClip.w * 0.5 + 0.5).r;
 highp vec3 toFar = vec3(vView.xy, -vView.z) * (_ProjectionParams.z / -vView.z);
 return (quorl_CameraToWorld * vec4(toFar / (_ZBufferParams.x * z + _ZBufferParams.y), 1.0)).xyz;
}
highp float Attenuation() {
 highp vec3 toPoint = WorldPosition() - _LightPositionRange.xyz;
 highp float stored = texture(_ShadowMapTexture, toPoint).r;
 return stored < length(toPoint) * _LightPositionRange.w * 0.97 ? _LightShadowData.x : 1.0;
}
void main() { fragColor = _LightColor * Attenuation(); }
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
" }
   SubProgram "gles " { Bind "vertex" Vertex "#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
attribute highp vec4 _glesVertex;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; }
#endif
#ifdef FRAGMENT
precision mediump float;
uniform lowp vec4 _LightColor;
void main() { gl_FragColor = _LightColor; }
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
" }
   SubProgram "gles3 " { Bind "vertex" Vertex Bind "normal" Normal Keywords { "SHADOWS_DEPTH" } "#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 glstate_matrix_modelview0;
uniform highp float _LightAsQuad;
in highp vec4 _glesVertex;
in highp vec3 _glesNormal;
out highp vec4 vClip;
out highp vec3 vView;
void main() {
 gl_Position = glstate_matrix_mvp * _glesVertex;
 vClip = gl_Position;
 vView = _LightAsQuad > 0.5 ? _glesNormal : (glstate_matrix_modelview0 * _glesVertex).xyz;
}
#endif
#ifdef FRAGMENT
uniform lowp vec4 _LightColor;
uniform highp sampler2DShadow _ShadowMapTexture;
uniform highp mat4 quorl_WorldToShadow0;
uniform highp sampler2D _CameraDepthTexture;
uniform highp mat4 quorl_CameraToWorld;
uniform highp vec4 _ProjectionParams;
uniform highp vec4 _ZBufferParams;
uniform highp vec4 _LightShadowData;
in highp vec4 vClip;
in highp vec3 vView;
out lowp vec4 fragColor;
highp vec3 WorldPosition() {
 highp float z = texture(_CameraDepthTexture, vClip.xy / vClip.w * 0.5 + 0.5).r;
 highp vec3 toFar = vec3(vView.xy, -vView.z) * (_ProjectionParams.z / -vView.z);
 return (quorl_CameraToWorld * vec4(toFar / (_ZBufferParams.x * z + _ZBufferParams.y), 1.0)).xyz;
}
void main() { fragColor = _LightColor * mix(_LightShadowData.x, 1.0, textureProj(_ShadowMapTexture, quorl_WorldToShadow0 * vec4(WorldPosition(), 1.0))); }
#endif
" }
   SubProgram "gles3 " { Bind "vertex" Vertex Bind "normal" Normal Keywords { "SHADOWS_CUBE" } "#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 glstate_matrix_modelview0;
uniform highp float _LightAsQuad;
in highp vec4 _glesVertex;
in highp vec3 _glesNormal;
out highp vec4 vClip;
out highp vec3 vView;
void main() {
 gl_Position = glstate_matrix_mvp * _glesVertex;
 vClip = gl_Position;
 vView = _LightAsQuad > 0.5 ? _glesNormal : (glstate_matrix_modelview0 * _glesVertex).xyz;
}
#endif
#ifdef FRAGMENT
uniform lowp vec4 _LightColor;
uniform highp samplerCube _ShadowMapTexture;
uniform highp vec4 _LightPositionRange;
uniform highp sampler2D _CameraDepthTexture;
uniform highp mat4 quorl_CameraToWorld;
uniform highp vec4 _ProjectionParams;
uniform highp vec4 _ZBufferParams;
uniform highp vec4 _LightShadowData;
in highp vec4 vClip;
in highp vec3 vView;
out lowp vec4 fragColor;
highp vec3 WorldPosition() {
 highp float z = texture(_CameraDepthTexture, vClip.xy / vClip.w * 0.5 + 0.5).r;
 highp vec3 toFar = vec3(vView.xy, -vView.z) * (_ProjectionParams.z / -vView.z);
 return (quorl_CameraToWorld * vec4(toFar / (_ZBufferParams.x * z + _ZBufferParams.y), 1.0)).xyz;
}
highp float Attenuation() {
 highp vec3 toPoint = WorldPosition() - _LightPositionRange.xyz;
 highp float stored = texture(_ShadowMapTexture, toPoint).r;
 return stored < length(toPoint) * _LightPositionRange.w * 0.97 ? _LightShadowData.x : 1.0;
}
void main() { fragColor = _LightColor * Attenuation(); }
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
   SubProgram "gles " { "#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
attribute highp vec4 _glesVertex;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; }
#endif
#ifdef FRAGMENT
precision mediump float;
uniform lowp vec4 _LightColor;
void main() { gl_FragColor = _LightColor; }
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
" }
   SubProgram "gles3 " { Keywords { "SHADOWS_DEPTH" } "#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 glstate_matrix_modelview0;
uniform highp float _LightAsQuad;
in highp vec4 _glesVertex;
in highp vec3 _glesNormal;
out highp vec4 vClip;
out highp vec3 vView;
void main() {
 gl_Position = glstate_matrix_mvp * _glesVertex;
 vClip = gl_Position;
 vView = _LightAsQuad > 0.5 ? _glesNormal : (glstate_matrix_modelview0 * _glesVertex).xyz;
}
#endif
#ifdef FRAGMENT
uniform lowp vec4 _LightColor;
uniform highp sampler2DShadow _ShadowMapTexture;
uniform highp mat4 quorl_WorldToShadow0;
uniform highp sampler2D _CameraDepthTexture;
uniform highp mat4 quorl_CameraToWorld;
uniform highp vec4 _ProjectionParams;
uniform highp vec4 _ZBufferParams;
uniform highp vec4 _LightShadowData;
in highp vec4 vClip;
in highp vec3 vView;
out lowp vec4 fragColor;
highp vec3 WorldPosition() {
 highp float z = texture(_CameraDepthTexture, vClip.xy / vClip.w * 0.5 + 0.5).r;
 highp vec3 toFar = vec3(vView.xy, -vView.z) * (_ProjectionParams.z / -vView.z);
 return (quorl_CameraToWorld * vec4(toFar / (_ZBufferParams.x * z + _ZBufferParams.y), 1.0)).xyz;
}
void main() { fragColor = _LightColor * mix(_LightShadowData.x, 1.0, textureProj(_ShadowMapTexture, quorl_WorldToShadow0 * vec4(WorldPosition(), 1.0))); }
#endif
" }
   SubProgram "gles3 " { Keywords { "SHADOWS_CUBE" } "#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 glstate_matrix_modelview0;
uniform highp float _LightAsQuad;
in highp vec4 _glesVertex;
in highp vec3 _glesNormal;
out highp vec4 vClip;
out highp vec3 vView;
void main() {
 gl_Position = glstate_matrix_mvp * _glesVertex;
 vClip = gl_Position;
 vView = _LightAsQuad > 0.5 ? _glesNormal : (glstate_matrix_modelview0 * _glesVertex).xyz;
}
#endif
#ifdef FRAGMENT
uniform lowp vec4 _LightColor;
uniform highp samplerCube _ShadowMapTexture;
uniform highp vec4 _LightPositionRange;
uniform highp sampler2D _CameraDepthTexture;
uniform highp mat4 quorl_CameraToWorld;
uniform highp vec4 _ProjectionParams;
uniform highp vec4 _ZBufferParams;
uniform highp vec4 _LightShadowData;
in highp vec4 vClip;
in highp vec3 vView;
out lowp vec4 fragColor;
highp vec3 WorldPosition() {
 highp float z = texture(_CameraDepthTexture, vClip.xy / vClip.w * 0.5 + 0.5).r;
 highp vec3 toFar = vec3(vView.xy, -vView.z) * (_ProjectionParams.z / -vView.z);
 return (quorl_CameraToWorld * vec4(toFar / (_ZBufferParams.x * z + _ZBufferParams.y), 1.0)).xyz;
}
highp float Attenuation() {
 highp vec3 toPoint = WorldPosition() - _LightPositionRange.xyz;
 highp float stored = texture(_ShadowMapTexture, toPoint).r;
 return stored < length(toPoint) * _LightPositionRange.w * 0.97 ? _LightShadowData.x : 1.0;
}
void main() { fragColor = _LightColor * Attenuation(); }
#endif
" } }
 }
}
Fallback Off
}
