// Each light's share of a surface, from the normals pass and the camera depth: N.L, the distance fade
// of point and spot lights, a spot light's cookie, and the shadow of the light's map (the screen-space
// mask of a directional light, a spot light's map, a point light's cube). The lit point comes from
// the camera depth along the pixel's camera-space ray: the ray of the light quad's corner (its normal)
// or the volume vertex's position seen from the camera. Pass 0 keeps a low-range light buffer, which
// starts white: each light multiplies it by 2^-light, so the buffer holds 2^-(sum of the lights) and
// the objects' final pass reads the sum back as -log2. Pass 1 adds the lights into a high-range buffer
// that starts black. A light without a type (an area light) adds nothing.
Shader "Hidden/Internal-PrePassLighting" {
SubShader {
 Pass {
  Tags { "LightMode" = "Always" }
  ZWrite Off
  Blend DstColor Zero
  Program "vp" { SubProgram "gles3 " { Bind "vertex" Vertex Bind "normal" Normal "#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
in highp vec4 _glesVertex;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; }
#endif
#ifdef FRAGMENT
out lowp vec4 fragColor;
void main() { fragColor = vec4(1.0); }
#endif
" }
   SubProgram "gles " { Bind "vertex" Vertex Bind "normal" Normal "#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
attribute highp vec4 _glesVertex;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; }
#endif
#ifdef FRAGMENT
precision mediump float;
void main() { gl_FragColor = vec4(1.0); }
#endif
" }
   SubProgram "gles3 " { Bind "vertex" Vertex Bind "normal" Normal Keywords { "POINT" } "#version 300 es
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
uniform highp vec4 _LightColor;
// The light's position and 1 / range^2, or the direction a directional light travels.
uniform highp vec4 _LightPos;
uniform highp sampler2D _CameraDepthTexture;
uniform highp sampler2D _CameraNormalsTexture;
uniform highp mat4 quorl_CameraToWorld;
uniform highp vec4 _ProjectionParams;
uniform highp vec4 _ZBufferParams;
in highp vec4 vClip;
in highp vec3 vView;
out lowp vec4 fragColor;
// The clip position is the device's: a projection flipped for drawing into a texture flips it back.
highp vec2 ScreenUV() { return vec2(vClip.x, vClip.y * _ProjectionParams.x) / vClip.w * 0.5 + 0.5; }
// The lit point from the camera depth along the pixel's camera-space ray.
highp vec3 WorldPosition() {
 highp float z = texelFetch(_CameraDepthTexture, ivec2(gl_FragCoord.xy), 0).r;
 highp vec3 toFar = vec3(vView.xy, -vView.z) * (_ProjectionParams.z / -vView.z);
 return (quorl_CameraToWorld * vec4(toFar / (_ZBufferParams.x * z + _ZBufferParams.y), 1.0)).xyz;
}
// The normals pass stores world normals as n * 0.5 + 0.5.
highp vec3 SurfaceNormal() { return normalize(texelFetch(_CameraNormalsTexture, ivec2(gl_FragCoord.xy), 0).xyz * 2.0 - 1.0); }
// The curve of the attenuation texture, 1 / (1 + 25 q) fading out over q 0.64 .. 1 with q the squared
// distance over the range squared, as the forward passes evaluate it.
highp float DistanceFade(highp float q) {
 highp float fade = 1.0 / (1.0 + 25.0 * q);
 return q < 0.64 ? fade : fade * max(0.0, 1.0 - (q - 0.64) / 0.36);
}
uniform highp mat4 _LightMatrix0;
highp float Attenuation(highp vec3 world) {
 highp vec3 lightCoord = (_LightMatrix0 * vec4(world, 1.0)).xyz;
 return DistanceFade(dot(lightCoord, lightCoord));
}
highp float Shadow(highp vec3 world) { return 1.0; }
void main() {
 highp vec3 world = WorldPosition();
 highp vec3 toLight = normalize(_LightPos.xyz - world);
 highp vec3 light = _LightColor.rgb * max(0.0, dot(SurfaceNormal(), toLight)) * Attenuation(world) * Shadow(world);
 fragColor = vec4(exp2(-light), 1.0);
}
#endif
" }
   SubProgram "gles " { Bind "vertex" Vertex Bind "normal" Normal Keywords { "POINT" } "#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 glstate_matrix_modelview0;
uniform highp float _LightAsQuad;
attribute highp vec4 _glesVertex;
attribute highp vec3 _glesNormal;
varying highp vec4 vClip;
varying highp vec3 vView;
void main() {
 gl_Position = glstate_matrix_mvp * _glesVertex;
 vClip = gl_Position;
 vView = _LightAsQuad > 0.5 ? _glesNormal : (glstate_matrix_modelview0 * _glesVertex).xyz;
}
#endif
#ifdef FRAGMENT
precision highp float;
uniform highp vec4 _LightColor;
// The light's position and 1 / range^2, or the direction a directional light travels.
uniform highp vec4 _LightPos;
uniform highp sampler2D _CameraDepthTexture;
uniform highp sampler2D _CameraNormalsTexture;
uniform highp mat4 quorl_CameraToWorld;
uniform highp vec4 _ProjectionParams;
uniform highp vec4 _ZBufferParams;
varying highp vec4 vClip;
varying highp vec3 vView;
// The clip position is the device's: a projection flipped for drawing into a texture flips it back.
highp vec2 ScreenUV() { return vec2(vClip.x, vClip.y * _ProjectionParams.x) / vClip.w * 0.5 + 0.5; }
// The lit point from the camera depth along the pixel's camera-space ray.
highp vec3 WorldPosition() {
 highp float z = texture2D(_CameraDepthTexture, ScreenUV()).r;
 highp vec3 toFar = vec3(vView.xy, -vView.z) * (_ProjectionParams.z / -vView.z);
 return (quorl_CameraToWorld * vec4(toFar / (_ZBufferParams.x * z + _ZBufferParams.y), 1.0)).xyz;
}
// The normals pass stores world normals as n * 0.5 + 0.5.
highp vec3 SurfaceNormal() { return normalize(texture2D(_CameraNormalsTexture, ScreenUV()).xyz * 2.0 - 1.0); }
// The curve of the attenuation texture, 1 / (1 + 25 q) fading out over q 0.64 .. 1 with q the squared
// distance over the range squared, as the forward passes evaluate it.
highp float DistanceFade(highp float q) {
 highp float fade = 1.0 / (1.0 + 25.0 * q);
 return q < 0.64 ? fade : fade * max(0.0, 1.0 - (q - 0.64) / 0.36);
}
uniform highp mat4 _LightMatrix0;
highp float Attenuation(highp vec3 world) {
 highp vec3 lightCoord = (_LightMatrix0 * vec4(world, 1.0)).xyz;
 return DistanceFade(dot(lightCoord, lightCoord));
}
highp float Shadow(highp vec3 world) { return 1.0; }
void main() {
 highp vec3 world = WorldPosition();
 highp vec3 toLight = normalize(_LightPos.xyz - world);
 highp vec3 light = _LightColor.rgb * max(0.0, dot(SurfaceNormal(), toLight)) * Attenuation(world) * Shadow(world);
 gl_FragColor = vec4(exp2(-light), 1.0);
}
#endif
" }
   SubProgram "gles3 " { Bind "vertex" Vertex Bind "normal" Normal Keywords { "POINT" "SHADOWS_CUBE" } "#version 300 es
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
uniform highp vec4 _LightColor;
// The light's position and 1 / range^2, or the direction a directional light travels.
uniform highp vec4 _LightPos;
uniform highp sampler2D _CameraDepthTexture;
uniform highp sampler2D _CameraNormalsTexture;
uniform highp mat4 quorl_CameraToWorld;
uniform highp vec4 _ProjectionParams;
uniform highp vec4 _ZBufferParams;
in highp vec4 vClip;
in highp vec3 vView;
out lowp vec4 fragColor;
// The clip position is the device's: a projection flipped for drawing into a texture flips it back.
highp vec2 ScreenUV() { return vec2(vClip.x, vClip.y * _ProjectionParams.x) / vClip.w * 0.5 + 0.5; }
// The lit point from the camera depth along the pixel's camera-space ray.
highp vec3 WorldPosition() {
 highp float z = texelFetch(_CameraDepthTexture, ivec2(gl_FragCoord.xy), 0).r;
 highp vec3 toFar = vec3(vView.xy, -vView.z) * (_ProjectionParams.z / -vView.z);
 return (quorl_CameraToWorld * vec4(toFar / (_ZBufferParams.x * z + _ZBufferParams.y), 1.0)).xyz;
}
// The normals pass stores world normals as n * 0.5 + 0.5.
highp vec3 SurfaceNormal() { return normalize(texelFetch(_CameraNormalsTexture, ivec2(gl_FragCoord.xy), 0).xyz * 2.0 - 1.0); }
// The curve of the attenuation texture, 1 / (1 + 25 q) fading out over q 0.64 .. 1 with q the squared
// distance over the range squared, as the forward passes evaluate it.
highp float DistanceFade(highp float q) {
 highp float fade = 1.0 / (1.0 + 25.0 * q);
 return q < 0.64 ? fade : fade * max(0.0, 1.0 - (q - 0.64) / 0.36);
}
uniform highp mat4 _LightMatrix0;
highp float Attenuation(highp vec3 world) {
 highp vec3 lightCoord = (_LightMatrix0 * vec4(world, 1.0)).xyz;
 return DistanceFade(dot(lightCoord, lightCoord));
}
uniform highp samplerCube _ShadowMapTexture;
uniform highp vec4 _LightPositionRange;
uniform highp vec4 _LightShadowData;
highp float Shadow(highp vec3 world) {
 highp vec3 toPoint = world - _LightPositionRange.xyz;
 highp float stored = texture(_ShadowMapTexture, toPoint).r;
 return stored < length(toPoint) * _LightPositionRange.w * 0.97 ? _LightShadowData.x : 1.0;
}
void main() {
 highp vec3 world = WorldPosition();
 highp vec3 toLight = normalize(_LightPos.xyz - world);
 highp vec3 light = _LightColor.rgb * max(0.0, dot(SurfaceNormal(), toLight)) * Attenuation(world) * Shadow(world);
 fragColor = vec4(exp2(-light), 1.0);
}
#endif
" }
   SubProgram "gles3 " { Bind "vertex" Vertex Bind "normal" Normal Keywords { "SPOT" } "#version 300 es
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
uniform highp vec4 _LightColor;
// The light's position and 1 / range^2, or the direction a directional light travels.
uniform highp vec4 _LightPos;
uniform highp sampler2D _CameraDepthTexture;
uniform highp sampler2D _CameraNormalsTexture;
uniform highp mat4 quorl_CameraToWorld;
uniform highp vec4 _ProjectionParams;
uniform highp vec4 _ZBufferParams;
in highp vec4 vClip;
in highp vec3 vView;
out lowp vec4 fragColor;
// The clip position is the device's: a projection flipped for drawing into a texture flips it back.
highp vec2 ScreenUV() { return vec2(vClip.x, vClip.y * _ProjectionParams.x) / vClip.w * 0.5 + 0.5; }
// The lit point from the camera depth along the pixel's camera-space ray.
highp vec3 WorldPosition() {
 highp float z = texelFetch(_CameraDepthTexture, ivec2(gl_FragCoord.xy), 0).r;
 highp vec3 toFar = vec3(vView.xy, -vView.z) * (_ProjectionParams.z / -vView.z);
 return (quorl_CameraToWorld * vec4(toFar / (_ZBufferParams.x * z + _ZBufferParams.y), 1.0)).xyz;
}
// The normals pass stores world normals as n * 0.5 + 0.5.
highp vec3 SurfaceNormal() { return normalize(texelFetch(_CameraNormalsTexture, ivec2(gl_FragCoord.xy), 0).xyz * 2.0 - 1.0); }
// The curve of the attenuation texture, 1 / (1 + 25 q) fading out over q 0.64 .. 1 with q the squared
// distance over the range squared, as the forward passes evaluate it.
highp float DistanceFade(highp float q) {
 highp float fade = 1.0 / (1.0 + 25.0 * q);
 return q < 0.64 ? fade : fade * max(0.0, 1.0 - (q - 0.64) / 0.36);
}
uniform highp mat4 _LightMatrix0;
uniform highp sampler2D _LightTexture0;
highp float Attenuation(highp vec3 world) {
 highp vec4 lightCoord = _LightMatrix0 * vec4(world, 1.0);
 highp float cookie = texture(_LightTexture0, lightCoord.xy / lightCoord.w + 0.5).a;
 return lightCoord.z > 0.0 ? cookie * DistanceFade(dot(lightCoord.xyz, lightCoord.xyz)) : 0.0;
}
highp float Shadow(highp vec3 world) { return 1.0; }
void main() {
 highp vec3 world = WorldPosition();
 highp vec3 toLight = normalize(_LightPos.xyz - world);
 highp vec3 light = _LightColor.rgb * max(0.0, dot(SurfaceNormal(), toLight)) * Attenuation(world) * Shadow(world);
 fragColor = vec4(exp2(-light), 1.0);
}
#endif
" }
   SubProgram "gles " { Bind "vertex" Vertex Bind "normal" Normal Keywords { "SPOT" } "#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 glstate_matrix_modelview0;
uniform highp float _LightAsQuad;
attribute highp vec4 _glesVertex;
attribute highp vec3 _glesNormal;
varying highp vec4 vClip;
varying highp vec3 vView;
void main() {
 gl_Position = glstate_matrix_mvp * _glesVertex;
 vClip = gl_Position;
 vView = _LightAsQuad > 0.5 ? _glesNormal : (glstate_matrix_modelview0 * _glesVertex).xyz;
}
#endif
#ifdef FRAGMENT
precision highp float;
uniform highp vec4 _LightColor;
// The light's position and 1 / range^2, or the direction a directional light travels.
uniform highp vec4 _LightPos;
uniform highp sampler2D _CameraDepthTexture;
uniform highp sampler2D _CameraNormalsTexture;
uniform highp mat4 quorl_CameraToWorld;
uniform highp vec4 _ProjectionParams;
uniform highp vec4 _ZBufferParams;
varying highp vec4 vClip;
varying highp vec3 vView;
// The clip position is the device's: a projection flipped for drawing into a texture flips it back.
highp vec2 ScreenUV() { return vec2(vClip.x, vClip.y * _ProjectionParams.x) / vClip.w * 0.5 + 0.5; }
// The lit point from the camera depth along the pixel's camera-space ray.
highp vec3 WorldPosition() {
 highp float z = texture2D(_CameraDepthTexture, ScreenUV()).r;
 highp vec3 toFar = vec3(vView.xy, -vView.z) * (_ProjectionParams.z / -vView.z);
 return (quorl_CameraToWorld * vec4(toFar / (_ZBufferParams.x * z + _ZBufferParams.y), 1.0)).xyz;
}
// The normals pass stores world normals as n * 0.5 + 0.5.
highp vec3 SurfaceNormal() { return normalize(texture2D(_CameraNormalsTexture, ScreenUV()).xyz * 2.0 - 1.0); }
// The curve of the attenuation texture, 1 / (1 + 25 q) fading out over q 0.64 .. 1 with q the squared
// distance over the range squared, as the forward passes evaluate it.
highp float DistanceFade(highp float q) {
 highp float fade = 1.0 / (1.0 + 25.0 * q);
 return q < 0.64 ? fade : fade * max(0.0, 1.0 - (q - 0.64) / 0.36);
}
uniform highp mat4 _LightMatrix0;
uniform highp sampler2D _LightTexture0;
highp float Attenuation(highp vec3 world) {
 highp vec4 lightCoord = _LightMatrix0 * vec4(world, 1.0);
 highp float cookie = texture2D(_LightTexture0, lightCoord.xy / lightCoord.w + 0.5).a;
 return lightCoord.z > 0.0 ? cookie * DistanceFade(dot(lightCoord.xyz, lightCoord.xyz)) : 0.0;
}
highp float Shadow(highp vec3 world) { return 1.0; }
void main() {
 highp vec3 world = WorldPosition();
 highp vec3 toLight = normalize(_LightPos.xyz - world);
 highp vec3 light = _LightColor.rgb * max(0.0, dot(SurfaceNormal(), toLight)) * Attenuation(world) * Shadow(world);
 gl_FragColor = vec4(exp2(-light), 1.0);
}
#endif
" }
   SubProgram "gles3 " { Bind "vertex" Vertex Bind "normal" Normal Keywords { "SPOT" "SHADOWS_DEPTH" } "#version 300 es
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
uniform highp vec4 _LightColor;
// The light's position and 1 / range^2, or the direction a directional light travels.
uniform highp vec4 _LightPos;
uniform highp sampler2D _CameraDepthTexture;
uniform highp sampler2D _CameraNormalsTexture;
uniform highp mat4 quorl_CameraToWorld;
uniform highp vec4 _ProjectionParams;
uniform highp vec4 _ZBufferParams;
in highp vec4 vClip;
in highp vec3 vView;
out lowp vec4 fragColor;
// The clip position is the device's: a projection flipped for drawing into a texture flips it back.
highp vec2 ScreenUV() { return vec2(vClip.x, vClip.y * _ProjectionParams.x) / vClip.w * 0.5 + 0.5; }
// The lit point from the camera depth along the pixel's camera-space ray.
highp vec3 WorldPosition() {
 highp float z = texelFetch(_CameraDepthTexture, ivec2(gl_FragCoord.xy), 0).r;
 highp vec3 toFar = vec3(vView.xy, -vView.z) * (_ProjectionParams.z / -vView.z);
 return (quorl_CameraToWorld * vec4(toFar / (_ZBufferParams.x * z + _ZBufferParams.y), 1.0)).xyz;
}
// The normals pass stores world normals as n * 0.5 + 0.5.
highp vec3 SurfaceNormal() { return normalize(texelFetch(_CameraNormalsTexture, ivec2(gl_FragCoord.xy), 0).xyz * 2.0 - 1.0); }
// The curve of the attenuation texture, 1 / (1 + 25 q) fading out over q 0.64 .. 1 with q the squared
// distance over the range squared, as the forward passes evaluate it.
highp float DistanceFade(highp float q) {
 highp float fade = 1.0 / (1.0 + 25.0 * q);
 return q < 0.64 ? fade : fade * max(0.0, 1.0 - (q - 0.64) / 0.36);
}
uniform highp mat4 _LightMatrix0;
uniform highp sampler2D _LightTexture0;
highp float Attenuation(highp vec3 world) {
 highp vec4 lightCoord = _LightMatrix0 * vec4(world, 1.0);
 highp float cookie = texture(_LightTexture0, lightCoord.xy / lightCoord.w + 0.5).a;
 return lightCoord.z > 0.0 ? cookie * DistanceFade(dot(lightCoord.xyz, lightCoord.xyz)) : 0.0;
}
uniform highp sampler2DShadow _ShadowMapTexture;
uniform highp mat4 quorl_WorldToShadow0;
uniform highp vec4 _LightShadowData;
highp float Shadow(highp vec3 world) { return mix(_LightShadowData.x, 1.0, textureProj(_ShadowMapTexture, quorl_WorldToShadow0 * vec4(world, 1.0))); }
void main() {
 highp vec3 world = WorldPosition();
 highp vec3 toLight = normalize(_LightPos.xyz - world);
 highp vec3 light = _LightColor.rgb * max(0.0, dot(SurfaceNormal(), toLight)) * Attenuation(world) * Shadow(world);
 fragColor = vec4(exp2(-light), 1.0);
}
#endif
" }
   SubProgram "gles3 " { Bind "vertex" Vertex Bind "normal" Normal Keywords { "DIRECTIONAL" } "#version 300 es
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
uniform highp vec4 _LightColor;
// The light's position and 1 / range^2, or the direction a directional light travels.
uniform highp vec4 _LightDir;
uniform highp sampler2D _CameraDepthTexture;
uniform highp sampler2D _CameraNormalsTexture;
uniform highp mat4 quorl_CameraToWorld;
uniform highp vec4 _ProjectionParams;
uniform highp vec4 _ZBufferParams;
in highp vec4 vClip;
in highp vec3 vView;
out lowp vec4 fragColor;
// The clip position is the device's: a projection flipped for drawing into a texture flips it back.
highp vec2 ScreenUV() { return vec2(vClip.x, vClip.y * _ProjectionParams.x) / vClip.w * 0.5 + 0.5; }
// The lit point from the camera depth along the pixel's camera-space ray.
highp vec3 WorldPosition() {
 highp float z = texelFetch(_CameraDepthTexture, ivec2(gl_FragCoord.xy), 0).r;
 highp vec3 toFar = vec3(vView.xy, -vView.z) * (_ProjectionParams.z / -vView.z);
 return (quorl_CameraToWorld * vec4(toFar / (_ZBufferParams.x * z + _ZBufferParams.y), 1.0)).xyz;
}
// The normals pass stores world normals as n * 0.5 + 0.5.
highp vec3 SurfaceNormal() { return normalize(texelFetch(_CameraNormalsTexture, ivec2(gl_FragCoord.xy), 0).xyz * 2.0 - 1.0); }
highp float Attenuation(highp vec3 world) { return 1.0; }
highp float Shadow(highp vec3 world) { return 1.0; }
void main() {
 highp vec3 world = vec3(0.0);
 highp vec3 toLight = -_LightDir.xyz;
 highp vec3 light = _LightColor.rgb * max(0.0, dot(SurfaceNormal(), toLight)) * Attenuation(world) * Shadow(world);
 fragColor = vec4(exp2(-light), 1.0);
}
#endif
" }
   SubProgram "gles " { Bind "vertex" Vertex Bind "normal" Normal Keywords { "DIRECTIONAL" } "#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 glstate_matrix_modelview0;
uniform highp float _LightAsQuad;
attribute highp vec4 _glesVertex;
attribute highp vec3 _glesNormal;
varying highp vec4 vClip;
varying highp vec3 vView;
void main() {
 gl_Position = glstate_matrix_mvp * _glesVertex;
 vClip = gl_Position;
 vView = _LightAsQuad > 0.5 ? _glesNormal : (glstate_matrix_modelview0 * _glesVertex).xyz;
}
#endif
#ifdef FRAGMENT
precision highp float;
uniform highp vec4 _LightColor;
// The light's position and 1 / range^2, or the direction a directional light travels.
uniform highp vec4 _LightDir;
uniform highp sampler2D _CameraDepthTexture;
uniform highp sampler2D _CameraNormalsTexture;
uniform highp mat4 quorl_CameraToWorld;
uniform highp vec4 _ProjectionParams;
uniform highp vec4 _ZBufferParams;
varying highp vec4 vClip;
varying highp vec3 vView;
// The clip position is the device's: a projection flipped for drawing into a texture flips it back.
highp vec2 ScreenUV() { return vec2(vClip.x, vClip.y * _ProjectionParams.x) / vClip.w * 0.5 + 0.5; }
// The lit point from the camera depth along the pixel's camera-space ray.
highp vec3 WorldPosition() {
 highp float z = texture2D(_CameraDepthTexture, ScreenUV()).r;
 highp vec3 toFar = vec3(vView.xy, -vView.z) * (_ProjectionParams.z / -vView.z);
 return (quorl_CameraToWorld * vec4(toFar / (_ZBufferParams.x * z + _ZBufferParams.y), 1.0)).xyz;
}
// The normals pass stores world normals as n * 0.5 + 0.5.
highp vec3 SurfaceNormal() { return normalize(texture2D(_CameraNormalsTexture, ScreenUV()).xyz * 2.0 - 1.0); }
highp float Attenuation(highp vec3 world) { return 1.0; }
highp float Shadow(highp vec3 world) { return 1.0; }
void main() {
 highp vec3 world = vec3(0.0);
 highp vec3 toLight = -_LightDir.xyz;
 highp vec3 light = _LightColor.rgb * max(0.0, dot(SurfaceNormal(), toLight)) * Attenuation(world) * Shadow(world);
 gl_FragColor = vec4(exp2(-light), 1.0);
}
#endif
" }
   SubProgram "gles3 " { Bind "vertex" Vertex Bind "normal" Normal Keywords { "DIRECTIONAL" "SHADOWS_SCREEN" } "#version 300 es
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
uniform highp vec4 _LightColor;
// The light's position and 1 / range^2, or the direction a directional light travels.
uniform highp vec4 _LightDir;
uniform highp sampler2D _CameraDepthTexture;
uniform highp sampler2D _CameraNormalsTexture;
uniform highp mat4 quorl_CameraToWorld;
uniform highp vec4 _ProjectionParams;
uniform highp vec4 _ZBufferParams;
in highp vec4 vClip;
in highp vec3 vView;
out lowp vec4 fragColor;
// The clip position is the device's: a projection flipped for drawing into a texture flips it back.
highp vec2 ScreenUV() { return vec2(vClip.x, vClip.y * _ProjectionParams.x) / vClip.w * 0.5 + 0.5; }
// The lit point from the camera depth along the pixel's camera-space ray.
highp vec3 WorldPosition() {
 highp float z = texelFetch(_CameraDepthTexture, ivec2(gl_FragCoord.xy), 0).r;
 highp vec3 toFar = vec3(vView.xy, -vView.z) * (_ProjectionParams.z / -vView.z);
 return (quorl_CameraToWorld * vec4(toFar / (_ZBufferParams.x * z + _ZBufferParams.y), 1.0)).xyz;
}
// The normals pass stores world normals as n * 0.5 + 0.5.
highp vec3 SurfaceNormal() { return normalize(texelFetch(_CameraNormalsTexture, ivec2(gl_FragCoord.xy), 0).xyz * 2.0 - 1.0); }
highp float Attenuation(highp vec3 world) { return 1.0; }
uniform highp sampler2D _ShadowMapTexture;
highp float Shadow(highp vec3 world) { return texture(_ShadowMapTexture, ScreenUV()).r; }
void main() {
 highp vec3 world = vec3(0.0);
 highp vec3 toLight = -_LightDir.xyz;
 highp vec3 light = _LightColor.rgb * max(0.0, dot(SurfaceNormal(), toLight)) * Attenuation(world) * Shadow(world);
 fragColor = vec4(exp2(-light), 1.0);
}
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
void main() { fragColor = vec4(1.0); }
#endif
" }
   SubProgram "gles " { "#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
attribute highp vec4 _glesVertex;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; }
#endif
#ifdef FRAGMENT
precision mediump float;
void main() { gl_FragColor = vec4(1.0); }
#endif
" }
   SubProgram "gles3 " { Keywords { "POINT" } "#version 300 es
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
uniform highp vec4 _LightColor;
// The light's position and 1 / range^2, or the direction a directional light travels.
uniform highp vec4 _LightPos;
uniform highp sampler2D _CameraDepthTexture;
uniform highp sampler2D _CameraNormalsTexture;
uniform highp mat4 quorl_CameraToWorld;
uniform highp vec4 _ProjectionParams;
uniform highp vec4 _ZBufferParams;
in highp vec4 vClip;
in highp vec3 vView;
out lowp vec4 fragColor;
// The clip position is the device's: a projection flipped for drawing into a texture flips it back.
highp vec2 ScreenUV() { return vec2(vClip.x, vClip.y * _ProjectionParams.x) / vClip.w * 0.5 + 0.5; }
// The lit point from the camera depth along the pixel's camera-space ray.
highp vec3 WorldPosition() {
 highp float z = texelFetch(_CameraDepthTexture, ivec2(gl_FragCoord.xy), 0).r;
 highp vec3 toFar = vec3(vView.xy, -vView.z) * (_ProjectionParams.z / -vView.z);
 return (quorl_CameraToWorld * vec4(toFar / (_ZBufferParams.x * z + _ZBufferParams.y), 1.0)).xyz;
}
// The normals pass stores world normals as n * 0.5 + 0.5.
highp vec3 SurfaceNormal() { return normalize(texelFetch(_CameraNormalsTexture, ivec2(gl_FragCoord.xy), 0).xyz * 2.0 - 1.0); }
// The curve of the attenuation texture, 1 / (1 + 25 q) fading out over q 0.64 .. 1 with q the squared
// distance over the range squared, as the forward passes evaluate it.
highp float DistanceFade(highp float q) {
 highp float fade = 1.0 / (1.0 + 25.0 * q);
 return q < 0.64 ? fade : fade * max(0.0, 1.0 - (q - 0.64) / 0.36);
}
uniform highp mat4 _LightMatrix0;
highp float Attenuation(highp vec3 world) {
 highp vec3 lightCoord = (_LightMatrix0 * vec4(world, 1.0)).xyz;
 return DistanceFade(dot(lightCoord, lightCoord));
}
highp float Shadow(highp vec3 world) { return 1.0; }
void main() {
 highp vec3 world = WorldPosition();
 highp vec3 toLight = normalize(_LightPos.xyz - world);
 highp vec3 light = _LightColor.rgb * max(0.0, dot(SurfaceNormal(), toLight)) * Attenuation(world) * Shadow(world);
 fragColor = vec4(exp2(-light), 1.0);
}
#endif
" }
   SubProgram "gles " { Keywords { "POINT" } "#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 glstate_matrix_modelview0;
uniform highp float _LightAsQuad;
attribute highp vec4 _glesVertex;
attribute highp vec3 _glesNormal;
varying highp vec4 vClip;
varying highp vec3 vView;
void main() {
 gl_Position = glstate_matrix_mvp * _glesVertex;
 vClip = gl_Position;
 vView = _LightAsQuad > 0.5 ? _glesNormal : (glstate_matrix_modelview0 * _glesVertex).xyz;
}
#endif
#ifdef FRAGMENT
precision highp float;
uniform highp vec4 _LightColor;
// The light's position and 1 / range^2, or the direction a directional light travels.
uniform highp vec4 _LightPos;
uniform highp sampler2D _CameraDepthTexture;
uniform highp sampler2D _CameraNormalsTexture;
uniform highp mat4 quorl_CameraToWorld;
uniform highp vec4 _ProjectionParams;
uniform highp vec4 _ZBufferParams;
varying highp vec4 vClip;
varying highp vec3 vView;
// The clip position is the device's: a projection flipped for drawing into a texture flips it back.
highp vec2 ScreenUV() { return vec2(vClip.x, vClip.y * _ProjectionParams.x) / vClip.w * 0.5 + 0.5; }
// The lit point from the camera depth along the pixel's camera-space ray.
highp vec3 WorldPosition() {
 highp float z = texture2D(_CameraDepthTexture, ScreenUV()).r;
 highp vec3 toFar = vec3(vView.xy, -vView.z) * (_ProjectionParams.z / -vView.z);
 return (quorl_CameraToWorld * vec4(toFar / (_ZBufferParams.x * z + _ZBufferParams.y), 1.0)).xyz;
}
// The normals pass stores world normals as n * 0.5 + 0.5.
highp vec3 SurfaceNormal() { return normalize(texture2D(_CameraNormalsTexture, ScreenUV()).xyz * 2.0 - 1.0); }
// The curve of the attenuation texture, 1 / (1 + 25 q) fading out over q 0.64 .. 1 with q the squared
// distance over the range squared, as the forward passes evaluate it.
highp float DistanceFade(highp float q) {
 highp float fade = 1.0 / (1.0 + 25.0 * q);
 return q < 0.64 ? fade : fade * max(0.0, 1.0 - (q - 0.64) / 0.36);
}
uniform highp mat4 _LightMatrix0;
highp float Attenuation(highp vec3 world) {
 highp vec3 lightCoord = (_LightMatrix0 * vec4(world, 1.0)).xyz;
 return DistanceFade(dot(lightCoord, lightCoord));
}
highp float Shadow(highp vec3 world) { return 1.0; }
void main() {
 highp vec3 world = WorldPosition();
 highp vec3 toLight = normalize(_LightPos.xyz - world);
 highp vec3 light = _LightColor.rgb * max(0.0, dot(SurfaceNormal(), toLight)) * Attenuation(world) * Shadow(world);
 gl_FragColor = vec4(exp2(-light), 1.0);
}
#endif
" }
   SubProgram "gles3 " { Keywords { "POINT" "SHADOWS_CUBE" } "#version 300 es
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
uniform highp vec4 _LightColor;
// The light's position and 1 / range^2, or the direction a directional light travels.
uniform highp vec4 _LightPos;
uniform highp sampler2D _CameraDepthTexture;
uniform highp sampler2D _CameraNormalsTexture;
uniform highp mat4 quorl_CameraToWorld;
uniform highp vec4 _ProjectionParams;
uniform highp vec4 _ZBufferParams;
in highp vec4 vClip;
in highp vec3 vView;
out lowp vec4 fragColor;
// The clip position is the device's: a projection flipped for drawing into a texture flips it back.
highp vec2 ScreenUV() { return vec2(vClip.x, vClip.y * _ProjectionParams.x) / vClip.w * 0.5 + 0.5; }
// The lit point from the camera depth along the pixel's camera-space ray.
highp vec3 WorldPosition() {
 highp float z = texelFetch(_CameraDepthTexture, ivec2(gl_FragCoord.xy), 0).r;
 highp vec3 toFar = vec3(vView.xy, -vView.z) * (_ProjectionParams.z / -vView.z);
 return (quorl_CameraToWorld * vec4(toFar / (_ZBufferParams.x * z + _ZBufferParams.y), 1.0)).xyz;
}
// The normals pass stores world normals as n * 0.5 + 0.5.
highp vec3 SurfaceNormal() { return normalize(texelFetch(_CameraNormalsTexture, ivec2(gl_FragCoord.xy), 0).xyz * 2.0 - 1.0); }
// The curve of the attenuation texture, 1 / (1 + 25 q) fading out over q 0.64 .. 1 with q the squared
// distance over the range squared, as the forward passes evaluate it.
highp float DistanceFade(highp float q) {
 highp float fade = 1.0 / (1.0 + 25.0 * q);
 return q < 0.64 ? fade : fade * max(0.0, 1.0 - (q - 0.64) / 0.36);
}
uniform highp mat4 _LightMatrix0;
highp float Attenuation(highp vec3 world) {
 highp vec3 lightCoord = (_LightMatrix0 * vec4(world, 1.0)).xyz;
 return DistanceFade(dot(lightCoord, lightCoord));
}
uniform highp samplerCube _ShadowMapTexture;
uniform highp vec4 _LightPositionRange;
uniform highp vec4 _LightShadowData;
highp float Shadow(highp vec3 world) {
 highp vec3 toPoint = world - _LightPositionRange.xyz;
 highp float stored = texture(_ShadowMapTexture, toPoint).r;
 return stored < length(toPoint) * _LightPositionRange.w * 0.97 ? _LightShadowData.x : 1.0;
}
void main() {
 highp vec3 world = WorldPosition();
 highp vec3 toLight = normalize(_LightPos.xyz - world);
 highp vec3 light = _LightColor.rgb * max(0.0, dot(SurfaceNormal(), toLight)) * Attenuation(world) * Shadow(world);
 fragColor = vec4(exp2(-light), 1.0);
}
#endif
" }
   SubProgram "gles3 " { Keywords { "SPOT" } "#version 300 es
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
uniform highp vec4 _LightColor;
// The light's position and 1 / range^2, or the direction a directional light travels.
uniform highp vec4 _LightPos;
uniform highp sampler2D _CameraDepthTexture;
uniform highp sampler2D _CameraNormalsTexture;
uniform highp mat4 quorl_CameraToWorld;
uniform highp vec4 _ProjectionParams;
uniform highp vec4 _ZBufferParams;
in highp vec4 vClip;
in highp vec3 vView;
out lowp vec4 fragColor;
// The clip position is the device's: a projection flipped for drawing into a texture flips it back.
highp vec2 ScreenUV() { return vec2(vClip.x, vClip.y * _ProjectionParams.x) / vClip.w * 0.5 + 0.5; }
// The lit point from the camera depth along the pixel's camera-space ray.
highp vec3 WorldPosition() {
 highp float z = texelFetch(_CameraDepthTexture, ivec2(gl_FragCoord.xy), 0).r;
 highp vec3 toFar = vec3(vView.xy, -vView.z) * (_ProjectionParams.z / -vView.z);
 return (quorl_CameraToWorld * vec4(toFar / (_ZBufferParams.x * z + _ZBufferParams.y), 1.0)).xyz;
}
// The normals pass stores world normals as n * 0.5 + 0.5.
highp vec3 SurfaceNormal() { return normalize(texelFetch(_CameraNormalsTexture, ivec2(gl_FragCoord.xy), 0).xyz * 2.0 - 1.0); }
// The curve of the attenuation texture, 1 / (1 + 25 q) fading out over q 0.64 .. 1 with q the squared
// distance over the range squared, as the forward passes evaluate it.
highp float DistanceFade(highp float q) {
 highp float fade = 1.0 / (1.0 + 25.0 * q);
 return q < 0.64 ? fade : fade * max(0.0, 1.0 - (q - 0.64) / 0.36);
}
uniform highp mat4 _LightMatrix0;
uniform highp sampler2D _LightTexture0;
highp float Attenuation(highp vec3 world) {
 highp vec4 lightCoord = _LightMatrix0 * vec4(world, 1.0);
 highp float cookie = texture(_LightTexture0, lightCoord.xy / lightCoord.w + 0.5).a;
 return lightCoord.z > 0.0 ? cookie * DistanceFade(dot(lightCoord.xyz, lightCoord.xyz)) : 0.0;
}
highp float Shadow(highp vec3 world) { return 1.0; }
void main() {
 highp vec3 world = WorldPosition();
 highp vec3 toLight = normalize(_LightPos.xyz - world);
 highp vec3 light = _LightColor.rgb * max(0.0, dot(SurfaceNormal(), toLight)) * Attenuation(world) * Shadow(world);
 fragColor = vec4(exp2(-light), 1.0);
}
#endif
" }
   SubProgram "gles " { Keywords { "SPOT" } "#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 glstate_matrix_modelview0;
uniform highp float _LightAsQuad;
attribute highp vec4 _glesVertex;
attribute highp vec3 _glesNormal;
varying highp vec4 vClip;
varying highp vec3 vView;
void main() {
 gl_Position = glstate_matrix_mvp * _glesVertex;
 vClip = gl_Position;
 vView = _LightAsQuad > 0.5 ? _glesNormal : (glstate_matrix_modelview0 * _glesVertex).xyz;
}
#endif
#ifdef FRAGMENT
precision highp float;
uniform highp vec4 _LightColor;
// The light's position and 1 / range^2, or the direction a directional light travels.
uniform highp vec4 _LightPos;
uniform highp sampler2D _CameraDepthTexture;
uniform highp sampler2D _CameraNormalsTexture;
uniform highp mat4 quorl_CameraToWorld;
uniform highp vec4 _ProjectionParams;
uniform highp vec4 _ZBufferParams;
varying highp vec4 vClip;
varying highp vec3 vView;
// The clip position is the device's: a projection flipped for drawing into a texture flips it back.
highp vec2 ScreenUV() { return vec2(vClip.x, vClip.y * _ProjectionParams.x) / vClip.w * 0.5 + 0.5; }
// The lit point from the camera depth along the pixel's camera-space ray.
highp vec3 WorldPosition() {
 highp float z = texture2D(_CameraDepthTexture, ScreenUV()).r;
 highp vec3 toFar = vec3(vView.xy, -vView.z) * (_ProjectionParams.z / -vView.z);
 return (quorl_CameraToWorld * vec4(toFar / (_ZBufferParams.x * z + _ZBufferParams.y), 1.0)).xyz;
}
// The normals pass stores world normals as n * 0.5 + 0.5.
highp vec3 SurfaceNormal() { return normalize(texture2D(_CameraNormalsTexture, ScreenUV()).xyz * 2.0 - 1.0); }
// The curve of the attenuation texture, 1 / (1 + 25 q) fading out over q 0.64 .. 1 with q the squared
// distance over the range squared, as the forward passes evaluate it.
highp float DistanceFade(highp float q) {
 highp float fade = 1.0 / (1.0 + 25.0 * q);
 return q < 0.64 ? fade : fade * max(0.0, 1.0 - (q - 0.64) / 0.36);
}
uniform highp mat4 _LightMatrix0;
uniform highp sampler2D _LightTexture0;
highp float Attenuation(highp vec3 world) {
 highp vec4 lightCoord = _LightMatrix0 * vec4(world, 1.0);
 highp float cookie = texture2D(_LightTexture0, lightCoord.xy / lightCoord.w + 0.5).a;
 return lightCoord.z > 0.0 ? cookie * DistanceFade(dot(lightCoord.xyz, lightCoord.xyz)) : 0.0;
}
highp float Shadow(highp vec3 world) { return 1.0; }
void main() {
 highp vec3 world = WorldPosition();
 highp vec3 toLight = normalize(_LightPos.xyz - world);
 highp vec3 light = _LightColor.rgb * max(0.0, dot(SurfaceNormal(), toLight)) * Attenuation(world) * Shadow(world);
 gl_FragColor = vec4(exp2(-light), 1.0);
}
#endif
" }
   SubProgram "gles3 " { Keywords { "SPOT" "SHADOWS_DEPTH" } "#version 300 es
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
uniform highp vec4 _LightColor;
// The light's position and 1 / range^2, or the direction a directional light travels.
uniform highp vec4 _LightPos;
uniform highp sampler2D _CameraDepthTexture;
uniform highp sampler2D _CameraNormalsTexture;
uniform highp mat4 quorl_CameraToWorld;
uniform highp vec4 _ProjectionParams;
uniform highp vec4 _ZBufferParams;
in highp vec4 vClip;
in highp vec3 vView;
out lowp vec4 fragColor;
// The clip position is the device's: a projection flipped for drawing into a texture flips it back.
highp vec2 ScreenUV() { return vec2(vClip.x, vClip.y * _ProjectionParams.x) / vClip.w * 0.5 + 0.5; }
// The lit point from the camera depth along the pixel's camera-space ray.
highp vec3 WorldPosition() {
 highp float z = texelFetch(_CameraDepthTexture, ivec2(gl_FragCoord.xy), 0).r;
 highp vec3 toFar = vec3(vView.xy, -vView.z) * (_ProjectionParams.z / -vView.z);
 return (quorl_CameraToWorld * vec4(toFar / (_ZBufferParams.x * z + _ZBufferParams.y), 1.0)).xyz;
}
// The normals pass stores world normals as n * 0.5 + 0.5.
highp vec3 SurfaceNormal() { return normalize(texelFetch(_CameraNormalsTexture, ivec2(gl_FragCoord.xy), 0).xyz * 2.0 - 1.0); }
// The curve of the attenuation texture, 1 / (1 + 25 q) fading out over q 0.64 .. 1 with q the squared
// distance over the range squared, as the forward passes evaluate it.
highp float DistanceFade(highp float q) {
 highp float fade = 1.0 / (1.0 + 25.0 * q);
 return q < 0.64 ? fade : fade * max(0.0, 1.0 - (q - 0.64) / 0.36);
}
uniform highp mat4 _LightMatrix0;
uniform highp sampler2D _LightTexture0;
highp float Attenuation(highp vec3 world) {
 highp vec4 lightCoord = _LightMatrix0 * vec4(world, 1.0);
 highp float cookie = texture(_LightTexture0, lightCoord.xy / lightCoord.w + 0.5).a;
 return lightCoord.z > 0.0 ? cookie * DistanceFade(dot(lightCoord.xyz, lightCoord.xyz)) : 0.0;
}
uniform highp sampler2DShadow _ShadowMapTexture;
uniform highp mat4 quorl_WorldToShadow0;
uniform highp vec4 _LightShadowData;
highp float Shadow(highp vec3 world) { return mix(_LightShadowData.x, 1.0, textureProj(_ShadowMapTexture, quorl_WorldToShadow0 * vec4(world, 1.0))); }
void main() {
 highp vec3 world = WorldPosition();
 highp vec3 toLight = normalize(_LightPos.xyz - world);
 highp vec3 light = _LightColor.rgb * max(0.0, dot(SurfaceNormal(), toLight)) * Attenuation(world) * Shadow(world);
 fragColor = vec4(exp2(-light), 1.0);
}
#endif
" }
   SubProgram "gles3 " { Keywords { "DIRECTIONAL" } "#version 300 es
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
uniform highp vec4 _LightColor;
// The light's position and 1 / range^2, or the direction a directional light travels.
uniform highp vec4 _LightDir;
uniform highp sampler2D _CameraDepthTexture;
uniform highp sampler2D _CameraNormalsTexture;
uniform highp mat4 quorl_CameraToWorld;
uniform highp vec4 _ProjectionParams;
uniform highp vec4 _ZBufferParams;
in highp vec4 vClip;
in highp vec3 vView;
out lowp vec4 fragColor;
// The clip position is the device's: a projection flipped for drawing into a texture flips it back.
highp vec2 ScreenUV() { return vec2(vClip.x, vClip.y * _ProjectionParams.x) / vClip.w * 0.5 + 0.5; }
// The lit point from the camera depth along the pixel's camera-space ray.
highp vec3 WorldPosition() {
 highp float z = texelFetch(_CameraDepthTexture, ivec2(gl_FragCoord.xy), 0).r;
 highp vec3 toFar = vec3(vView.xy, -vView.z) * (_ProjectionParams.z / -vView.z);
 return (quorl_CameraToWorld * vec4(toFar / (_ZBufferParams.x * z + _ZBufferParams.y), 1.0)).xyz;
}
// The normals pass stores world normals as n * 0.5 + 0.5.
highp vec3 SurfaceNormal() { return normalize(texelFetch(_CameraNormalsTexture, ivec2(gl_FragCoord.xy), 0).xyz * 2.0 - 1.0); }
highp float Attenuation(highp vec3 world) { return 1.0; }
highp float Shadow(highp vec3 world) { return 1.0; }
void main() {
 highp vec3 world = vec3(0.0);
 highp vec3 toLight = -_LightDir.xyz;
 highp vec3 light = _LightColor.rgb * max(0.0, dot(SurfaceNormal(), toLight)) * Attenuation(world) * Shadow(world);
 fragColor = vec4(exp2(-light), 1.0);
}
#endif
" }
   SubProgram "gles " { Keywords { "DIRECTIONAL" } "#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 glstate_matrix_modelview0;
uniform highp float _LightAsQuad;
attribute highp vec4 _glesVertex;
attribute highp vec3 _glesNormal;
varying highp vec4 vClip;
varying highp vec3 vView;
void main() {
 gl_Position = glstate_matrix_mvp * _glesVertex;
 vClip = gl_Position;
 vView = _LightAsQuad > 0.5 ? _glesNormal : (glstate_matrix_modelview0 * _glesVertex).xyz;
}
#endif
#ifdef FRAGMENT
precision highp float;
uniform highp vec4 _LightColor;
// The light's position and 1 / range^2, or the direction a directional light travels.
uniform highp vec4 _LightDir;
uniform highp sampler2D _CameraDepthTexture;
uniform highp sampler2D _CameraNormalsTexture;
uniform highp mat4 quorl_CameraToWorld;
uniform highp vec4 _ProjectionParams;
uniform highp vec4 _ZBufferParams;
varying highp vec4 vClip;
varying highp vec3 vView;
// The clip position is the device's: a projection flipped for drawing into a texture flips it back.
highp vec2 ScreenUV() { return vec2(vClip.x, vClip.y * _ProjectionParams.x) / vClip.w * 0.5 + 0.5; }
// The lit point from the camera depth along the pixel's camera-space ray.
highp vec3 WorldPosition() {
 highp float z = texture2D(_CameraDepthTexture, ScreenUV()).r;
 highp vec3 toFar = vec3(vView.xy, -vView.z) * (_ProjectionParams.z / -vView.z);
 return (quorl_CameraToWorld * vec4(toFar / (_ZBufferParams.x * z + _ZBufferParams.y), 1.0)).xyz;
}
// The normals pass stores world normals as n * 0.5 + 0.5.
highp vec3 SurfaceNormal() { return normalize(texture2D(_CameraNormalsTexture, ScreenUV()).xyz * 2.0 - 1.0); }
highp float Attenuation(highp vec3 world) { return 1.0; }
highp float Shadow(highp vec3 world) { return 1.0; }
void main() {
 highp vec3 world = vec3(0.0);
 highp vec3 toLight = -_LightDir.xyz;
 highp vec3 light = _LightColor.rgb * max(0.0, dot(SurfaceNormal(), toLight)) * Attenuation(world) * Shadow(world);
 gl_FragColor = vec4(exp2(-light), 1.0);
}
#endif
" }
   SubProgram "gles3 " { Keywords { "DIRECTIONAL" "SHADOWS_SCREEN" } "#version 300 es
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
uniform highp vec4 _LightColor;
// The light's position and 1 / range^2, or the direction a directional light travels.
uniform highp vec4 _LightDir;
uniform highp sampler2D _CameraDepthTexture;
uniform highp sampler2D _CameraNormalsTexture;
uniform highp mat4 quorl_CameraToWorld;
uniform highp vec4 _ProjectionParams;
uniform highp vec4 _ZBufferParams;
in highp vec4 vClip;
in highp vec3 vView;
out lowp vec4 fragColor;
// The clip position is the device's: a projection flipped for drawing into a texture flips it back.
highp vec2 ScreenUV() { return vec2(vClip.x, vClip.y * _ProjectionParams.x) / vClip.w * 0.5 + 0.5; }
// The lit point from the camera depth along the pixel's camera-space ray.
highp vec3 WorldPosition() {
 highp float z = texelFetch(_CameraDepthTexture, ivec2(gl_FragCoord.xy), 0).r;
 highp vec3 toFar = vec3(vView.xy, -vView.z) * (_ProjectionParams.z / -vView.z);
 return (quorl_CameraToWorld * vec4(toFar / (_ZBufferParams.x * z + _ZBufferParams.y), 1.0)).xyz;
}
// The normals pass stores world normals as n * 0.5 + 0.5.
highp vec3 SurfaceNormal() { return normalize(texelFetch(_CameraNormalsTexture, ivec2(gl_FragCoord.xy), 0).xyz * 2.0 - 1.0); }
highp float Attenuation(highp vec3 world) { return 1.0; }
uniform highp sampler2D _ShadowMapTexture;
highp float Shadow(highp vec3 world) { return texture(_ShadowMapTexture, ScreenUV()).r; }
void main() {
 highp vec3 world = vec3(0.0);
 highp vec3 toLight = -_LightDir.xyz;
 highp vec3 light = _LightColor.rgb * max(0.0, dot(SurfaceNormal(), toLight)) * Attenuation(world) * Shadow(world);
 fragColor = vec4(exp2(-light), 1.0);
}
#endif
" } }
 }
 Pass {
  Tags { "LightMode" = "Always" }
  ZWrite Off
  Blend One One
  Program "vp" { SubProgram "gles3 " { Bind "vertex" Vertex Bind "normal" Normal "#version 300 es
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
   SubProgram "gles " { Bind "vertex" Vertex Bind "normal" Normal "#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
attribute highp vec4 _glesVertex;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; }
#endif
#ifdef FRAGMENT
precision mediump float;
void main() { gl_FragColor = vec4(0.0); }
#endif
" }
   SubProgram "gles3 " { Bind "vertex" Vertex Bind "normal" Normal Keywords { "POINT" } "#version 300 es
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
uniform highp vec4 _LightColor;
// The light's position and 1 / range^2, or the direction a directional light travels.
uniform highp vec4 _LightPos;
uniform highp sampler2D _CameraDepthTexture;
uniform highp sampler2D _CameraNormalsTexture;
uniform highp mat4 quorl_CameraToWorld;
uniform highp vec4 _ProjectionParams;
uniform highp vec4 _ZBufferParams;
in highp vec4 vClip;
in highp vec3 vView;
out lowp vec4 fragColor;
// The clip position is the device's: a projection flipped for drawing into a texture flips it back.
highp vec2 ScreenUV() { return vec2(vClip.x, vClip.y * _ProjectionParams.x) / vClip.w * 0.5 + 0.5; }
// The lit point from the camera depth along the pixel's camera-space ray.
highp vec3 WorldPosition() {
 highp float z = texelFetch(_CameraDepthTexture, ivec2(gl_FragCoord.xy), 0).r;
 highp vec3 toFar = vec3(vView.xy, -vView.z) * (_ProjectionParams.z / -vView.z);
 return (quorl_CameraToWorld * vec4(toFar / (_ZBufferParams.x * z + _ZBufferParams.y), 1.0)).xyz;
}
// The normals pass stores world normals as n * 0.5 + 0.5.
highp vec3 SurfaceNormal() { return normalize(texelFetch(_CameraNormalsTexture, ivec2(gl_FragCoord.xy), 0).xyz * 2.0 - 1.0); }
// The curve of the attenuation texture, 1 / (1 + 25 q) fading out over q 0.64 .. 1 with q the squared
// distance over the range squared, as the forward passes evaluate it.
highp float DistanceFade(highp float q) {
 highp float fade = 1.0 / (1.0 + 25.0 * q);
 return q < 0.64 ? fade : fade * max(0.0, 1.0 - (q - 0.64) / 0.36);
}
uniform highp mat4 _LightMatrix0;
highp float Attenuation(highp vec3 world) {
 highp vec3 lightCoord = (_LightMatrix0 * vec4(world, 1.0)).xyz;
 return DistanceFade(dot(lightCoord, lightCoord));
}
highp float Shadow(highp vec3 world) { return 1.0; }
void main() {
 highp vec3 world = WorldPosition();
 highp vec3 toLight = normalize(_LightPos.xyz - world);
 highp vec3 light = _LightColor.rgb * max(0.0, dot(SurfaceNormal(), toLight)) * Attenuation(world) * Shadow(world);
 fragColor = vec4(light, 0.0);
}
#endif
" }
   SubProgram "gles " { Bind "vertex" Vertex Bind "normal" Normal Keywords { "POINT" } "#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 glstate_matrix_modelview0;
uniform highp float _LightAsQuad;
attribute highp vec4 _glesVertex;
attribute highp vec3 _glesNormal;
varying highp vec4 vClip;
varying highp vec3 vView;
void main() {
 gl_Position = glstate_matrix_mvp * _glesVertex;
 vClip = gl_Position;
 vView = _LightAsQuad > 0.5 ? _glesNormal : (glstate_matrix_modelview0 * _glesVertex).xyz;
}
#endif
#ifdef FRAGMENT
precision highp float;
uniform highp vec4 _LightColor;
// The light's position and 1 / range^2, or the direction a directional light travels.
uniform highp vec4 _LightPos;
uniform highp sampler2D _CameraDepthTexture;
uniform highp sampler2D _CameraNormalsTexture;
uniform highp mat4 quorl_CameraToWorld;
uniform highp vec4 _ProjectionParams;
uniform highp vec4 _ZBufferParams;
varying highp vec4 vClip;
varying highp vec3 vView;
// The clip position is the device's: a projection flipped for drawing into a texture flips it back.
highp vec2 ScreenUV() { return vec2(vClip.x, vClip.y * _ProjectionParams.x) / vClip.w * 0.5 + 0.5; }
// The lit point from the camera depth along the pixel's camera-space ray.
highp vec3 WorldPosition() {
 highp float z = texture2D(_CameraDepthTexture, ScreenUV()).r;
 highp vec3 toFar = vec3(vView.xy, -vView.z) * (_ProjectionParams.z / -vView.z);
 return (quorl_CameraToWorld * vec4(toFar / (_ZBufferParams.x * z + _ZBufferParams.y), 1.0)).xyz;
}
// The normals pass stores world normals as n * 0.5 + 0.5.
highp vec3 SurfaceNormal() { return normalize(texture2D(_CameraNormalsTexture, ScreenUV()).xyz * 2.0 - 1.0); }
// The curve of the attenuation texture, 1 / (1 + 25 q) fading out over q 0.64 .. 1 with q the squared
// distance over the range squared, as the forward passes evaluate it.
highp float DistanceFade(highp float q) {
 highp float fade = 1.0 / (1.0 + 25.0 * q);
 return q < 0.64 ? fade : fade * max(0.0, 1.0 - (q - 0.64) / 0.36);
}
uniform highp mat4 _LightMatrix0;
highp float Attenuation(highp vec3 world) {
 highp vec3 lightCoord = (_LightMatrix0 * vec4(world, 1.0)).xyz;
 return DistanceFade(dot(lightCoord, lightCoord));
}
highp float Shadow(highp vec3 world) { return 1.0; }
void main() {
 highp vec3 world = WorldPosition();
 highp vec3 toLight = normalize(_LightPos.xyz - world);
 highp vec3 light = _LightColor.rgb * max(0.0, dot(SurfaceNormal(), toLight)) * Attenuation(world) * Shadow(world);
 gl_FragColor = vec4(light, 0.0);
}
#endif
" }
   SubProgram "gles3 " { Bind "vertex" Vertex Bind "normal" Normal Keywords { "POINT" "SHADOWS_CUBE" } "#version 300 es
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
uniform highp vec4 _LightColor;
// The light's position and 1 / range^2, or the direction a directional light travels.
uniform highp vec4 _LightPos;
uniform highp sampler2D _CameraDepthTexture;
uniform highp sampler2D _CameraNormalsTexture;
uniform highp mat4 quorl_CameraToWorld;
uniform highp vec4 _ProjectionParams;
uniform highp vec4 _ZBufferParams;
in highp vec4 vClip;
in highp vec3 vView;
out lowp vec4 fragColor;
// The clip position is the device's: a projection flipped for drawing into a texture flips it back.
highp vec2 ScreenUV() { return vec2(vClip.x, vClip.y * _ProjectionParams.x) / vClip.w * 0.5 + 0.5; }
// The lit point from the camera depth along the pixel's camera-space ray.
highp vec3 WorldPosition() {
 highp float z = texelFetch(_CameraDepthTexture, ivec2(gl_FragCoord.xy), 0).r;
 highp vec3 toFar = vec3(vView.xy, -vView.z) * (_ProjectionParams.z / -vView.z);
 return (quorl_CameraToWorld * vec4(toFar / (_ZBufferParams.x * z + _ZBufferParams.y), 1.0)).xyz;
}
// The normals pass stores world normals as n * 0.5 + 0.5.
highp vec3 SurfaceNormal() { return normalize(texelFetch(_CameraNormalsTexture, ivec2(gl_FragCoord.xy), 0).xyz * 2.0 - 1.0); }
// The curve of the attenuation texture, 1 / (1 + 25 q) fading out over q 0.64 .. 1 with q the squared
// distance over the range squared, as the forward passes evaluate it.
highp float DistanceFade(highp float q) {
 highp float fade = 1.0 / (1.0 + 25.0 * q);
 return q < 0.64 ? fade : fade * max(0.0, 1.0 - (q - 0.64) / 0.36);
}
uniform highp mat4 _LightMatrix0;
highp float Attenuation(highp vec3 world) {
 highp vec3 lightCoord = (_LightMatrix0 * vec4(world, 1.0)).xyz;
 return DistanceFade(dot(lightCoord, lightCoord));
}
uniform highp samplerCube _ShadowMapTexture;
uniform highp vec4 _LightPositionRange;
uniform highp vec4 _LightShadowData;
highp float Shadow(highp vec3 world) {
 highp vec3 toPoint = world - _LightPositionRange.xyz;
 highp float stored = texture(_ShadowMapTexture, toPoint).r;
 return stored < length(toPoint) * _LightPositionRange.w * 0.97 ? _LightShadowData.x : 1.0;
}
void main() {
 highp vec3 world = WorldPosition();
 highp vec3 toLight = normalize(_LightPos.xyz - world);
 highp vec3 light = _LightColor.rgb * max(0.0, dot(SurfaceNormal(), toLight)) * Attenuation(world) * Shadow(world);
 fragColor = vec4(light, 0.0);
}
#endif
" }
   SubProgram "gles3 " { Bind "vertex" Vertex Bind "normal" Normal Keywords { "SPOT" } "#version 300 es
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
uniform highp vec4 _LightColor;
// The light's position and 1 / range^2, or the direction a directional light travels.
uniform highp vec4 _LightPos;
uniform highp sampler2D _CameraDepthTexture;
uniform highp sampler2D _CameraNormalsTexture;
uniform highp mat4 quorl_CameraToWorld;
uniform highp vec4 _ProjectionParams;
uniform highp vec4 _ZBufferParams;
in highp vec4 vClip;
in highp vec3 vView;
out lowp vec4 fragColor;
// The clip position is the device's: a projection flipped for drawing into a texture flips it back.
highp vec2 ScreenUV() { return vec2(vClip.x, vClip.y * _ProjectionParams.x) / vClip.w * 0.5 + 0.5; }
// The lit point from the camera depth along the pixel's camera-space ray.
highp vec3 WorldPosition() {
 highp float z = texelFetch(_CameraDepthTexture, ivec2(gl_FragCoord.xy), 0).r;
 highp vec3 toFar = vec3(vView.xy, -vView.z) * (_ProjectionParams.z / -vView.z);
 return (quorl_CameraToWorld * vec4(toFar / (_ZBufferParams.x * z + _ZBufferParams.y), 1.0)).xyz;
}
// The normals pass stores world normals as n * 0.5 + 0.5.
highp vec3 SurfaceNormal() { return normalize(texelFetch(_CameraNormalsTexture, ivec2(gl_FragCoord.xy), 0).xyz * 2.0 - 1.0); }
// The curve of the attenuation texture, 1 / (1 + 25 q) fading out over q 0.64 .. 1 with q the squared
// distance over the range squared, as the forward passes evaluate it.
highp float DistanceFade(highp float q) {
 highp float fade = 1.0 / (1.0 + 25.0 * q);
 return q < 0.64 ? fade : fade * max(0.0, 1.0 - (q - 0.64) / 0.36);
}
uniform highp mat4 _LightMatrix0;
uniform highp sampler2D _LightTexture0;
highp float Attenuation(highp vec3 world) {
 highp vec4 lightCoord = _LightMatrix0 * vec4(world, 1.0);
 highp float cookie = texture(_LightTexture0, lightCoord.xy / lightCoord.w + 0.5).a;
 return lightCoord.z > 0.0 ? cookie * DistanceFade(dot(lightCoord.xyz, lightCoord.xyz)) : 0.0;
}
highp float Shadow(highp vec3 world) { return 1.0; }
void main() {
 highp vec3 world = WorldPosition();
 highp vec3 toLight = normalize(_LightPos.xyz - world);
 highp vec3 light = _LightColor.rgb * max(0.0, dot(SurfaceNormal(), toLight)) * Attenuation(world) * Shadow(world);
 fragColor = vec4(light, 0.0);
}
#endif
" }
   SubProgram "gles " { Bind "vertex" Vertex Bind "normal" Normal Keywords { "SPOT" } "#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 glstate_matrix_modelview0;
uniform highp float _LightAsQuad;
attribute highp vec4 _glesVertex;
attribute highp vec3 _glesNormal;
varying highp vec4 vClip;
varying highp vec3 vView;
void main() {
 gl_Position = glstate_matrix_mvp * _glesVertex;
 vClip = gl_Position;
 vView = _LightAsQuad > 0.5 ? _glesNormal : (glstate_matrix_modelview0 * _glesVertex).xyz;
}
#endif
#ifdef FRAGMENT
precision highp float;
uniform highp vec4 _LightColor;
// The light's position and 1 / range^2, or the direction a directional light travels.
uniform highp vec4 _LightPos;
uniform highp sampler2D _CameraDepthTexture;
uniform highp sampler2D _CameraNormalsTexture;
uniform highp mat4 quorl_CameraToWorld;
uniform highp vec4 _ProjectionParams;
uniform highp vec4 _ZBufferParams;
varying highp vec4 vClip;
varying highp vec3 vView;
// The clip position is the device's: a projection flipped for drawing into a texture flips it back.
highp vec2 ScreenUV() { return vec2(vClip.x, vClip.y * _ProjectionParams.x) / vClip.w * 0.5 + 0.5; }
// The lit point from the camera depth along the pixel's camera-space ray.
highp vec3 WorldPosition() {
 highp float z = texture2D(_CameraDepthTexture, ScreenUV()).r;
 highp vec3 toFar = vec3(vView.xy, -vView.z) * (_ProjectionParams.z / -vView.z);
 return (quorl_CameraToWorld * vec4(toFar / (_ZBufferParams.x * z + _ZBufferParams.y), 1.0)).xyz;
}
// The normals pass stores world normals as n * 0.5 + 0.5.
highp vec3 SurfaceNormal() { return normalize(texture2D(_CameraNormalsTexture, ScreenUV()).xyz * 2.0 - 1.0); }
// The curve of the attenuation texture, 1 / (1 + 25 q) fading out over q 0.64 .. 1 with q the squared
// distance over the range squared, as the forward passes evaluate it.
highp float DistanceFade(highp float q) {
 highp float fade = 1.0 / (1.0 + 25.0 * q);
 return q < 0.64 ? fade : fade * max(0.0, 1.0 - (q - 0.64) / 0.36);
}
uniform highp mat4 _LightMatrix0;
uniform highp sampler2D _LightTexture0;
highp float Attenuation(highp vec3 world) {
 highp vec4 lightCoord = _LightMatrix0 * vec4(world, 1.0);
 highp float cookie = texture2D(_LightTexture0, lightCoord.xy / lightCoord.w + 0.5).a;
 return lightCoord.z > 0.0 ? cookie * DistanceFade(dot(lightCoord.xyz, lightCoord.xyz)) : 0.0;
}
highp float Shadow(highp vec3 world) { return 1.0; }
void main() {
 highp vec3 world = WorldPosition();
 highp vec3 toLight = normalize(_LightPos.xyz - world);
 highp vec3 light = _LightColor.rgb * max(0.0, dot(SurfaceNormal(), toLight)) * Attenuation(world) * Shadow(world);
 gl_FragColor = vec4(light, 0.0);
}
#endif
" }
   SubProgram "gles3 " { Bind "vertex" Vertex Bind "normal" Normal Keywords { "SPOT" "SHADOWS_DEPTH" } "#version 300 es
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
uniform highp vec4 _LightColor;
// The light's position and 1 / range^2, or the direction a directional light travels.
uniform highp vec4 _LightPos;
uniform highp sampler2D _CameraDepthTexture;
uniform highp sampler2D _CameraNormalsTexture;
uniform highp mat4 quorl_CameraToWorld;
uniform highp vec4 _ProjectionParams;
uniform highp vec4 _ZBufferParams;
in highp vec4 vClip;
in highp vec3 vView;
out lowp vec4 fragColor;
// The clip position is the device's: a projection flipped for drawing into a texture flips it back.
highp vec2 ScreenUV() { return vec2(vClip.x, vClip.y * _ProjectionParams.x) / vClip.w * 0.5 + 0.5; }
// The lit point from the camera depth along the pixel's camera-space ray.
highp vec3 WorldPosition() {
 highp float z = texelFetch(_CameraDepthTexture, ivec2(gl_FragCoord.xy), 0).r;
 highp vec3 toFar = vec3(vView.xy, -vView.z) * (_ProjectionParams.z / -vView.z);
 return (quorl_CameraToWorld * vec4(toFar / (_ZBufferParams.x * z + _ZBufferParams.y), 1.0)).xyz;
}
// The normals pass stores world normals as n * 0.5 + 0.5.
highp vec3 SurfaceNormal() { return normalize(texelFetch(_CameraNormalsTexture, ivec2(gl_FragCoord.xy), 0).xyz * 2.0 - 1.0); }
// The curve of the attenuation texture, 1 / (1 + 25 q) fading out over q 0.64 .. 1 with q the squared
// distance over the range squared, as the forward passes evaluate it.
highp float DistanceFade(highp float q) {
 highp float fade = 1.0 / (1.0 + 25.0 * q);
 return q < 0.64 ? fade : fade * max(0.0, 1.0 - (q - 0.64) / 0.36);
}
uniform highp mat4 _LightMatrix0;
uniform highp sampler2D _LightTexture0;
highp float Attenuation(highp vec3 world) {
 highp vec4 lightCoord = _LightMatrix0 * vec4(world, 1.0);
 highp float cookie = texture(_LightTexture0, lightCoord.xy / lightCoord.w + 0.5).a;
 return lightCoord.z > 0.0 ? cookie * DistanceFade(dot(lightCoord.xyz, lightCoord.xyz)) : 0.0;
}
uniform highp sampler2DShadow _ShadowMapTexture;
uniform highp mat4 quorl_WorldToShadow0;
uniform highp vec4 _LightShadowData;
highp float Shadow(highp vec3 world) { return mix(_LightShadowData.x, 1.0, textureProj(_ShadowMapTexture, quorl_WorldToShadow0 * vec4(world, 1.0))); }
void main() {
 highp vec3 world = WorldPosition();
 highp vec3 toLight = normalize(_LightPos.xyz - world);
 highp vec3 light = _LightColor.rgb * max(0.0, dot(SurfaceNormal(), toLight)) * Attenuation(world) * Shadow(world);
 fragColor = vec4(light, 0.0);
}
#endif
" }
   SubProgram "gles3 " { Bind "vertex" Vertex Bind "normal" Normal Keywords { "DIRECTIONAL" } "#version 300 es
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
uniform highp vec4 _LightColor;
// The light's position and 1 / range^2, or the direction a directional light travels.
uniform highp vec4 _LightDir;
uniform highp sampler2D _CameraDepthTexture;
uniform highp sampler2D _CameraNormalsTexture;
uniform highp mat4 quorl_CameraToWorld;
uniform highp vec4 _ProjectionParams;
uniform highp vec4 _ZBufferParams;
in highp vec4 vClip;
in highp vec3 vView;
out lowp vec4 fragColor;
// The clip position is the device's: a projection flipped for drawing into a texture flips it back.
highp vec2 ScreenUV() { return vec2(vClip.x, vClip.y * _ProjectionParams.x) / vClip.w * 0.5 + 0.5; }
// The lit point from the camera depth along the pixel's camera-space ray.
highp vec3 WorldPosition() {
 highp float z = texelFetch(_CameraDepthTexture, ivec2(gl_FragCoord.xy), 0).r;
 highp vec3 toFar = vec3(vView.xy, -vView.z) * (_ProjectionParams.z / -vView.z);
 return (quorl_CameraToWorld * vec4(toFar / (_ZBufferParams.x * z + _ZBufferParams.y), 1.0)).xyz;
}
// The normals pass stores world normals as n * 0.5 + 0.5.
highp vec3 SurfaceNormal() { return normalize(texelFetch(_CameraNormalsTexture, ivec2(gl_FragCoord.xy), 0).xyz * 2.0 - 1.0); }
highp float Attenuation(highp vec3 world) { return 1.0; }
highp float Shadow(highp vec3 world) { return 1.0; }
void main() {
 highp vec3 world = vec3(0.0);
 highp vec3 toLight = -_LightDir.xyz;
 highp vec3 light = _LightColor.rgb * max(0.0, dot(SurfaceNormal(), toLight)) * Attenuation(world) * Shadow(world);
 fragColor = vec4(light, 0.0);
}
#endif
" }
   SubProgram "gles " { Bind "vertex" Vertex Bind "normal" Normal Keywords { "DIRECTIONAL" } "#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 glstate_matrix_modelview0;
uniform highp float _LightAsQuad;
attribute highp vec4 _glesVertex;
attribute highp vec3 _glesNormal;
varying highp vec4 vClip;
varying highp vec3 vView;
void main() {
 gl_Position = glstate_matrix_mvp * _glesVertex;
 vClip = gl_Position;
 vView = _LightAsQuad > 0.5 ? _glesNormal : (glstate_matrix_modelview0 * _glesVertex).xyz;
}
#endif
#ifdef FRAGMENT
precision highp float;
uniform highp vec4 _LightColor;
// The light's position and 1 / range^2, or the direction a directional light travels.
uniform highp vec4 _LightDir;
uniform highp sampler2D _CameraDepthTexture;
uniform highp sampler2D _CameraNormalsTexture;
uniform highp mat4 quorl_CameraToWorld;
uniform highp vec4 _ProjectionParams;
uniform highp vec4 _ZBufferParams;
varying highp vec4 vClip;
varying highp vec3 vView;
// The clip position is the device's: a projection flipped for drawing into a texture flips it back.
highp vec2 ScreenUV() { return vec2(vClip.x, vClip.y * _ProjectionParams.x) / vClip.w * 0.5 + 0.5; }
// The lit point from the camera depth along the pixel's camera-space ray.
highp vec3 WorldPosition() {
 highp float z = texture2D(_CameraDepthTexture, ScreenUV()).r;
 highp vec3 toFar = vec3(vView.xy, -vView.z) * (_ProjectionParams.z / -vView.z);
 return (quorl_CameraToWorld * vec4(toFar / (_ZBufferParams.x * z + _ZBufferParams.y), 1.0)).xyz;
}
// The normals pass stores world normals as n * 0.5 + 0.5.
highp vec3 SurfaceNormal() { return normalize(texture2D(_CameraNormalsTexture, ScreenUV()).xyz * 2.0 - 1.0); }
highp float Attenuation(highp vec3 world) { return 1.0; }
highp float Shadow(highp vec3 world) { return 1.0; }
void main() {
 highp vec3 world = vec3(0.0);
 highp vec3 toLight = -_LightDir.xyz;
 highp vec3 light = _LightColor.rgb * max(0.0, dot(SurfaceNormal(), toLight)) * Attenuation(world) * Shadow(world);
 gl_FragColor = vec4(light, 0.0);
}
#endif
" }
   SubProgram "gles3 " { Bind "vertex" Vertex Bind "normal" Normal Keywords { "DIRECTIONAL" "SHADOWS_SCREEN" } "#version 300 es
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
uniform highp vec4 _LightColor;
// The light's position and 1 / range^2, or the direction a directional light travels.
uniform highp vec4 _LightDir;
uniform highp sampler2D _CameraDepthTexture;
uniform highp sampler2D _CameraNormalsTexture;
uniform highp mat4 quorl_CameraToWorld;
uniform highp vec4 _ProjectionParams;
uniform highp vec4 _ZBufferParams;
in highp vec4 vClip;
in highp vec3 vView;
out lowp vec4 fragColor;
// The clip position is the device's: a projection flipped for drawing into a texture flips it back.
highp vec2 ScreenUV() { return vec2(vClip.x, vClip.y * _ProjectionParams.x) / vClip.w * 0.5 + 0.5; }
// The lit point from the camera depth along the pixel's camera-space ray.
highp vec3 WorldPosition() {
 highp float z = texelFetch(_CameraDepthTexture, ivec2(gl_FragCoord.xy), 0).r;
 highp vec3 toFar = vec3(vView.xy, -vView.z) * (_ProjectionParams.z / -vView.z);
 return (quorl_CameraToWorld * vec4(toFar / (_ZBufferParams.x * z + _ZBufferParams.y), 1.0)).xyz;
}
// The normals pass stores world normals as n * 0.5 + 0.5.
highp vec3 SurfaceNormal() { return normalize(texelFetch(_CameraNormalsTexture, ivec2(gl_FragCoord.xy), 0).xyz * 2.0 - 1.0); }
highp float Attenuation(highp vec3 world) { return 1.0; }
uniform highp sampler2D _ShadowMapTexture;
highp float Shadow(highp vec3 world) { return texture(_ShadowMapTexture, ScreenUV()).r; }
void main() {
 highp vec3 world = vec3(0.0);
 highp vec3 toLight = -_LightDir.xyz;
 highp vec3 light = _LightColor.rgb * max(0.0, dot(SurfaceNormal(), toLight)) * Attenuation(world) * Shadow(world);
 fragColor = vec4(light, 0.0);
}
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
   SubProgram "gles " { "#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
attribute highp vec4 _glesVertex;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; }
#endif
#ifdef FRAGMENT
precision mediump float;
void main() { gl_FragColor = vec4(0.0); }
#endif
" }
   SubProgram "gles3 " { Keywords { "POINT" } "#version 300 es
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
uniform highp vec4 _LightColor;
// The light's position and 1 / range^2, or the direction a directional light travels.
uniform highp vec4 _LightPos;
uniform highp sampler2D _CameraDepthTexture;
uniform highp sampler2D _CameraNormalsTexture;
uniform highp mat4 quorl_CameraToWorld;
uniform highp vec4 _ProjectionParams;
uniform highp vec4 _ZBufferParams;
in highp vec4 vClip;
in highp vec3 vView;
out lowp vec4 fragColor;
// The clip position is the device's: a projection flipped for drawing into a texture flips it back.
highp vec2 ScreenUV() { return vec2(vClip.x, vClip.y * _ProjectionParams.x) / vClip.w * 0.5 + 0.5; }
// The lit point from the camera depth along the pixel's camera-space ray.
highp vec3 WorldPosition() {
 highp float z = texelFetch(_CameraDepthTexture, ivec2(gl_FragCoord.xy), 0).r;
 highp vec3 toFar = vec3(vView.xy, -vView.z) * (_ProjectionParams.z / -vView.z);
 return (quorl_CameraToWorld * vec4(toFar / (_ZBufferParams.x * z + _ZBufferParams.y), 1.0)).xyz;
}
// The normals pass stores world normals as n * 0.5 + 0.5.
highp vec3 SurfaceNormal() { return normalize(texelFetch(_CameraNormalsTexture, ivec2(gl_FragCoord.xy), 0).xyz * 2.0 - 1.0); }
// The curve of the attenuation texture, 1 / (1 + 25 q) fading out over q 0.64 .. 1 with q the squared
// distance over the range squared, as the forward passes evaluate it.
highp float DistanceFade(highp float q) {
 highp float fade = 1.0 / (1.0 + 25.0 * q);
 return q < 0.64 ? fade : fade * max(0.0, 1.0 - (q - 0.64) / 0.36);
}
uniform highp mat4 _LightMatrix0;
highp float Attenuation(highp vec3 world) {
 highp vec3 lightCoord = (_LightMatrix0 * vec4(world, 1.0)).xyz;
 return DistanceFade(dot(lightCoord, lightCoord));
}
highp float Shadow(highp vec3 world) { return 1.0; }
void main() {
 highp vec3 world = WorldPosition();
 highp vec3 toLight = normalize(_LightPos.xyz - world);
 highp vec3 light = _LightColor.rgb * max(0.0, dot(SurfaceNormal(), toLight)) * Attenuation(world) * Shadow(world);
 fragColor = vec4(light, 0.0);
}
#endif
" }
   SubProgram "gles " { Keywords { "POINT" } "#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 glstate_matrix_modelview0;
uniform highp float _LightAsQuad;
attribute highp vec4 _glesVertex;
attribute highp vec3 _glesNormal;
varying highp vec4 vClip;
varying highp vec3 vView;
void main() {
 gl_Position = glstate_matrix_mvp * _glesVertex;
 vClip = gl_Position;
 vView = _LightAsQuad > 0.5 ? _glesNormal : (glstate_matrix_modelview0 * _glesVertex).xyz;
}
#endif
#ifdef FRAGMENT
precision highp float;
uniform highp vec4 _LightColor;
// The light's position and 1 / range^2, or the direction a directional light travels.
uniform highp vec4 _LightPos;
uniform highp sampler2D _CameraDepthTexture;
uniform highp sampler2D _CameraNormalsTexture;
uniform highp mat4 quorl_CameraToWorld;
uniform highp vec4 _ProjectionParams;
uniform highp vec4 _ZBufferParams;
varying highp vec4 vClip;
varying highp vec3 vView;
// The clip position is the device's: a projection flipped for drawing into a texture flips it back.
highp vec2 ScreenUV() { return vec2(vClip.x, vClip.y * _ProjectionParams.x) / vClip.w * 0.5 + 0.5; }
// The lit point from the camera depth along the pixel's camera-space ray.
highp vec3 WorldPosition() {
 highp float z = texture2D(_CameraDepthTexture, ScreenUV()).r;
 highp vec3 toFar = vec3(vView.xy, -vView.z) * (_ProjectionParams.z / -vView.z);
 return (quorl_CameraToWorld * vec4(toFar / (_ZBufferParams.x * z + _ZBufferParams.y), 1.0)).xyz;
}
// The normals pass stores world normals as n * 0.5 + 0.5.
highp vec3 SurfaceNormal() { return normalize(texture2D(_CameraNormalsTexture, ScreenUV()).xyz * 2.0 - 1.0); }
// The curve of the attenuation texture, 1 / (1 + 25 q) fading out over q 0.64 .. 1 with q the squared
// distance over the range squared, as the forward passes evaluate it.
highp float DistanceFade(highp float q) {
 highp float fade = 1.0 / (1.0 + 25.0 * q);
 return q < 0.64 ? fade : fade * max(0.0, 1.0 - (q - 0.64) / 0.36);
}
uniform highp mat4 _LightMatrix0;
highp float Attenuation(highp vec3 world) {
 highp vec3 lightCoord = (_LightMatrix0 * vec4(world, 1.0)).xyz;
 return DistanceFade(dot(lightCoord, lightCoord));
}
highp float Shadow(highp vec3 world) { return 1.0; }
void main() {
 highp vec3 world = WorldPosition();
 highp vec3 toLight = normalize(_LightPos.xyz - world);
 highp vec3 light = _LightColor.rgb * max(0.0, dot(SurfaceNormal(), toLight)) * Attenuation(world) * Shadow(world);
 gl_FragColor = vec4(light, 0.0);
}
#endif
" }
   SubProgram "gles3 " { Keywords { "POINT" "SHADOWS_CUBE" } "#version 300 es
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
uniform highp vec4 _LightColor;
// The light's position and 1 / range^2, or the direction a directional light travels.
uniform highp vec4 _LightPos;
uniform highp sampler2D _CameraDepthTexture;
uniform highp sampler2D _CameraNormalsTexture;
uniform highp mat4 quorl_CameraToWorld;
uniform highp vec4 _ProjectionParams;
uniform highp vec4 _ZBufferParams;
in highp vec4 vClip;
in highp vec3 vView;
out lowp vec4 fragColor;
// The clip position is the device's: a projection flipped for drawing into a texture flips it back.
highp vec2 ScreenUV() { return vec2(vClip.x, vClip.y * _ProjectionParams.x) / vClip.w * 0.5 + 0.5; }
// The lit point from the camera depth along the pixel's camera-space ray.
highp vec3 WorldPosition() {
 highp float z = texelFetch(_CameraDepthTexture, ivec2(gl_FragCoord.xy), 0).r;
 highp vec3 toFar = vec3(vView.xy, -vView.z) * (_ProjectionParams.z / -vView.z);
 return (quorl_CameraToWorld * vec4(toFar / (_ZBufferParams.x * z + _ZBufferParams.y), 1.0)).xyz;
}
// The normals pass stores world normals as n * 0.5 + 0.5.
highp vec3 SurfaceNormal() { return normalize(texelFetch(_CameraNormalsTexture, ivec2(gl_FragCoord.xy), 0).xyz * 2.0 - 1.0); }
// The curve of the attenuation texture, 1 / (1 + 25 q) fading out over q 0.64 .. 1 with q the squared
// distance over the range squared, as the forward passes evaluate it.
highp float DistanceFade(highp float q) {
 highp float fade = 1.0 / (1.0 + 25.0 * q);
 return q < 0.64 ? fade : fade * max(0.0, 1.0 - (q - 0.64) / 0.36);
}
uniform highp mat4 _LightMatrix0;
highp float Attenuation(highp vec3 world) {
 highp vec3 lightCoord = (_LightMatrix0 * vec4(world, 1.0)).xyz;
 return DistanceFade(dot(lightCoord, lightCoord));
}
uniform highp samplerCube _ShadowMapTexture;
uniform highp vec4 _LightPositionRange;
uniform highp vec4 _LightShadowData;
highp float Shadow(highp vec3 world) {
 highp vec3 toPoint = world - _LightPositionRange.xyz;
 highp float stored = texture(_ShadowMapTexture, toPoint).r;
 return stored < length(toPoint) * _LightPositionRange.w * 0.97 ? _LightShadowData.x : 1.0;
}
void main() {
 highp vec3 world = WorldPosition();
 highp vec3 toLight = normalize(_LightPos.xyz - world);
 highp vec3 light = _LightColor.rgb * max(0.0, dot(SurfaceNormal(), toLight)) * Attenuation(world) * Shadow(world);
 fragColor = vec4(light, 0.0);
}
#endif
" }
   SubProgram "gles3 " { Keywords { "SPOT" } "#version 300 es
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
uniform highp vec4 _LightColor;
// The light's position and 1 / range^2, or the direction a directional light travels.
uniform highp vec4 _LightPos;
uniform highp sampler2D _CameraDepthTexture;
uniform highp sampler2D _CameraNormalsTexture;
uniform highp mat4 quorl_CameraToWorld;
uniform highp vec4 _ProjectionParams;
uniform highp vec4 _ZBufferParams;
in highp vec4 vClip;
in highp vec3 vView;
out lowp vec4 fragColor;
// The clip position is the device's: a projection flipped for drawing into a texture flips it back.
highp vec2 ScreenUV() { return vec2(vClip.x, vClip.y * _ProjectionParams.x) / vClip.w * 0.5 + 0.5; }
// The lit point from the camera depth along the pixel's camera-space ray.
highp vec3 WorldPosition() {
 highp float z = texelFetch(_CameraDepthTexture, ivec2(gl_FragCoord.xy), 0).r;
 highp vec3 toFar = vec3(vView.xy, -vView.z) * (_ProjectionParams.z / -vView.z);
 return (quorl_CameraToWorld * vec4(toFar / (_ZBufferParams.x * z + _ZBufferParams.y), 1.0)).xyz;
}
// The normals pass stores world normals as n * 0.5 + 0.5.
highp vec3 SurfaceNormal() { return normalize(texelFetch(_CameraNormalsTexture, ivec2(gl_FragCoord.xy), 0).xyz * 2.0 - 1.0); }
// The curve of the attenuation texture, 1 / (1 + 25 q) fading out over q 0.64 .. 1 with q the squared
// distance over the range squared, as the forward passes evaluate it.
highp float DistanceFade(highp float q) {
 highp float fade = 1.0 / (1.0 + 25.0 * q);
 return q < 0.64 ? fade : fade * max(0.0, 1.0 - (q - 0.64) / 0.36);
}
uniform highp mat4 _LightMatrix0;
uniform highp sampler2D _LightTexture0;
highp float Attenuation(highp vec3 world) {
 highp vec4 lightCoord = _LightMatrix0 * vec4(world, 1.0);
 highp float cookie = texture(_LightTexture0, lightCoord.xy / lightCoord.w + 0.5).a;
 return lightCoord.z > 0.0 ? cookie * DistanceFade(dot(lightCoord.xyz, lightCoord.xyz)) : 0.0;
}
highp float Shadow(highp vec3 world) { return 1.0; }
void main() {
 highp vec3 world = WorldPosition();
 highp vec3 toLight = normalize(_LightPos.xyz - world);
 highp vec3 light = _LightColor.rgb * max(0.0, dot(SurfaceNormal(), toLight)) * Attenuation(world) * Shadow(world);
 fragColor = vec4(light, 0.0);
}
#endif
" }
   SubProgram "gles " { Keywords { "SPOT" } "#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 glstate_matrix_modelview0;
uniform highp float _LightAsQuad;
attribute highp vec4 _glesVertex;
attribute highp vec3 _glesNormal;
varying highp vec4 vClip;
varying highp vec3 vView;
void main() {
 gl_Position = glstate_matrix_mvp * _glesVertex;
 vClip = gl_Position;
 vView = _LightAsQuad > 0.5 ? _glesNormal : (glstate_matrix_modelview0 * _glesVertex).xyz;
}
#endif
#ifdef FRAGMENT
precision highp float;
uniform highp vec4 _LightColor;
// The light's position and 1 / range^2, or the direction a directional light travels.
uniform highp vec4 _LightPos;
uniform highp sampler2D _CameraDepthTexture;
uniform highp sampler2D _CameraNormalsTexture;
uniform highp mat4 quorl_CameraToWorld;
uniform highp vec4 _ProjectionParams;
uniform highp vec4 _ZBufferParams;
varying highp vec4 vClip;
varying highp vec3 vView;
// The clip position is the device's: a projection flipped for drawing into a texture flips it back.
highp vec2 ScreenUV() { return vec2(vClip.x, vClip.y * _ProjectionParams.x) / vClip.w * 0.5 + 0.5; }
// The lit point from the camera depth along the pixel's camera-space ray.
highp vec3 WorldPosition() {
 highp float z = texture2D(_CameraDepthTexture, ScreenUV()).r;
 highp vec3 toFar = vec3(vView.xy, -vView.z) * (_ProjectionParams.z / -vView.z);
 return (quorl_CameraToWorld * vec4(toFar / (_ZBufferParams.x * z + _ZBufferParams.y), 1.0)).xyz;
}
// The normals pass stores world normals as n * 0.5 + 0.5.
highp vec3 SurfaceNormal() { return normalize(texture2D(_CameraNormalsTexture, ScreenUV()).xyz * 2.0 - 1.0); }
// The curve of the attenuation texture, 1 / (1 + 25 q) fading out over q 0.64 .. 1 with q the squared
// distance over the range squared, as the forward passes evaluate it.
highp float DistanceFade(highp float q) {
 highp float fade = 1.0 / (1.0 + 25.0 * q);
 return q < 0.64 ? fade : fade * max(0.0, 1.0 - (q - 0.64) / 0.36);
}
uniform highp mat4 _LightMatrix0;
uniform highp sampler2D _LightTexture0;
highp float Attenuation(highp vec3 world) {
 highp vec4 lightCoord = _LightMatrix0 * vec4(world, 1.0);
 highp float cookie = texture2D(_LightTexture0, lightCoord.xy / lightCoord.w + 0.5).a;
 return lightCoord.z > 0.0 ? cookie * DistanceFade(dot(lightCoord.xyz, lightCoord.xyz)) : 0.0;
}
highp float Shadow(highp vec3 world) { return 1.0; }
void main() {
 highp vec3 world = WorldPosition();
 highp vec3 toLight = normalize(_LightPos.xyz - world);
 highp vec3 light = _LightColor.rgb * max(0.0, dot(SurfaceNormal(), toLight)) * Attenuation(world) * Shadow(world);
 gl_FragColor = vec4(light, 0.0);
}
#endif
" }
   SubProgram "gles3 " { Keywords { "SPOT" "SHADOWS_DEPTH" } "#version 300 es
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
uniform highp vec4 _LightColor;
// The light's position and 1 / range^2, or the direction a directional light travels.
uniform highp vec4 _LightPos;
uniform highp sampler2D _CameraDepthTexture;
uniform highp sampler2D _CameraNormalsTexture;
uniform highp mat4 quorl_CameraToWorld;
uniform highp vec4 _ProjectionParams;
uniform highp vec4 _ZBufferParams;
in highp vec4 vClip;
in highp vec3 vView;
out lowp vec4 fragColor;
// The clip position is the device's: a projection flipped for drawing into a texture flips it back.
highp vec2 ScreenUV() { return vec2(vClip.x, vClip.y * _ProjectionParams.x) / vClip.w * 0.5 + 0.5; }
// The lit point from the camera depth along the pixel's camera-space ray.
highp vec3 WorldPosition() {
 highp float z = texelFetch(_CameraDepthTexture, ivec2(gl_FragCoord.xy), 0).r;
 highp vec3 toFar = vec3(vView.xy, -vView.z) * (_ProjectionParams.z / -vView.z);
 return (quorl_CameraToWorld * vec4(toFar / (_ZBufferParams.x * z + _ZBufferParams.y), 1.0)).xyz;
}
// The normals pass stores world normals as n * 0.5 + 0.5.
highp vec3 SurfaceNormal() { return normalize(texelFetch(_CameraNormalsTexture, ivec2(gl_FragCoord.xy), 0).xyz * 2.0 - 1.0); }
// The curve of the attenuation texture, 1 / (1 + 25 q) fading out over q 0.64 .. 1 with q the squared
// distance over the range squared, as the forward passes evaluate it.
highp float DistanceFade(highp float q) {
 highp float fade = 1.0 / (1.0 + 25.0 * q);
 return q < 0.64 ? fade : fade * max(0.0, 1.0 - (q - 0.64) / 0.36);
}
uniform highp mat4 _LightMatrix0;
uniform highp sampler2D _LightTexture0;
highp float Attenuation(highp vec3 world) {
 highp vec4 lightCoord = _LightMatrix0 * vec4(world, 1.0);
 highp float cookie = texture(_LightTexture0, lightCoord.xy / lightCoord.w + 0.5).a;
 return lightCoord.z > 0.0 ? cookie * DistanceFade(dot(lightCoord.xyz, lightCoord.xyz)) : 0.0;
}
uniform highp sampler2DShadow _ShadowMapTexture;
uniform highp mat4 quorl_WorldToShadow0;
uniform highp vec4 _LightShadowData;
highp float Shadow(highp vec3 world) { return mix(_LightShadowData.x, 1.0, textureProj(_ShadowMapTexture, quorl_WorldToShadow0 * vec4(world, 1.0))); }
void main() {
 highp vec3 world = WorldPosition();
 highp vec3 toLight = normalize(_LightPos.xyz - world);
 highp vec3 light = _LightColor.rgb * max(0.0, dot(SurfaceNormal(), toLight)) * Attenuation(world) * Shadow(world);
 fragColor = vec4(light, 0.0);
}
#endif
" }
   SubProgram "gles3 " { Keywords { "DIRECTIONAL" } "#version 300 es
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
uniform highp vec4 _LightColor;
// The light's position and 1 / range^2, or the direction a directional light travels.
uniform highp vec4 _LightDir;
uniform highp sampler2D _CameraDepthTexture;
uniform highp sampler2D _CameraNormalsTexture;
uniform highp mat4 quorl_CameraToWorld;
uniform highp vec4 _ProjectionParams;
uniform highp vec4 _ZBufferParams;
in highp vec4 vClip;
in highp vec3 vView;
out lowp vec4 fragColor;
// The clip position is the device's: a projection flipped for drawing into a texture flips it back.
highp vec2 ScreenUV() { return vec2(vClip.x, vClip.y * _ProjectionParams.x) / vClip.w * 0.5 + 0.5; }
// The lit point from the camera depth along the pixel's camera-space ray.
highp vec3 WorldPosition() {
 highp float z = texelFetch(_CameraDepthTexture, ivec2(gl_FragCoord.xy), 0).r;
 highp vec3 toFar = vec3(vView.xy, -vView.z) * (_ProjectionParams.z / -vView.z);
 return (quorl_CameraToWorld * vec4(toFar / (_ZBufferParams.x * z + _ZBufferParams.y), 1.0)).xyz;
}
// The normals pass stores world normals as n * 0.5 + 0.5.
highp vec3 SurfaceNormal() { return normalize(texelFetch(_CameraNormalsTexture, ivec2(gl_FragCoord.xy), 0).xyz * 2.0 - 1.0); }
highp float Attenuation(highp vec3 world) { return 1.0; }
highp float Shadow(highp vec3 world) { return 1.0; }
void main() {
 highp vec3 world = vec3(0.0);
 highp vec3 toLight = -_LightDir.xyz;
 highp vec3 light = _LightColor.rgb * max(0.0, dot(SurfaceNormal(), toLight)) * Attenuation(world) * Shadow(world);
 fragColor = vec4(light, 0.0);
}
#endif
" }
   SubProgram "gles " { Keywords { "DIRECTIONAL" } "#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 glstate_matrix_modelview0;
uniform highp float _LightAsQuad;
attribute highp vec4 _glesVertex;
attribute highp vec3 _glesNormal;
varying highp vec4 vClip;
varying highp vec3 vView;
void main() {
 gl_Position = glstate_matrix_mvp * _glesVertex;
 vClip = gl_Position;
 vView = _LightAsQuad > 0.5 ? _glesNormal : (glstate_matrix_modelview0 * _glesVertex).xyz;
}
#endif
#ifdef FRAGMENT
precision highp float;
uniform highp vec4 _LightColor;
// The light's position and 1 / range^2, or the direction a directional light travels.
uniform highp vec4 _LightDir;
uniform highp sampler2D _CameraDepthTexture;
uniform highp sampler2D _CameraNormalsTexture;
uniform highp mat4 quorl_CameraToWorld;
uniform highp vec4 _ProjectionParams;
uniform highp vec4 _ZBufferParams;
varying highp vec4 vClip;
varying highp vec3 vView;
// The clip position is the device's: a projection flipped for drawing into a texture flips it back.
highp vec2 ScreenUV() { return vec2(vClip.x, vClip.y * _ProjectionParams.x) / vClip.w * 0.5 + 0.5; }
// The lit point from the camera depth along the pixel's camera-space ray.
highp vec3 WorldPosition() {
 highp float z = texture2D(_CameraDepthTexture, ScreenUV()).r;
 highp vec3 toFar = vec3(vView.xy, -vView.z) * (_ProjectionParams.z / -vView.z);
 return (quorl_CameraToWorld * vec4(toFar / (_ZBufferParams.x * z + _ZBufferParams.y), 1.0)).xyz;
}
// The normals pass stores world normals as n * 0.5 + 0.5.
highp vec3 SurfaceNormal() { return normalize(texture2D(_CameraNormalsTexture, ScreenUV()).xyz * 2.0 - 1.0); }
highp float Attenuation(highp vec3 world) { return 1.0; }
highp float Shadow(highp vec3 world) { return 1.0; }
void main() {
 highp vec3 world = vec3(0.0);
 highp vec3 toLight = -_LightDir.xyz;
 highp vec3 light = _LightColor.rgb * max(0.0, dot(SurfaceNormal(), toLight)) * Attenuation(world) * Shadow(world);
 gl_FragColor = vec4(light, 0.0);
}
#endif
" }
   SubProgram "gles3 " { Keywords { "DIRECTIONAL" "SHADOWS_SCREEN" } "#version 300 es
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
uniform highp vec4 _LightColor;
// The light's position and 1 / range^2, or the direction a directional light travels.
uniform highp vec4 _LightDir;
uniform highp sampler2D _CameraDepthTexture;
uniform highp sampler2D _CameraNormalsTexture;
uniform highp mat4 quorl_CameraToWorld;
uniform highp vec4 _ProjectionParams;
uniform highp vec4 _ZBufferParams;
in highp vec4 vClip;
in highp vec3 vView;
out lowp vec4 fragColor;
// The clip position is the device's: a projection flipped for drawing into a texture flips it back.
highp vec2 ScreenUV() { return vec2(vClip.x, vClip.y * _ProjectionParams.x) / vClip.w * 0.5 + 0.5; }
// The lit point from the camera depth along the pixel's camera-space ray.
highp vec3 WorldPosition() {
 highp float z = texelFetch(_CameraDepthTexture, ivec2(gl_FragCoord.xy), 0).r;
 highp vec3 toFar = vec3(vView.xy, -vView.z) * (_ProjectionParams.z / -vView.z);
 return (quorl_CameraToWorld * vec4(toFar / (_ZBufferParams.x * z + _ZBufferParams.y), 1.0)).xyz;
}
// The normals pass stores world normals as n * 0.5 + 0.5.
highp vec3 SurfaceNormal() { return normalize(texelFetch(_CameraNormalsTexture, ivec2(gl_FragCoord.xy), 0).xyz * 2.0 - 1.0); }
highp float Attenuation(highp vec3 world) { return 1.0; }
uniform highp sampler2D _ShadowMapTexture;
highp float Shadow(highp vec3 world) { return texture(_ShadowMapTexture, ScreenUV()).r; }
void main() {
 highp vec3 world = vec3(0.0);
 highp vec3 toLight = -_LightDir.xyz;
 highp vec3 light = _LightColor.rgb * max(0.0, dot(SurfaceNormal(), toLight)) * Attenuation(world) * Shadow(world);
 fragColor = vec4(light, 0.0);
}
#endif
" } }
 }
}
Fallback Off
}
