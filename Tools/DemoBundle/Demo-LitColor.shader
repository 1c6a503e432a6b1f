// A colour lit per light: the base pass adds the ambient light (spherical harmonics of the probes
// or the scene), the main directional light with its shadow, and the baked or realtime lightmap
// when the renderer has one (vertex UVs address the lightmaps); the additive pass adds each point,
// spot or further directional light with its attenuation texture, cookie and shadow.
// For the light prepass, the normals pass stores world normals as n * 0.5 + 0.5 and the final pass
// adds the lights' sum from the light buffer to the ambient light or the lightmap.
// Both sub-shaders' meta passes give realtime GI the colour as albedo (no emission), laid out by
// the first UVs.
Shader "Demo/Lit Colour" {
Properties { _Color ("Colour", Color) = (1, 1, 1, 1) }
SubShader {
 Tags { "RenderType" = "Opaque" }
 Pass {
  Tags { "LightMode" = "ForwardBase" }
  Cull Off
  Program "vp" { SubProgram "gles3 " { Bind "vertex" Vertex Bind "normal" Normal Bind "texcoord" TexCoord0 "#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 quorl_ObjectToWorld;
uniform highp mat4 quorl_WorldToObject;
in highp vec4 _glesVertex;
in highp vec3 _glesNormal;
in highp vec4 _glesMultiTexCoord0;
out highp vec3 vWorld;
out highp vec3 vNormal;
out highp vec2 vUV;
void main() {
 gl_Position = glstate_matrix_mvp * _glesVertex;
 vWorld = (quorl_ObjectToWorld * _glesVertex).xyz;
 vNormal = transpose(mat3(quorl_WorldToObject)) * _glesNormal;
 vUV = _glesMultiTexCoord0.xy;
}
#endif
#ifdef FRAGMENT
uniform lowp vec4 _Color;
uniform highp vec4 _WorldSpaceCameraPos;
uniform highp vec4 _WorldSpaceLightPos0;
uniform highp vec4 _LightColor0;
in highp vec3 vWorld;
in highp vec3 vNormal;
in highp vec2 vUV;
out lowp vec4 fragColor;
// Meshes without normals light by their faces; either way the normal faces the camera.
highp vec3 SurfaceNormal() {
 highp vec3 n = normalize(dot(vNormal, vNormal) > 1e-8 ? vNormal : cross(dFdx(vWorld), dFdy(vWorld)));
 return dot(n, _WorldSpaceCameraPos.xyz - vWorld) < 0.0 ? -n : n;
}
highp float Shadow() { return 1.0; }
uniform highp vec4 quorl_SHAr;
uniform highp vec4 quorl_SHAg;
uniform highp vec4 quorl_SHAb;
uniform highp vec4 quorl_SHBr;
uniform highp vec4 quorl_SHBg;
uniform highp vec4 quorl_SHBb;
uniform highp vec4 quorl_SHC;
uniform highp vec4 quorl_ColorSpaceLuminance;
// The ambient light and the lights folded into the object's spherical harmonics. They hold linear
// colour, which a frame drawn in gamma space takes converted.
highp vec3 Ambient(highp vec3 n) {
 highp vec4 n1 = vec4(n, 1.0);
 highp vec4 n2 = n.xyzz * n.yzzx;
 highp vec3 light = vec3(dot(quorl_SHAr, n1), dot(quorl_SHAg, n1), dot(quorl_SHAb, n1));
 light += vec3(dot(quorl_SHBr, n2), dot(quorl_SHBg, n2), dot(quorl_SHBb, n2));
 light = max(light + quorl_SHC.rgb * (n.x * n.x - n.y * n.y), vec3(0.0));
 return quorl_ColorSpaceLuminance.w > 0.5 ? light : max(1.055 * pow(light, vec3(0.416666667)) - 0.055, vec3(0.0));
}
void main() {
 highp vec3 n = SurfaceNormal();
 highp vec3 light = Ambient(n) + _LightColor0.rgb * max(0.0, dot(n, _WorldSpaceLightPos0.xyz)) * Shadow();
 fragColor = vec4(_Color.rgb * light, _Color.a);
}
#endif
" }
   SubProgram "gles3 " { Bind "vertex" Vertex Bind "normal" Normal Bind "texcoord" TexCoord0 Keywords { "FOG_LINEAR" } "#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 quorl_ObjectToWorld;
uniform highp mat4 quorl_WorldToObject;
in highp vec4 _glesVertex;
in highp vec3 _glesNormal;
in highp vec4 _glesMultiTexCoord0;
out highp vec3 vWorld;
out highp vec3 vNormal;
out highp vec2 vUV;
void main() {
 gl_Position = glstate_matrix_mvp * _glesVertex;
 vWorld = (quorl_ObjectToWorld * _glesVertex).xyz;
 vNormal = transpose(mat3(quorl_WorldToObject)) * _glesNormal;
 vUV = _glesMultiTexCoord0.xy;
}
#endif
#ifdef FRAGMENT
uniform lowp vec4 _Color;
uniform highp vec4 _WorldSpaceCameraPos;
uniform highp vec4 _WorldSpaceLightPos0;
uniform highp vec4 _LightColor0;
in highp vec3 vWorld;
in highp vec3 vNormal;
in highp vec2 vUV;
out lowp vec4 fragColor;
// Meshes without normals light by their faces; either way the normal faces the camera.
highp vec3 SurfaceNormal() {
 highp vec3 n = normalize(dot(vNormal, vNormal) > 1e-8 ? vNormal : cross(dFdx(vWorld), dFdy(vWorld)));
 return dot(n, _WorldSpaceCameraPos.xyz - vWorld) < 0.0 ? -n : n;
}
highp float Shadow() { return 1.0; }
uniform highp vec4 quorl_SHAr;
uniform highp vec4 quorl_SHAg;
uniform highp vec4 quorl_SHAb;
uniform highp vec4 quorl_SHBr;
uniform highp vec4 quorl_SHBg;
uniform highp vec4 quorl_SHBb;
uniform highp vec4 quorl_SHC;
uniform highp vec4 quorl_ColorSpaceLuminance;
// The ambient light and the lights folded into the object's spherical harmonics. They hold linear
// colour, which a frame drawn in gamma space takes converted.
highp vec3 Ambient(highp vec3 n) {
 highp vec4 n1 = vec4(n, 1.0);
 highp vec4 n2 = n.xyzz * n.yzzx;
 highp vec3 light = vec3(dot(quorl_SHAr, n1), dot(quorl_SHAg, n1), dot(quorl_SHAb, n1));
 light += vec3(dot(quorl_SHBr, n2), dot(quorl_SHBg, n2), dot(quorl_SHBb, n2));
 light = max(light + quorl_SHC.rgb * (n.x * n.x - n.y * n.y), vec3(0.0));
 return quorl_ColorSpaceLuminance.w > 0.5 ? light : max(1.055 * pow(light, vec3(0.416666667)) - 0.055, vec3(0.0));
}
uniform highp vec4 quorl_FogParams;
uniform lowp vec4 quorl_FogColor;
// The share of the surface left after the fog between it and the camera.
highp float FogVisibility() {
 highp float depth = length(vWorld - _WorldSpaceCameraPos.xyz);
 return clamp(quorl_FogParams.z * depth + quorl_FogParams.w, 0.0, 1.0);
}
void main() {
 highp vec3 n = SurfaceNormal();
 highp vec3 light = Ambient(n) + _LightColor0.rgb * max(0.0, dot(n, _WorldSpaceLightPos0.xyz)) * Shadow();
 fragColor = vec4(mix(quorl_FogColor.rgb, _Color.rgb * light, FogVisibility()), _Color.a);
}
#endif
" }
   SubProgram "gles3 " { Bind "vertex" Vertex Bind "normal" Normal Bind "texcoord" TexCoord0 Keywords { "FOG_EXP" } "#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 quorl_ObjectToWorld;
uniform highp mat4 quorl_WorldToObject;
in highp vec4 _glesVertex;
in highp vec3 _glesNormal;
in highp vec4 _glesMultiTexCoord0;
out highp vec3 vWorld;
out highp vec3 vNormal;
out highp vec2 vUV;
void main() {
 gl_Position = glstate_matrix_mvp * _glesVertex;
 vWorld = (quorl_ObjectToWorld * _glesVertex).xyz;
 vNormal = transpose(mat3(quorl_WorldToObject)) * _glesNormal;
 vUV = _glesMultiTexCoord0.xy;
}
#endif
#ifdef FRAGMENT
uniform lowp vec4 _Color;
uniform highp vec4 _WorldSpaceCameraPos;
uniform highp vec4 _WorldSpaceLightPos0;
uniform highp vec4 _LightColor0;
in highp vec3 vWorld;
in highp vec3 vNormal;
in highp vec2 vUV;
out lowp vec4 fragColor;
// Meshes without normals light by their faces; either way the normal faces the camera.
highp vec3 SurfaceNormal() {
 highp vec3 n = normalize(dot(vNormal, vNormal) > 1e-8 ? vNormal : cross(dFdx(vWorld), dFdy(vWorld)));
 return dot(n, _WorldSpaceCameraPos.xyz - vWorld) < 0.0 ? -n : n;
}
highp float Shadow() { return 1.0; }
uniform highp vec4 quorl_SHAr;
uniform highp vec4 quorl_SHAg;
uniform highp vec4 quorl_SHAb;
uniform highp vec4 quorl_SHBr;
uniform highp vec4 quorl_SHBg;
uniform highp vec4 quorl_SHBb;
uniform highp vec4 quorl_SHC;
uniform highp vec4 quorl_ColorSpaceLuminance;
// The ambient light and the lights folded into the object's spherical harmonics. They hold linear
// colour, which a frame drawn in gamma space takes converted.
highp vec3 Ambient(highp vec3 n) {
 highp vec4 n1 = vec4(n, 1.0);
 highp vec4 n2 = n.xyzz * n.yzzx;
 highp vec3 light = vec3(dot(quorl_SHAr, n1), dot(quorl_SHAg, n1), dot(quorl_SHAb, n1));
 light += vec3(dot(quorl_SHBr, n2), dot(quorl_SHBg, n2), dot(quorl_SHBb, n2));
 light = max(light + quorl_SHC.rgb * (n.x * n.x - n.y * n.y), vec3(0.0));
 return quorl_ColorSpaceLuminance.w > 0.5 ? light : max(1.055 * pow(light, vec3(0.416666667)) - 0.055, vec3(0.0));
}
uniform highp vec4 quorl_FogParams;
uniform lowp vec4 quorl_FogColor;
// The share of the surface left after the fog between it and the camera.
highp float FogVisibility() {
 highp float depth = length(vWorld - _WorldSpaceCameraPos.xyz);
 return clamp(exp2(-quorl_FogParams.y * depth), 0.0, 1.0);
}
void main() {
 highp vec3 n = SurfaceNormal();
 highp vec3 light = Ambient(n) + _LightColor0.rgb * max(0.0, dot(n, _WorldSpaceLightPos0.xyz)) * Shadow();
 fragColor = vec4(mix(quorl_FogColor.rgb, _Color.rgb * light, FogVisibility()), _Color.a);
}
#endif
" }
   SubProgram "gles3 " { Bind "vertex" Vertex Bind "normal" Normal Bind "texcoord" TexCoord0 Keywords { "FOG_EXP2" } "#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 quorl_ObjectToWorld;
uniform highp mat4 quorl_WorldToObject;
in highp vec4 _glesVertex;
in highp vec3 _glesNormal;
in highp vec4 _glesMultiTexCoord0;
out highp vec3 vWorld;
out highp vec3 vNormal;
out highp vec2 vUV;
void main() {
 gl_Position = glstate_matrix_mvp * _glesVertex;
 vWorld = (quorl_ObjectToWorld * _glesVertex).xyz;
 vNormal = transpose(mat3(quorl_WorldToObject)) * _glesNormal;
 vUV = _glesMultiTexCoord0.xy;
}
#endif
#ifdef FRAGMENT
uniform lowp vec4 _Color;
uniform highp vec4 _WorldSpaceCameraPos;
uniform highp vec4 _WorldSpaceLightPos0;
uniform highp vec4 _LightColor0;
in highp vec3 vWorld;
in highp vec3 vNormal;
in highp vec2 vUV;
out lowp vec4 fragColor;
// Meshes without normals light by their faces; either way the normal faces the camera.
highp vec3 SurfaceNormal() {
 highp vec3 n = normalize(dot(vNormal, vNormal) > 1e-8 ? vNormal : cross(dFdx(vWorld), dFdy(vWorld)));
 return dot(n, _WorldSpaceCameraPos.xyz - vWorld) < 0.0 ? -n : n;
}
highp float Shadow() { return 1.0; }
uniform highp vec4 quorl_SHAr;
uniform highp vec4 quorl_SHAg;
uniform highp vec4 quorl_SHAb;
uniform highp vec4 quorl_SHBr;
uniform highp vec4 quorl_SHBg;
uniform highp vec4 quorl_SHBb;
uniform highp vec4 quorl_SHC;
uniform highp vec4 quorl_ColorSpaceLuminance;
// The ambient light and the lights folded into the object's spherical harmonics. They hold linear
// colour, which a frame drawn in gamma space takes converted.
highp vec3 Ambient(highp vec3 n) {
 highp vec4 n1 = vec4(n, 1.0);
 highp vec4 n2 = n.xyzz * n.yzzx;
 highp vec3 light = vec3(dot(quorl_SHAr, n1), dot(quorl_SHAg, n1), dot(quorl_SHAb, n1));
 light += vec3(dot(quorl_SHBr, n2), dot(quorl_SHBg, n2), dot(quorl_SHBb, n2));
 light = max(light + quorl_SHC.rgb * (n.x * n.x - n.y * n.y), vec3(0.0));
 return quorl_ColorSpaceLuminance.w > 0.5 ? light : max(1.055 * pow(light, vec3(0.416666667)) - 0.055, vec3(0.0));
}
uniform highp vec4 quorl_FogParams;
uniform lowp vec4 quorl_FogColor;
// The share of the surface left after the fog between it and the camera.
highp float FogVisibility() {
 highp float depth = length(vWorld - _WorldSpaceCameraPos.xyz);
 return clamp(exp2(-(quorl_FogParams.x * depth) * (quorl_FogParams.x * depth)), 0.0, 1.0);
}
void main() {
 highp vec3 n = SurfaceNormal();
 highp vec3 light = Ambient(n) + _LightColor0.rgb * max(0.0, dot(n, _WorldSpaceLightPos0.xyz)) * Shadow();
 fragColor = vec4(mix(quorl_FogColor.rgb, _Color.rgb * light, FogVisibility()), _Color.a);
}
#endif
" }
   SubProgram "gles3 " { Bind "vertex" Vertex Bind "normal" Normal Bind "texcoord" TexCoord0 Keywords { "SHADOWS_SCREEN" } "#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 quorl_ObjectToWorld;
uniform highp mat4 quorl_WorldToObject;
in highp vec4 _glesVertex;
in highp vec3 _glesNormal;
in highp vec4 _glesMultiTexCoord0;
out highp vec3 vWorld;
out highp vec3 vNormal;
out highp vec2 vUV;
void main() {
 gl_Position = glstate_matrix_mvp * _glesVertex;
 vWorld = (quorl_ObjectToWorld * _glesVertex).xyz;
 vNormal = transpose(mat3(quorl_WorldToObject)) * _glesNormal;
 vUV = _glesMultiTexCoord0.xy;
}
#endif
#ifdef FRAGMENT
uniform lowp vec4 _Color;
uniform highp vec4 _WorldSpaceCameraPos;
uniform highp vec4 _WorldSpaceLightPos0;
uniform highp vec4 _LightColor0;
in highp vec3 vWorld;
in highp vec3 vNormal;
in highp vec2 vUV;
out lowp vec4 fragColor;
// Meshes without normals light by their faces; either way the normal faces the camera.
highp vec3 SurfaceNormal() {
 highp vec3 n = normalize(dot(vNormal, vNormal) > 1e-8 ? vNormal : cross(dFdx(vWorld), dFdy(vWorld)));
 return dot(n, _WorldSpaceCameraPos.xyz - vWorld) < 0.0 ? -n : n;
}
uniform highp sampler2D _ShadowMapTexture;
uniform highp vec4 _ScreenParams;
highp float Shadow() { return texture(_ShadowMapTexture, gl_FragCoord.xy / _ScreenParams.xy).r; }
uniform highp vec4 quorl_SHAr;
uniform highp vec4 quorl_SHAg;
uniform highp vec4 quorl_SHAb;
uniform highp vec4 quorl_SHBr;
uniform highp vec4 quorl_SHBg;
uniform highp vec4 quorl_SHBb;
uniform highp vec4 quorl_SHC;
uniform highp vec4 quorl_ColorSpaceLuminance;
// The ambient light and the lights folded into the object's spherical harmonics. They hold linear
// colour, which a frame drawn in gamma space takes converted.
highp vec3 Ambient(highp vec3 n) {
 highp vec4 n1 = vec4(n, 1.0);
 highp vec4 n2 = n.xyzz * n.yzzx;
 highp vec3 light = vec3(dot(quorl_SHAr, n1), dot(quorl_SHAg, n1), dot(quorl_SHAb, n1));
 light += vec3(dot(quorl_SHBr, n2), dot(quorl_SHBg, n2), dot(quorl_SHBb, n2));
 light = max(light + quorl_SHC.rgb * (n.x * n.x - n.y * n.y), vec3(0.0));
 return quorl_ColorSpaceLuminance.w > 0.5 ? light : max(1.055 * pow(light, vec3(0.416666667)) - 0.055, vec3(0.0));
}
void main() {
 highp vec3 n = SurfaceNormal();
 highp vec3 light = Ambient(n) + _LightColor0.rgb * max(0.0, dot(n, _WorldSpaceLightPos0.xyz)) * Shadow();
 fragColor = vec4(_Color.rgb * light, _Color.a);
}
#endif
" }
   SubProgram "gles3 " { Bind "vertex" Vertex Bind "normal" Normal Bind "texcoord" TexCoord0 Keywords { "SHADOWS_SCREEN" "FOG_LINEAR" } "#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 quorl_ObjectToWorld;
uniform highp mat4 quorl_WorldToObject;
in highp vec4 _glesVertex;
in highp vec3 _glesNormal;
in highp vec4 _glesMultiTexCoord0;
out highp vec3 vWorld;
out highp vec3 vNormal;
out highp vec2 vUV;
void main() {
 gl_Position = glstate_matrix_mvp * _glesVertex;
 vWorld = (quorl_ObjectToWorld * _glesVertex).xyz;
 vNormal = transpose(mat3(quorl_WorldToObject)) * _glesNormal;
 vUV = _glesMultiTexCoord0.xy;
}
#endif
#ifdef FRAGMENT
uniform lowp vec4 _Color;
uniform highp vec4 _WorldSpaceCameraPos;
uniform highp vec4 _WorldSpaceLightPos0;
uniform highp vec4 _LightColor0;
in highp vec3 vWorld;
in highp vec3 vNormal;
in highp vec2 vUV;
out lowp vec4 fragColor;
// Meshes without normals light by their faces; either way the normal faces the camera.
highp vec3 SurfaceNormal() {
 highp vec3 n = normalize(dot(vNormal, vNormal) > 1e-8 ? vNormal : cross(dFdx(vWorld), dFdy(vWorld)));
 return dot(n, _WorldSpaceCameraPos.xyz - vWorld) < 0.0 ? -n : n;
}
uniform highp sampler2D _ShadowMapTexture;
uniform highp vec4 _ScreenParams;
highp float Shadow() { return texture(_ShadowMapTexture, gl_FragCoord.xy / _ScreenParams.xy).r; }
uniform highp vec4 quorl_SHAr;
uniform highp vec4 quorl_SHAg;
uniform highp vec4 quorl_SHAb;
uniform highp vec4 quorl_SHBr;
uniform highp vec4 quorl_SHBg;
uniform highp vec4 quorl_SHBb;
uniform highp vec4 quorl_SHC;
uniform highp vec4 quorl_ColorSpaceLuminance;
// The ambient light and the lights folded into the object's spherical harmonics. They hold linear
// colour, which a frame drawn in gamma space takes converted.
highp vec3 Ambient(highp vec3 n) {
 highp vec4 n1 = vec4(n, 1.0);
 highp vec4 n2 = n.xyzz * n.yzzx;
 highp vec3 light = vec3(dot(quorl_SHAr, n1), dot(quorl_SHAg, n1), dot(quorl_SHAb, n1));
 light += vec3(dot(quorl_SHBr, n2), dot(quorl_SHBg, n2), dot(quorl_SHBb, n2));
 light = max(light + quorl_SHC.rgb * (n.x * n.x - n.y * n.y), vec3(0.0));
 return quorl_ColorSpaceLuminance.w > 0.5 ? light : max(1.055 * pow(light, vec3(0.416666667)) - 0.055, vec3(0.0));
}
uniform highp vec4 quorl_FogParams;
uniform lowp vec4 quorl_FogColor;
// The share of the surface left after the fog between it and the camera.
highp float FogVisibility() {
 highp float depth = length(vWorld - _WorldSpaceCameraPos.xyz);
 return clamp(quorl_FogParams.z * depth + quorl_FogParams.w, 0.0, 1.0);
}
void main() {
 highp vec3 n = SurfaceNormal();
 highp vec3 light = Ambient(n) + _LightColor0.rgb * max(0.0, dot(n, _WorldSpaceLightPos0.xyz)) * Shadow();
 fragColor = vec4(mix(quorl_FogColor.rgb, _Color.rgb * light, FogVisibility()), _Color.a);
}
#endif
" }
   SubProgram "gles3 " { Bind "vertex" Vertex Bind "normal" Normal Bind "texcoord" TexCoord0 Keywords { "SHADOWS_SCREEN" "FOG_EXP" } "#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 quorl_ObjectToWorld;
uniform highp mat4 quorl_WorldToObject;
in highp vec4 _glesVertex;
in highp vec3 _glesNormal;
in highp vec4 _glesMultiTexCoord0;
out highp vec3 vWorld;
out highp vec3 vNormal;
out highp vec2 vUV;
void main() {
 gl_Position = glstate_matrix_mvp * _glesVertex;
 vWorld = (quorl_ObjectToWorld * _glesVertex).xyz;
 vNormal = transpose(mat3(quorl_WorldToObject)) * _glesNormal;
 vUV = _glesMultiTexCoord0.xy;
}
#endif
#ifdef FRAGMENT
uniform lowp vec4 _Color;
uniform highp vec4 _WorldSpaceCameraPos;
uniform highp vec4 _WorldSpaceLightPos0;
uniform highp vec4 _LightColor0;
in highp vec3 vWorld;
in highp vec3 vNormal;
in highp vec2 vUV;
out lowp vec4 fragColor;
// Meshes without normals light by their faces; either way the normal faces the camera.
highp vec3 SurfaceNormal() {
 highp vec3 n = normalize(dot(vNormal, vNormal) > 1e-8 ? vNormal : cross(dFdx(vWorld), dFdy(vWorld)));
 return dot(n, _WorldSpaceCameraPos.xyz - vWorld) < 0.0 ? -n : n;
}
uniform highp sampler2D _ShadowMapTexture;
uniform highp vec4 _ScreenParams;
highp float Shadow() { return texture(_ShadowMapTexture, gl_FragCoord.xy / _ScreenParams.xy).r; }
uniform highp vec4 quorl_SHAr;
uniform highp vec4 quorl_SHAg;
uniform highp vec4 quorl_SHAb;
uniform highp vec4 quorl_SHBr;
uniform highp vec4 quorl_SHBg;
uniform highp vec4 quorl_SHBb;
uniform highp vec4 quorl_SHC;
uniform highp vec4 quorl_ColorSpaceLuminance;
// The ambient light and the lights folded into the object's spherical harmonics. They hold linear
// colour, which a frame drawn in gamma space takes converted.
highp vec3 Ambient(highp vec3 n) {
 highp vec4 n1 = vec4(n, 1.0);
 highp vec4 n2 = n.xyzz * n.yzzx;
 highp vec3 light = vec3(dot(quorl_SHAr, n1), dot(quorl_SHAg, n1), dot(quorl_SHAb, n1));
 light += vec3(dot(quorl_SHBr, n2), dot(quorl_SHBg, n2), dot(quorl_SHBb, n2));
 light = max(light + quorl_SHC.rgb * (n.x * n.x - n.y * n.y), vec3(0.0));
 return quorl_ColorSpaceLuminance.w > 0.5 ? light : max(1.055 * pow(light, vec3(0.416666667)) - 0.055, vec3(0.0));
}
uniform highp vec4 quorl_FogParams;
uniform lowp vec4 quorl_FogColor;
// The share of the surface left after the fog between it and the camera.
highp float FogVisibility() {
 highp float depth = length(vWorld - _WorldSpaceCameraPos.xyz);
 return clamp(exp2(-quorl_FogParams.y * depth), 0.0, 1.0);
}
void main() {
 highp vec3 n = SurfaceNormal();
 highp vec3 light = Ambient(n) + _LightColor0.rgb * max(0.0, dot(n, _WorldSpaceLightPos0.xyz)) * Shadow();
 fragColor = vec4(mix(quorl_FogColor.rgb, _Color.rgb * light, FogVisibility()), _Color.a);
}
#endif
" }
   SubProgram "gles3 " { Bind "vertex" Vertex Bind "normal" Normal Bind "texcoord" TexCoord0 Keywords { "SHADOWS_SCREEN" "FOG_EXP2" } "#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 quorl_ObjectToWorld;
uniform highp mat4 quorl_WorldToObject;
in highp vec4 _glesVertex;
in highp vec3 _glesNormal;
in highp vec4 _glesMultiTexCoord0;
out highp vec3 vWorld;
out highp vec3 vNormal;
out highp vec2 vUV;
void main() {
 gl_Position = glstate_matrix_mvp * _glesVertex;
 vWorld = (quorl_ObjectToWorld * _glesVertex).xyz;
 vNormal = transpose(mat3(quorl_WorldToObject)) * _glesNormal;
 vUV = _glesMultiTexCoord0.xy;
}
#endif
#ifdef FRAGMENT
uniform lowp vec4 _Color;
uniform highp vec4 _WorldSpaceCameraPos;
uniform highp vec4 _WorldSpaceLightPos0;
uniform highp vec4 _LightColor0;
in highp vec3 vWorld;
in highp vec3 vNormal;
in highp vec2 vUV;
out lowp vec4 fragColor;
// Meshes without normals light by their faces; either way the normal faces the camera.
highp vec3 SurfaceNormal() {
 highp vec3 n = normalize(dot(vNormal, vNormal) > 1e-8 ? vNormal : cross(dFdx(vWorld), dFdy(vWorld)));
 return dot(n, _WorldSpaceCameraPos.xyz - vWorld) < 0.0 ? -n : n;
}
uniform highp sampler2D _ShadowMapTexture;
uniform highp vec4 _ScreenParams;
highp float Shadow() { return texture(_ShadowMapTexture, gl_FragCoord.xy / _ScreenParams.xy).r; }
uniform highp vec4 quorl_SHAr;
uniform highp vec4 quorl_SHAg;
uniform highp vec4 quorl_SHAb;
uniform highp vec4 quorl_SHBr;
uniform highp vec4 quorl_SHBg;
uniform highp vec4 quorl_SHBb;
uniform highp vec4 quorl_SHC;
uniform highp vec4 quorl_ColorSpaceLuminance;
// The ambient light and the lights folded into the object's spherical harmonics. They hold linear
// colour, which a frame drawn in gamma space takes converted.
highp vec3 Ambient(highp vec3 n) {
 highp vec4 n1 = vec4(n, 1.0);
 highp vec4 n2 = n.xyzz * n.yzzx;
 highp vec3 light = vec3(dot(quorl_SHAr, n1), dot(quorl_SHAg, n1), dot(quorl_SHAb, n1));
 light += vec3(dot(quorl_SHBr, n2), dot(quorl_SHBg, n2), dot(quorl_SHBb, n2));
 light = max(light + quorl_SHC.rgb * (n.x * n.x - n.y * n.y), vec3(0.0));
 return quorl_ColorSpaceLuminance.w > 0.5 ? light : max(1.055 * pow(light, vec3(0.416666667)) - 0.055, vec3(0.0));
}
uniform highp vec4 quorl_FogParams;
uniform lowp vec4 quorl_FogColor;
// The share of the surface left after the fog between it and the camera.
highp float FogVisibility() {
 highp float depth = length(vWorld - _WorldSpaceCameraPos.xyz);
 return clamp(exp2(-(quorl_FogParams.x * depth) * (quorl_FogParams.x * depth)), 0.0, 1.0);
}
void main() {
 highp vec3 n = SurfaceNormal();
 highp vec3 light = Ambient(n) + _LightColor0.rgb * max(0.0, dot(n, _WorldSpaceLightPos0.xyz)) * Shadow();
 fragColor = vec4(mix(quorl_FogColor.rgb, _Color.rgb * light, FogVisibility()), _Color.a);
}
#endif
" }
   SubProgram "gles3 " { Bind "vertex" Vertex Bind "normal" Normal Bind "texcoord" TexCoord0 Keywords { "SHADOWS_DEPTH" } "#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 quorl_ObjectToWorld;
uniform highp mat4 quorl_WorldToObject;
in highp vec4 _glesVertex;
in highp vec3 _glesNormal;
in highp vec4 _glesMultiTexCoord0;
out highp vec3 vWorld;
out highp vec3 vNormal;
out highp vec2 vUV;
void main() {
 gl_Position = glstate_matrix_mvp * _glesVertex;
 vWorld = (quorl_ObjectToWorld * _glesVertex).xyz;
 vNormal = transpose(mat3(quorl_WorldToObject)) * _glesNormal;
 vUV = _glesMultiTexCoord0.xy;
}
#endif
#ifdef FRAGMENT
uniform lowp vec4 _Color;
uniform highp vec4 _WorldSpaceCameraPos;
uniform highp vec4 _WorldSpaceLightPos0;
uniform highp vec4 _LightColor0;
in highp vec3 vWorld;
in highp vec3 vNormal;
in highp vec2 vUV;
out lowp vec4 fragColor;
// Meshes without normals light by their faces; either way the normal faces the camera.
highp vec3 SurfaceNormal() {
 highp vec3 n = normalize(dot(vNormal, vNormal) > 1e-8 ? vNormal : cross(dFdx(vWorld), dFdy(vWorld)));
 return dot(n, _WorldSpaceCameraPos.xyz - vWorld) < 0.0 ? -n : n;
}
uniform highp sampler2DShadow _ShadowMapTexture;
uniform highp mat4 quorl_WorldToShadow0;
uniform highp vec4 _LightShadowData;
highp float Shadow() { return mix(_LightShadowData.x, 1.0, textureProj(_ShadowMapTexture, quorl_WorldToShadow0 * vec4(vWorld, 1.0))); }
uniform highp vec4 quorl_SHAr;
uniform highp vec4 quorl_SHAg;
uniform highp vec4 quorl_SHAb;
uniform highp vec4 quorl_SHBr;
uniform highp vec4 quorl_SHBg;
uniform highp vec4 quorl_SHBb;
uniform highp vec4 quorl_SHC;
uniform highp vec4 quorl_ColorSpaceLuminance;
// The ambient light and the lights folded into the object's spherical harmonics. They hold linear
// colour, which a frame drawn in gamma space takes converted.
highp vec3 Ambient(highp vec3 n) {
 highp vec4 n1 = vec4(n, 1.0);
 highp vec4 n2 = n.xyzz * n.yzzx;
 highp vec3 light = vec3(dot(quorl_SHAr, n1), dot(quorl_SHAg, n1), dot(quorl_SHAb, n1));
 light += vec3(dot(quorl_SHBr, n2), dot(quorl_SHBg, n2), dot(quorl_SHBb, n2));
 light = max(light + quorl_SHC.rgb * (n.x * n.x - n.y * n.y), vec3(0.0));
 return quorl_ColorSpaceLuminance.w > 0.5 ? light : max(1.055 * pow(light, vec3(0.416666667)) - 0.055, vec3(0.0));
}
void main() {
 highp vec3 n = SurfaceNormal();
 highp vec3 light = Ambient(n) + _LightColor0.rgb * max(0.0, dot(n, _WorldSpaceLightPos0.xyz)) * Shadow();
 fragColor = vec4(_Color.rgb * light, _Color.a);
}
#endif
" }
   SubProgram "gles3 " { Bind "vertex" Vertex Bind "normal" Normal Bind "texcoord" TexCoord0 Keywords { "SHADOWS_DEPTH" "FOG_LINEAR" } "#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 quorl_ObjectToWorld;
uniform highp mat4 quorl_WorldToObject;
in highp vec4 _glesVertex;
in highp vec3 _glesNormal;
in highp vec4 _glesMultiTexCoord0;
out highp vec3 vWorld;
out highp vec3 vNormal;
out highp vec2 vUV;
void main() {
 gl_Position = glstate_matrix_mvp * _glesVertex;
 vWorld = (quorl_ObjectToWorld * _glesVertex).xyz;
 vNormal = transpose(mat3(quorl_WorldToObject)) * _glesNormal;
 vUV = _glesMultiTexCoord0.xy;
}
#endif
#ifdef FRAGMENT
uniform lowp vec4 _Color;
uniform highp vec4 _WorldSpaceCameraPos;
uniform highp vec4 _WorldSpaceLightPos0;
uniform highp vec4 _LightColor0;
in highp vec3 vWorld;
in highp vec3 vNormal;
in highp vec2 vUV;
out lowp vec4 fragColor;
// Meshes without normals light by their faces; either way the normal faces the camera.
highp vec3 SurfaceNormal() {
 highp vec3 n = normalize(dot(vNormal, vNormal) > 1e-8 ? vNormal : cross(dFdx(vWorld), dFdy(vWorld)));
 return dot(n, _WorldSpaceCameraPos.xyz - vWorld) < 0.0 ? -n : n;
}
uniform highp sampler2DShadow _ShadowMapTexture;
uniform highp mat4 quorl_WorldToShadow0;
uniform highp vec4 _LightShadowData;
highp float Shadow() { return mix(_LightShadowData.x, 1.0, textureProj(_ShadowMapTexture, quorl_WorldToShadow0 * vec4(vWorld, 1.0))); }
uniform highp vec4 quorl_SHAr;
uniform highp vec4 quorl_SHAg;
uniform highp vec4 quorl_SHAb;
uniform highp vec4 quorl_SHBr;
uniform highp vec4 quorl_SHBg;
uniform highp vec4 quorl_SHBb;
uniform highp vec4 quorl_SHC;
uniform highp vec4 quorl_ColorSpaceLuminance;
// The ambient light and the lights folded into the object's spherical harmonics. They hold linear
// colour, which a frame drawn in gamma space takes converted.
highp vec3 Ambient(highp vec3 n) {
 highp vec4 n1 = vec4(n, 1.0);
 highp vec4 n2 = n.xyzz * n.yzzx;
 highp vec3 light = vec3(dot(quorl_SHAr, n1), dot(quorl_SHAg, n1), dot(quorl_SHAb, n1));
 light += vec3(dot(quorl_SHBr, n2), dot(quorl_SHBg, n2), dot(quorl_SHBb, n2));
 light = max(light + quorl_SHC.rgb * (n.x * n.x - n.y * n.y), vec3(0.0));
 return quorl_ColorSpaceLuminance.w > 0.5 ? light : max(1.055 * pow(light, vec3(0.416666667)) - 0.055, vec3(0.0));
}
uniform highp vec4 quorl_FogParams;
uniform lowp vec4 quorl_FogColor;
// The share of the surface left after the fog between it and the camera.
highp float FogVisibility() {
 highp float depth = length(vWorld - _WorldSpaceCameraPos.xyz);
 return clamp(quorl_FogParams.z * depth + quorl_FogParams.w, 0.0, 1.0);
}
void main() {
 highp vec3 n = SurfaceNormal();
 highp vec3 light = Ambient(n) + _LightColor0.rgb * max(0.0, dot(n, _WorldSpaceLightPos0.xyz)) * Shadow();
 fragColor = vec4(mix(quorl_FogColor.rgb, _Color.rgb * light, FogVisibility()), _Color.a);
}
#endif
" }
   SubProgram "gles3 " { Bind "vertex" Vertex Bind "normal" Normal Bind "texcoord" TexCoord0 Keywords { "SHADOWS_DEPTH" "FOG_EXP" } "#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 quorl_ObjectToWorld;
uniform highp mat4 quorl_WorldToObject;
in highp vec4 _glesVertex;
in highp vec3 _glesNormal;
in highp vec4 _glesMultiTexCoord0;
out highp vec3 vWorld;
out highp vec3 vNormal;
out highp vec2 vUV;
void main() {
 gl_Position = glstate_matrix_mvp * _glesVertex;
 vWorld = (quorl_ObjectToWorld * _glesVertex).xyz;
 vNormal = transpose(mat3(quorl_WorldToObject)) * _glesNormal;
 vUV = _glesMultiTexCoord0.xy;
}
#endif
#ifdef FRAGMENT
uniform lowp vec4 _Color;
uniform highp vec4 _WorldSpaceCameraPos;
uniform highp vec4 _WorldSpaceLightPos0;
uniform highp vec4 _LightColor0;
in highp vec3 vWorld;
in highp vec3 vNormal;
in highp vec2 vUV;
out lowp vec4 fragColor;
// Meshes without normals light by their faces; either way the normal faces the camera.
highp vec3 SurfaceNormal() {
 highp vec3 n = normalize(dot(vNormal, vNormal) > 1e-8 ? vNormal : cross(dFdx(vWorld), dFdy(vWorld)));
 return dot(n, _WorldSpaceCameraPos.xyz - vWorld) < 0.0 ? -n : n;
}
uniform highp sampler2DShadow _ShadowMapTexture;
uniform highp mat4 quorl_WorldToShadow0;
uniform highp vec4 _LightShadowData;
highp float Shadow() { return mix(_LightShadowData.x, 1.0, textureProj(_ShadowMapTexture, quorl_WorldToShadow0 * vec4(vWorld, 1.0))); }
uniform highp vec4 quorl_SHAr;
uniform highp vec4 quorl_SHAg;
uniform highp vec4 quorl_SHAb;
uniform highp vec4 quorl_SHBr;
uniform highp vec4 quorl_SHBg;
uniform highp vec4 quorl_SHBb;
uniform highp vec4 quorl_SHC;
uniform highp vec4 quorl_ColorSpaceLuminance;
// The ambient light and the lights folded into the object's spherical harmonics. They hold linear
// colour, which a frame drawn in gamma space takes converted.
highp vec3 Ambient(highp vec3 n) {
 highp vec4 n1 = vec4(n, 1.0);
 highp vec4 n2 = n.xyzz * n.yzzx;
 highp vec3 light = vec3(dot(quorl_SHAr, n1), dot(quorl_SHAg, n1), dot(quorl_SHAb, n1));
 light += vec3(dot(quorl_SHBr, n2), dot(quorl_SHBg, n2), dot(quorl_SHBb, n2));
 light = max(light + quorl_SHC.rgb * (n.x * n.x - n.y * n.y), vec3(0.0));
 return quorl_ColorSpaceLuminance.w > 0.5 ? light : max(1.055 * pow(light, vec3(0.416666667)) - 0.055, vec3(0.0));
}
uniform highp vec4 quorl_FogParams;
uniform lowp vec4 quorl_FogColor;
// The share of the surface left after the fog between it and the camera.
highp float FogVisibility() {
 highp float depth = length(vWorld - _WorldSpaceCameraPos.xyz);
 return clamp(exp2(-quorl_FogParams.y * depth), 0.0, 1.0);
}
void main() {
 highp vec3 n = SurfaceNormal();
 highp vec3 light = Ambient(n) + _LightColor0.rgb * max(0.0, dot(n, _WorldSpaceLightPos0.xyz)) * Shadow();
 fragColor = vec4(mix(quorl_FogColor.rgb, _Color.rgb * light, FogVisibility()), _Color.a);
}
#endif
" }
   SubProgram "gles3 " { Bind "vertex" Vertex Bind "normal" Normal Bind "texcoord" TexCoord0 Keywords { "SHADOWS_DEPTH" "FOG_EXP2" } "#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 quorl_ObjectToWorld;
uniform highp mat4 quorl_WorldToObject;
in highp vec4 _glesVertex;
in highp vec3 _glesNormal;
in highp vec4 _glesMultiTexCoord0;
out highp vec3 vWorld;
out highp vec3 vNormal;
out highp vec2 vUV;
void main() {
 gl_Position = glstate_matrix_mvp * _glesVertex;
 vWorld = (quorl_ObjectToWorld * _glesVertex).xyz;
 vNormal = transpose(mat3(quorl_WorldToObject)) * _glesNormal;
 vUV = _glesMultiTexCoord0.xy;
}
#endif
#ifdef FRAGMENT
uniform lowp vec4 _Color;
uniform highp vec4 _WorldSpaceCameraPos;
uniform highp vec4 _WorldSpaceLightPos0;
uniform highp vec4 _LightColor0;
in highp vec3 vWorld;
in highp vec3 vNormal;
in highp vec2 vUV;
out lowp vec4 fragColor;
// Meshes without normals light by their faces; either way the normal faces the camera.
highp vec3 SurfaceNormal() {
 highp vec3 n = normalize(dot(vNormal, vNormal) > 1e-8 ? vNormal : cross(dFdx(vWorld), dFdy(vWorld)));
 return dot(n, _WorldSpaceCameraPos.xyz - vWorld) < 0.0 ? -n : n;
}
uniform highp sampler2DShadow _ShadowMapTexture;
uniform highp mat4 quorl_WorldToShadow0;
uniform highp vec4 _LightShadowData;
highp float Shadow() { return mix(_LightShadowData.x, 1.0, textureProj(_ShadowMapTexture, quorl_WorldToShadow0 * vec4(vWorld, 1.0))); }
uniform highp vec4 quorl_SHAr;
uniform highp vec4 quorl_SHAg;
uniform highp vec4 quorl_SHAb;
uniform highp vec4 quorl_SHBr;
uniform highp vec4 quorl_SHBg;
uniform highp vec4 quorl_SHBb;
uniform highp vec4 quorl_SHC;
uniform highp vec4 quorl_ColorSpaceLuminance;
// The ambient light and the lights folded into the object's spherical harmonics. They hold linear
// colour, which a frame drawn in gamma space takes converted.
highp vec3 Ambient(highp vec3 n) {
 highp vec4 n1 = vec4(n, 1.0);
 highp vec4 n2 = n.xyzz * n.yzzx;
 highp vec3 light = vec3(dot(quorl_SHAr, n1), dot(quorl_SHAg, n1), dot(quorl_SHAb, n1));
 light += vec3(dot(quorl_SHBr, n2), dot(quorl_SHBg, n2), dot(quorl_SHBb, n2));
 light = max(light + quorl_SHC.rgb * (n.x * n.x - n.y * n.y), vec3(0.0));
 return quorl_ColorSpaceLuminance.w > 0.5 ? light : max(1.055 * pow(light, vec3(0.416666667)) - 0.055, vec3(0.0));
}
uniform highp vec4 quorl_FogParams;
uniform lowp vec4 quorl_FogColor;
// The share of the surface left after the fog between it and the camera.
highp float FogVisibility() {
 highp float depth = length(vWorld - _WorldSpaceCameraPos.xyz);
 return clamp(exp2(-(quorl_FogParams.x * depth) * (quorl_FogParams.x * depth)), 0.0, 1.0);
}
void main() {
 highp vec3 n = SurfaceNormal();
 highp vec3 light = Ambient(n) + _LightColor0.rgb * max(0.0, dot(n, _WorldSpaceLightPos0.xyz)) * Shadow();
 fragColor = vec4(mix(quorl_FogColor.rgb, _Color.rgb * light, FogVisibility()), _Color.a);
}
#endif
" }
   SubProgram "gles3 " { Bind "vertex" Vertex Bind "normal" Normal Bind "texcoord" TexCoord0 Keywords { "LIGHTMAP_ON" } "#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 quorl_ObjectToWorld;
uniform highp mat4 quorl_WorldToObject;
in highp vec4 _glesVertex;
in highp vec3 _glesNormal;
in highp vec4 _glesMultiTexCoord0;
out highp vec3 vWorld;
out highp vec3 vNormal;
out highp vec2 vUV;
void main() {
 gl_Position = glstate_matrix_mvp * _glesVertex;
 vWorld = (quorl_ObjectToWorld * _glesVertex).xyz;
 vNormal = transpose(mat3(quorl_WorldToObject)) * _glesNormal;
 vUV = _glesMultiTexCoord0.xy;
}
#endif
#ifdef FRAGMENT
uniform lowp vec4 _Color;
uniform highp vec4 _WorldSpaceCameraPos;
uniform highp vec4 _WorldSpaceLightPos0;
uniform highp vec4 _LightColor0;
in highp vec3 vWorld;
in highp vec3 vNormal;
in highp vec2 vUV;
out lowp vec4 fragColor;
// Meshes without normals light by their faces; either way the normal faces the camera.
highp vec3 SurfaceNormal() {
 highp vec3 n = normalize(dot(vNormal, vNormal) > 1e-8 ? vNormal : cross(dFdx(vWorld), dFdy(vWorld)));
 return dot(n, _WorldSpaceCameraPos.xyz - vWorld) < 0.0 ? -n : n;
}
highp float Shadow() { return 1.0; }
uniform highp vec4 quorl_SHAr;
uniform highp vec4 quorl_SHAg;
uniform highp vec4 quorl_SHAb;
uniform highp vec4 quorl_SHBr;
uniform highp vec4 quorl_SHBg;
uniform highp vec4 quorl_SHBb;
uniform highp vec4 quorl_SHC;
uniform highp vec4 quorl_ColorSpaceLuminance;
// The ambient light and the lights folded into the object's spherical harmonics. They hold linear
// colour, which a frame drawn in gamma space takes converted.
highp vec3 Ambient(highp vec3 n) {
 highp vec4 n1 = vec4(n, 1.0);
 highp vec4 n2 = n.xyzz * n.yzzx;
 highp vec3 light = vec3(dot(quorl_SHAr, n1), dot(quorl_SHAg, n1), dot(quorl_SHAb, n1));
 light += vec3(dot(quorl_SHBr, n2), dot(quorl_SHBg, n2), dot(quorl_SHBb, n2));
 light = max(light + quorl_SHC.rgb * (n.x * n.x - n.y * n.y), vec3(0.0));
 return quorl_ColorSpaceLuminance.w > 0.5 ? light : max(1.055 * pow(light, vec3(0.416666667)) - 0.055, vec3(0.0));
}
uniform highp sampler2D quorl_Lightmap;
uniform highp vec4 quorl_LightmapST;
uniform highp vec4 quorl_Lightmap_HDR;
highp vec3 Baked() {
 highp vec4 texel = texture(quorl_Lightmap, vUV * quorl_LightmapST.xy + quorl_LightmapST.zw);
 return quorl_Lightmap_HDR.x * pow(texel.a, quorl_Lightmap_HDR.y) * texel.rgb;
}
void main() {
 highp vec3 n = SurfaceNormal();
 highp vec3 light = Baked();
 fragColor = vec4(_Color.rgb * light, _Color.a);
}
#endif
" }
   SubProgram "gles3 " { Bind "vertex" Vertex Bind "normal" Normal Bind "texcoord" TexCoord0 Keywords { "LIGHTMAP_ON" "FOG_LINEAR" } "#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 quorl_ObjectToWorld;
uniform highp mat4 quorl_WorldToObject;
in highp vec4 _glesVertex;
in highp vec3 _glesNormal;
in highp vec4 _glesMultiTexCoord0;
out highp vec3 vWorld;
out highp vec3 vNormal;
out highp vec2 vUV;
void main() {
 gl_Position = glstate_matrix_mvp * _glesVertex;
 vWorld = (quorl_ObjectToWorld * _glesVertex).xyz;
 vNormal = transpose(mat3(quorl_WorldToObject)) * _glesNormal;
 vUV = _glesMultiTexCoord0.xy;
}
#endif
#ifdef FRAGMENT
uniform lowp vec4 _Color;
uniform highp vec4 _WorldSpaceCameraPos;
uniform highp vec4 _WorldSpaceLightPos0;
uniform highp vec4 _LightColor0;
in highp vec3 vWorld;
in highp vec3 vNormal;
in highp vec2 vUV;
out lowp vec4 fragColor;
// Meshes without normals light by their faces; either way the normal faces the camera.
highp vec3 SurfaceNormal() {
 highp vec3 n = normalize(dot(vNormal, vNormal) > 1e-8 ? vNormal : cross(dFdx(vWorld), dFdy(vWorld)));
 return dot(n, _WorldSpaceCameraPos.xyz - vWorld) < 0.0 ? -n : n;
}
highp float Shadow() { return 1.0; }
uniform highp vec4 quorl_SHAr;
uniform highp vec4 quorl_SHAg;
uniform highp vec4 quorl_SHAb;
uniform highp vec4 quorl_SHBr;
uniform highp vec4 quorl_SHBg;
uniform highp vec4 quorl_SHBb;
uniform highp vec4 quorl_SHC;
uniform highp vec4 quorl_ColorSpaceLuminance;
// The ambient light and the lights folded into the object's spherical harmonics. They hold linear
// colour, which a frame drawn in gamma space takes converted.
highp vec3 Ambient(highp vec3 n) {
 highp vec4 n1 = vec4(n, 1.0);
 highp vec4 n2 = n.xyzz * n.yzzx;
 highp vec3 light = vec3(dot(quorl_SHAr, n1), dot(quorl_SHAg, n1), dot(quorl_SHAb, n1));
 light += vec3(dot(quorl_SHBr, n2), dot(quorl_SHBg, n2), dot(quorl_SHBb, n2));
 light = max(light + quorl_SHC.rgb * (n.x * n.x - n.y * n.y), vec3(0.0));
 return quorl_ColorSpaceLuminance.w > 0.5 ? light : max(1.055 * pow(light, vec3(0.416666667)) - 0.055, vec3(0.0));
}
uniform highp sampler2D quorl_Lightmap;
uniform highp vec4 quorl_LightmapST;
uniform highp vec4 quorl_Lightmap_HDR;
highp vec3 Baked() {
 highp vec4 texel = texture(quorl_Lightmap, vUV * quorl_LightmapST.xy + quorl_LightmapST.zw);
 return quorl_Lightmap_HDR.x * pow(texel.a, quorl_Lightmap_HDR.y) * texel.rgb;
}
uniform highp vec4 quorl_FogParams;
uniform lowp vec4 quorl_FogColor;
// The share of the surface left after the fog between it and the camera.
highp float FogVisibility() {
 highp float depth = length(vWorld - _WorldSpaceCameraPos.xyz);
 return clamp(quorl_FogParams.z * depth + quorl_FogParams.w, 0.0, 1.0);
}
void main() {
 highp vec3 n = SurfaceNormal();
 highp vec3 light = Baked();
 fragColor = vec4(mix(quorl_FogColor.rgb, _Color.rgb * light, FogVisibility()), _Color.a);
}
#endif
" }
   SubProgram "gles3 " { Bind "vertex" Vertex Bind "normal" Normal Bind "texcoord" TexCoord0 Keywords { "LIGHTMAP_ON" "FOG_EXP" } "#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 quorl_ObjectToWorld;
uniform highp mat4 quorl_WorldToObject;
in highp vec4 _glesVertex;
in highp vec3 _glesNormal;
in highp vec4 _glesMultiTexCoord0;
out highp vec3 vWorld;
out highp vec3 vNormal;
out highp vec2 vUV;
void main() {
 gl_Position = glstate_matrix_mvp * _glesVertex;
 vWorld = (quorl_ObjectToWorld * _glesVertex).xyz;
 vNormal = transpose(mat3(quorl_WorldToObject)) * _glesNormal;
 vUV = _glesMultiTexCoord0.xy;
}
#endif
#ifdef FRAGMENT
uniform lowp vec4 _Color;
uniform highp vec4 _WorldSpaceCameraPos;
uniform highp vec4 _WorldSpaceLightPos0;
uniform highp vec4 _LightColor0;
in highp vec3 vWorld;
in highp vec3 vNormal;
in highp vec2 vUV;
out lowp vec4 fragColor;
// Meshes without normals light by their faces; either way the normal faces the camera.
highp vec3 SurfaceNormal() {
 highp vec3 n = normalize(dot(vNormal, vNormal) > 1e-8 ? vNormal : cross(dFdx(vWorld), dFdy(vWorld)));
 return dot(n, _WorldSpaceCameraPos.xyz - vWorld) < 0.0 ? -n : n;
}
highp float Shadow() { return 1.0; }
uniform highp vec4 quorl_SHAr;
uniform highp vec4 quorl_SHAg;
uniform highp vec4 quorl_SHAb;
uniform highp vec4 quorl_SHBr;
uniform highp vec4 quorl_SHBg;
uniform highp vec4 quorl_SHBb;
uniform highp vec4 quorl_SHC;
uniform highp vec4 quorl_ColorSpaceLuminance;
// The ambient light and the lights folded into the object's spherical harmonics. They hold linear
// colour, which a frame drawn in gamma space takes converted.
highp vec3 Ambient(highp vec3 n) {
 highp vec4 n1 = vec4(n, 1.0);
 highp vec4 n2 = n.xyzz * n.yzzx;
 highp vec3 light = vec3(dot(quorl_SHAr, n1), dot(quorl_SHAg, n1), dot(quorl_SHAb, n1));
 light += vec3(dot(quorl_SHBr, n2), dot(quorl_SHBg, n2), dot(quorl_SHBb, n2));
 light = max(light + quorl_SHC.rgb * (n.x * n.x - n.y * n.y), vec3(0.0));
 return quorl_ColorSpaceLuminance.w > 0.5 ? light : max(1.055 * pow(light, vec3(0.416666667)) - 0.055, vec3(0.0));
}
uniform highp sampler2D quorl_Lightmap;
uniform highp vec4 quorl_LightmapST;
uniform highp vec4 quorl_Lightmap_HDR;
highp vec3 Baked() {
 highp vec4 texel = texture(quorl_Lightmap, vUV * quorl_LightmapST.xy + quorl_LightmapST.zw);
 return quorl_Lightmap_HDR.x * pow(texel.a, quorl_Lightmap_HDR.y) * texel.rgb;
}
uniform highp vec4 quorl_FogParams;
uniform lowp vec4 quorl_FogColor;
// The share of the surface left after the fog between it and the camera.
highp float FogVisibility() {
 highp float depth = length(vWorld - _WorldSpaceCameraPos.xyz);
 return clamp(exp2(-quorl_FogParams.y * depth), 0.0, 1.0);
}
void main() {
 highp vec3 n = SurfaceNormal();
 highp vec3 light = Baked();
 fragColor = vec4(mix(quorl_FogColor.rgb, _Color.rgb * light, FogVisibility()), _Color.a);
}
#endif
" }
   SubProgram "gles3 " { Bind "vertex" Vertex Bind "normal" Normal Bind "texcoord" TexCoord0 Keywords { "LIGHTMAP_ON" "FOG_EXP2" } "#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 quorl_ObjectToWorld;
uniform highp mat4 quorl_WorldToObject;
in highp vec4 _glesVertex;
in highp vec3 _glesNormal;
in highp vec4 _glesMultiTexCoord0;
out highp vec3 vWorld;
out highp vec3 vNormal;
out highp vec2 vUV;
void main() {
 gl_Position = glstate_matrix_mvp * _glesVertex;
 vWorld = (quorl_ObjectToWorld * _glesVertex).xyz;
 vNormal = transpose(mat3(quorl_WorldToObject)) * _glesNormal;
 vUV = _glesMultiTexCoord0.xy;
}
#endif
#ifdef FRAGMENT
uniform lowp vec4 _Color;
uniform highp vec4 _WorldSpaceCameraPos;
uniform highp vec4 _WorldSpaceLightPos0;
uniform highp vec4 _LightColor0;
in highp vec3 vWorld;
in highp vec3 vNormal;
in highp vec2 vUV;
out lowp vec4 fragColor;
// Meshes without normals light by their faces; either way the normal faces the camera.
highp vec3 SurfaceNormal() {
 highp vec3 n = normalize(dot(vNormal, vNormal) > 1e-8 ? vNormal : cross(dFdx(vWorld), dFdy(vWorld)));
 return dot(n, _WorldSpaceCameraPos.xyz - vWorld) < 0.0 ? -n : n;
}
highp float Shadow() { return 1.0; }
uniform highp vec4 quorl_SHAr;
uniform highp vec4 quorl_SHAg;
uniform highp vec4 quorl_SHAb;
uniform highp vec4 quorl_SHBr;
uniform highp vec4 quorl_SHBg;
uniform highp vec4 quorl_SHBb;
uniform highp vec4 quorl_SHC;
uniform highp vec4 quorl_ColorSpaceLuminance;
// The ambient light and the lights folded into the object's spherical harmonics. They hold linear
// colour, which a frame drawn in gamma space takes converted.
highp vec3 Ambient(highp vec3 n) {
 highp vec4 n1 = vec4(n, 1.0);
 highp vec4 n2 = n.xyzz * n.yzzx;
 highp vec3 light = vec3(dot(quorl_SHAr, n1), dot(quorl_SHAg, n1), dot(quorl_SHAb, n1));
 light += vec3(dot(quorl_SHBr, n2), dot(quorl_SHBg, n2), dot(quorl_SHBb, n2));
 light = max(light + quorl_SHC.rgb * (n.x * n.x - n.y * n.y), vec3(0.0));
 return quorl_ColorSpaceLuminance.w > 0.5 ? light : max(1.055 * pow(light, vec3(0.416666667)) - 0.055, vec3(0.0));
}
uniform highp sampler2D quorl_Lightmap;
uniform highp vec4 quorl_LightmapST;
uniform highp vec4 quorl_Lightmap_HDR;
highp vec3 Baked() {
 highp vec4 texel = texture(quorl_Lightmap, vUV * quorl_LightmapST.xy + quorl_LightmapST.zw);
 return quorl_Lightmap_HDR.x * pow(texel.a, quorl_Lightmap_HDR.y) * texel.rgb;
}
uniform highp vec4 quorl_FogParams;
uniform lowp vec4 quorl_FogColor;
// The share of the surface left after the fog between it and the camera.
highp float FogVisibility() {
 highp float depth = length(vWorld - _WorldSpaceCameraPos.xyz);
 return clamp(exp2(-(quorl_FogParams.x * depth) * (quorl_FogParams.x * depth)), 0.0, 1.0);
}
void main() {
 highp vec3 n = SurfaceNormal();
 highp vec3 light = Baked();
 fragColor = vec4(mix(quorl_FogColor.rgb, _Color.rgb * light, FogVisibility()), _Color.a);
}
#endif
" }
   SubProgram "gles3 " { Bind "vertex" Vertex Bind "normal" Normal Bind "texcoord" TexCoord0 Keywords { "SHADOWS_SCREEN" "LIGHTMAP_ON" } "#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 quorl_ObjectToWorld;
uniform highp mat4 quorl_WorldToObject;
in highp vec4 _glesVertex;
in highp vec3 _glesNormal;
in highp vec4 _glesMultiTexCoord0;
out highp vec3 vWorld;
out highp vec3 vNormal;
out highp vec2 vUV;
void main() {
 gl_Position = glstate_matrix_mvp * _glesVertex;
 vWorld = (quorl_ObjectToWorld * _glesVertex).xyz;
 vNormal = transpose(mat3(quorl_WorldToObject)) * _glesNormal;
 vUV = _glesMultiTexCoord0.xy;
}
#endif
#ifdef FRAGMENT
uniform lowp vec4 _Color;
uniform highp vec4 _WorldSpaceCameraPos;
uniform highp vec4 _WorldSpaceLightPos0;
uniform highp vec4 _LightColor0;
in highp vec3 vWorld;
in highp vec3 vNormal;
in highp vec2 vUV;
out lowp vec4 fragColor;
// Meshes without normals light by their faces; either way the normal faces the camera.
highp vec3 SurfaceNormal() {
 highp vec3 n = normalize(dot(vNormal, vNormal) > 1e-8 ? vNormal : cross(dFdx(vWorld), dFdy(vWorld)));
 return dot(n, _WorldSpaceCameraPos.xyz - vWorld) < 0.0 ? -n : n;
}
uniform highp sampler2D _ShadowMapTexture;
uniform highp vec4 _ScreenParams;
highp float Shadow() { return texture(_ShadowMapTexture, gl_FragCoord.xy / _ScreenParams.xy).r; }
uniform highp vec4 quorl_SHAr;
uniform highp vec4 quorl_SHAg;
uniform highp vec4 quorl_SHAb;
uniform highp vec4 quorl_SHBr;
uniform highp vec4 quorl_SHBg;
uniform highp vec4 quorl_SHBb;
uniform highp vec4 quorl_SHC;
uniform highp vec4 quorl_ColorSpaceLuminance;
// The ambient light and the lights folded into the object's spherical harmonics. They hold linear
// colour, which a frame drawn in gamma space takes converted.
highp vec3 Ambient(highp vec3 n) {
 highp vec4 n1 = vec4(n, 1.0);
 highp vec4 n2 = n.xyzz * n.yzzx;
 highp vec3 light = vec3(dot(quorl_SHAr, n1), dot(quorl_SHAg, n1), dot(quorl_SHAb, n1));
 light += vec3(dot(quorl_SHBr, n2), dot(quorl_SHBg, n2), dot(quorl_SHBb, n2));
 light = max(light + quorl_SHC.rgb * (n.x * n.x - n.y * n.y), vec3(0.0));
 return quorl_ColorSpaceLuminance.w > 0.5 ? light : max(1.055 * pow(light, vec3(0.416666667)) - 0.055, vec3(0.0));
}
uniform highp sampler2D quorl_Lightmap;
uniform highp vec4 quorl_LightmapST;
uniform highp vec4 quorl_Lightmap_HDR;
highp vec3 Baked() {
 highp vec4 texel = texture(quorl_Lightmap, vUV * quorl_LightmapST.xy + quorl_LightmapST.zw);
 return quorl_Lightmap_HDR.x * pow(texel.a, quorl_Lightmap_HDR.y) * texel.rgb;
}
void main() {
 highp vec3 n = SurfaceNormal();
 highp vec3 light = Baked();
 fragColor = vec4(_Color.rgb * light, _Color.a);
}
#endif
" }
   SubProgram "gles3 " { Bind "vertex" Vertex Bind "normal" Normal Bind "texcoord" TexCoord0 Keywords { "SHADOWS_SCREEN" "LIGHTMAP_ON" "FOG_LINEAR" } "#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 quorl_ObjectToWorld;
uniform highp mat4 quorl_WorldToObject;
in highp vec4 _glesVertex;
in highp vec3 _glesNormal;
in highp vec4 _glesMultiTexCoord0;
out highp vec3 vWorld;
out highp vec3 vNormal;
out highp vec2 vUV;
void main() {
 gl_Position = glstate_matrix_mvp * _glesVertex;
 vWorld = (quorl_ObjectToWorld * _glesVertex).xyz;
 vNormal = transpose(mat3(quorl_WorldToObject)) * _glesNormal;
 vUV = _glesMultiTexCoord0.xy;
}
#endif
#ifdef FRAGMENT
uniform lowp vec4 _Color;
uniform highp vec4 _WorldSpaceCameraPos;
uniform highp vec4 _WorldSpaceLightPos0;
uniform highp vec4 _LightColor0;
in highp vec3 vWorld;
in highp vec3 vNormal;
in highp vec2 vUV;
out lowp vec4 fragColor;
// Meshes without normals light by their faces; either way the normal faces the camera.
highp vec3 SurfaceNormal() {
 highp vec3 n = normalize(dot(vNormal, vNormal) > 1e-8 ? vNormal : cross(dFdx(vWorld), dFdy(vWorld)));
 return dot(n, _WorldSpaceCameraPos.xyz - vWorld) < 0.0 ? -n : n;
}
uniform highp sampler2D _ShadowMapTexture;
uniform highp vec4 _ScreenParams;
highp float Shadow() { return texture(_ShadowMapTexture, gl_FragCoord.xy / _ScreenParams.xy).r; }
uniform highp vec4 quorl_SHAr;
uniform highp vec4 quorl_SHAg;
uniform highp vec4 quorl_SHAb;
uniform highp vec4 quorl_SHBr;
uniform highp vec4 quorl_SHBg;
uniform highp vec4 quorl_SHBb;
uniform highp vec4 quorl_SHC;
uniform highp vec4 quorl_ColorSpaceLuminance;
// The ambient light and the lights folded into the object's spherical harmonics. They hold linear
// colour, which a frame drawn in gamma space takes converted.
highp vec3 Ambient(highp vec3 n) {
 highp vec4 n1 = vec4(n, 1.0);
 highp vec4 n2 = n.xyzz * n.yzzx;
 highp vec3 light = vec3(dot(quorl_SHAr, n1), dot(quorl_SHAg, n1), dot(quorl_SHAb, n1));
 light += vec3(dot(quorl_SHBr, n2), dot(quorl_SHBg, n2), dot(quorl_SHBb, n2));
 light = max(light + quorl_SHC.rgb * (n.x * n.x - n.y * n.y), vec3(0.0));
 return quorl_ColorSpaceLuminance.w > 0.5 ? light : max(1.055 * pow(light, vec3(0.416666667)) - 0.055, vec3(0.0));
}
uniform highp sampler2D quorl_Lightmap;
uniform highp vec4 quorl_LightmapST;
uniform highp vec4 quorl_Lightmap_HDR;
highp vec3 Baked() {
 highp vec4 texel = texture(quorl_Lightmap, vUV * quorl_LightmapST.xy + quorl_LightmapST.zw);
 return quorl_Lightmap_HDR.x * pow(texel.a, quorl_Lightmap_HDR.y) * texel.rgb;
}
uniform highp vec4 quorl_FogParams;
uniform lowp vec4 quorl_FogColor;
// The share of the surface left after the fog between it and the camera.
highp float FogVisibility() {
 highp float depth = length(vWorld - _WorldSpaceCameraPos.xyz);
 return clamp(quorl_FogParams.z * depth + quorl_FogParams.w, 0.0, 1.0);
}
void main() {
 highp vec3 n = SurfaceNormal();
 highp vec3 light = Baked();
 fragColor = vec4(mix(quorl_FogColor.rgb, _Color.rgb * light, FogVisibility()), _Color.a);
}
#endif
" }
   SubProgram "gles3 " { Bind "vertex" Vertex Bind "normal" Normal Bind "texcoord" TexCoord0 Keywords { "SHADOWS_SCREEN" "LIGHTMAP_ON" "FOG_EXP" } "#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 quorl_ObjectToWorld;
uniform highp mat4 quorl_WorldToObject;
in highp vec4 _glesVertex;
in highp vec3 _glesNormal;
in highp vec4 _glesMultiTexCoord0;
out highp vec3 vWorld;
out highp vec3 vNormal;
out highp vec2 vUV;
void main() {
 gl_Position = glstate_matrix_mvp * _glesVertex;
 vWorld = (quorl_ObjectToWorld * _glesVertex).xyz;
 vNormal = transpose(mat3(quorl_WorldToObject)) * _glesNormal;
 vUV = _glesMultiTexCoord0.xy;
}
#endif
#ifdef FRAGMENT
uniform lowp vec4 _Color;
uniform highp vec4 _WorldSpaceCameraPos;
uniform highp vec4 _WorldSpaceLightPos0;
uniform highp vec4 _LightColor0;
in highp vec3 vWorld;
in highp vec3 vNormal;
in highp vec2 vUV;
out lowp vec4 fragColor;
// Meshes without normals light by their faces; either way the normal faces the camera.
highp vec3 SurfaceNormal() {
 highp vec3 n = normalize(dot(vNormal, vNormal) > 1e-8 ? vNormal : cross(dFdx(vWorld), dFdy(vWorld)));
 return dot(n, _WorldSpaceCameraPos.xyz - vWorld) < 0.0 ? -n : n;
}
uniform highp sampler2D _ShadowMapTexture;
uniform highp vec4 _ScreenParams;
highp float Shadow() { return texture(_ShadowMapTexture, gl_FragCoord.xy / _ScreenParams.xy).r; }
uniform highp vec4 quorl_SHAr;
uniform highp vec4 quorl_SHAg;
uniform highp vec4 quorl_SHAb;
uniform highp vec4 quorl_SHBr;
uniform highp vec4 quorl_SHBg;
uniform highp vec4 quorl_SHBb;
uniform highp vec4 quorl_SHC;
uniform highp vec4 quorl_ColorSpaceLuminance;
// The ambient light and the lights folded into the object's spherical harmonics. They hold linear
// colour, which a frame drawn in gamma space takes converted.
highp vec3 Ambient(highp vec3 n) {
 highp vec4 n1 = vec4(n, 1.0);
 highp vec4 n2 = n.xyzz * n.yzzx;
 highp vec3 light = vec3(dot(quorl_SHAr, n1), dot(quorl_SHAg, n1), dot(quorl_SHAb, n1));
 light += vec3(dot(quorl_SHBr, n2), dot(quorl_SHBg, n2), dot(quorl_SHBb, n2));
 light = max(light + quorl_SHC.rgb * (n.x * n.x - n.y * n.y), vec3(0.0));
 return quorl_ColorSpaceLuminance.w > 0.5 ? light : max(1.055 * pow(light, vec3(0.416666667)) - 0.055, vec3(0.0));
}
uniform highp sampler2D quorl_Lightmap;
uniform highp vec4 quorl_LightmapST;
uniform highp vec4 quorl_Lightmap_HDR;
highp vec3 Baked() {
 highp vec4 texel = texture(quorl_Lightmap, vUV * quorl_LightmapST.xy + quorl_LightmapST.zw);
 return quorl_Lightmap_HDR.x * pow(texel.a, quorl_Lightmap_HDR.y) * texel.rgb;
}
uniform highp vec4 quorl_FogParams;
uniform lowp vec4 quorl_FogColor;
// The share of the surface left after the fog between it and the camera.
highp float FogVisibility() {
 highp float depth = length(vWorld - _WorldSpaceCameraPos.xyz);
 return clamp(exp2(-quorl_FogParams.y * depth), 0.0, 1.0);
}
void main() {
 highp vec3 n = SurfaceNormal();
 highp vec3 light = Baked();
 fragColor = vec4(mix(quorl_FogColor.rgb, _Color.rgb * light, FogVisibility()), _Color.a);
}
#endif
" }
   SubProgram "gles3 " { Bind "vertex" Vertex Bind "normal" Normal Bind "texcoord" TexCoord0 Keywords { "SHADOWS_SCREEN" "LIGHTMAP_ON" "FOG_EXP2" } "#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 quorl_ObjectToWorld;
uniform highp mat4 quorl_WorldToObject;
in highp vec4 _glesVertex;
in highp vec3 _glesNormal;
in highp vec4 _glesMultiTexCoord0;
out highp vec3 vWorld;
out highp vec3 vNormal;
out highp vec2 vUV;
void main() {
 gl_Position = glstate_matrix_mvp * _glesVertex;
 vWorld = (quorl_ObjectToWorld * _glesVertex).xyz;
 vNormal = transpose(mat3(quorl_WorldToObject)) * _glesNormal;
 vUV = _glesMultiTexCoord0.xy;
}
#endif
#ifdef FRAGMENT
uniform lowp vec4 _Color;
uniform highp vec4 _WorldSpaceCameraPos;
uniform highp vec4 _WorldSpaceLightPos0;
uniform highp vec4 _LightColor0;
in highp vec3 vWorld;
in highp vec3 vNormal;
in highp vec2 vUV;
out lowp vec4 fragColor;
// Meshes without normals light by their faces; either way the normal faces the camera.
highp vec3 SurfaceNormal() {
 highp vec3 n = normalize(dot(vNormal, vNormal) > 1e-8 ? vNormal : cross(dFdx(vWorld), dFdy(vWorld)));
 return dot(n, _WorldSpaceCameraPos.xyz - vWorld) < 0.0 ? -n : n;
}
uniform highp sampler2D _ShadowMapTexture;
uniform highp vec4 _ScreenParams;
highp float Shadow() { return texture(_ShadowMapTexture, gl_FragCoord.xy / _ScreenParams.xy).r; }
uniform highp vec4 quorl_SHAr;
uniform highp vec4 quorl_SHAg;
uniform highp vec4 quorl_SHAb;
uniform highp vec4 quorl_SHBr;
uniform highp vec4 quorl_SHBg;
uniform highp vec4 quorl_SHBb;
uniform highp vec4 quorl_SHC;
uniform highp vec4 quorl_ColorSpaceLuminance;
// The ambient light and the lights folded into the object's spherical harmonics. They hold linear
// colour, which a frame drawn in gamma space takes converted.
highp vec3 Ambient(highp vec3 n) {
 highp vec4 n1 = vec4(n, 1.0);
 highp vec4 n2 = n.xyzz * n.yzzx;
 highp vec3 light = vec3(dot(quorl_SHAr, n1), dot(quorl_SHAg, n1), dot(quorl_SHAb, n1));
 light += vec3(dot(quorl_SHBr, n2), dot(quorl_SHBg, n2), dot(quorl_SHBb, n2));
 light = max(light + quorl_SHC.rgb * (n.x * n.x - n.y * n.y), vec3(0.0));
 return quorl_ColorSpaceLuminance.w > 0.5 ? light : max(1.055 * pow(light, vec3(0.416666667)) - 0.055, vec3(0.0));
}
uniform highp sampler2D quorl_Lightmap;
uniform highp vec4 quorl_LightmapST;
uniform highp vec4 quorl_Lightmap_HDR;
highp vec3 Baked() {
 highp vec4 texel = texture(quorl_Lightmap, vUV * quorl_LightmapST.xy + quorl_LightmapST.zw);
 return quorl_Lightmap_HDR.x * pow(texel.a, quorl_Lightmap_HDR.y) * texel.rgb;
}
uniform highp vec4 quorl_FogParams;
uniform lowp vec4 quorl_FogColor;
// The share of the surface left after the fog between it and the camera.
highp float FogVisibility() {
 highp float depth = length(vWorld - _WorldSpaceCameraPos.xyz);
 return clamp(exp2(-(quorl_FogParams.x * depth) * (quorl_FogParams.x * depth)), 0.0, 1.0);
}
void main() {
 highp vec3 n = SurfaceNormal();
 highp vec3 light = Baked();
 fragColor = vec4(mix(quorl_FogColor.rgb, _Color.rgb * light, FogVisibility()), _Color.a);
}
#endif
" }
   SubProgram "gles3 " { Bind "vertex" Vertex Bind "normal" Normal Bind "texcoord" TexCoord0 Keywords { "SHADOWS_DEPTH" "LIGHTMAP_ON" } "#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 quorl_ObjectToWorld;
uniform highp mat4 quorl_WorldToObject;
in highp vec4 _glesVertex;
in highp vec3 _glesNormal;
in highp vec4 _glesMultiTexCoord0;
out highp vec3 vWorld;
out highp vec3 vNormal;
out highp vec2 vUV;
void main() {
 gl_Position = glstate_matrix_mvp * _glesVertex;
 vWorld = (quorl_ObjectToWorld * _glesVertex).xyz;
 vNormal = transpose(mat3(quorl_WorldToObject)) * _glesNormal;
 vUV = _glesMultiTexCoord0.xy;
}
#endif
#ifdef FRAGMENT
uniform lowp vec4 _Color;
uniform highp vec4 _WorldSpaceCameraPos;
uniform highp vec4 _WorldSpaceLightPos0;
uniform highp vec4 _LightColor0;
in highp vec3 vWorld;
in highp vec3 vNormal;
in highp vec2 vUV;
out lowp vec4 fragColor;
// Meshes without normals light by their faces; either way the normal faces the camera.
highp vec3 SurfaceNormal() {
 highp vec3 n = normalize(dot(vNormal, vNormal) > 1e-8 ? vNormal : cross(dFdx(vWorld), dFdy(vWorld)));
 return dot(n, _WorldSpaceCameraPos.xyz - vWorld) < 0.0 ? -n : n;
}
uniform highp sampler2DShadow _ShadowMapTexture;
uniform highp mat4 quorl_WorldToShadow0;
uniform highp vec4 _LightShadowData;
highp float Shadow() { return mix(_LightShadowData.x, 1.0, textureProj(_ShadowMapTexture, quorl_WorldToShadow0 * vec4(vWorld, 1.0))); }
uniform highp vec4 quorl_SHAr;
uniform highp vec4 quorl_SHAg;
uniform highp vec4 quorl_SHAb;
uniform highp vec4 quorl_SHBr;
uniform highp vec4 quorl_SHBg;
uniform highp vec4 quorl_SHBb;
uniform highp vec4 quorl_SHC;
uniform highp vec4 quorl_ColorSpaceLuminance;
// The ambient light and the lights folded into the object's spherical harmonics. They hold linear
// colour, which a frame drawn in gamma space takes converted.
highp vec3 Ambient(highp vec3 n) {
 highp vec4 n1 = vec4(n, 1.0);
 highp vec4 n2 = n.xyzz * n.yzzx;
 highp vec3 light = vec3(dot(quorl_SHAr, n1), dot(quorl_SHAg, n1), dot(quorl_SHAb, n1));
 light += vec3(dot(quorl_SHBr, n2), dot(quorl_SHBg, n2), dot(quorl_SHBb, n2));
 light = max(light + quorl_SHC.rgb * (n.x * n.x - n.y * n.y), vec3(0.0));
 return quorl_ColorSpaceLuminance.w > 0.5 ? light : max(1.055 * pow(light, vec3(0.416666667)) - 0.055, vec3(0.0));
}
uniform highp sampler2D quorl_Lightmap;
uniform highp vec4 quorl_LightmapST;
uniform highp vec4 quorl_Lightmap_HDR;
highp vec3 Baked() {
 highp vec4 texel = texture(quorl_Lightmap, vUV * quorl_LightmapST.xy + quorl_LightmapST.zw);
 return quorl_Lightmap_HDR.x * pow(texel.a, quorl_Lightmap_HDR.y) * texel.rgb;
}
void main() {
 highp vec3 n = SurfaceNormal();
 highp vec3 light = Baked();
 fragColor = vec4(_Color.rgb * light, _Color.a);
}
#endif
" }
   SubProgram "gles3 " { Bind "vertex" Vertex Bind "normal" Normal Bind "texcoord" TexCoord0 Keywords { "SHADOWS_DEPTH" "LIGHTMAP_ON" "FOG_LINEAR" } "#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 quorl_ObjectToWorld;
uniform highp mat4 quorl_WorldToObject;
in highp vec4 _glesVertex;
in highp vec3 _glesNormal;
in highp vec4 _glesMultiTexCoord0;
out highp vec3 vWorld;
out highp vec3 vNormal;
out highp vec2 vUV;
void main() {
 gl_Position = glstate_matrix_mvp * _glesVertex;
 vWorld = (quorl_ObjectToWorld * _glesVertex).xyz;
 vNormal = transpose(mat3(quorl_WorldToObject)) * _glesNormal;
 vUV = _glesMultiTexCoord0.xy;
}
#endif
#ifdef FRAGMENT
uniform lowp vec4 _Color;
uniform highp vec4 _WorldSpaceCameraPos;
uniform highp vec4 _WorldSpaceLightPos0;
uniform highp vec4 _LightColor0;
in highp vec3 vWorld;
in highp vec3 vNormal;
in highp vec2 vUV;
out lowp vec4 fragColor;
// Meshes without normals light by their faces; either way the normal faces the camera.
highp vec3 SurfaceNormal() {
 highp vec3 n = normalize(dot(vNormal, vNormal) > 1e-8 ? vNormal : cross(dFdx(vWorld), dFdy(vWorld)));
 return dot(n, _WorldSpaceCameraPos.xyz - vWorld) < 0.0 ? -n : n;
}
uniform highp sampler2DShadow _ShadowMapTexture;
uniform highp mat4 quorl_WorldToShadow0;
uniform highp vec4 _LightShadowData;
highp float Shadow() { return mix(_LightShadowData.x, 1.0, textureProj(_ShadowMapTexture, quorl_WorldToShadow0 * vec4(vWorld, 1.0))); }
uniform highp vec4 quorl_SHAr;
uniform highp vec4 quorl_SHAg;
uniform highp vec4 quorl_SHAb;
uniform highp vec4 quorl_SHBr;
uniform highp vec4 quorl_SHBg;
uniform highp vec4 quorl_SHBb;
uniform highp vec4 quorl_SHC;
uniform highp vec4 quorl_ColorSpaceLuminance;
// The ambient light and the lights folded into the object's spherical harmonics. They hold linear
// colour, which a frame drawn in gamma space takes converted.
highp vec3 Ambient(highp vec3 n) {
 highp vec4 n1 = vec4(n, 1.0);
 highp vec4 n2 = n.xyzz * n.yzzx;
 highp vec3 light = vec3(dot(quorl_SHAr, n1), dot(quorl_SHAg, n1), dot(quorl_SHAb, n1));
 light += vec3(dot(quorl_SHBr, n2), dot(quorl_SHBg, n2), dot(quorl_SHBb, n2));
 light = max(light + quorl_SHC.rgb * (n.x * n.x - n.y * n.y), vec3(0.0));
 return quorl_ColorSpaceLuminance.w > 0.5 ? light : max(1.055 * pow(light, vec3(0.416666667)) - 0.055, vec3(0.0));
}
uniform highp sampler2D quorl_Lightmap;
uniform highp vec4 quorl_LightmapST;
uniform highp vec4 quorl_Lightmap_HDR;
highp vec3 Baked() {
 highp vec4 texel = texture(quorl_Lightmap, vUV * quorl_LightmapST.xy + quorl_LightmapST.zw);
 return quorl_Lightmap_HDR.x * pow(texel.a, quorl_Lightmap_HDR.y) * texel.rgb;
}
uniform highp vec4 quorl_FogParams;
uniform lowp vec4 quorl_FogColor;
// The share of the surface left after the fog between it and the camera.
highp float FogVisibility() {
 highp float depth = length(vWorld - _WorldSpaceCameraPos.xyz);
 return clamp(quorl_FogParams.z * depth + quorl_FogParams.w, 0.0, 1.0);
}
void main() {
 highp vec3 n = SurfaceNormal();
 highp vec3 light = Baked();
 fragColor = vec4(mix(quorl_FogColor.rgb, _Color.rgb * light, FogVisibility()), _Color.a);
}
#endif
" }
   SubProgram "gles3 " { Bind "vertex" Vertex Bind "normal" Normal Bind "texcoord" TexCoord0 Keywords { "SHADOWS_DEPTH" "LIGHTMAP_ON" "FOG_EXP" } "#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 quorl_ObjectToWorld;
uniform highp mat4 quorl_WorldToObject;
in highp vec4 _glesVertex;
in highp vec3 _glesNormal;
in highp vec4 _glesMultiTexCoord0;
out highp vec3 vWorld;
out highp vec3 vNormal;
out highp vec2 vUV;
void main() {
 gl_Position = glstate_matrix_mvp * _glesVertex;
 vWorld = (quorl_ObjectToWorld * _glesVertex).xyz;
 vNormal = transpose(mat3(quorl_WorldToObject)) * _glesNormal;
 vUV = _glesMultiTexCoord0.xy;
}
#endif
#ifdef FRAGMENT
uniform lowp vec4 _Color;
uniform highp vec4 _WorldSpaceCameraPos;
uniform highp vec4 _WorldSpaceLightPos0;
uniform highp vec4 _LightColor0;
in highp vec3 vWorld;
in highp vec3 vNormal;
in highp vec2 vUV;
out lowp vec4 fragColor;
// Meshes without normals light by their faces; either way the normal faces the camera.
highp vec3 SurfaceNormal() {
 highp vec3 n = normalize(dot(vNormal, vNormal) > 1e-8 ? vNormal : cross(dFdx(vWorld), dFdy(vWorld)));
 return dot(n, _WorldSpaceCameraPos.xyz - vWorld) < 0.0 ? -n : n;
}
uniform highp sampler2DShadow _ShadowMapTexture;
uniform highp mat4 quorl_WorldToShadow0;
uniform highp vec4 _LightShadowData;
highp float Shadow() { return mix(_LightShadowData.x, 1.0, textureProj(_ShadowMapTexture, quorl_WorldToShadow0 * vec4(vWorld, 1.0))); }
uniform highp vec4 quorl_SHAr;
uniform highp vec4 quorl_SHAg;
uniform highp vec4 quorl_SHAb;
uniform highp vec4 quorl_SHBr;
uniform highp vec4 quorl_SHBg;
uniform highp vec4 quorl_SHBb;
uniform highp vec4 quorl_SHC;
uniform highp vec4 quorl_ColorSpaceLuminance;
// The ambient light and the lights folded into the object's spherical harmonics. They hold linear
// colour, which a frame drawn in gamma space takes converted.
highp vec3 Ambient(highp vec3 n) {
 highp vec4 n1 = vec4(n, 1.0);
 highp vec4 n2 = n.xyzz * n.yzzx;
 highp vec3 light = vec3(dot(quorl_SHAr, n1), dot(quorl_SHAg, n1), dot(quorl_SHAb, n1));
 light += vec3(dot(quorl_SHBr, n2), dot(quorl_SHBg, n2), dot(quorl_SHBb, n2));
 light = max(light + quorl_SHC.rgb * (n.x * n.x - n.y * n.y), vec3(0.0));
 return quorl_ColorSpaceLuminance.w > 0.5 ? light : max(1.055 * pow(light, vec3(0.416666667)) - 0.055, vec3(0.0));
}
uniform highp sampler2D quorl_Lightmap;
uniform highp vec4 quorl_LightmapST;
uniform highp vec4 quorl_Lightmap_HDR;
highp vec3 Baked() {
 highp vec4 texel = texture(quorl_Lightmap, vUV * quorl_LightmapST.xy + quorl_LightmapST.zw);
 return quorl_Lightmap_HDR.x * pow(texel.a, quorl_Lightmap_HDR.y) * texel.rgb;
}
uniform highp vec4 quorl_FogParams;
uniform lowp vec4 quorl_FogColor;
// The share of the surface left after the fog between it and the camera.
highp float FogVisibility() {
 highp float depth = length(vWorld - _WorldSpaceCameraPos.xyz);
 return clamp(exp2(-quorl_FogParams.y * depth), 0.0, 1.0);
}
void main() {
 highp vec3 n = SurfaceNormal();
 highp vec3 light = Baked();
 fragColor = vec4(mix(quorl_FogColor.rgb, _Color.rgb * light, FogVisibility()), _Color.a);
}
#endif
" }
   SubProgram "gles3 " { Bind "vertex" Vertex Bind "normal" Normal Bind "texcoord" TexCoord0 Keywords { "SHADOWS_DEPTH" "LIGHTMAP_ON" "FOG_EXP2" } "#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 quorl_ObjectToWorld;
uniform highp mat4 quorl_WorldToObject;
in highp vec4 _glesVertex;
in highp vec3 _glesNormal;
in highp vec4 _glesMultiTexCoord0;
out highp vec3 vWorld;
out highp vec3 vNormal;
out highp vec2 vUV;
void main() {
 gl_Position = glstate_matrix_mvp * _glesVertex;
 vWorld = (quorl_ObjectToWorld * _glesVertex).xyz;
 vNormal = transpose(mat3(quorl_WorldToObject)) * _glesNormal;
 vUV = _glesMultiTexCoord0.xy;
}
#endif
#ifdef FRAGMENT
uniform lowp vec4 _Color;
uniform highp vec4 _WorldSpaceCameraPos;
uniform highp vec4 _WorldSpaceLightPos0;
uniform highp vec4 _LightColor0;
in highp vec3 vWorld;
in highp vec3 vNormal;
in highp vec2 vUV;
out lowp vec4 fragColor;
// Meshes without normals light by their faces; either way the normal faces the camera.
highp vec3 SurfaceNormal() {
 highp vec3 n = normalize(dot(vNormal, vNormal) > 1e-8 ? vNormal : cross(dFdx(vWorld), dFdy(vWorld)));
 return dot(n, _WorldSpaceCameraPos.xyz - vWorld) < 0.0 ? -n : n;
}
uniform highp sampler2DShadow _ShadowMapTexture;
uniform highp mat4 quorl_WorldToShadow0;
uniform highp vec4 _LightShadowData;
highp float Shadow() { return mix(_LightShadowData.x, 1.0, textureProj(_ShadowMapTexture, quorl_WorldToShadow0 * vec4(vWorld, 1.0))); }
uniform highp vec4 quorl_SHAr;
uniform highp vec4 quorl_SHAg;
uniform highp vec4 quorl_SHAb;
uniform highp vec4 quorl_SHBr;
uniform highp vec4 quorl_SHBg;
uniform highp vec4 quorl_SHBb;
uniform highp vec4 quorl_SHC;
uniform highp vec4 quorl_ColorSpaceLuminance;
// The ambient light and the lights folded into the object's spherical harmonics. They hold linear
// colour, which a frame drawn in gamma space takes converted.
highp vec3 Ambient(highp vec3 n) {
 highp vec4 n1 = vec4(n, 1.0);
 highp vec4 n2 = n.xyzz * n.yzzx;
 highp vec3 light = vec3(dot(quorl_SHAr, n1), dot(quorl_SHAg, n1), dot(quorl_SHAb, n1));
 light += vec3(dot(quorl_SHBr, n2), dot(quorl_SHBg, n2), dot(quorl_SHBb, n2));
 light = max(light + quorl_SHC.rgb * (n.x * n.x - n.y * n.y), vec3(0.0));
 return quorl_ColorSpaceLuminance.w > 0.5 ? light : max(1.055 * pow(light, vec3(0.416666667)) - 0.055, vec3(0.0));
}
uniform highp sampler2D quorl_Lightmap;
uniform highp vec4 quorl_LightmapST;
uniform highp vec4 quorl_Lightmap_HDR;
highp vec3 Baked() {
 highp vec4 texel = texture(quorl_Lightmap, vUV * quorl_LightmapST.xy + quorl_LightmapST.zw);
 return quorl_Lightmap_HDR.x * pow(texel.a, quorl_Lightmap_HDR.y) * texel.rgb;
}
uniform highp vec4 quorl_FogParams;
uniform lowp vec4 quorl_FogColor;
// The share of the surface left after the fog between it and the camera.
highp float FogVisibility() {
 highp float depth = length(vWorld - _WorldSpaceCameraPos.xyz);
 return clamp(exp2(-(quorl_FogParams.x * depth) * (quorl_FogParams.x * depth)), 0.0, 1.0);
}
void main() {
 highp vec3 n = SurfaceNormal();
 highp vec3 light = Baked();
 fragColor = vec4(mix(quorl_FogColor.rgb, _Color.rgb * light, FogVisibility()), _Color.a);
}
#endif
" }
   SubProgram "gles3 " { Bind "vertex" Vertex Bind "normal" Normal Bind "texcoord" TexCoord0 Keywords { "DYNAMICLIGHTMAP_ON" } "#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 quorl_ObjectToWorld;
uniform highp mat4 quorl_WorldToObject;
in highp vec4 _glesVertex;
in highp vec3 _glesNormal;
in highp vec4 _glesMultiTexCoord0;
out highp vec3 vWorld;
out highp vec3 vNormal;
out highp vec2 vUV;
void main() {
 gl_Position = glstate_matrix_mvp * _glesVertex;
 vWorld = (quorl_ObjectToWorld * _glesVertex).xyz;
 vNormal = transpose(mat3(quorl_WorldToObject)) * _glesNormal;
 vUV = _glesMultiTexCoord0.xy;
}
#endif
#ifdef FRAGMENT
uniform lowp vec4 _Color;
uniform highp vec4 _WorldSpaceCameraPos;
uniform highp vec4 _WorldSpaceLightPos0;
uniform highp vec4 _LightColor0;
in highp vec3 vWorld;
in highp vec3 vNormal;
in highp vec2 vUV;
out lowp vec4 fragColor;
// Meshes without normals light by their faces; either way the normal faces the camera.
highp vec3 SurfaceNormal() {
 highp vec3 n = normalize(dot(vNormal, vNormal) > 1e-8 ? vNormal : cross(dFdx(vWorld), dFdy(vWorld)));
 return dot(n, _WorldSpaceCameraPos.xyz - vWorld) < 0.0 ? -n : n;
}
highp float Shadow() { return 1.0; }
uniform highp vec4 quorl_SHAr;
uniform highp vec4 quorl_SHAg;
uniform highp vec4 quorl_SHAb;
uniform highp vec4 quorl_SHBr;
uniform highp vec4 quorl_SHBg;
uniform highp vec4 quorl_SHBb;
uniform highp vec4 quorl_SHC;
uniform highp vec4 quorl_ColorSpaceLuminance;
// The ambient light and the lights folded into the object's spherical harmonics. They hold linear
// colour, which a frame drawn in gamma space takes converted.
highp vec3 Ambient(highp vec3 n) {
 highp vec4 n1 = vec4(n, 1.0);
 highp vec4 n2 = n.xyzz * n.yzzx;
 highp vec3 light = vec3(dot(quorl_SHAr, n1), dot(quorl_SHAg, n1), dot(quorl_SHAb, n1));
 light += vec3(dot(quorl_SHBr, n2), dot(quorl_SHBg, n2), dot(quorl_SHBb, n2));
 light = max(light + quorl_SHC.rgb * (n.x * n.x - n.y * n.y), vec3(0.0));
 return quorl_ColorSpaceLuminance.w > 0.5 ? light : max(1.055 * pow(light, vec3(0.416666667)) - 0.055, vec3(0.0));
}
uniform highp sampler2D quorl_DynamicLightmap;
uniform highp vec4 quorl_DynamicLightmapST;
uniform highp vec4 quorl_DynamicLightmap_HDR;
highp vec3 Realtime() {
 highp vec4 texel = texture(quorl_DynamicLightmap, vUV * quorl_DynamicLightmapST.xy + quorl_DynamicLightmapST.zw);
 return pow(quorl_DynamicLightmap_HDR.x * texel.a * texel.rgb, vec3(quorl_DynamicLightmap_HDR.y));
}
void main() {
 highp vec3 n = SurfaceNormal();
 highp vec3 light = Ambient(n) + Realtime() + _LightColor0.rgb * max(0.0, dot(n, _WorldSpaceLightPos0.xyz)) * Shadow();
 fragColor = vec4(_Color.rgb * light, _Color.a);
}
#endif
" }
   SubProgram "gles3 " { Bind "vertex" Vertex Bind "normal" Normal Bind "texcoord" TexCoord0 Keywords { "DYNAMICLIGHTMAP_ON" "FOG_LINEAR" } "#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 quorl_ObjectToWorld;
uniform highp mat4 quorl_WorldToObject;
in highp vec4 _glesVertex;
in highp vec3 _glesNormal;
in highp vec4 _glesMultiTexCoord0;
out highp vec3 vWorld;
out highp vec3 vNormal;
out highp vec2 vUV;
void main() {
 gl_Position = glstate_matrix_mvp * _glesVertex;
 vWorld = (quorl_ObjectToWorld * _glesVertex).xyz;
 vNormal = transpose(mat3(quorl_WorldToObject)) * _glesNormal;
 vUV = _glesMultiTexCoord0.xy;
}
#endif
#ifdef FRAGMENT
uniform lowp vec4 _Color;
uniform highp vec4 _WorldSpaceCameraPos;
uniform highp vec4 _WorldSpaceLightPos0;
uniform highp vec4 _LightColor0;
in highp vec3 vWorld;
in highp vec3 vNormal;
in highp vec2 vUV;
out lowp vec4 fragColor;
// Meshes without normals light by their faces; either way the normal faces the camera.
highp vec3 SurfaceNormal() {
 highp vec3 n = normalize(dot(vNormal, vNormal) > 1e-8 ? vNormal : cross(dFdx(vWorld), dFdy(vWorld)));
 return dot(n, _WorldSpaceCameraPos.xyz - vWorld) < 0.0 ? -n : n;
}
highp float Shadow() { return 1.0; }
uniform highp vec4 quorl_SHAr;
uniform highp vec4 quorl_SHAg;
uniform highp vec4 quorl_SHAb;
uniform highp vec4 quorl_SHBr;
uniform highp vec4 quorl_SHBg;
uniform highp vec4 quorl_SHBb;
uniform highp vec4 quorl_SHC;
uniform highp vec4 quorl_ColorSpaceLuminance;
// The ambient light and the lights folded into the object's spherical harmonics. They hold linear
// colour, which a frame drawn in gamma space takes converted.
highp vec3 Ambient(highp vec3 n) {
 highp vec4 n1 = vec4(n, 1.0);
 highp vec4 n2 = n.xyzz * n.yzzx;
 highp vec3 light = vec3(dot(quorl_SHAr, n1), dot(quorl_SHAg, n1), dot(quorl_SHAb, n1));
 light += vec3(dot(quorl_SHBr, n2), dot(quorl_SHBg, n2), dot(quorl_SHBb, n2));
 light = max(light + quorl_SHC.rgb * (n.x * n.x - n.y * n.y), vec3(0.0));
 return quorl_ColorSpaceLuminance.w > 0.5 ? light : max(1.055 * pow(light, vec3(0.416666667)) - 0.055, vec3(0.0));
}
uniform highp sampler2D quorl_DynamicLightmap;
uniform highp vec4 quorl_DynamicLightmapST;
uniform highp vec4 quorl_DynamicLightmap_HDR;
highp vec3 Realtime() {
 highp vec4 texel = texture(quorl_DynamicLightmap, vUV * quorl_DynamicLightmapST.xy + quorl_DynamicLightmapST.zw);
 return pow(quorl_DynamicLightmap_HDR.x * texel.a * texel.rgb, vec3(quorl_DynamicLightmap_HDR.y));
}
uniform highp vec4 quorl_FogParams;
uniform lowp vec4 quorl_FogColor;
// The share of the surface left after the fog between it and the camera.
highp float FogVisibility() {
 highp float depth = length(vWorld - _WorldSpaceCameraPos.xyz);
 return clamp(quorl_FogParams.z * depth + quorl_FogParams.w, 0.0, 1.0);
}
void main() {
 highp vec3 n = SurfaceNormal();
 highp vec3 light = Ambient(n) + Realtime() + _LightColor0.rgb * max(0.0, dot(n, _WorldSpaceLightPos0.xyz)) * Shadow();
 fragColor = vec4(mix(quorl_FogColor.rgb, _Color.rgb * light, FogVisibility()), _Color.a);
}
#endif
" }
   SubProgram "gles3 " { Bind "vertex" Vertex Bind "normal" Normal Bind "texcoord" TexCoord0 Keywords { "DYNAMICLIGHTMAP_ON" "FOG_EXP" } "#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 quorl_ObjectToWorld;
uniform highp mat4 quorl_WorldToObject;
in highp vec4 _glesVertex;
in highp vec3 _glesNormal;
in highp vec4 _glesMultiTexCoord0;
out highp vec3 vWorld;
out highp vec3 vNormal;
out highp vec2 vUV;
void main() {
 gl_Position = glstate_matrix_mvp * _glesVertex;
 vWorld = (quorl_ObjectToWorld * _glesVertex).xyz;
 vNormal = transpose(mat3(quorl_WorldToObject)) * _glesNormal;
 vUV = _glesMultiTexCoord0.xy;
}
#endif
#ifdef FRAGMENT
uniform lowp vec4 _Color;
uniform highp vec4 _WorldSpaceCameraPos;
uniform highp vec4 _WorldSpaceLightPos0;
uniform highp vec4 _LightColor0;
in highp vec3 vWorld;
in highp vec3 vNormal;
in highp vec2 vUV;
out lowp vec4 fragColor;
// Meshes without normals light by their faces; either way the normal faces the camera.
highp vec3 SurfaceNormal() {
 highp vec3 n = normalize(dot(vNormal, vNormal) > 1e-8 ? vNormal : cross(dFdx(vWorld), dFdy(vWorld)));
 return dot(n, _WorldSpaceCameraPos.xyz - vWorld) < 0.0 ? -n : n;
}
highp float Shadow() { return 1.0; }
uniform highp vec4 quorl_SHAr;
uniform highp vec4 quorl_SHAg;
uniform highp vec4 quorl_SHAb;
uniform highp vec4 quorl_SHBr;
uniform highp vec4 quorl_SHBg;
uniform highp vec4 quorl_SHBb;
uniform highp vec4 quorl_SHC;
uniform highp vec4 quorl_ColorSpaceLuminance;
// The ambient light and the lights folded into the object's spherical harmonics. They hold linear
// colour, which a frame drawn in gamma space takes converted.
highp vec3 Ambient(highp vec3 n) {
 highp vec4 n1 = vec4(n, 1.0);
 highp vec4 n2 = n.xyzz * n.yzzx;
 highp vec3 light = vec3(dot(quorl_SHAr, n1), dot(quorl_SHAg, n1), dot(quorl_SHAb, n1));
 light += vec3(dot(quorl_SHBr, n2), dot(quorl_SHBg, n2), dot(quorl_SHBb, n2));
 light = max(light + quorl_SHC.rgb * (n.x * n.x - n.y * n.y), vec3(0.0));
 return quorl_ColorSpaceLuminance.w > 0.5 ? light : max(1.055 * pow(light, vec3(0.416666667)) - 0.055, vec3(0.0));
}
uniform highp sampler2D quorl_DynamicLightmap;
uniform highp vec4 quorl_DynamicLightmapST;
uniform highp vec4 quorl_DynamicLightmap_HDR;
highp vec3 Realtime() {
 highp vec4 texel = texture(quorl_DynamicLightmap, vUV * quorl_DynamicLightmapST.xy + quorl_DynamicLightmapST.zw);
 return pow(quorl_DynamicLightmap_HDR.x * texel.a * texel.rgb, vec3(quorl_DynamicLightmap_HDR.y));
}
uniform highp vec4 quorl_FogParams;
uniform lowp vec4 quorl_FogColor;
// The share of the surface left after the fog between it and the camera.
highp float FogVisibility() {
 highp float depth = length(vWorld - _WorldSpaceCameraPos.xyz);
 return clamp(exp2(-quorl_FogParams.y * depth), 0.0, 1.0);
}
void main() {
 highp vec3 n = SurfaceNormal();
 highp vec3 light = Ambient(n) + Realtime() + _LightColor0.rgb * max(0.0, dot(n, _WorldSpaceLightPos0.xyz)) * Shadow();
 fragColor = vec4(mix(quorl_FogColor.rgb, _Color.rgb * light, FogVisibility()), _Color.a);
}
#endif
" }
   SubProgram "gles3 " { Bind "vertex" Vertex Bind "normal" Normal Bind "texcoord" TexCoord0 Keywords { "DYNAMICLIGHTMAP_ON" "FOG_EXP2" } "#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 quorl_ObjectToWorld;
uniform highp mat4 quorl_WorldToObject;
in highp vec4 _glesVertex;
in highp vec3 _glesNormal;
in highp vec4 _glesMultiTexCoord0;
out highp vec3 vWorld;
out highp vec3 vNormal;
out highp vec2 vUV;
void main() {
 gl_Position = glstate_matrix_mvp * _glesVertex;
 vWorld = (quorl_ObjectToWorld * _glesVertex).xyz;
 vNormal = transpose(mat3(quorl_WorldToObject)) * _glesNormal;
 vUV = _glesMultiTexCoord0.xy;
}
#endif
#ifdef FRAGMENT
uniform lowp vec4 _Color;
uniform highp vec4 _WorldSpaceCameraPos;
uniform highp vec4 _WorldSpaceLightPos0;
uniform highp vec4 _LightColor0;
in highp vec3 vWorld;
in highp vec3 vNormal;
in highp vec2 vUV;
out lowp vec4 fragColor;
// Meshes without normals light by their faces; either way the normal faces the camera.
highp vec3 SurfaceNormal() {
 highp vec3 n = normalize(dot(vNormal, vNormal) > 1e-8 ? vNormal : cross(dFdx(vWorld), dFdy(vWorld)));
 return dot(n, _WorldSpaceCameraPos.xyz - vWorld) < 0.0 ? -n : n;
}
highp float Shadow() { return 1.0; }
uniform highp vec4 quorl_SHAr;
uniform highp vec4 quorl_SHAg;
uniform highp vec4 quorl_SHAb;
uniform highp vec4 quorl_SHBr;
uniform highp vec4 quorl_SHBg;
uniform highp vec4 quorl_SHBb;
uniform highp vec4 quorl_SHC;
uniform highp vec4 quorl_ColorSpaceLuminance;
// The ambient light and the lights folded into the object's spherical harmonics. They hold linear
// colour, which a frame drawn in gamma space takes converted.
highp vec3 Ambient(highp vec3 n) {
 highp vec4 n1 = vec4(n, 1.0);
 highp vec4 n2 = n.xyzz * n.yzzx;
 highp vec3 light = vec3(dot(quorl_SHAr, n1), dot(quorl_SHAg, n1), dot(quorl_SHAb, n1));
 light += vec3(dot(quorl_SHBr, n2), dot(quorl_SHBg, n2), dot(quorl_SHBb, n2));
 light = max(light + quorl_SHC.rgb * (n.x * n.x - n.y * n.y), vec3(0.0));
 return quorl_ColorSpaceLuminance.w > 0.5 ? light : max(1.055 * pow(light, vec3(0.416666667)) - 0.055, vec3(0.0));
}
uniform highp sampler2D quorl_DynamicLightmap;
uniform highp vec4 quorl_DynamicLightmapST;
uniform highp vec4 quorl_DynamicLightmap_HDR;
highp vec3 Realtime() {
 highp vec4 texel = texture(quorl_DynamicLightmap, vUV * quorl_DynamicLightmapST.xy + quorl_DynamicLightmapST.zw);
 return pow(quorl_DynamicLightmap_HDR.x * texel.a * texel.rgb, vec3(quorl_DynamicLightmap_HDR.y));
}
uniform highp vec4 quorl_FogParams;
uniform lowp vec4 quorl_FogColor;
// The share of the surface left after the fog between it and the camera.
highp float FogVisibility() {
 highp float depth = length(vWorld - _WorldSpaceCameraPos.xyz);
 return clamp(exp2(-(quorl_FogParams.x * depth) * (quorl_FogParams.x * depth)), 0.0, 1.0);
}
void main() {
 highp vec3 n = SurfaceNormal();
 highp vec3 light = Ambient(n) + Realtime() + _LightColor0.rgb * max(0.0, dot(n, _WorldSpaceLightPos0.xyz)) * Shadow();
 fragColor = vec4(mix(quorl_FogColor.rgb, _Color.rgb * light, FogVisibility()), _Color.a);
}
#endif
" }
   SubProgram "gles3 " { Bind "vertex" Vertex Bind "normal" Normal Bind "texcoord" TexCoord0 Keywords { "SHADOWS_SCREEN" "DYNAMICLIGHTMAP_ON" } "#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 quorl_ObjectToWorld;
uniform highp mat4 quorl_WorldToObject;
in highp vec4 _glesVertex;
in highp vec3 _glesNormal;
in highp vec4 _glesMultiTexCoord0;
out highp vec3 vWorld;
out highp vec3 vNormal;
out highp vec2 vUV;
void main() {
 gl_Position = glstate_matrix_mvp * _glesVertex;
 vWorld = (quorl_ObjectToWorld * _glesVertex).xyz;
 vNormal = transpose(mat3(quorl_WorldToObject)) * _glesNormal;
 vUV = _glesMultiTexCoord0.xy;
}
#endif
#ifdef FRAGMENT
uniform lowp vec4 _Color;
uniform highp vec4 _WorldSpaceCameraPos;
uniform highp vec4 _WorldSpaceLightPos0;
uniform highp vec4 _LightColor0;
in highp vec3 vWorld;
in highp vec3 vNormal;
in highp vec2 vUV;
out lowp vec4 fragColor;
// Meshes without normals light by their faces; either way the normal faces the camera.
highp vec3 SurfaceNormal() {
 highp vec3 n = normalize(dot(vNormal, vNormal) > 1e-8 ? vNormal : cross(dFdx(vWorld), dFdy(vWorld)));
 return dot(n, _WorldSpaceCameraPos.xyz - vWorld) < 0.0 ? -n : n;
}
uniform highp sampler2D _ShadowMapTexture;
uniform highp vec4 _ScreenParams;
highp float Shadow() { return texture(_ShadowMapTexture, gl_FragCoord.xy / _ScreenParams.xy).r; }
uniform highp vec4 quorl_SHAr;
uniform highp vec4 quorl_SHAg;
uniform highp vec4 quorl_SHAb;
uniform highp vec4 quorl_SHBr;
uniform highp vec4 quorl_SHBg;
uniform highp vec4 quorl_SHBb;
uniform highp vec4 quorl_SHC;
uniform highp vec4 quorl_ColorSpaceLuminance;
// The ambient light and the lights folded into the object's spherical harmonics. They hold linear
// colour, which a frame drawn in gamma space takes converted.
highp vec3 Ambient(highp vec3 n) {
 highp vec4 n1 = vec4(n, 1.0);
 highp vec4 n2 = n.xyzz * n.yzzx;
 highp vec3 light = vec3(dot(quorl_SHAr, n1), dot(quorl_SHAg, n1), dot(quorl_SHAb, n1));
 light += vec3(dot(quorl_SHBr, n2), dot(quorl_SHBg, n2), dot(quorl_SHBb, n2));
 light = max(light + quorl_SHC.rgb * (n.x * n.x - n.y * n.y), vec3(0.0));
 return quorl_ColorSpaceLuminance.w > 0.5 ? light : max(1.055 * pow(light, vec3(0.416666667)) - 0.055, vec3(0.0));
}
uniform highp sampler2D quorl_DynamicLightmap;
uniform highp vec4 quorl_DynamicLightmapST;
uniform highp vec4 quorl_DynamicLightmap_HDR;
highp vec3 Realtime() {
 highp vec4 texel = texture(quorl_DynamicLightmap, vUV * quorl_DynamicLightmapST.xy + quorl_DynamicLightmapST.zw);
 return pow(quorl_DynamicLightmap_HDR.x * texel.a * texel.rgb, vec3(quorl_DynamicLightmap_HDR.y));
}
void main() {
 highp vec3 n = SurfaceNormal();
 highp vec3 light = Ambient(n) + Realtime() + _LightColor0.rgb * max(0.0, dot(n, _WorldSpaceLightPos0.xyz)) * Shadow();
 fragColor = vec4(_Color.rgb * light, _Color.a);
}
#endif
" }
   SubProgram "gles3 " { Bind "vertex" Vertex Bind "normal" Normal Bind "texcoord" TexCoord0 Keywords { "SHADOWS_SCREEN" "DYNAMICLIGHTMAP_ON" "FOG_LINEAR" } "#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 quorl_ObjectToWorld;
uniform highp mat4 quorl_WorldToObject;
in highp vec4 _glesVertex;
in highp vec3 _glesNormal;
in highp vec4 _glesMultiTexCoord0;
out highp vec3 vWorld;
out highp vec3 vNormal;
out highp vec2 vUV;
void main() {
 gl_Position = glstate_matrix_mvp * _glesVertex;
 vWorld = (quorl_ObjectToWorld * _glesVertex).xyz;
 vNormal = transpose(mat3(quorl_WorldToObject)) * _glesNormal;
 vUV = _glesMultiTexCoord0.xy;
}
#endif
#ifdef FRAGMENT
uniform lowp vec4 _Color;
uniform highp vec4 _WorldSpaceCameraPos;
uniform highp vec4 _WorldSpaceLightPos0;
uniform highp vec4 _LightColor0;
in highp vec3 vWorld;
in highp vec3 vNormal;
in highp vec2 vUV;
out lowp vec4 fragColor;
// Meshes without normals light by their faces; either way the normal faces the camera.
highp vec3 SurfaceNormal() {
 highp vec3 n = normalize(dot(vNormal, vNormal) > 1e-8 ? vNormal : cross(dFdx(vWorld), dFdy(vWorld)));
 return dot(n, _WorldSpaceCameraPos.xyz - vWorld) < 0.0 ? -n : n;
}
uniform highp sampler2D _ShadowMapTexture;
uniform highp vec4 _ScreenParams;
highp float Shadow() { return texture(_ShadowMapTexture, gl_FragCoord.xy / _ScreenParams.xy).r; }
uniform highp vec4 quorl_SHAr;
uniform highp vec4 quorl_SHAg;
uniform highp vec4 quorl_SHAb;
uniform highp vec4 quorl_SHBr;
uniform highp vec4 quorl_SHBg;
uniform highp vec4 quorl_SHBb;
uniform highp vec4 quorl_SHC;
uniform highp vec4 quorl_ColorSpaceLuminance;
// The ambient light and the lights folded into the object's spherical harmonics. They hold linear
// colour, which a frame drawn in gamma space takes converted.
highp vec3 Ambient(highp vec3 n) {
 highp vec4 n1 = vec4(n, 1.0);
 highp vec4 n2 = n.xyzz * n.yzzx;
 highp vec3 light = vec3(dot(quorl_SHAr, n1), dot(quorl_SHAg, n1), dot(quorl_SHAb, n1));
 light += vec3(dot(quorl_SHBr, n2), dot(quorl_SHBg, n2), dot(quorl_SHBb, n2));
 light = max(light + quorl_SHC.rgb * (n.x * n.x - n.y * n.y), vec3(0.0));
 return quorl_ColorSpaceLuminance.w > 0.5 ? light : max(1.055 * pow(light, vec3(0.416666667)) - 0.055, vec3(0.0));
}
uniform highp sampler2D quorl_DynamicLightmap;
uniform highp vec4 quorl_DynamicLightmapST;
uniform highp vec4 quorl_DynamicLightmap_HDR;
highp vec3 Realtime() {
 highp vec4 texel = texture(quorl_DynamicLightmap, vUV * quorl_DynamicLightmapST.xy + quorl_DynamicLightmapST.zw);
 return pow(quorl_DynamicLightmap_HDR.x * texel.a * texel.rgb, vec3(quorl_DynamicLightmap_HDR.y));
}
uniform highp vec4 quorl_FogParams;
uniform lowp vec4 quorl_FogColor;
// The share of the surface left after the fog between it and the camera.
highp float FogVisibility() {
 highp float depth = length(vWorld - _WorldSpaceCameraPos.xyz);
 return clamp(quorl_FogParams.z * depth + quorl_FogParams.w, 0.0, 1.0);
}
void main() {
 highp vec3 n = SurfaceNormal();
 highp vec3 light = Ambient(n) + Realtime() + _LightColor0.rgb * max(0.0, dot(n, _WorldSpaceLightPos0.xyz)) * Shadow();
 fragColor = vec4(mix(quorl_FogColor.rgb, _Color.rgb * light, FogVisibility()), _Color.a);
}
#endif
" }
   SubProgram "gles3 " { Bind "vertex" Vertex Bind "normal" Normal Bind "texcoord" TexCoord0 Keywords { "SHADOWS_SCREEN" "DYNAMICLIGHTMAP_ON" "FOG_EXP" } "#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 quorl_ObjectToWorld;
uniform highp mat4 quorl_WorldToObject;
in highp vec4 _glesVertex;
in highp vec3 _glesNormal;
in highp vec4 _glesMultiTexCoord0;
out highp vec3 vWorld;
out highp vec3 vNormal;
out highp vec2 vUV;
void main() {
 gl_Position = glstate_matrix_mvp * _glesVertex;
 vWorld = (quorl_ObjectToWorld * _glesVertex).xyz;
 vNormal = transpose(mat3(quorl_WorldToObject)) * _glesNormal;
 vUV = _glesMultiTexCoord0.xy;
}
#endif
#ifdef FRAGMENT
uniform lowp vec4 _Color;
uniform highp vec4 _WorldSpaceCameraPos;
uniform highp vec4 _WorldSpaceLightPos0;
uniform highp vec4 _LightColor0;
in highp vec3 vWorld;
in highp vec3 vNormal;
in highp vec2 vUV;
out lowp vec4 fragColor;
// Meshes without normals light by their faces; either way the normal faces the camera.
highp vec3 SurfaceNormal() {
 highp vec3 n = normalize(dot(vNormal, vNormal) > 1e-8 ? vNormal : cross(dFdx(vWorld), dFdy(vWorld)));
 return dot(n, _WorldSpaceCameraPos.xyz - vWorld) < 0.0 ? -n : n;
}
uniform highp sampler2D _ShadowMapTexture;
uniform highp vec4 _ScreenParams;
highp float Shadow() { return texture(_ShadowMapTexture, gl_FragCoord.xy / _ScreenParams.xy).r; }
uniform highp vec4 quorl_SHAr;
uniform highp vec4 quorl_SHAg;
uniform highp vec4 quorl_SHAb;
uniform highp vec4 quorl_SHBr;
uniform highp vec4 quorl_SHBg;
uniform highp vec4 quorl_SHBb;
uniform highp vec4 quorl_SHC;
uniform highp vec4 quorl_ColorSpaceLuminance;
// The ambient light and the lights folded into the object's spherical harmonics. They hold linear
// colour, which a frame drawn in gamma space takes converted.
highp vec3 Ambient(highp vec3 n) {
 highp vec4 n1 = vec4(n, 1.0);
 highp vec4 n2 = n.xyzz * n.yzzx;
 highp vec3 light = vec3(dot(quorl_SHAr, n1), dot(quorl_SHAg, n1), dot(quorl_SHAb, n1));
 light += vec3(dot(quorl_SHBr, n2), dot(quorl_SHBg, n2), dot(quorl_SHBb, n2));
 light = max(light + quorl_SHC.rgb * (n.x * n.x - n.y * n.y), vec3(0.0));
 return quorl_ColorSpaceLuminance.w > 0.5 ? light : max(1.055 * pow(light, vec3(0.416666667)) - 0.055, vec3(0.0));
}
uniform highp sampler2D quorl_DynamicLightmap;
uniform highp vec4 quorl_DynamicLightmapST;
uniform highp vec4 quorl_DynamicLightmap_HDR;
highp vec3 Realtime() {
 highp vec4 texel = texture(quorl_DynamicLightmap, vUV * quorl_DynamicLightmapST.xy + quorl_DynamicLightmapST.zw);
 return pow(quorl_DynamicLightmap_HDR.x * texel.a * texel.rgb, vec3(quorl_DynamicLightmap_HDR.y));
}
uniform highp vec4 quorl_FogParams;
uniform lowp vec4 quorl_FogColor;
// The share of the surface left after the fog between it and the camera.
highp float FogVisibility() {
 highp float depth = length(vWorld - _WorldSpaceCameraPos.xyz);
 return clamp(exp2(-quorl_FogParams.y * depth), 0.0, 1.0);
}
void main() {
 highp vec3 n = SurfaceNormal();
 highp vec3 light = Ambient(n) + Realtime() + _LightColor0.rgb * max(0.0, dot(n, _WorldSpaceLightPos0.xyz)) * Shadow();
 fragColor = vec4(mix(quorl_FogColor.rgb, _Color.rgb * light, FogVisibility()), _Color.a);
}
#endif
" }
   SubProgram "gles3 " { Bind "vertex" Vertex Bind "normal" Normal Bind "texcoord" TexCoord0 Keywords { "SHADOWS_SCREEN" "DYNAMICLIGHTMAP_ON" "FOG_EXP2" } "#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 quorl_ObjectToWorld;
uniform highp mat4 quorl_WorldToObject;
in highp vec4 _glesVertex;
in highp vec3 _glesNormal;
in highp vec4 _glesMultiTexCoord0;
out highp vec3 vWorld;
out highp vec3 vNormal;
out highp vec2 vUV;
void main() {
 gl_Position = glstate_matrix_mvp * _glesVertex;
 vWorld = (quorl_ObjectToWorld * _glesVertex).xyz;
 vNormal = transpose(mat3(quorl_WorldToObject)) * _glesNormal;
 vUV = _glesMultiTexCoord0.xy;
}
#endif
#ifdef FRAGMENT
uniform lowp vec4 _Color;
uniform highp vec4 _WorldSpaceCameraPos;
uniform highp vec4 _WorldSpaceLightPos0;
uniform highp vec4 _LightColor0;
in highp vec3 vWorld;
in highp vec3 vNormal;
in highp vec2 vUV;
out lowp vec4 fragColor;
// Meshes without normals light by their faces; either way the normal faces the camera.
highp vec3 SurfaceNormal() {
 highp vec3 n = normalize(dot(vNormal, vNormal) > 1e-8 ? vNormal : cross(dFdx(vWorld), dFdy(vWorld)));
 return dot(n, _WorldSpaceCameraPos.xyz - vWorld) < 0.0 ? -n : n;
}
uniform highp sampler2D _ShadowMapTexture;
uniform highp vec4 _ScreenParams;
highp float Shadow() { return texture(_ShadowMapTexture, gl_FragCoord.xy / _ScreenParams.xy).r; }
uniform highp vec4 quorl_SHAr;
uniform highp vec4 quorl_SHAg;
uniform highp vec4 quorl_SHAb;
uniform highp vec4 quorl_SHBr;
uniform highp vec4 quorl_SHBg;
uniform highp vec4 quorl_SHBb;
uniform highp vec4 quorl_SHC;
uniform highp vec4 quorl_ColorSpaceLuminance;
// The ambient light and the lights folded into the object's spherical harmonics. They hold linear
// colour, which a frame drawn in gamma space takes converted.
highp vec3 Ambient(highp vec3 n) {
 highp vec4 n1 = vec4(n, 1.0);
 highp vec4 n2 = n.xyzz * n.yzzx;
 highp vec3 light = vec3(dot(quorl_SHAr, n1), dot(quorl_SHAg, n1), dot(quorl_SHAb, n1));
 light += vec3(dot(quorl_SHBr, n2), dot(quorl_SHBg, n2), dot(quorl_SHBb, n2));
 light = max(light + quorl_SHC.rgb * (n.x * n.x - n.y * n.y), vec3(0.0));
 return quorl_ColorSpaceLuminance.w > 0.5 ? light : max(1.055 * pow(light, vec3(0.416666667)) - 0.055, vec3(0.0));
}
uniform highp sampler2D quorl_DynamicLightmap;
uniform highp vec4 quorl_DynamicLightmapST;
uniform highp vec4 quorl_DynamicLightmap_HDR;
highp vec3 Realtime() {
 highp vec4 texel = texture(quorl_DynamicLightmap, vUV * quorl_DynamicLightmapST.xy + quorl_DynamicLightmapST.zw);
 return pow(quorl_DynamicLightmap_HDR.x * texel.a * texel.rgb, vec3(quorl_DynamicLightmap_HDR.y));
}
uniform highp vec4 quorl_FogParams;
uniform lowp vec4 quorl_FogColor;
// The share of the surface left after the fog between it and the camera.
highp float FogVisibility() {
 highp float depth = length(vWorld - _WorldSpaceCameraPos.xyz);
 return clamp(exp2(-(quorl_FogParams.x * depth) * (quorl_FogParams.x * depth)), 0.0, 1.0);
}
void main() {
 highp vec3 n = SurfaceNormal();
 highp vec3 light = Ambient(n) + Realtime() + _LightColor0.rgb * max(0.0, dot(n, _WorldSpaceLightPos0.xyz)) * Shadow();
 fragColor = vec4(mix(quorl_FogColor.rgb, _Color.rgb * light, FogVisibility()), _Color.a);
}
#endif
" }
   SubProgram "gles3 " { Bind "vertex" Vertex Bind "normal" Normal Bind "texcoord" TexCoord0 Keywords { "SHADOWS_DEPTH" "DYNAMICLIGHTMAP_ON" } "#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 quorl_ObjectToWorld;
uniform highp mat4 quorl_WorldToObject;
in highp vec4 _glesVertex;
in highp vec3 _glesNormal;
in highp vec4 _glesMultiTexCoord0;
out highp vec3 vWorld;
out highp vec3 vNormal;
out highp vec2 vUV;
void main() {
 gl_Position = glstate_matrix_mvp * _glesVertex;
 vWorld = (quorl_ObjectToWorld * _glesVertex).xyz;
 vNormal = transpose(mat3(quorl_WorldToObject)) * _glesNormal;
 vUV = _glesMultiTexCoord0.xy;
}
#endif
#ifdef FRAGMENT
uniform lowp vec4 _Color;
uniform highp vec4 _WorldSpaceCameraPos;
uniform highp vec4 _WorldSpaceLightPos0;
uniform highp vec4 _LightColor0;
in highp vec3 vWorld;
in highp vec3 vNormal;
in highp vec2 vUV;
out lowp vec4 fragColor;
// Meshes without normals light by their faces; either way the normal faces the camera.
highp vec3 SurfaceNormal() {
 highp vec3 n = normalize(dot(vNormal, vNormal) > 1e-8 ? vNormal : cross(dFdx(vWorld), dFdy(vWorld)));
 return dot(n, _WorldSpaceCameraPos.xyz - vWorld) < 0.0 ? -n : n;
}
uniform highp sampler2DShadow _ShadowMapTexture;
uniform highp mat4 quorl_WorldToShadow0;
uniform highp vec4 _LightShadowData;
highp float Shadow() { return mix(_LightShadowData.x, 1.0, textureProj(_ShadowMapTexture, quorl_WorldToShadow0 * vec4(vWorld, 1.0))); }
uniform highp vec4 quorl_SHAr;
uniform highp vec4 quorl_SHAg;
uniform highp vec4 quorl_SHAb;
uniform highp vec4 quorl_SHBr;
uniform highp vec4 quorl_SHBg;
uniform highp vec4 quorl_SHBb;
uniform highp vec4 quorl_SHC;
uniform highp vec4 quorl_ColorSpaceLuminance;
// The ambient light and the lights folded into the object's spherical harmonics. They hold linear
// colour, which a frame drawn in gamma space takes converted.
highp vec3 Ambient(highp vec3 n) {
 highp vec4 n1 = vec4(n, 1.0);
 highp vec4 n2 = n.xyzz * n.yzzx;
 highp vec3 light = vec3(dot(quorl_SHAr, n1), dot(quorl_SHAg, n1), dot(quorl_SHAb, n1));
 light += vec3(dot(quorl_SHBr, n2), dot(quorl_SHBg, n2), dot(quorl_SHBb, n2));
 light = max(light + quorl_SHC.rgb * (n.x * n.x - n.y * n.y), vec3(0.0));
 return quorl_ColorSpaceLuminance.w > 0.5 ? light : max(1.055 * pow(light, vec3(0.416666667)) - 0.055, vec3(0.0));
}
uniform highp sampler2D quorl_DynamicLightmap;
uniform highp vec4 quorl_DynamicLightmapST;
uniform highp vec4 quorl_DynamicLightmap_HDR;
highp vec3 Realtime() {
 highp vec4 texel = texture(quorl_DynamicLightmap, vUV * quorl_DynamicLightmapST.xy + quorl_DynamicLightmapST.zw);
 return pow(quorl_DynamicLightmap_HDR.x * texel.a * texel.rgb, vec3(quorl_DynamicLightmap_HDR.y));
}
void main() {
 highp vec3 n = SurfaceNormal();
 highp vec3 light = Ambient(n) + Realtime() + _LightColor0.rgb * max(0.0, dot(n, _WorldSpaceLightPos0.xyz)) * Shadow();
 fragColor = vec4(_Color.rgb * light, _Color.a);
}
#endif
" }
   SubProgram "gles3 " { Bind "vertex" Vertex Bind "normal" Normal Bind "texcoord" TexCoord0 Keywords { "SHADOWS_DEPTH" "DYNAMICLIGHTMAP_ON" "FOG_LINEAR" } "#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 quorl_ObjectToWorld;
uniform highp mat4 quorl_WorldToObject;
in highp vec4 _glesVertex;
in highp vec3 _glesNormal;
in highp vec4 _glesMultiTexCoord0;
out highp vec3 vWorld;
out highp vec3 vNormal;
out highp vec2 vUV;
void main() {
 gl_Position = glstate_matrix_mvp * _glesVertex;
 vWorld = (quorl_ObjectToWorld * _glesVertex).xyz;
 vNormal = transpose(mat3(quorl_WorldToObject)) * _glesNormal;
 vUV = _glesMultiTexCoord0.xy;
}
#endif
#ifdef FRAGMENT
uniform lowp vec4 _Color;
uniform highp vec4 _WorldSpaceCameraPos;
uniform highp vec4 _WorldSpaceLightPos0;
uniform highp vec4 _LightColor0;
in highp vec3 vWorld;
in highp vec3 vNormal;
in highp vec2 vUV;
out lowp vec4 fragColor;
// Meshes without normals light by their faces; either way the normal faces the camera.
highp vec3 SurfaceNormal() {
 highp vec3 n = normalize(dot(vNormal, vNormal) > 1e-8 ? vNormal : cross(dFdx(vWorld), dFdy(vWorld)));
 return dot(n, _WorldSpaceCameraPos.xyz - vWorld) < 0.0 ? -n : n;
}
uniform highp sampler2DShadow _ShadowMapTexture;
uniform highp mat4 quorl_WorldToShadow0;
uniform highp vec4 _LightShadowData;
highp float Shadow() { return mix(_LightShadowData.x, 1.0, textureProj(_ShadowMapTexture, quorl_WorldToShadow0 * vec4(vWorld, 1.0))); }
uniform highp vec4 quorl_SHAr;
uniform highp vec4 quorl_SHAg;
uniform highp vec4 quorl_SHAb;
uniform highp vec4 quorl_SHBr;
uniform highp vec4 quorl_SHBg;
uniform highp vec4 quorl_SHBb;
uniform highp vec4 quorl_SHC;
uniform highp vec4 quorl_ColorSpaceLuminance;
// The ambient light and the lights folded into the object's spherical harmonics. They hold linear
// colour, which a frame drawn in gamma space takes converted.
highp vec3 Ambient(highp vec3 n) {
 highp vec4 n1 = vec4(n, 1.0);
 highp vec4 n2 = n.xyzz * n.yzzx;
 highp vec3 light = vec3(dot(quorl_SHAr, n1), dot(quorl_SHAg, n1), dot(quorl_SHAb, n1));
 light += vec3(dot(quorl_SHBr, n2), dot(quorl_SHBg, n2), dot(quorl_SHBb, n2));
 light = max(light + quorl_SHC.rgb * (n.x * n.x - n.y * n.y), vec3(0.0));
 return quorl_ColorSpaceLuminance.w > 0.5 ? light : max(1.055 * pow(light, vec3(0.416666667)) - 0.055, vec3(0.0));
}
uniform highp sampler2D quorl_DynamicLightmap;
uniform highp vec4 quorl_DynamicLightmapST;
uniform highp vec4 quorl_DynamicLightmap_HDR;
highp vec3 Realtime() {
 highp vec4 texel = texture(quorl_DynamicLightmap, vUV * quorl_DynamicLightmapST.xy + quorl_DynamicLightmapST.zw);
 return pow(quorl_DynamicLightmap_HDR.x * texel.a * texel.rgb, vec3(quorl_DynamicLightmap_HDR.y));
}
uniform highp vec4 quorl_FogParams;
uniform lowp vec4 quorl_FogColor;
// The share of the surface left after the fog between it and the camera.
highp float FogVisibility() {
 highp float depth = length(vWorld - _WorldSpaceCameraPos.xyz);
 return clamp(quorl_FogParams.z * depth + quorl_FogParams.w, 0.0, 1.0);
}
void main() {
 highp vec3 n = SurfaceNormal();
 highp vec3 light = Ambient(n) + Realtime() + _LightColor0.rgb * max(0.0, dot(n, _WorldSpaceLightPos0.xyz)) * Shadow();
 fragColor = vec4(mix(quorl_FogColor.rgb, _Color.rgb * light, FogVisibility()), _Color.a);
}
#endif
" }
   SubProgram "gles3 " { Bind "vertex" Vertex Bind "normal" Normal Bind "texcoord" TexCoord0 Keywords { "SHADOWS_DEPTH" "DYNAMICLIGHTMAP_ON" "FOG_EXP" } "#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 quorl_ObjectToWorld;
uniform highp mat4 quorl_WorldToObject;
in highp vec4 _glesVertex;
in highp vec3 _glesNormal;
in highp vec4 _glesMultiTexCoord0;
out highp vec3 vWorld;
out highp vec3 vNormal;
out highp vec2 vUV;
void main() {
 gl_Position = glstate_matrix_mvp * _glesVertex;
 vWorld = (quorl_ObjectToWorld * _glesVertex).xyz;
 vNormal = transpose(mat3(quorl_WorldToObject)) * _glesNormal;
 vUV = _glesMultiTexCoord0.xy;
}
#endif
#ifdef FRAGMENT
uniform lowp vec4 _Color;
uniform highp vec4 _WorldSpaceCameraPos;
uniform highp vec4 _WorldSpaceLightPos0;
uniform highp vec4 _LightColor0;
in highp vec3 vWorld;
in highp vec3 vNormal;
in highp vec2 vUV;
out lowp vec4 fragColor;
// Meshes without normals light by their faces; either way the normal faces the camera.
highp vec3 SurfaceNormal() {
 highp vec3 n = normalize(dot(vNormal, vNormal) > 1e-8 ? vNormal : cross(dFdx(vWorld), dFdy(vWorld)));
 return dot(n, _WorldSpaceCameraPos.xyz - vWorld) < 0.0 ? -n : n;
}
uniform highp sampler2DShadow _ShadowMapTexture;
uniform highp mat4 quorl_WorldToShadow0;
uniform highp vec4 _LightShadowData;
highp float Shadow() { return mix(_LightShadowData.x, 1.0, textureProj(_ShadowMapTexture, quorl_WorldToShadow0 * vec4(vWorld, 1.0))); }
uniform highp vec4 quorl_SHAr;
uniform highp vec4 quorl_SHAg;
uniform highp vec4 quorl_SHAb;
uniform highp vec4 quorl_SHBr;
uniform highp vec4 quorl_SHBg;
uniform highp vec4 quorl_SHBb;
uniform highp vec4 quorl_SHC;
uniform highp vec4 quorl_ColorSpaceLuminance;
// The ambient light and the lights folded into the object's spherical harmonics. They hold linear
// colour, which a frame drawn in gamma space takes converted.
highp vec3 Ambient(highp vec3 n) {
 highp vec4 n1 = vec4(n, 1.0);
 highp vec4 n2 = n.xyzz * n.yzzx;
 highp vec3 light = vec3(dot(quorl_SHAr, n1), dot(quorl_SHAg, n1), dot(quorl_SHAb, n1));
 light += vec3(dot(quorl_SHBr, n2), dot(quorl_SHBg, n2), dot(quorl_SHBb, n2));
 light = max(light + quorl_SHC.rgb * (n.x * n.x - n.y * n.y), vec3(0.0));
 return quorl_ColorSpaceLuminance.w > 0.5 ? light : max(1.055 * pow(light, vec3(0.416666667)) - 0.055, vec3(0.0));
}
uniform highp sampler2D quorl_DynamicLightmap;
uniform highp vec4 quorl_DynamicLightmapST;
uniform highp vec4 quorl_DynamicLightmap_HDR;
highp vec3 Realtime() {
 highp vec4 texel = texture(quorl_DynamicLightmap, vUV * quorl_DynamicLightmapST.xy + quorl_DynamicLightmapST.zw);
 return pow(quorl_DynamicLightmap_HDR.x * texel.a * texel.rgb, vec3(quorl_DynamicLightmap_HDR.y));
}
uniform highp vec4 quorl_FogParams;
uniform lowp vec4 quorl_FogColor;
// The share of the surface left after the fog between it and the camera.
highp float FogVisibility() {
 highp float depth = length(vWorld - _WorldSpaceCameraPos.xyz);
 return clamp(exp2(-quorl_FogParams.y * depth), 0.0, 1.0);
}
void main() {
 highp vec3 n = SurfaceNormal();
 highp vec3 light = Ambient(n) + Realtime() + _LightColor0.rgb * max(0.0, dot(n, _WorldSpaceLightPos0.xyz)) * Shadow();
 fragColor = vec4(mix(quorl_FogColor.rgb, _Color.rgb * light, FogVisibility()), _Color.a);
}
#endif
" }
   SubProgram "gles3 " { Bind "vertex" Vertex Bind "normal" Normal Bind "texcoord" TexCoord0 Keywords { "SHADOWS_DEPTH" "DYNAMICLIGHTMAP_ON" "FOG_EXP2" } "#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 quorl_ObjectToWorld;
uniform highp mat4 quorl_WorldToObject;
in highp vec4 _glesVertex;
in highp vec3 _glesNormal;
in highp vec4 _glesMultiTexCoord0;
out highp vec3 vWorld;
out highp vec3 vNormal;
out highp vec2 vUV;
void main() {
 gl_Position = glstate_matrix_mvp * _glesVertex;
 vWorld = (quorl_ObjectToWorld * _glesVertex).xyz;
 vNormal = transpose(mat3(quorl_WorldToObject)) * _glesNormal;
 vUV = _glesMultiTexCoord0.xy;
}
#endif
#ifdef FRAGMENT
uniform lowp vec4 _Color;
uniform highp vec4 _WorldSpaceCameraPos;
uniform highp vec4 _WorldSpaceLightPos0;
uniform highp vec4 _LightColor0;
in highp vec3 vWorld;
in highp vec3 vNormal;
in highp vec2 vUV;
out lowp vec4 fragColor;
// Meshes without normals light by their faces; either way the normal faces the camera.
highp vec3 SurfaceNormal() {
 highp vec3 n = normalize(dot(vNormal, vNormal) > 1e-8 ? vNormal : cross(dFdx(vWorld), dFdy(vWorld)));
 return dot(n, _WorldSpaceCameraPos.xyz - vWorld) < 0.0 ? -n : n;
}
uniform highp sampler2DShadow _ShadowMapTexture;
uniform highp mat4 quorl_WorldToShadow0;
uniform highp vec4 _LightShadowData;
highp float Shadow() { return mix(_LightShadowData.x, 1.0, textureProj(_ShadowMapTexture, quorl_WorldToShadow0 * vec4(vWorld, 1.0))); }
uniform highp vec4 quorl_SHAr;
uniform highp vec4 quorl_SHAg;
uniform highp vec4 quorl_SHAb;
uniform highp vec4 quorl_SHBr;
uniform highp vec4 quorl_SHBg;
uniform highp vec4 quorl_SHBb;
uniform highp vec4 quorl_SHC;
uniform highp vec4 quorl_ColorSpaceLuminance;
// The ambient light and the lights folded into the object's spherical harmonics. They hold linear
// colour, which a frame drawn in gamma space takes converted.
highp vec3 Ambient(highp vec3 n) {
 highp vec4 n1 = vec4(n, 1.0);
 highp vec4 n2 = n.xyzz * n.yzzx;
 highp vec3 light = vec3(dot(quorl_SHAr, n1), dot(quorl_SHAg, n1), dot(quorl_SHAb, n1));
 light += vec3(dot(quorl_SHBr, n2), dot(quorl_SHBg, n2), dot(quorl_SHBb, n2));
 light = max(light + quorl_SHC.rgb * (n.x * n.x - n.y * n.y), vec3(0.0));
 return quorl_ColorSpaceLuminance.w > 0.5 ? light : max(1.055 * pow(light, vec3(0.416666667)) - 0.055, vec3(0.0));
}
uniform highp sampler2D quorl_DynamicLightmap;
uniform highp vec4 quorl_DynamicLightmapST;
uniform highp vec4 quorl_DynamicLightmap_HDR;
highp vec3 Realtime() {
 highp vec4 texel = texture(quorl_DynamicLightmap, vUV * quorl_DynamicLightmapST.xy + quorl_DynamicLightmapST.zw);
 return pow(quorl_DynamicLightmap_HDR.x * texel.a * texel.rgb, vec3(quorl_DynamicLightmap_HDR.y));
}
uniform highp vec4 quorl_FogParams;
uniform lowp vec4 quorl_FogColor;
// The share of the surface left after the fog between it and the camera.
highp float FogVisibility() {
 highp float depth = length(vWorld - _WorldSpaceCameraPos.xyz);
 return clamp(exp2(-(quorl_FogParams.x * depth) * (quorl_FogParams.x * depth)), 0.0, 1.0);
}
void main() {
 highp vec3 n = SurfaceNormal();
 highp vec3 light = Ambient(n) + Realtime() + _LightColor0.rgb * max(0.0, dot(n, _WorldSpaceLightPos0.xyz)) * Shadow();
 fragColor = vec4(mix(quorl_FogColor.rgb, _Color.rgb * light, FogVisibility()), _Color.a);
}
#endif
" } }
  Program "fp" { SubProgram "gles3 " { "#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 quorl_ObjectToWorld;
uniform highp mat4 quorl_WorldToObject;
in highp vec4 _glesVertex;
in highp vec3 _glesNormal;
in highp vec4 _glesMultiTexCoord0;
out highp vec3 vWorld;
out highp vec3 vNormal;
out highp vec2 vUV;
void main() {
 gl_Position = glstate_matrix_mvp * _glesVertex;
 vWorld = (quorl_ObjectToWorld * _glesVertex).xyz;
 vNormal = transpose(mat3(quorl_WorldToObject)) * _glesNormal;
 vUV = _glesMultiTexCoord0.xy;
}
#endif
#ifdef FRAGMENT
uniform lowp vec4 _Color;
uniform highp vec4 _WorldSpaceCameraPos;
uniform highp vec4 _WorldSpaceLightPos0;
uniform highp vec4 _LightColor0;
in highp vec3 vWorld;
in highp vec3 vNormal;
in highp vec2 vUV;
out lowp vec4 fragColor;
// Meshes without normals light by their faces; either way the normal faces the camera.
highp vec3 SurfaceNormal() {
 highp vec3 n = normalize(dot(vNormal, vNormal) > 1e-8 ? vNormal : cross(dFdx(vWorld), dFdy(vWorld)));
 return dot(n, _WorldSpaceCameraPos.xyz - vWorld) < 0.0 ? -n : n;
}
highp float Shadow() { return 1.0; }
uniform highp vec4 quorl_SHAr;
uniform highp vec4 quorl_SHAg;
uniform highp vec4 quorl_SHAb;
uniform highp vec4 quorl_SHBr;
uniform highp vec4 quorl_SHBg;
uniform highp vec4 quorl_SHBb;
uniform highp vec4 quorl_SHC;
uniform highp vec4 quorl_ColorSpaceLuminance;
// The ambient light and the lights folded into the object's spherical harmonics. They hold linear
// colour, which a frame drawn in gamma space takes converted.
highp vec3 Ambient(highp vec3 n) {
 highp vec4 n1 = vec4(n, 1.0);
 highp vec4 n2 = n.xyzz * n.yzzx;
 highp vec3 light = vec3(dot(quorl_SHAr, n1), dot(quorl_SHAg, n1), dot(quorl_SHAb, n1));
 light += vec3(dot(quorl_SHBr, n2), dot(quorl_SHBg, n2), dot(quorl_SHBb, n2));
 light = max(light + quorl_SHC.rgb * (n.x * n.x - n.y * n.y), vec3(0.0));
 return quorl_ColorSpaceLuminance.w > 0.5 ? light : max(1.055 * pow(light, vec3(0.416666667)) - 0.055, vec3(0.0));
}
void main() {
 highp vec3 n = SurfaceNormal();
 highp vec3 light = Ambient(n) + _LightColor0.rgb * max(0.0, dot(n, _WorldSpaceLightPos0.xyz)) * Shadow();
 fragColor = vec4(_Color.rgb * light, _Color.a);
}
#endif
" }
   SubProgram "gles3 " { Keywords { "FOG_LINEAR" } "#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 quorl_ObjectToWorld;
uniform highp mat4 quorl_WorldToObject;
in highp vec4 _glesVertex;
in highp vec3 _glesNormal;
in highp vec4 _glesMultiTexCoord0;
out highp vec3 vWorld;
out highp vec3 vNormal;
out highp vec2 vUV;
void main() {
 gl_Position = glstate_matrix_mvp * _glesVertex;
 vWorld = (quorl_ObjectToWorld * _glesVertex).xyz;
 vNormal = transpose(mat3(quorl_WorldToObject)) * _glesNormal;
 vUV = _glesMultiTexCoord0.xy;
}
#endif
#ifdef FRAGMENT
uniform lowp vec4 _Color;
uniform highp vec4 _WorldSpaceCameraPos;
uniform highp vec4 _WorldSpaceLightPos0;
uniform highp vec4 _LightColor0;
in highp vec3 vWorld;
in highp vec3 vNormal;
in highp vec2 vUV;
out lowp vec4 fragColor;
// Meshes without normals light by their faces; either way the normal faces the camera.
highp vec3 SurfaceNormal() {
 highp vec3 n = normalize(dot(vNormal, vNormal) > 1e-8 ? vNormal : cross(dFdx(vWorld), dFdy(vWorld)));
 return dot(n, _WorldSpaceCameraPos.xyz - vWorld) < 0.0 ? -n : n;
}
highp float Shadow() { return 1.0; }
uniform highp vec4 quorl_SHAr;
uniform highp vec4 quorl_SHAg;
uniform highp vec4 quorl_SHAb;
uniform highp vec4 quorl_SHBr;
uniform highp vec4 quorl_SHBg;
uniform highp vec4 quorl_SHBb;
uniform highp vec4 quorl_SHC;
uniform highp vec4 quorl_ColorSpaceLuminance;
// The ambient light and the lights folded into the object's spherical harmonics. They hold linear
// colour, which a frame drawn in gamma space takes converted.
highp vec3 Ambient(highp vec3 n) {
 highp vec4 n1 = vec4(n, 1.0);
 highp vec4 n2 = n.xyzz * n.yzzx;
 highp vec3 light = vec3(dot(quorl_SHAr, n1), dot(quorl_SHAg, n1), dot(quorl_SHAb, n1));
 light += vec3(dot(quorl_SHBr, n2), dot(quorl_SHBg, n2), dot(quorl_SHBb, n2));
 light = max(light + quorl_SHC.rgb * (n.x * n.x - n.y * n.y), vec3(0.0));
 return quorl_ColorSpaceLuminance.w > 0.5 ? light : max(1.055 * pow(light, vec3(0.416666667)) - 0.055, vec3(0.0));
}
uniform highp vec4 quorl_FogParams;
uniform lowp vec4 quorl_FogColor;
// The share of the surface left after the fog between it and the camera.
highp float FogVisibility() {
 highp float depth = length(vWorld - _WorldSpaceCameraPos.xyz);
 return clamp(quorl_FogParams.z * depth + quorl_FogParams.w, 0.0, 1.0);
}
void main() {
 highp vec3 n = SurfaceNormal();
 highp vec3 light = Ambient(n) + _LightColor0.rgb * max(0.0, dot(n, _WorldSpaceLightPos0.xyz)) * Shadow();
 fragColor = vec4(mix(quorl_FogColor.rgb, _Color.rgb * light, FogVisibility()), _Color.a);
}
#endif
" }
   SubProgram "gles3 " { Keywords { "FOG_EXP" } "#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 quorl_ObjectToWorld;
uniform highp mat4 quorl_WorldToObject;
in highp vec4 _glesVertex;
in highp vec3 _glesNormal;
in highp vec4 _glesMultiTexCoord0;
out highp vec3 vWorld;
out highp vec3 vNormal;
out highp vec2 vUV;
void main() {
 gl_Position = glstate_matrix_mvp * _glesVertex;
 vWorld = (quorl_ObjectToWorld * _glesVertex).xyz;
 vNormal = transpose(mat3(quorl_WorldToObject)) * _glesNormal;
 vUV = _glesMultiTexCoord0.xy;
}
#endif
#ifdef FRAGMENT
uniform lowp vec4 _Color;
uniform highp vec4 _WorldSpaceCameraPos;
uniform highp vec4 _WorldSpaceLightPos0;
uniform highp vec4 _LightColor0;
in highp vec3 vWorld;
in highp vec3 vNormal;
in highp vec2 vUV;
out lowp vec4 fragColor;
// Meshes without normals light by their faces; either way the normal faces the camera.
highp vec3 SurfaceNormal() {
 highp vec3 n = normalize(dot(vNormal, vNormal) > 1e-8 ? vNormal : cross(dFdx(vWorld), dFdy(vWorld)));
 return dot(n, _WorldSpaceCameraPos.xyz - vWorld) < 0.0 ? -n : n;
}
highp float Shadow() { return 1.0; }
uniform highp vec4 quorl_SHAr;
uniform highp vec4 quorl_SHAg;
uniform highp vec4 quorl_SHAb;
uniform highp vec4 quorl_SHBr;
uniform highp vec4 quorl_SHBg;
uniform highp vec4 quorl_SHBb;
uniform highp vec4 quorl_SHC;
uniform highp vec4 quorl_ColorSpaceLuminance;
// The ambient light and the lights folded into the object's spherical harmonics. They hold linear
// colour, which a frame drawn in gamma space takes converted.
highp vec3 Ambient(highp vec3 n) {
 highp vec4 n1 = vec4(n, 1.0);
 highp vec4 n2 = n.xyzz * n.yzzx;
 highp vec3 light = vec3(dot(quorl_SHAr, n1), dot(quorl_SHAg, n1), dot(quorl_SHAb, n1));
 light += vec3(dot(quorl_SHBr, n2), dot(quorl_SHBg, n2), dot(quorl_SHBb, n2));
 light = max(light + quorl_SHC.rgb * (n.x * n.x - n.y * n.y), vec3(0.0));
 return quorl_ColorSpaceLuminance.w > 0.5 ? light : max(1.055 * pow(light, vec3(0.416666667)) - 0.055, vec3(0.0));
}
uniform highp vec4 quorl_FogParams;
uniform lowp vec4 quorl_FogColor;
// The share of the surface left after the fog between it and the camera.
highp float FogVisibility() {
 highp float depth = length(vWorld - _WorldSpaceCameraPos.xyz);
 return clamp(exp2(-quorl_FogParams.y * depth), 0.0, 1.0);
}
void main() {
 highp vec3 n = SurfaceNormal();
 highp vec3 light = Ambient(n) + _LightColor0.rgb * max(0.0, dot(n, _WorldSpaceLightPos0.xyz)) * Shadow();
 fragColor = vec4(mix(quorl_FogColor.rgb, _Color.rgb * light, FogVisibility()), _Color.a);
}
#endif
" }
   SubProgram "gles3 " { Keywords { "FOG_EXP2" } "#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 quorl_ObjectToWorld;
uniform highp mat4 quorl_WorldToObject;
in highp vec4 _glesVertex;
in highp vec3 _glesNormal;
in highp vec4 _glesMultiTexCoord0;
out highp vec3 vWorld;
out highp vec3 vNormal;
out highp vec2 vUV;
void main() {
 gl_Position = glstate_matrix_mvp * _glesVertex;
 vWorld = (quorl_ObjectToWorld * _glesVertex).xyz;
 vNormal = transpose(mat3(quorl_WorldToObject)) * _glesNormal;
 vUV = _glesMultiTexCoord0.xy;
}
#endif
#ifdef FRAGMENT
uniform lowp vec4 _Color;
uniform highp vec4 _WorldSpaceCameraPos;
uniform highp vec4 _WorldSpaceLightPos0;
uniform highp vec4 _LightColor0;
in highp vec3 vWorld;
in highp vec3 vNormal;
in highp vec2 vUV;
out lowp vec4 fragColor;
// Meshes without normals light by their faces; either way the normal faces the camera.
highp vec3 SurfaceNormal() {
 highp vec3 n = normalize(dot(vNormal, vNormal) > 1e-8 ? vNormal : cross(dFdx(vWorld), dFdy(vWorld)));
 return dot(n, _WorldSpaceCameraPos.xyz - vWorld) < 0.0 ? -n : n;
}
highp float Shadow() { return 1.0; }
uniform highp vec4 quorl_SHAr;
uniform highp vec4 quorl_SHAg;
uniform highp vec4 quorl_SHAb;
uniform highp vec4 quorl_SHBr;
uniform highp vec4 quorl_SHBg;
uniform highp vec4 quorl_SHBb;
uniform highp vec4 quorl_SHC;
uniform highp vec4 quorl_ColorSpaceLuminance;
// The ambient light and the lights folded into the object's spherical harmonics. They hold linear
// colour, which a frame drawn in gamma space takes converted.
highp vec3 Ambient(highp vec3 n) {
 highp vec4 n1 = vec4(n, 1.0);
 highp vec4 n2 = n.xyzz * n.yzzx;
 highp vec3 light = vec3(dot(quorl_SHAr, n1), dot(quorl_SHAg, n1), dot(quorl_SHAb, n1));
 light += vec3(dot(quorl_SHBr, n2), dot(quorl_SHBg, n2), dot(quorl_SHBb, n2));
 light = max(light + quorl_SHC.rgb * (n.x * n.x - n.y * n.y), vec3(0.0));
 return quorl_ColorSpaceLuminance.w > 0.5 ? light : max(1.055 * pow(light, vec3(0.416666667)) - 0.055, vec3(0.0));
}
uniform highp vec4 quorl_FogParams;
uniform lowp vec4 quorl_FogColor;
// The share of the surface left after the fog between it and the camera.
highp float FogVisibility() {
 highp float depth = length(vWorld - _WorldSpaceCameraPos.xyz);
 return clamp(exp2(-(quorl_FogParams.x * depth) * (quorl_FogParams.x * depth)), 0.0, 1.0);
}
void main() {
 highp vec3 n = SurfaceNormal();
 highp vec3 light = Ambient(n) + _LightColor0.rgb * max(0.0, dot(n, _WorldSpaceLightPos0.xyz)) * Shadow();
 fragColor = vec4(mix(quorl_FogColor.rgb, _Color.rgb * light, FogVisibility()), _Color.a);
}
#endif
" }
   SubProgram "gles3 " { Keywords { "SHADOWS_SCREEN" } "#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 quorl_ObjectToWorld;
uniform highp mat4 quorl_WorldToObject;
in highp vec4 _glesVertex;
in highp vec3 _glesNormal;
in highp vec4 _glesMultiTexCoord0;
out highp vec3 vWorld;
out highp vec3 vNormal;
out highp vec2 vUV;
void main() {
 gl_Position = glstate_matrix_mvp * _glesVertex;
 vWorld = (quorl_ObjectToWorld * _glesVertex).xyz;
 vNormal = transpose(mat3(quorl_WorldToObject)) * _glesNormal;
 vUV = _glesMultiTexCoord0.xy;
}
#endif
#ifdef FRAGMENT
uniform lowp vec4 _Color;
uniform highp vec4 _WorldSpaceCameraPos;
uniform highp vec4 _WorldSpaceLightPos0;
uniform highp vec4 _LightColor0;
in highp vec3 vWorld;
in highp vec3 vNormal;
in highp vec2 vUV;
out lowp vec4 fragColor;
// Meshes without normals light by their faces; either way the normal faces the camera.
highp vec3 SurfaceNormal() {
 highp vec3 n = normalize(dot(vNormal, vNormal) > 1e-8 ? vNormal : cross(dFdx(vWorld), dFdy(vWorld)));
 return dot(n, _WorldSpaceCameraPos.xyz - vWorld) < 0.0 ? -n : n;
}
uniform highp sampler2D _ShadowMapTexture;
uniform highp vec4 _ScreenParams;
highp float Shadow() { return texture(_ShadowMapTexture, gl_FragCoord.xy / _ScreenParams.xy).r; }
uniform highp vec4 quorl_SHAr;
uniform highp vec4 quorl_SHAg;
uniform highp vec4 quorl_SHAb;
uniform highp vec4 quorl_SHBr;
uniform highp vec4 quorl_SHBg;
uniform highp vec4 quorl_SHBb;
uniform highp vec4 quorl_SHC;
uniform highp vec4 quorl_ColorSpaceLuminance;
// The ambient light and the lights folded into the object's spherical harmonics. They hold linear
// colour, which a frame drawn in gamma space takes converted.
highp vec3 Ambient(highp vec3 n) {
 highp vec4 n1 = vec4(n, 1.0);
 highp vec4 n2 = n.xyzz * n.yzzx;
 highp vec3 light = vec3(dot(quorl_SHAr, n1), dot(quorl_SHAg, n1), dot(quorl_SHAb, n1));
 light += vec3(dot(quorl_SHBr, n2), dot(quorl_SHBg, n2), dot(quorl_SHBb, n2));
 light = max(light + quorl_SHC.rgb * (n.x * n.x - n.y * n.y), vec3(0.0));
 return quorl_ColorSpaceLuminance.w > 0.5 ? light : max(1.055 * pow(light, vec3(0.416666667)) - 0.055, vec3(0.0));
}
void main() {
 highp vec3 n = SurfaceNormal();
 highp vec3 light = Ambient(n) + _LightColor0.rgb * max(0.0, dot(n, _WorldSpaceLightPos0.xyz)) * Shadow();
 fragColor = vec4(_Color.rgb * light, _Color.a);
}
#endif
" }
   SubProgram "gles3 " { Keywords { "SHADOWS_SCREEN" "FOG_LINEAR" } "#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 quorl_ObjectToWorld;
uniform highp mat4 quorl_WorldToObject;
in highp vec4 _glesVertex;
in highp vec3 _glesNormal;
in highp vec4 _glesMultiTexCoord0;
out highp vec3 vWorld;
out highp vec3 vNormal;
out highp vec2 vUV;
void main() {
 gl_Position = glstate_matrix_mvp * _glesVertex;
 vWorld = (quorl_ObjectToWorld * _glesVertex).xyz;
 vNormal = transpose(mat3(quorl_WorldToObject)) * _glesNormal;
 vUV = _glesMultiTexCoord0.xy;
}
#endif
#ifdef FRAGMENT
uniform lowp vec4 _Color;
uniform highp vec4 _WorldSpaceCameraPos;
uniform highp vec4 _WorldSpaceLightPos0;
uniform highp vec4 _LightColor0;
in highp vec3 vWorld;
in highp vec3 vNormal;
in highp vec2 vUV;
out lowp vec4 fragColor;
// Meshes without normals light by their faces; either way the normal faces the camera.
highp vec3 SurfaceNormal() {
 highp vec3 n = normalize(dot(vNormal, vNormal) > 1e-8 ? vNormal : cross(dFdx(vWorld), dFdy(vWorld)));
 return dot(n, _WorldSpaceCameraPos.xyz - vWorld) < 0.0 ? -n : n;
}
uniform highp sampler2D _ShadowMapTexture;
uniform highp vec4 _ScreenParams;
highp float Shadow() { return texture(_ShadowMapTexture, gl_FragCoord.xy / _ScreenParams.xy).r; }
uniform highp vec4 quorl_SHAr;
uniform highp vec4 quorl_SHAg;
uniform highp vec4 quorl_SHAb;
uniform highp vec4 quorl_SHBr;
uniform highp vec4 quorl_SHBg;
uniform highp vec4 quorl_SHBb;
uniform highp vec4 quorl_SHC;
uniform highp vec4 quorl_ColorSpaceLuminance;
// The ambient light and the lights folded into the object's spherical harmonics. They hold linear
// colour, which a frame drawn in gamma space takes converted.
highp vec3 Ambient(highp vec3 n) {
 highp vec4 n1 = vec4(n, 1.0);
 highp vec4 n2 = n.xyzz * n.yzzx;
 highp vec3 light = vec3(dot(quorl_SHAr, n1), dot(quorl_SHAg, n1), dot(quorl_SHAb, n1));
 light += vec3(dot(quorl_SHBr, n2), dot(quorl_SHBg, n2), dot(quorl_SHBb, n2));
 light = max(light + quorl_SHC.rgb * (n.x * n.x - n.y * n.y), vec3(0.0));
 return quorl_ColorSpaceLuminance.w > 0.5 ? light : max(1.055 * pow(light, vec3(0.416666667)) - 0.055, vec3(0.0));
}
uniform highp vec4 quorl_FogParams;
uniform lowp vec4 quorl_FogColor;
// The share of the surface left after the fog between it and the camera.
highp float FogVisibility() {
 highp float depth = length(vWorld - _WorldSpaceCameraPos.xyz);
 return clamp(quorl_FogParams.z * depth + quorl_FogParams.w, 0.0, 1.0);
}
void main() {
 highp vec3 n = SurfaceNormal();
 highp vec3 light = Ambient(n) + _LightColor0.rgb * max(0.0, dot(n, _WorldSpaceLightPos0.xyz)) * Shadow();
 fragColor = vec4(mix(quorl_FogColor.rgb, _Color.rgb * light, FogVisibility()), _Color.a);
}
#endif
" }
   SubProgram "gles3 " { Keywords { "SHADOWS_SCREEN" "FOG_EXP" } "#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 quorl_ObjectToWorld;
uniform highp mat4 quorl_WorldToObject;
in highp vec4 _glesVertex;
in highp vec3 _glesNormal;
in highp vec4 _glesMultiTexCoord0;
out highp vec3 vWorld;
out highp vec3 vNormal;
out highp vec2 vUV;
void main() {
 gl_Position = glstate_matrix_mvp * _glesVertex;
 vWorld = (quorl_ObjectToWorld * _glesVertex).xyz;
 vNormal = transpose(mat3(quorl_WorldToObject)) * _glesNormal;
 vUV = _glesMultiTexCoord0.xy;
}
#endif
#ifdef FRAGMENT
uniform lowp vec4 _Color;
uniform highp vec4 _WorldSpaceCameraPos;
uniform highp vec4 _WorldSpaceLightPos0;
uniform highp vec4 _LightColor0;
in highp vec3 vWorld;
in highp vec3 vNormal;
in highp vec2 vUV;
out lowp vec4 fragColor;
// Meshes without normals light by their faces; either way the normal faces the camera.
highp vec3 SurfaceNormal() {
 highp vec3 n = normalize(dot(vNormal, vNormal) > 1e-8 ? vNormal : cross(dFdx(vWorld), dFdy(vWorld)));
 return dot(n, _WorldSpaceCameraPos.xyz - vWorld) < 0.0 ? -n : n;
}
uniform highp sampler2D _ShadowMapTexture;
uniform highp vec4 _ScreenParams;
highp float Shadow() { return texture(_ShadowMapTexture, gl_FragCoord.xy / _ScreenParams.xy).r; }
uniform highp vec4 quorl_SHAr;
uniform highp vec4 quorl_SHAg;
uniform highp vec4 quorl_SHAb;
uniform highp vec4 quorl_SHBr;
uniform highp vec4 quorl_SHBg;
uniform highp vec4 quorl_SHBb;
uniform highp vec4 quorl_SHC;
uniform highp vec4 quorl_ColorSpaceLuminance;
// The ambient light and the lights folded into the object's spherical harmonics. They hold linear
// colour, which a frame drawn in gamma space takes converted.
highp vec3 Ambient(highp vec3 n) {
 highp vec4 n1 = vec4(n, 1.0);
 highp vec4 n2 = n.xyzz * n.yzzx;
 highp vec3 light = vec3(dot(quorl_SHAr, n1), dot(quorl_SHAg, n1), dot(quorl_SHAb, n1));
 light += vec3(dot(quorl_SHBr, n2), dot(quorl_SHBg, n2), dot(quorl_SHBb, n2));
 light = max(light + quorl_SHC.rgb * (n.x * n.x - n.y * n.y), vec3(0.0));
 return quorl_ColorSpaceLuminance.w > 0.5 ? light : max(1.055 * pow(light, vec3(0.416666667)) - 0.055, vec3(0.0));
}
uniform highp vec4 quorl_FogParams;
uniform lowp vec4 quorl_FogColor;
// The share of the surface left after the fog between it and the camera.
highp float FogVisibility() {
 highp float depth = length(vWorld - _WorldSpaceCameraPos.xyz);
 return clamp(exp2(-quorl_FogParams.y * depth), 0.0, 1.0);
}
void main() {
 highp vec3 n = SurfaceNormal();
 highp vec3 light = Ambient(n) + _LightColor0.rgb * max(0.0, dot(n, _WorldSpaceLightPos0.xyz)) * Shadow();
 fragColor = vec4(mix(quorl_FogColor.rgb, _Color.rgb * light, FogVisibility()), _Color.a);
}
#endif
" }
   SubProgram "gles3 " { Keywords { "SHADOWS_SCREEN" "FOG_EXP2" } "#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 quorl_ObjectToWorld;
uniform highp mat4 quorl_WorldToObject;
in highp vec4 _glesVertex;
in highp vec3 _glesNormal;
in highp vec4 _glesMultiTexCoord0;
out highp vec3 vWorld;
out highp vec3 vNormal;
out highp vec2 vUV;
void main() {
 gl_Position = glstate_matrix_mvp * _glesVertex;
 vWorld = (quorl_ObjectToWorld * _glesVertex).xyz;
 vNormal = transpose(mat3(quorl_WorldToObject)) * _glesNormal;
 vUV = _glesMultiTexCoord0.xy;
}
#endif
#ifdef FRAGMENT
uniform lowp vec4 _Color;
uniform highp vec4 _WorldSpaceCameraPos;
uniform highp vec4 _WorldSpaceLightPos0;
uniform highp vec4 _LightColor0;
in highp vec3 vWorld;
in highp vec3 vNormal;
in highp vec2 vUV;
out lowp vec4 fragColor;
// Meshes without normals light by their faces; either way the normal faces the camera.
highp vec3 SurfaceNormal() {
 highp vec3 n = normalize(dot(vNormal, vNormal) > 1e-8 ? vNormal : cross(dFdx(vWorld), dFdy(vWorld)));
 return dot(n, _WorldSpaceCameraPos.xyz - vWorld) < 0.0 ? -n : n;
}
uniform highp sampler2D _ShadowMapTexture;
uniform highp vec4 _ScreenParams;
highp float Shadow() { return texture(_ShadowMapTexture, gl_FragCoord.xy / _ScreenParams.xy).r; }
uniform highp vec4 quorl_SHAr;
uniform highp vec4 quorl_SHAg;
uniform highp vec4 quorl_SHAb;
uniform highp vec4 quorl_SHBr;
uniform highp vec4 quorl_SHBg;
uniform highp vec4 quorl_SHBb;
uniform highp vec4 quorl_SHC;
uniform highp vec4 quorl_ColorSpaceLuminance;
// The ambient light and the lights folded into the object's spherical harmonics. They hold linear
// colour, which a frame drawn in gamma space takes converted.
highp vec3 Ambient(highp vec3 n) {
 highp vec4 n1 = vec4(n, 1.0);
 highp vec4 n2 = n.xyzz * n.yzzx;
 highp vec3 light = vec3(dot(quorl_SHAr, n1), dot(quorl_SHAg, n1), dot(quorl_SHAb, n1));
 light += vec3(dot(quorl_SHBr, n2), dot(quorl_SHBg, n2), dot(quorl_SHBb, n2));
 light = max(light + quorl_SHC.rgb * (n.x * n.x - n.y * n.y), vec3(0.0));
 return quorl_ColorSpaceLuminance.w > 0.5 ? light : max(1.055 * pow(light, vec3(0.416666667)) - 0.055, vec3(0.0));
}
uniform highp vec4 quorl_FogParams;
uniform lowp vec4 quorl_FogColor;
// The share of the surface left after the fog between it and the camera.
highp float FogVisibility() {
 highp float depth = length(vWorld - _WorldSpaceCameraPos.xyz);
 return clamp(exp2(-(quorl_FogParams.x * depth) * (quorl_FogParams.x * depth)), 0.0, 1.0);
}
void main() {
 highp vec3 n = SurfaceNormal();
 highp vec3 light = Ambient(n) + _LightColor0.rgb * max(0.0, dot(n, _WorldSpaceLightPos0.xyz)) * Shadow();
 fragColor = vec4(mix(quorl_FogColor.rgb, _Color.rgb * light, FogVisibility()), _Color.a);
}
#endif
" }
   SubProgram "gles3 " { Keywords { "SHADOWS_DEPTH" } "#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 quorl_ObjectToWorld;
uniform highp mat4 quorl_WorldToObject;
in highp vec4 _glesVertex;
in highp vec3 _glesNormal;
in highp vec4 _glesMultiTexCoord0;
out highp vec3 vWorld;
out highp vec3 vNormal;
out highp vec2 vUV;
void main() {
 gl_Position = glstate_matrix_mvp * _glesVertex;
 vWorld = (quorl_ObjectToWorld * _glesVertex).xyz;
 vNormal = transpose(mat3(quorl_WorldToObject)) * _glesNormal;
 vUV = _glesMultiTexCoord0.xy;
}
#endif
#ifdef FRAGMENT
uniform lowp vec4 _Color;
uniform highp vec4 _WorldSpaceCameraPos;
uniform highp vec4 _WorldSpaceLightPos0;
uniform highp vec4 _LightColor0;
in highp vec3 vWorld;
in highp vec3 vNormal;
in highp vec2 vUV;
out lowp vec4 fragColor;
// Meshes without normals light by their faces; either way the normal faces the camera.
highp vec3 SurfaceNormal() {
 highp vec3 n = normalize(dot(vNormal, vNormal) > 1e-8 ? vNormal : cross(dFdx(vWorld), dFdy(vWorld)));
 return dot(n, _WorldSpaceCameraPos.xyz - vWorld) < 0.0 ? -n : n;
}
uniform highp sampler2DShadow _ShadowMapTexture;
uniform highp mat4 quorl_WorldToShadow0;
uniform highp vec4 _LightShadowData;
highp float Shadow() { return mix(_LightShadowData.x, 1.0, textureProj(_ShadowMapTexture, quorl_WorldToShadow0 * vec4(vWorld, 1.0))); }
uniform highp vec4 quorl_SHAr;
uniform highp vec4 quorl_SHAg;
uniform highp vec4 quorl_SHAb;
uniform highp vec4 quorl_SHBr;
uniform highp vec4 quorl_SHBg;
uniform highp vec4 quorl_SHBb;
uniform highp vec4 quorl_SHC;
uniform highp vec4 quorl_ColorSpaceLuminance;
// The ambient light and the lights folded into the object's spherical harmonics. They hold linear
// colour, which a frame drawn in gamma space takes converted.
highp vec3 Ambient(highp vec3 n) {
 highp vec4 n1 = vec4(n, 1.0);
 highp vec4 n2 = n.xyzz * n.yzzx;
 highp vec3 light = vec3(dot(quorl_SHAr, n1), dot(quorl_SHAg, n1), dot(quorl_SHAb, n1));
 light += vec3(dot(quorl_SHBr, n2), dot(quorl_SHBg, n2), dot(quorl_SHBb, n2));
 light = max(light + quorl_SHC.rgb * (n.x * n.x - n.y * n.y), vec3(0.0));
 return quorl_ColorSpaceLuminance.w > 0.5 ? light : max(1.055 * pow(light, vec3(0.416666667)) - 0.055, vec3(0.0));
}
void main() {
 highp vec3 n = SurfaceNormal();
 highp vec3 light = Ambient(n) + _LightColor0.rgb * max(0.0, dot(n, _WorldSpaceLightPos0.xyz)) * Shadow();
 fragColor = vec4(_Color.rgb * light, _Color.a);
}
#endif
" }
   SubProgram "gles3 " { Keywords { "SHADOWS_DEPTH" "FOG_LINEAR" } "#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 quorl_ObjectToWorld;
uniform highp mat4 quorl_WorldToObject;
in highp vec4 _glesVertex;
in highp vec3 _glesNormal;
in highp vec4 _glesMultiTexCoord0;
out highp vec3 vWorld;
out highp vec3 vNormal;
out highp vec2 vUV;
void main() {
 gl_Position = glstate_matrix_mvp * _glesVertex;
 vWorld = (quorl_ObjectToWorld * _glesVertex).xyz;
 vNormal = transpose(mat3(quorl_WorldToObject)) * _glesNormal;
 vUV = _glesMultiTexCoord0.xy;
}
#endif
#ifdef FRAGMENT
uniform lowp vec4 _Color;
uniform highp vec4 _WorldSpaceCameraPos;
uniform highp vec4 _WorldSpaceLightPos0;
uniform highp vec4 _LightColor0;
in highp vec3 vWorld;
in highp vec3 vNormal;
in highp vec2 vUV;
out lowp vec4 fragColor;
// Meshes without normals light by their faces; either way the normal faces the camera.
highp vec3 SurfaceNormal() {
 highp vec3 n = normalize(dot(vNormal, vNormal) > 1e-8 ? vNormal : cross(dFdx(vWorld), dFdy(vWorld)));
 return dot(n, _WorldSpaceCameraPos.xyz - vWorld) < 0.0 ? -n : n;
}
uniform highp sampler2DShadow _ShadowMapTexture;
uniform highp mat4 quorl_WorldToShadow0;
uniform highp vec4 _LightShadowData;
highp float Shadow() { return mix(_LightShadowData.x, 1.0, textureProj(_ShadowMapTexture, quorl_WorldToShadow0 * vec4(vWorld, 1.0))); }
uniform highp vec4 quorl_SHAr;
uniform highp vec4 quorl_SHAg;
uniform highp vec4 quorl_SHAb;
uniform highp vec4 quorl_SHBr;
uniform highp vec4 quorl_SHBg;
uniform highp vec4 quorl_SHBb;
uniform highp vec4 quorl_SHC;
uniform highp vec4 quorl_ColorSpaceLuminance;
// The ambient light and the lights folded into the object's spherical harmonics. They hold linear
// colour, which a frame drawn in gamma space takes converted.
highp vec3 Ambient(highp vec3 n) {
 highp vec4 n1 = vec4(n, 1.0);
 highp vec4 n2 = n.xyzz * n.yzzx;
 highp vec3 light = vec3(dot(quorl_SHAr, n1), dot(quorl_SHAg, n1), dot(quorl_SHAb, n1));
 light += vec3(dot(quorl_SHBr, n2), dot(quorl_SHBg, n2), dot(quorl_SHBb, n2));
 light = max(light + quorl_SHC.rgb * (n.x * n.x - n.y * n.y), vec3(0.0));
 return quorl_ColorSpaceLuminance.w > 0.5 ? light : max(1.055 * pow(light, vec3(0.416666667)) - 0.055, vec3(0.0));
}
uniform highp vec4 quorl_FogParams;
uniform lowp vec4 quorl_FogColor;
// The share of the surface left after the fog between it and the camera.
highp float FogVisibility() {
 highp float depth = length(vWorld - _WorldSpaceCameraPos.xyz);
 return clamp(quorl_FogParams.z * depth + quorl_FogParams.w, 0.0, 1.0);
}
void main() {
 highp vec3 n = SurfaceNormal();
 highp vec3 light = Ambient(n) + _LightColor0.rgb * max(0.0, dot(n, _WorldSpaceLightPos0.xyz)) * Shadow();
 fragColor = vec4(mix(quorl_FogColor.rgb, _Color.rgb * light, FogVisibility()), _Color.a);
}
#endif
" }
   SubProgram "gles3 " { Keywords { "SHADOWS_DEPTH" "FOG_EXP" } "#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 quorl_ObjectToWorld;
uniform highp mat4 quorl_WorldToObject;
in highp vec4 _glesVertex;
in highp vec3 _glesNormal;
in highp vec4 _glesMultiTexCoord0;
out highp vec3 vWorld;
out highp vec3 vNormal;
out highp vec2 vUV;
void main() {
 gl_Position = glstate_matrix_mvp * _glesVertex;
 vWorld = (quorl_ObjectToWorld * _glesVertex).xyz;
 vNormal = transpose(mat3(quorl_WorldToObject)) * _glesNormal;
 vUV = _glesMultiTexCoord0.xy;
}
#endif
#ifdef FRAGMENT
uniform lowp vec4 _Color;
uniform highp vec4 _WorldSpaceCameraPos;
uniform highp vec4 _WorldSpaceLightPos0;
uniform highp vec4 _LightColor0;
in highp vec3 vWorld;
in highp vec3 vNormal;
in highp vec2 vUV;
out lowp vec4 fragColor;
// Meshes without normals light by their faces; either way the normal faces the camera.
highp vec3 SurfaceNormal() {
 highp vec3 n = normalize(dot(vNormal, vNormal) > 1e-8 ? vNormal : cross(dFdx(vWorld), dFdy(vWorld)));
 return dot(n, _WorldSpaceCameraPos.xyz - vWorld) < 0.0 ? -n : n;
}
uniform highp sampler2DShadow _ShadowMapTexture;
uniform highp mat4 quorl_WorldToShadow0;
uniform highp vec4 _LightShadowData;
highp float Shadow() { return mix(_LightShadowData.x, 1.0, textureProj(_ShadowMapTexture, quorl_WorldToShadow0 * vec4(vWorld, 1.0))); }
uniform highp vec4 quorl_SHAr;
uniform highp vec4 quorl_SHAg;
uniform highp vec4 quorl_SHAb;
uniform highp vec4 quorl_SHBr;
uniform highp vec4 quorl_SHBg;
uniform highp vec4 quorl_SHBb;
uniform highp vec4 quorl_SHC;
uniform highp vec4 quorl_ColorSpaceLuminance;
// The ambient light and the lights folded into the object's spherical harmonics. They hold linear
// colour, which a frame drawn in gamma space takes converted.
highp vec3 Ambient(highp vec3 n) {
 highp vec4 n1 = vec4(n, 1.0);
 highp vec4 n2 = n.xyzz * n.yzzx;
 highp vec3 light = vec3(dot(quorl_SHAr, n1), dot(quorl_SHAg, n1), dot(quorl_SHAb, n1));
 light += vec3(dot(quorl_SHBr, n2), dot(quorl_SHBg, n2), dot(quorl_SHBb, n2));
 light = max(light + quorl_SHC.rgb * (n.x * n.x - n.y * n.y), vec3(0.0));
 return quorl_ColorSpaceLuminance.w > 0.5 ? light : max(1.055 * pow(light, vec3(0.416666667)) - 0.055, vec3(0.0));
}
uniform highp vec4 quorl_FogParams;
uniform lowp vec4 quorl_FogColor;
// The share of the surface left after the fog between it and the camera.
highp float FogVisibility() {
 highp float depth = length(vWorld - _WorldSpaceCameraPos.xyz);
 return clamp(exp2(-quorl_FogParams.y * depth), 0.0, 1.0);
}
void main() {
 highp vec3 n = SurfaceNormal();
 highp vec3 light = Ambient(n) + _LightColor0.rgb * max(0.0, dot(n, _WorldSpaceLightPos0.xyz)) * Shadow();
 fragColor = vec4(mix(quorl_FogColor.rgb, _Color.rgb * light, FogVisibility()), _Color.a);
}
#endif
" }
   SubProgram "gles3 " { Keywords { "SHADOWS_DEPTH" "FOG_EXP2" } "#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 quorl_ObjectToWorld;
uniform highp mat4 quorl_WorldToObject;
in highp vec4 _glesVertex;
in highp vec3 _glesNormal;
in highp vec4 _glesMultiTexCoord0;
out highp vec3 vWorld;
out highp vec3 vNormal;
out highp vec2 vUV;
void main() {
 gl_Position = glstate_matrix_mvp * _glesVertex;
 vWorld = (quorl_ObjectToWorld * _glesVertex).xyz;
 vNormal = transpose(mat3(quorl_WorldToObject)) * _glesNormal;
 vUV = _glesMultiTexCoord0.xy;
}
#endif
#ifdef FRAGMENT
uniform lowp vec4 _Color;
uniform highp vec4 _WorldSpaceCameraPos;
uniform highp vec4 _WorldSpaceLightPos0;
uniform highp vec4 _LightColor0;
in highp vec3 vWorld;
in highp vec3 vNormal;
in highp vec2 vUV;
out lowp vec4 fragColor;
// Meshes without normals light by their faces; either way the normal faces the camera.
highp vec3 SurfaceNormal() {
 highp vec3 n = normalize(dot(vNormal, vNormal) > 1e-8 ? vNormal : cross(dFdx(vWorld), dFdy(vWorld)));
 return dot(n, _WorldSpaceCameraPos.xyz - vWorld) < 0.0 ? -n : n;
}
uniform highp sampler2DShadow _ShadowMapTexture;
uniform highp mat4 quorl_WorldToShadow0;
uniform highp vec4 _LightShadowData;
highp float Shadow() { return mix(_LightShadowData.x, 1.0, textureProj(_ShadowMapTexture, quorl_WorldToShadow0 * vec4(vWorld, 1.0))); }
uniform highp vec4 quorl_SHAr;
uniform highp vec4 quorl_SHAg;
uniform highp vec4 quorl_SHAb;
uniform highp vec4 quorl_SHBr;
uniform highp vec4 quorl_SHBg;
uniform highp vec4 quorl_SHBb;
uniform highp vec4 quorl_SHC;
uniform highp vec4 quorl_ColorSpaceLuminance;
// The ambient light and the lights folded into the object's spherical harmonics. They hold linear
// colour, which a frame drawn in gamma space takes converted.
highp vec3 Ambient(highp vec3 n) {
 highp vec4 n1 = vec4(n, 1.0);
 highp vec4 n2 = n.xyzz * n.yzzx;
 highp vec3 light = vec3(dot(quorl_SHAr, n1), dot(quorl_SHAg, n1), dot(quorl_SHAb, n1));
 light += vec3(dot(quorl_SHBr, n2), dot(quorl_SHBg, n2), dot(quorl_SHBb, n2));
 light = max(light + quorl_SHC.rgb * (n.x * n.x - n.y * n.y), vec3(0.0));
 return quorl_ColorSpaceLuminance.w > 0.5 ? light : max(1.055 * pow(light, vec3(0.416666667)) - 0.055, vec3(0.0));
}
uniform highp vec4 quorl_FogParams;
uniform lowp vec4 quorl_FogColor;
// The share of the surface left after the fog between it and the camera.
highp float FogVisibility() {
 highp float depth = length(vWorld - _WorldSpaceCameraPos.xyz);
 return clamp(exp2(-(quorl_FogParams.x * depth) * (quorl_FogParams.x * depth)), 0.0, 1.0);
}
void main() {
 highp vec3 n = SurfaceNormal();
 highp vec3 light = Ambient(n) + _LightColor0.rgb * max(0.0, dot(n, _WorldSpaceLightPos0.xyz)) * Shadow();
 fragColor = vec4(mix(quorl_FogColor.rgb, _Color.rgb * light, FogVisibility()), _Color.a);
}
#endif
" }
   SubProgram "gles3 " { Keywords { "LIGHTMAP_ON" } "#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 quorl_ObjectToWorld;
uniform highp mat4 quorl_WorldToObject;
in highp vec4 _glesVertex;
in highp vec3 _glesNormal;
in highp vec4 _glesMultiTexCoord0;
out highp vec3 vWorld;
out highp vec3 vNormal;
out highp vec2 vUV;
void main() {
 gl_Position = glstate_matrix_mvp * _glesVertex;
 vWorld = (quorl_ObjectToWorld * _glesVertex).xyz;
 vNormal = transpose(mat3(quorl_WorldToObject)) * _glesNormal;
 vUV = _glesMultiTexCoord0.xy;
}
#endif
#ifdef FRAGMENT
uniform lowp vec4 _Color;
uniform highp vec4 _WorldSpaceCameraPos;
uniform highp vec4 _WorldSpaceLightPos0;
uniform highp vec4 _LightColor0;
in highp vec3 vWorld;
in highp vec3 vNormal;
in highp vec2 vUV;
out lowp vec4 fragColor;
// Meshes without normals light by their faces; either way the normal faces the camera.
highp vec3 SurfaceNormal() {
 highp vec3 n = normalize(dot(vNormal, vNormal) > 1e-8 ? vNormal : cross(dFdx(vWorld), dFdy(vWorld)));
 return dot(n, _WorldSpaceCameraPos.xyz - vWorld) < 0.0 ? -n : n;
}
highp float Shadow() { return 1.0; }
uniform highp vec4 quorl_SHAr;
uniform highp vec4 quorl_SHAg;
uniform highp vec4 quorl_SHAb;
uniform highp vec4 quorl_SHBr;
uniform highp vec4 quorl_SHBg;
uniform highp vec4 quorl_SHBb;
uniform highp vec4 quorl_SHC;
uniform highp vec4 quorl_ColorSpaceLuminance;
// The ambient light and the lights folded into the object's spherical harmonics. They hold linear
// colour, which a frame drawn in gamma space takes converted.
highp vec3 Ambient(highp vec3 n) {
 highp vec4 n1 = vec4(n, 1.0);
 highp vec4 n2 = n.xyzz * n.yzzx;
 highp vec3 light = vec3(dot(quorl_SHAr, n1), dot(quorl_SHAg, n1), dot(quorl_SHAb, n1));
 light += vec3(dot(quorl_SHBr, n2), dot(quorl_SHBg, n2), dot(quorl_SHBb, n2));
 light = max(light + quorl_SHC.rgb * (n.x * n.x - n.y * n.y), vec3(0.0));
 return quorl_ColorSpaceLuminance.w > 0.5 ? light : max(1.055 * pow(light, vec3(0.416666667)) - 0.055, vec3(0.0));
}
uniform highp sampler2D quorl_Lightmap;
uniform highp vec4 quorl_LightmapST;
uniform highp vec4 quorl_Lightmap_HDR;
highp vec3 Baked() {
 highp vec4 texel = texture(quorl_Lightmap, vUV * quorl_LightmapST.xy + quorl_LightmapST.zw);
 return quorl_Lightmap_HDR.x * pow(texel.a, quorl_Lightmap_HDR.y) * texel.rgb;
}
void main() {
 highp vec3 n = SurfaceNormal();
 highp vec3 light = Baked();
 fragColor = vec4(_Color.rgb * light, _Color.a);
}
#endif
" }
   SubProgram "gles3 " { Keywords { "LIGHTMAP_ON" "FOG_LINEAR" } "#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 quorl_ObjectToWorld;
uniform highp mat4 quorl_WorldToObject;
in highp vec4 _glesVertex;
in highp vec3 _glesNormal;
in highp vec4 _glesMultiTexCoord0;
out highp vec3 vWorld;
out highp vec3 vNormal;
out highp vec2 vUV;
void main() {
 gl_Position = glstate_matrix_mvp * _glesVertex;
 vWorld = (quorl_ObjectToWorld * _glesVertex).xyz;
 vNormal = transpose(mat3(quorl_WorldToObject)) * _glesNormal;
 vUV = _glesMultiTexCoord0.xy;
}
#endif
#ifdef FRAGMENT
uniform lowp vec4 _Color;
uniform highp vec4 _WorldSpaceCameraPos;
uniform highp vec4 _WorldSpaceLightPos0;
uniform highp vec4 _LightColor0;
in highp vec3 vWorld;
in highp vec3 vNormal;
in highp vec2 vUV;
out lowp vec4 fragColor;
// Meshes without normals light by their faces; either way the normal faces the camera.
highp vec3 SurfaceNormal() {
 highp vec3 n = normalize(dot(vNormal, vNormal) > 1e-8 ? vNormal : cross(dFdx(vWorld), dFdy(vWorld)));
 return dot(n, _WorldSpaceCameraPos.xyz - vWorld) < 0.0 ? -n : n;
}
highp float Shadow() { return 1.0; }
uniform highp vec4 quorl_SHAr;
uniform highp vec4 quorl_SHAg;
uniform highp vec4 quorl_SHAb;
uniform highp vec4 quorl_SHBr;
uniform highp vec4 quorl_SHBg;
uniform highp vec4 quorl_SHBb;
uniform highp vec4 quorl_SHC;
uniform highp vec4 quorl_ColorSpaceLuminance;
// The ambient light and the lights folded into the object's spherical harmonics. They hold linear
// colour, which a frame drawn in gamma space takes converted.
highp vec3 Ambient(highp vec3 n) {
 highp vec4 n1 = vec4(n, 1.0);
 highp vec4 n2 = n.xyzz * n.yzzx;
 highp vec3 light = vec3(dot(quorl_SHAr, n1), dot(quorl_SHAg, n1), dot(quorl_SHAb, n1));
 light += vec3(dot(quorl_SHBr, n2), dot(quorl_SHBg, n2), dot(quorl_SHBb, n2));
 light = max(light + quorl_SHC.rgb * (n.x * n.x - n.y * n.y), vec3(0.0));
 return quorl_ColorSpaceLuminance.w > 0.5 ? light : max(1.055 * pow(light, vec3(0.416666667)) - 0.055, vec3(0.0));
}
uniform highp sampler2D quorl_Lightmap;
uniform highp vec4 quorl_LightmapST;
uniform highp vec4 quorl_Lightmap_HDR;
highp vec3 Baked() {
 highp vec4 texel = texture(quorl_Lightmap, vUV * quorl_LightmapST.xy + quorl_LightmapST.zw);
 return quorl_Lightmap_HDR.x * pow(texel.a, quorl_Lightmap_HDR.y) * texel.rgb;
}
uniform highp vec4 quorl_FogParams;
uniform lowp vec4 quorl_FogColor;
// The share of the surface left after the fog between it and the camera.
highp float FogVisibility() {
 highp float depth = length(vWorld - _WorldSpaceCameraPos.xyz);
 return clamp(quorl_FogParams.z * depth + quorl_FogParams.w, 0.0, 1.0);
}
void main() {
 highp vec3 n = SurfaceNormal();
 highp vec3 light = Baked();
 fragColor = vec4(mix(quorl_FogColor.rgb, _Color.rgb * light, FogVisibility()), _Color.a);
}
#endif
" }
   SubProgram "gles3 " { Keywords { "LIGHTMAP_ON" "FOG_EXP" } "#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 quorl_ObjectToWorld;
uniform highp mat4 quorl_WorldToObject;
in highp vec4 _glesVertex;
in highp vec3 _glesNormal;
in highp vec4 _glesMultiTexCoord0;
out highp vec3 vWorld;
out highp vec3 vNormal;
out highp vec2 vUV;
void main() {
 gl_Position = glstate_matrix_mvp * _glesVertex;
 vWorld = (quorl_ObjectToWorld * _glesVertex).xyz;
 vNormal = transpose(mat3(quorl_WorldToObject)) * _glesNormal;
 vUV = _glesMultiTexCoord0.xy;
}
#endif
#ifdef FRAGMENT
uniform lowp vec4 _Color;
uniform highp vec4 _WorldSpaceCameraPos;
uniform highp vec4 _WorldSpaceLightPos0;
uniform highp vec4 _LightColor0;
in highp vec3 vWorld;
in highp vec3 vNormal;
in highp vec2 vUV;
out lowp vec4 fragColor;
// Meshes without normals light by their faces; either way the normal faces the camera.
highp vec3 SurfaceNormal() {
 highp vec3 n = normalize(dot(vNormal, vNormal) > 1e-8 ? vNormal : cross(dFdx(vWorld), dFdy(vWorld)));
 return dot(n, _WorldSpaceCameraPos.xyz - vWorld) < 0.0 ? -n : n;
}
highp float Shadow() { return 1.0; }
uniform highp vec4 quorl_SHAr;
uniform highp vec4 quorl_SHAg;
uniform highp vec4 quorl_SHAb;
uniform highp vec4 quorl_SHBr;
uniform highp vec4 quorl_SHBg;
uniform highp vec4 quorl_SHBb;
uniform highp vec4 quorl_SHC;
uniform highp vec4 quorl_ColorSpaceLuminance;
// The ambient light and the lights folded into the object's spherical harmonics. They hold linear
// colour, which a frame drawn in gamma space takes converted.
highp vec3 Ambient(highp vec3 n) {
 highp vec4 n1 = vec4(n, 1.0);
 highp vec4 n2 = n.xyzz * n.yzzx;
 highp vec3 light = vec3(dot(quorl_SHAr, n1), dot(quorl_SHAg, n1), dot(quorl_SHAb, n1));
 light += vec3(dot(quorl_SHBr, n2), dot(quorl_SHBg, n2), dot(quorl_SHBb, n2));
 light = max(light + quorl_SHC.rgb * (n.x * n.x - n.y * n.y), vec3(0.0));
 return quorl_ColorSpaceLuminance.w > 0.5 ? light : max(1.055 * pow(light, vec3(0.416666667)) - 0.055, vec3(0.0));
}
uniform highp sampler2D quorl_Lightmap;
uniform highp vec4 quorl_LightmapST;
uniform highp vec4 quorl_Lightmap_HDR;
highp vec3 Baked() {
 highp vec4 texel = texture(quorl_Lightmap, vUV * quorl_LightmapST.xy + quorl_LightmapST.zw);
 return quorl_Lightmap_HDR.x * pow(texel.a, quorl_Lightmap_HDR.y) * texel.rgb;
}
uniform highp vec4 quorl_FogParams;
uniform lowp vec4 quorl_FogColor;
// The share of the surface left after the fog between it and the camera.
highp float FogVisibility() {
 highp float depth = length(vWorld - _WorldSpaceCameraPos.xyz);
 return clamp(exp2(-quorl_FogParams.y * depth), 0.0, 1.0);
}
void main() {
 highp vec3 n = SurfaceNormal();
 highp vec3 light = Baked();
 fragColor = vec4(mix(quorl_FogColor.rgb, _Color.rgb * light, FogVisibility()), _Color.a);
}
#endif
" }
   SubProgram "gles3 " { Keywords { "LIGHTMAP_ON" "FOG_EXP2" } "#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 quorl_ObjectToWorld;
uniform highp mat4 quorl_WorldToObject;
in highp vec4 _glesVertex;
in highp vec3 _glesNormal;
in highp vec4 _glesMultiTexCoord0;
out highp vec3 vWorld;
out highp vec3 vNormal;
out highp vec2 vUV;
void main() {
 gl_Position = glstate_matrix_mvp * _glesVertex;
 vWorld = (quorl_ObjectToWorld * _glesVertex).xyz;
 vNormal = transpose(mat3(quorl_WorldToObject)) * _glesNormal;
 vUV = _glesMultiTexCoord0.xy;
}
#endif
#ifdef FRAGMENT
uniform lowp vec4 _Color;
uniform highp vec4 _WorldSpaceCameraPos;
uniform highp vec4 _WorldSpaceLightPos0;
uniform highp vec4 _LightColor0;
in highp vec3 vWorld;
in highp vec3 vNormal;
in highp vec2 vUV;
out lowp vec4 fragColor;
// Meshes without normals light by their faces; either way the normal faces the camera.
highp vec3 SurfaceNormal() {
 highp vec3 n = normalize(dot(vNormal, vNormal) > 1e-8 ? vNormal : cross(dFdx(vWorld), dFdy(vWorld)));
 return dot(n, _WorldSpaceCameraPos.xyz - vWorld) < 0.0 ? -n : n;
}
highp float Shadow() { return 1.0; }
uniform highp vec4 quorl_SHAr;
uniform highp vec4 quorl_SHAg;
uniform highp vec4 quorl_SHAb;
uniform highp vec4 quorl_SHBr;
uniform highp vec4 quorl_SHBg;
uniform highp vec4 quorl_SHBb;
uniform highp vec4 quorl_SHC;
uniform highp vec4 quorl_ColorSpaceLuminance;
// The ambient light and the lights folded into the object's spherical harmonics. They hold linear
// colour, which a frame drawn in gamma space takes converted.
highp vec3 Ambient(highp vec3 n) {
 highp vec4 n1 = vec4(n, 1.0);
 highp vec4 n2 = n.xyzz * n.yzzx;
 highp vec3 light = vec3(dot(quorl_SHAr, n1), dot(quorl_SHAg, n1), dot(quorl_SHAb, n1));
 light += vec3(dot(quorl_SHBr, n2), dot(quorl_SHBg, n2), dot(quorl_SHBb, n2));
 light = max(light + quorl_SHC.rgb * (n.x * n.x - n.y * n.y), vec3(0.0));
 return quorl_ColorSpaceLuminance.w > 0.5 ? light : max(1.055 * pow(light, vec3(0.416666667)) - 0.055, vec3(0.0));
}
uniform highp sampler2D quorl_Lightmap;
uniform highp vec4 quorl_LightmapST;
uniform highp vec4 quorl_Lightmap_HDR;
highp vec3 Baked() {
 highp vec4 texel = texture(quorl_Lightmap, vUV * quorl_LightmapST.xy + quorl_LightmapST.zw);
 return quorl_Lightmap_HDR.x * pow(texel.a, quorl_Lightmap_HDR.y) * texel.rgb;
}
uniform highp vec4 quorl_FogParams;
uniform lowp vec4 quorl_FogColor;
// The share of the surface left after the fog between it and the camera.
highp float FogVisibility() {
 highp float depth = length(vWorld - _WorldSpaceCameraPos.xyz);
 return clamp(exp2(-(quorl_FogParams.x * depth) * (quorl_FogParams.x * depth)), 0.0, 1.0);
}
void main() {
 highp vec3 n = SurfaceNormal();
 highp vec3 light = Baked();
 fragColor = vec4(mix(quorl_FogColor.rgb, _Color.rgb * light, FogVisibility()), _Color.a);
}
#endif
" }
   SubProgram "gles3 " { Keywords { "SHADOWS_SCREEN" "LIGHTMAP_ON" } "#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 quorl_ObjectToWorld;
uniform highp mat4 quorl_WorldToObject;
in highp vec4 _glesVertex;
in highp vec3 _glesNormal;
in highp vec4 _glesMultiTexCoord0;
out highp vec3 vWorld;
out highp vec3 vNormal;
out highp vec2 vUV;
void main() {
 gl_Position = glstate_matrix_mvp * _glesVertex;
 vWorld = (quorl_ObjectToWorld * _glesVertex).xyz;
 vNormal = transpose(mat3(quorl_WorldToObject)) * _glesNormal;
 vUV = _glesMultiTexCoord0.xy;
}
#endif
#ifdef FRAGMENT
uniform lowp vec4 _Color;
uniform highp vec4 _WorldSpaceCameraPos;
uniform highp vec4 _WorldSpaceLightPos0;
uniform highp vec4 _LightColor0;
in highp vec3 vWorld;
in highp vec3 vNormal;
in highp vec2 vUV;
out lowp vec4 fragColor;
// Meshes without normals light by their faces; either way the normal faces the camera.
highp vec3 SurfaceNormal() {
 highp vec3 n = normalize(dot(vNormal, vNormal) > 1e-8 ? vNormal : cross(dFdx(vWorld), dFdy(vWorld)));
 return dot(n, _WorldSpaceCameraPos.xyz - vWorld) < 0.0 ? -n : n;
}
uniform highp sampler2D _ShadowMapTexture;
uniform highp vec4 _ScreenParams;
highp float Shadow() { return texture(_ShadowMapTexture, gl_FragCoord.xy / _ScreenParams.xy).r; }
uniform highp vec4 quorl_SHAr;
uniform highp vec4 quorl_SHAg;
uniform highp vec4 quorl_SHAb;
uniform highp vec4 quorl_SHBr;
uniform highp vec4 quorl_SHBg;
uniform highp vec4 quorl_SHBb;
uniform highp vec4 quorl_SHC;
uniform highp vec4 quorl_ColorSpaceLuminance;
// The ambient light and the lights folded into the object's spherical harmonics. They hold linear
// colour, which a frame drawn in gamma space takes converted.
highp vec3 Ambient(highp vec3 n) {
 highp vec4 n1 = vec4(n, 1.0);
 highp vec4 n2 = n.xyzz * n.yzzx;
 highp vec3 light = vec3(dot(quorl_SHAr, n1), dot(quorl_SHAg, n1), dot(quorl_SHAb, n1));
 light += vec3(dot(quorl_SHBr, n2), dot(quorl_SHBg, n2), dot(quorl_SHBb, n2));
 light = max(light + quorl_SHC.rgb * (n.x * n.x - n.y * n.y), vec3(0.0));
 return quorl_ColorSpaceLuminance.w > 0.5 ? light : max(1.055 * pow(light, vec3(0.416666667)) - 0.055, vec3(0.0));
}
uniform highp sampler2D quorl_Lightmap;
uniform highp vec4 quorl_LightmapST;
uniform highp vec4 quorl_Lightmap_HDR;
highp vec3 Baked() {
 highp vec4 texel = texture(quorl_Lightmap, vUV * quorl_LightmapST.xy + quorl_LightmapST.zw);
 return quorl_Lightmap_HDR.x * pow(texel.a, quorl_Lightmap_HDR.y) * texel.rgb;
}
void main() {
 highp vec3 n = SurfaceNormal();
 highp vec3 light = Baked();
 fragColor = vec4(_Color.rgb * light, _Color.a);
}
#endif
" }
   SubProgram "gles3 " { Keywords { "SHADOWS_SCREEN" "LIGHTMAP_ON" "FOG_LINEAR" } "#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 quorl_ObjectToWorld;
uniform highp mat4 quorl_WorldToObject;
in highp vec4 _glesVertex;
in highp vec3 _glesNormal;
in highp vec4 _glesMultiTexCoord0;
out highp vec3 vWorld;
out highp vec3 vNormal;
out highp vec2 vUV;
void main() {
 gl_Position = glstate_matrix_mvp * _glesVertex;
 vWorld = (quorl_ObjectToWorld * _glesVertex).xyz;
 vNormal = transpose(mat3(quorl_WorldToObject)) * _glesNormal;
 vUV = _glesMultiTexCoord0.xy;
}
#endif
#ifdef FRAGMENT
uniform lowp vec4 _Color;
uniform highp vec4 _WorldSpaceCameraPos;
uniform highp vec4 _WorldSpaceLightPos0;
uniform highp vec4 _LightColor0;
in highp vec3 vWorld;
in highp vec3 vNormal;
in highp vec2 vUV;
out lowp vec4 fragColor;
// Meshes without normals light by their faces; either way the normal faces the camera.
highp vec3 SurfaceNormal() {
 highp vec3 n = normalize(dot(vNormal, vNormal) > 1e-8 ? vNormal : cross(dFdx(vWorld), dFdy(vWorld)));
 return dot(n, _WorldSpaceCameraPos.xyz - vWorld) < 0.0 ? -n : n;
}
uniform highp sampler2D _ShadowMapTexture;
uniform highp vec4 _ScreenParams;
highp float Shadow() { return texture(_ShadowMapTexture, gl_FragCoord.xy / _ScreenParams.xy).r; }
uniform highp vec4 quorl_SHAr;
uniform highp vec4 quorl_SHAg;
uniform highp vec4 quorl_SHAb;
uniform highp vec4 quorl_SHBr;
uniform highp vec4 quorl_SHBg;
uniform highp vec4 quorl_SHBb;
uniform highp vec4 quorl_SHC;
uniform highp vec4 quorl_ColorSpaceLuminance;
// The ambient light and the lights folded into the object's spherical harmonics. They hold linear
// colour, which a frame drawn in gamma space takes converted.
highp vec3 Ambient(highp vec3 n) {
 highp vec4 n1 = vec4(n, 1.0);
 highp vec4 n2 = n.xyzz * n.yzzx;
 highp vec3 light = vec3(dot(quorl_SHAr, n1), dot(quorl_SHAg, n1), dot(quorl_SHAb, n1));
 light += vec3(dot(quorl_SHBr, n2), dot(quorl_SHBg, n2), dot(quorl_SHBb, n2));
 light = max(light + quorl_SHC.rgb * (n.x * n.x - n.y * n.y), vec3(0.0));
 return quorl_ColorSpaceLuminance.w > 0.5 ? light : max(1.055 * pow(light, vec3(0.416666667)) - 0.055, vec3(0.0));
}
uniform highp sampler2D quorl_Lightmap;
uniform highp vec4 quorl_LightmapST;
uniform highp vec4 quorl_Lightmap_HDR;
highp vec3 Baked() {
 highp vec4 texel = texture(quorl_Lightmap, vUV * quorl_LightmapST.xy + quorl_LightmapST.zw);
 return quorl_Lightmap_HDR.x * pow(texel.a, quorl_Lightmap_HDR.y) * texel.rgb;
}
uniform highp vec4 quorl_FogParams;
uniform lowp vec4 quorl_FogColor;
// The share of the surface left after the fog between it and the camera.
highp float FogVisibility() {
 highp float depth = length(vWorld - _WorldSpaceCameraPos.xyz);
 return clamp(quorl_FogParams.z * depth + quorl_FogParams.w, 0.0, 1.0);
}
void main() {
 highp vec3 n = SurfaceNormal();
 highp vec3 light = Baked();
 fragColor = vec4(mix(quorl_FogColor.rgb, _Color.rgb * light, FogVisibility()), _Color.a);
}
#endif
" }
   SubProgram "gles3 " { Keywords { "SHADOWS_SCREEN" "LIGHTMAP_ON" "FOG_EXP" } "#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 quorl_ObjectToWorld;
uniform highp mat4 quorl_WorldToObject;
in highp vec4 _glesVertex;
in highp vec3 _glesNormal;
in highp vec4 _glesMultiTexCoord0;
out highp vec3 vWorld;
out highp vec3 vNormal;
out highp vec2 vUV;
void main() {
 gl_Position = glstate_matrix_mvp * _glesVertex;
 vWorld = (quorl_ObjectToWorld * _glesVertex).xyz;
 vNormal = transpose(mat3(quorl_WorldToObject)) * _glesNormal;
 vUV = _glesMultiTexCoord0.xy;
}
#endif
#ifdef FRAGMENT
uniform lowp vec4 _Color;
uniform highp vec4 _WorldSpaceCameraPos;
uniform highp vec4 _WorldSpaceLightPos0;
uniform highp vec4 _LightColor0;
in highp vec3 vWorld;
in highp vec3 vNormal;
in highp vec2 vUV;
out lowp vec4 fragColor;
// Meshes without normals light by their faces; either way the normal faces the camera.
highp vec3 SurfaceNormal() {
 highp vec3 n = normalize(dot(vNormal, vNormal) > 1e-8 ? vNormal : cross(dFdx(vWorld), dFdy(vWorld)));
 return dot(n, _WorldSpaceCameraPos.xyz - vWorld) < 0.0 ? -n : n;
}
uniform highp sampler2D _ShadowMapTexture;
uniform highp vec4 _ScreenParams;
highp float Shadow() { return texture(_ShadowMapTexture, gl_FragCoord.xy / _ScreenParams.xy).r; }
uniform highp vec4 quorl_SHAr;
uniform highp vec4 quorl_SHAg;
uniform highp vec4 quorl_SHAb;
uniform highp vec4 quorl_SHBr;
uniform highp vec4 quorl_SHBg;
uniform highp vec4 quorl_SHBb;
uniform highp vec4 quorl_SHC;
uniform highp vec4 quorl_ColorSpaceLuminance;
// The ambient light and the lights folded into the object's spherical harmonics. They hold linear
// colour, which a frame drawn in gamma space takes converted.
highp vec3 Ambient(highp vec3 n) {
 highp vec4 n1 = vec4(n, 1.0);
 highp vec4 n2 = n.xyzz * n.yzzx;
 highp vec3 light = vec3(dot(quorl_SHAr, n1), dot(quorl_SHAg, n1), dot(quorl_SHAb, n1));
 light += vec3(dot(quorl_SHBr, n2), dot(quorl_SHBg, n2), dot(quorl_SHBb, n2));
 light = max(light + quorl_SHC.rgb * (n.x * n.x - n.y * n.y), vec3(0.0));
 return quorl_ColorSpaceLuminance.w > 0.5 ? light : max(1.055 * pow(light, vec3(0.416666667)) - 0.055, vec3(0.0));
}
uniform highp sampler2D quorl_Lightmap;
uniform highp vec4 quorl_LightmapST;
uniform highp vec4 quorl_Lightmap_HDR;
highp vec3 Baked() {
 highp vec4 texel = texture(quorl_Lightmap, vUV * quorl_LightmapST.xy + quorl_LightmapST.zw);
 return quorl_Lightmap_HDR.x * pow(texel.a, quorl_Lightmap_HDR.y) * texel.rgb;
}
uniform highp vec4 quorl_FogParams;
uniform lowp vec4 quorl_FogColor;
// The share of the surface left after the fog between it and the camera.
highp float FogVisibility() {
 highp float depth = length(vWorld - _WorldSpaceCameraPos.xyz);
 return clamp(exp2(-quorl_FogParams.y * depth), 0.0, 1.0);
}
void main() {
 highp vec3 n = SurfaceNormal();
 highp vec3 light = Baked();
 fragColor = vec4(mix(quorl_FogColor.rgb, _Color.rgb * light, FogVisibility()), _Color.a);
}
#endif
" }
   SubProgram "gles3 " { Keywords { "SHADOWS_SCREEN" "LIGHTMAP_ON" "FOG_EXP2" } "#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 quorl_ObjectToWorld;
uniform highp mat4 quorl_WorldToObject;
in highp vec4 _glesVertex;
in highp vec3 _glesNormal;
in highp vec4 _glesMultiTexCoord0;
out highp vec3 vWorld;
out highp vec3 vNormal;
out highp vec2 vUV;
void main() {
 gl_Position = glstate_matrix_mvp * _glesVertex;
 vWorld = (quorl_ObjectToWorld * _glesVertex).xyz;
 vNormal = transpose(mat3(quorl_WorldToObject)) * _glesNormal;
 vUV = _glesMultiTexCoord0.xy;
}
#endif
#ifdef FRAGMENT
uniform lowp vec4 _Color;
uniform highp vec4 _WorldSpaceCameraPos;
uniform highp vec4 _WorldSpaceLightPos0;
uniform highp vec4 _LightColor0;
in highp vec3 vWorld;
in highp vec3 vNormal;
in highp vec2 vUV;
out lowp vec4 fragColor;
// Meshes without normals light by their faces; either way the normal faces the camera.
highp vec3 SurfaceNormal() {
 highp vec3 n = normalize(dot(vNormal, vNormal) > 1e-8 ? vNormal : cross(dFdx(vWorld), dFdy(vWorld)));
 return dot(n, _WorldSpaceCameraPos.xyz - vWorld) < 0.0 ? -n : n;
}
uniform highp sampler2D _ShadowMapTexture;
uniform highp vec4 _ScreenParams;
highp float Shadow() { return texture(_ShadowMapTexture, gl_FragCoord.xy / _ScreenParams.xy).r; }
uniform highp vec4 quorl_SHAr;
uniform highp vec4 quorl_SHAg;
uniform highp vec4 quorl_SHAb;
uniform highp vec4 quorl_SHBr;
uniform highp vec4 quorl_SHBg;
uniform highp vec4 quorl_SHBb;
uniform highp vec4 quorl_SHC;
uniform highp vec4 quorl_ColorSpaceLuminance;
// The ambient light and the lights folded into the object's spherical harmonics. They hold linear
// colour, which a frame drawn in gamma space takes converted.
highp vec3 Ambient(highp vec3 n) {
 highp vec4 n1 = vec4(n, 1.0);
 highp vec4 n2 = n.xyzz * n.yzzx;
 highp vec3 light = vec3(dot(quorl_SHAr, n1), dot(quorl_SHAg, n1), dot(quorl_SHAb, n1));
 light += vec3(dot(quorl_SHBr, n2), dot(quorl_SHBg, n2), dot(quorl_SHBb, n2));
 light = max(light + quorl_SHC.rgb * (n.x * n.x - n.y * n.y), vec3(0.0));
 return quorl_ColorSpaceLuminance.w > 0.5 ? light : max(1.055 * pow(light, vec3(0.416666667)) - 0.055, vec3(0.0));
}
uniform highp sampler2D quorl_Lightmap;
uniform highp vec4 quorl_LightmapST;
uniform highp vec4 quorl_Lightmap_HDR;
highp vec3 Baked() {
 highp vec4 texel = texture(quorl_Lightmap, vUV * quorl_LightmapST.xy + quorl_LightmapST.zw);
 return quorl_Lightmap_HDR.x * pow(texel.a, quorl_Lightmap_HDR.y) * texel.rgb;
}
uniform highp vec4 quorl_FogParams;
uniform lowp vec4 quorl_FogColor;
// The share of the surface left after the fog between it and the camera.
highp float FogVisibility() {
 highp float depth = length(vWorld - _WorldSpaceCameraPos.xyz);
 return clamp(exp2(-(quorl_FogParams.x * depth) * (quorl_FogParams.x * depth)), 0.0, 1.0);
}
void main() {
 highp vec3 n = SurfaceNormal();
 highp vec3 light = Baked();
 fragColor = vec4(mix(quorl_FogColor.rgb, _Color.rgb * light, FogVisibility()), _Color.a);
}
#endif
" }
   SubProgram "gles3 " { Keywords { "SHADOWS_DEPTH" "LIGHTMAP_ON" } "#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 quorl_ObjectToWorld;
uniform highp mat4 quorl_WorldToObject;
in highp vec4 _glesVertex;
in highp vec3 _glesNormal;
in highp vec4 _glesMultiTexCoord0;
out highp vec3 vWorld;
out highp vec3 vNormal;
out highp vec2 vUV;
void main() {
 gl_Position = glstate_matrix_mvp * _glesVertex;
 vWorld = (quorl_ObjectToWorld * _glesVertex).xyz;
 vNormal = transpose(mat3(quorl_WorldToObject)) * _glesNormal;
 vUV = _glesMultiTexCoord0.xy;
}
#endif
#ifdef FRAGMENT
uniform lowp vec4 _Color;
uniform highp vec4 _WorldSpaceCameraPos;
uniform highp vec4 _WorldSpaceLightPos0;
uniform highp vec4 _LightColor0;
in highp vec3 vWorld;
in highp vec3 vNormal;
in highp vec2 vUV;
out lowp vec4 fragColor;
// Meshes without normals light by their faces; either way the normal faces the camera.
highp vec3 SurfaceNormal() {
 highp vec3 n = normalize(dot(vNormal, vNormal) > 1e-8 ? vNormal : cross(dFdx(vWorld), dFdy(vWorld)));
 return dot(n, _WorldSpaceCameraPos.xyz - vWorld) < 0.0 ? -n : n;
}
uniform highp sampler2DShadow _ShadowMapTexture;
uniform highp mat4 quorl_WorldToShadow0;
uniform highp vec4 _LightShadowData;
highp float Shadow() { return mix(_LightShadowData.x, 1.0, textureProj(_ShadowMapTexture, quorl_WorldToShadow0 * vec4(vWorld, 1.0))); }
uniform highp vec4 quorl_SHAr;
uniform highp vec4 quorl_SHAg;
uniform highp vec4 quorl_SHAb;
uniform highp vec4 quorl_SHBr;
uniform highp vec4 quorl_SHBg;
uniform highp vec4 quorl_SHBb;
uniform highp vec4 quorl_SHC;
uniform highp vec4 quorl_ColorSpaceLuminance;
// The ambient light and the lights folded into the object's spherical harmonics. They hold linear
// colour, which a frame drawn in gamma space takes converted.
highp vec3 Ambient(highp vec3 n) {
 highp vec4 n1 = vec4(n, 1.0);
 highp vec4 n2 = n.xyzz * n.yzzx;
 highp vec3 light = vec3(dot(quorl_SHAr, n1), dot(quorl_SHAg, n1), dot(quorl_SHAb, n1));
 light += vec3(dot(quorl_SHBr, n2), dot(quorl_SHBg, n2), dot(quorl_SHBb, n2));
 light = max(light + quorl_SHC.rgb * (n.x * n.x - n.y * n.y), vec3(0.0));
 return quorl_ColorSpaceLuminance.w > 0.5 ? light : max(1.055 * pow(light, vec3(0.416666667)) - 0.055, vec3(0.0));
}
uniform highp sampler2D quorl_Lightmap;
uniform highp vec4 quorl_LightmapST;
uniform highp vec4 quorl_Lightmap_HDR;
highp vec3 Baked() {
 highp vec4 texel = texture(quorl_Lightmap, vUV * quorl_LightmapST.xy + quorl_LightmapST.zw);
 return quorl_Lightmap_HDR.x * pow(texel.a, quorl_Lightmap_HDR.y) * texel.rgb;
}
void main() {
 highp vec3 n = SurfaceNormal();
 highp vec3 light = Baked();
 fragColor = vec4(_Color.rgb * light, _Color.a);
}
#endif
" }
   SubProgram "gles3 " { Keywords { "SHADOWS_DEPTH" "LIGHTMAP_ON" "FOG_LINEAR" } "#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 quorl_ObjectToWorld;
uniform highp mat4 quorl_WorldToObject;
in highp vec4 _glesVertex;
in highp vec3 _glesNormal;
in highp vec4 _glesMultiTexCoord0;
out highp vec3 vWorld;
out highp vec3 vNormal;
out highp vec2 vUV;
void main() {
 gl_Position = glstate_matrix_mvp * _glesVertex;
 vWorld = (quorl_ObjectToWorld * _glesVertex).xyz;
 vNormal = transpose(mat3(quorl_WorldToObject)) * _glesNormal;
 vUV = _glesMultiTexCoord0.xy;
}
#endif
#ifdef FRAGMENT
uniform lowp vec4 _Color;
uniform highp vec4 _WorldSpaceCameraPos;
uniform highp vec4 _WorldSpaceLightPos0;
uniform highp vec4 _LightColor0;
in highp vec3 vWorld;
in highp vec3 vNormal;
in highp vec2 vUV;
out lowp vec4 fragColor;
// Meshes without normals light by their faces; either way the normal faces the camera.
highp vec3 SurfaceNormal() {
 highp vec3 n = normalize(dot(vNormal, vNormal) > 1e-8 ? vNormal : cross(dFdx(vWorld), dFdy(vWorld)));
 return dot(n, _WorldSpaceCameraPos.xyz - vWorld) < 0.0 ? -n : n;
}
uniform highp sampler2DShadow _ShadowMapTexture;
uniform highp mat4 quorl_WorldToShadow0;
uniform highp vec4 _LightShadowData;
highp float Shadow() { return mix(_LightShadowData.x, 1.0, textureProj(_ShadowMapTexture, quorl_WorldToShadow0 * vec4(vWorld, 1.0))); }
uniform highp vec4 quorl_SHAr;
uniform highp vec4 quorl_SHAg;
uniform highp vec4 quorl_SHAb;
uniform highp vec4 quorl_SHBr;
uniform highp vec4 quorl_SHBg;
uniform highp vec4 quorl_SHBb;
uniform highp vec4 quorl_SHC;
uniform highp vec4 quorl_ColorSpaceLuminance;
// The ambient light and the lights folded into the object's spherical harmonics. They hold linear
// colour, which a frame drawn in gamma space takes converted.
highp vec3 Ambient(highp vec3 n) {
 highp vec4 n1 = vec4(n, 1.0);
 highp vec4 n2 = n.xyzz * n.yzzx;
 highp vec3 light = vec3(dot(quorl_SHAr, n1), dot(quorl_SHAg, n1), dot(quorl_SHAb, n1));
 light += vec3(dot(quorl_SHBr, n2), dot(quorl_SHBg, n2), dot(quorl_SHBb, n2));
 light = max(light + quorl_SHC.rgb * (n.x * n.x - n.y * n.y), vec3(0.0));
 return quorl_ColorSpaceLuminance.w > 0.5 ? light : max(1.055 * pow(light, vec3(0.416666667)) - 0.055, vec3(0.0));
}
uniform highp sampler2D quorl_Lightmap;
uniform highp vec4 quorl_LightmapST;
uniform highp vec4 quorl_Lightmap_HDR;
highp vec3 Baked() {
 highp vec4 texel = texture(quorl_Lightmap, vUV * quorl_LightmapST.xy + quorl_LightmapST.zw);
 return quorl_Lightmap_HDR.x * pow(texel.a, quorl_Lightmap_HDR.y) * texel.rgb;
}
uniform highp vec4 quorl_FogParams;
uniform lowp vec4 quorl_FogColor;
// The share of the surface left after the fog between it and the camera.
highp float FogVisibility() {
 highp float depth = length(vWorld - _WorldSpaceCameraPos.xyz);
 return clamp(quorl_FogParams.z * depth + quorl_FogParams.w, 0.0, 1.0);
}
void main() {
 highp vec3 n = SurfaceNormal();
 highp vec3 light = Baked();
 fragColor = vec4(mix(quorl_FogColor.rgb, _Color.rgb * light, FogVisibility()), _Color.a);
}
#endif
" }
   SubProgram "gles3 " { Keywords { "SHADOWS_DEPTH" "LIGHTMAP_ON" "FOG_EXP" } "#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 quorl_ObjectToWorld;
uniform highp mat4 quorl_WorldToObject;
in highp vec4 _glesVertex;
in highp vec3 _glesNormal;
in highp vec4 _glesMultiTexCoord0;
out highp vec3 vWorld;
out highp vec3 vNormal;
out highp vec2 vUV;
void main() {
 gl_Position = glstate_matrix_mvp * _glesVertex;
 vWorld = (quorl_ObjectToWorld * _glesVertex).xyz;
 vNormal = transpose(mat3(quorl_WorldToObject)) * _glesNormal;
 vUV = _glesMultiTexCoord0.xy;
}
#endif
#ifdef FRAGMENT
uniform lowp vec4 _Color;
uniform highp vec4 _WorldSpaceCameraPos;
uniform highp vec4 _WorldSpaceLightPos0;
uniform highp vec4 _LightColor0;
in highp vec3 vWorld;
in highp vec3 vNormal;
in highp vec2 vUV;
out lowp vec4 fragColor;
// Meshes without normals light by their faces; either way the normal faces the camera.
highp vec3 SurfaceNormal() {
 highp vec3 n = normalize(dot(vNormal, vNormal) > 1e-8 ? vNormal : cross(dFdx(vWorld), dFdy(vWorld)));
 return dot(n, _WorldSpaceCameraPos.xyz - vWorld) < 0.0 ? -n : n;
}
uniform highp sampler2DShadow _ShadowMapTexture;
uniform highp mat4 quorl_WorldToShadow0;
uniform highp vec4 _LightShadowData;
highp float Shadow() { return mix(_LightShadowData.x, 1.0, textureProj(_ShadowMapTexture, quorl_WorldToShadow0 * vec4(vWorld, 1.0))); }
uniform highp vec4 quorl_SHAr;
uniform highp vec4 quorl_SHAg;
uniform highp vec4 quorl_SHAb;
uniform highp vec4 quorl_SHBr;
uniform highp vec4 quorl_SHBg;
uniform highp vec4 quorl_SHBb;
uniform highp vec4 quorl_SHC;
uniform highp vec4 quorl_ColorSpaceLuminance;
// The ambient light and the lights folded into the object's spherical harmonics. They hold linear
// colour, which a frame drawn in gamma space takes converted.
highp vec3 Ambient(highp vec3 n) {
 highp vec4 n1 = vec4(n, 1.0);
 highp vec4 n2 = n.xyzz * n.yzzx;
 highp vec3 light = vec3(dot(quorl_SHAr, n1), dot(quorl_SHAg, n1), dot(quorl_SHAb, n1));
 light += vec3(dot(quorl_SHBr, n2), dot(quorl_SHBg, n2), dot(quorl_SHBb, n2));
 light = max(light + quorl_SHC.rgb * (n.x * n.x - n.y * n.y), vec3(0.0));
 return quorl_ColorSpaceLuminance.w > 0.5 ? light : max(1.055 * pow(light, vec3(0.416666667)) - 0.055, vec3(0.0));
}
uniform highp sampler2D quorl_Lightmap;
uniform highp vec4 quorl_LightmapST;
uniform highp vec4 quorl_Lightmap_HDR;
highp vec3 Baked() {
 highp vec4 texel = texture(quorl_Lightmap, vUV * quorl_LightmapST.xy + quorl_LightmapST.zw);
 return quorl_Lightmap_HDR.x * pow(texel.a, quorl_Lightmap_HDR.y) * texel.rgb;
}
uniform highp vec4 quorl_FogParams;
uniform lowp vec4 quorl_FogColor;
// The share of the surface left after the fog between it and the camera.
highp float FogVisibility() {
 highp float depth = length(vWorld - _WorldSpaceCameraPos.xyz);
 return clamp(exp2(-quorl_FogParams.y * depth), 0.0, 1.0);
}
void main() {
 highp vec3 n = SurfaceNormal();
 highp vec3 light = Baked();
 fragColor = vec4(mix(quorl_FogColor.rgb, _Color.rgb * light, FogVisibility()), _Color.a);
}
#endif
" }
   SubProgram "gles3 " { Keywords { "SHADOWS_DEPTH" "LIGHTMAP_ON" "FOG_EXP2" } "#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 quorl_ObjectToWorld;
uniform highp mat4 quorl_WorldToObject;
in highp vec4 _glesVertex;
in highp vec3 _glesNormal;
in highp vec4 _glesMultiTexCoord0;
out highp vec3 vWorld;
out highp vec3 vNormal;
out highp vec2 vUV;
void main() {
 gl_Position = glstate_matrix_mvp * _glesVertex;
 vWorld = (quorl_ObjectToWorld * _glesVertex).xyz;
 vNormal = transpose(mat3(quorl_WorldToObject)) * _glesNormal;
 vUV = _glesMultiTexCoord0.xy;
}
#endif
#ifdef FRAGMENT
uniform lowp vec4 _Color;
uniform highp vec4 _WorldSpaceCameraPos;
uniform highp vec4 _WorldSpaceLightPos0;
uniform highp vec4 _LightColor0;
in highp vec3 vWorld;
in highp vec3 vNormal;
in highp vec2 vUV;
out lowp vec4 fragColor;
// Meshes without normals light by their faces; either way the normal faces the camera.
highp vec3 SurfaceNormal() {
 highp vec3 n = normalize(dot(vNormal, vNormal) > 1e-8 ? vNormal : cross(dFdx(vWorld), dFdy(vWorld)));
 return dot(n, _WorldSpaceCameraPos.xyz - vWorld) < 0.0 ? -n : n;
}
uniform highp sampler2DShadow _ShadowMapTexture;
uniform highp mat4 quorl_WorldToShadow0;
uniform highp vec4 _LightShadowData;
highp float Shadow() { return mix(_LightShadowData.x, 1.0, textureProj(_ShadowMapTexture, quorl_WorldToShadow0 * vec4(vWorld, 1.0))); }
uniform highp vec4 quorl_SHAr;
uniform highp vec4 quorl_SHAg;
uniform highp vec4 quorl_SHAb;
uniform highp vec4 quorl_SHBr;
uniform highp vec4 quorl_SHBg;
uniform highp vec4 quorl_SHBb;
uniform highp vec4 quorl_SHC;
uniform highp vec4 quorl_ColorSpaceLuminance;
// The ambient light and the lights folded into the object's spherical harmonics. They hold linear
// colour, which a frame drawn in gamma space takes converted.
highp vec3 Ambient(highp vec3 n) {
 highp vec4 n1 = vec4(n, 1.0);
 highp vec4 n2 = n.xyzz * n.yzzx;
 highp vec3 light = vec3(dot(quorl_SHAr, n1), dot(quorl_SHAg, n1), dot(quorl_SHAb, n1));
 light += vec3(dot(quorl_SHBr, n2), dot(quorl_SHBg, n2), dot(quorl_SHBb, n2));
 light = max(light + quorl_SHC.rgb * (n.x * n.x - n.y * n.y), vec3(0.0));
 return quorl_ColorSpaceLuminance.w > 0.5 ? light : max(1.055 * pow(light, vec3(0.416666667)) - 0.055, vec3(0.0));
}
uniform highp sampler2D quorl_Lightmap;
uniform highp vec4 quorl_LightmapST;
uniform highp vec4 quorl_Lightmap_HDR;
highp vec3 Baked() {
 highp vec4 texel = texture(quorl_Lightmap, vUV * quorl_LightmapST.xy + quorl_LightmapST.zw);
 return quorl_Lightmap_HDR.x * pow(texel.a, quorl_Lightmap_HDR.y) * texel.rgb;
}
uniform highp vec4 quorl_FogParams;
uniform lowp vec4 quorl_FogColor;
// The share of the surface left after the fog between it and the camera.
highp float FogVisibility() {
 highp float depth = length(vWorld - _WorldSpaceCameraPos.xyz);
 return clamp(exp2(-(quorl_FogParams.x * depth) * (quorl_FogParams.x * depth)), 0.0, 1.0);
}
void main() {
 highp vec3 n = SurfaceNormal();
 highp vec3 light = Baked();
 fragColor = vec4(mix(quorl_FogColor.rgb, _Color.rgb * light, FogVisibility()), _Color.a);
}
#endif
" }
   SubProgram "gles3 " { Keywords { "DYNAMICLIGHTMAP_ON" } "#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 quorl_ObjectToWorld;
uniform highp mat4 quorl_WorldToObject;
in highp vec4 _glesVertex;
in highp vec3 _glesNormal;
in highp vec4 _glesMultiTexCoord0;
out highp vec3 vWorld;
out highp vec3 vNormal;
out highp vec2 vUV;
void main() {
 gl_Position = glstate_matrix_mvp * _glesVertex;
 vWorld = (quorl_ObjectToWorld * _glesVertex).xyz;
 vNormal = transpose(mat3(quorl_WorldToObject)) * _glesNormal;
 vUV = _glesMultiTexCoord0.xy;
}
#endif
#ifdef FRAGMENT
uniform lowp vec4 _Color;
uniform highp vec4 _WorldSpaceCameraPos;
uniform highp vec4 _WorldSpaceLightPos0;
uniform highp vec4 _LightColor0;
in highp vec3 vWorld;
in highp vec3 vNormal;
in highp vec2 vUV;
out lowp vec4 fragColor;
// Meshes without normals light by their faces; either way the normal faces the camera.
highp vec3 SurfaceNormal() {
 highp vec3 n = normalize(dot(vNormal, vNormal) > 1e-8 ? vNormal : cross(dFdx(vWorld), dFdy(vWorld)));
 return dot(n, _WorldSpaceCameraPos.xyz - vWorld) < 0.0 ? -n : n;
}
highp float Shadow() { return 1.0; }
uniform highp vec4 quorl_SHAr;
uniform highp vec4 quorl_SHAg;
uniform highp vec4 quorl_SHAb;
uniform highp vec4 quorl_SHBr;
uniform highp vec4 quorl_SHBg;
uniform highp vec4 quorl_SHBb;
uniform highp vec4 quorl_SHC;
uniform highp vec4 quorl_ColorSpaceLuminance;
// The ambient light and the lights folded into the object's spherical harmonics. They hold linear
// colour, which a frame drawn in gamma space takes converted.
highp vec3 Ambient(highp vec3 n) {
 highp vec4 n1 = vec4(n, 1.0);
 highp vec4 n2 = n.xyzz * n.yzzx;
 highp vec3 light = vec3(dot(quorl_SHAr, n1), dot(quorl_SHAg, n1), dot(quorl_SHAb, n1));
 light += vec3(dot(quorl_SHBr, n2), dot(quorl_SHBg, n2), dot(quorl_SHBb, n2));
 light = max(light + quorl_SHC.rgb * (n.x * n.x - n.y * n.y), vec3(0.0));
 return quorl_ColorSpaceLuminance.w > 0.5 ? light : max(1.055 * pow(light, vec3(0.416666667)) - 0.055, vec3(0.0));
}
uniform highp sampler2D quorl_DynamicLightmap;
uniform highp vec4 quorl_DynamicLightmapST;
uniform highp vec4 quorl_DynamicLightmap_HDR;
highp vec3 Realtime() {
 highp vec4 texel = texture(quorl_DynamicLightmap, vUV * quorl_DynamicLightmapST.xy + quorl_DynamicLightmapST.zw);
 return pow(quorl_DynamicLightmap_HDR.x * texel.a * texel.rgb, vec3(quorl_DynamicLightmap_HDR.y));
}
void main() {
 highp vec3 n = SurfaceNormal();
 highp vec3 light = Ambient(n) + Realtime() + _LightColor0.rgb * max(0.0, dot(n, _WorldSpaceLightPos0.xyz)) * Shadow();
 fragColor = vec4(_Color.rgb * light, _Color.a);
}
#endif
" }
   SubProgram "gles3 " { Keywords { "DYNAMICLIGHTMAP_ON" "FOG_LINEAR" } "#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 quorl_ObjectToWorld;
uniform highp mat4 quorl_WorldToObject;
in highp vec4 _glesVertex;
in highp vec3 _glesNormal;
in highp vec4 _glesMultiTexCoord0;
out highp vec3 vWorld;
out highp vec3 vNormal;
out highp vec2 vUV;
void main() {
 gl_Position = glstate_matrix_mvp * _glesVertex;
 vWorld = (quorl_ObjectToWorld * _glesVertex).xyz;
 vNormal = transpose(mat3(quorl_WorldToObject)) * _glesNormal;
 vUV = _glesMultiTexCoord0.xy;
}
#endif
#ifdef FRAGMENT
uniform lowp vec4 _Color;
uniform highp vec4 _WorldSpaceCameraPos;
uniform highp vec4 _WorldSpaceLightPos0;
uniform highp vec4 _LightColor0;
in highp vec3 vWorld;
in highp vec3 vNormal;
in highp vec2 vUV;
out lowp vec4 fragColor;
// Meshes without normals light by their faces; either way the normal faces the camera.
highp vec3 SurfaceNormal() {
 highp vec3 n = normalize(dot(vNormal, vNormal) > 1e-8 ? vNormal : cross(dFdx(vWorld), dFdy(vWorld)));
 return dot(n, _WorldSpaceCameraPos.xyz - vWorld) < 0.0 ? -n : n;
}
highp float Shadow() { return 1.0; }
uniform highp vec4 quorl_SHAr;
uniform highp vec4 quorl_SHAg;
uniform highp vec4 quorl_SHAb;
uniform highp vec4 quorl_SHBr;
uniform highp vec4 quorl_SHBg;
uniform highp vec4 quorl_SHBb;
uniform highp vec4 quorl_SHC;
uniform highp vec4 quorl_ColorSpaceLuminance;
// The ambient light and the lights folded into the object's spherical harmonics. They hold linear
// colour, which a frame drawn in gamma space takes converted.
highp vec3 Ambient(highp vec3 n) {
 highp vec4 n1 = vec4(n, 1.0);
 highp vec4 n2 = n.xyzz * n.yzzx;
 highp vec3 light = vec3(dot(quorl_SHAr, n1), dot(quorl_SHAg, n1), dot(quorl_SHAb, n1));
 light += vec3(dot(quorl_SHBr, n2), dot(quorl_SHBg, n2), dot(quorl_SHBb, n2));
 light = max(light + quorl_SHC.rgb * (n.x * n.x - n.y * n.y), vec3(0.0));
 return quorl_ColorSpaceLuminance.w > 0.5 ? light : max(1.055 * pow(light, vec3(0.416666667)) - 0.055, vec3(0.0));
}
uniform highp sampler2D quorl_DynamicLightmap;
uniform highp vec4 quorl_DynamicLightmapST;
uniform highp vec4 quorl_DynamicLightmap_HDR;
highp vec3 Realtime() {
 highp vec4 texel = texture(quorl_DynamicLightmap, vUV * quorl_DynamicLightmapST.xy + quorl_DynamicLightmapST.zw);
 return pow(quorl_DynamicLightmap_HDR.x * texel.a * texel.rgb, vec3(quorl_DynamicLightmap_HDR.y));
}
uniform highp vec4 quorl_FogParams;
uniform lowp vec4 quorl_FogColor;
// The share of the surface left after the fog between it and the camera.
highp float FogVisibility() {
 highp float depth = length(vWorld - _WorldSpaceCameraPos.xyz);
 return clamp(quorl_FogParams.z * depth + quorl_FogParams.w, 0.0, 1.0);
}
void main() {
 highp vec3 n = SurfaceNormal();
 highp vec3 light = Ambient(n) + Realtime() + _LightColor0.rgb * max(0.0, dot(n, _WorldSpaceLightPos0.xyz)) * Shadow();
 fragColor = vec4(mix(quorl_FogColor.rgb, _Color.rgb * light, FogVisibility()), _Color.a);
}
#endif
" }
   SubProgram "gles3 " { Keywords { "DYNAMICLIGHTMAP_ON" "FOG_EXP" } "#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 quorl_ObjectToWorld;
uniform highp mat4 quorl_WorldToObject;
in highp vec4 _glesVertex;
in highp vec3 _glesNormal;
in highp vec4 _glesMultiTexCoord0;
out highp vec3 vWorld;
out highp vec3 vNormal;
out highp vec2 vUV;
void main() {
 gl_Position = glstate_matrix_mvp * _glesVertex;
 vWorld = (quorl_ObjectToWorld * _glesVertex).xyz;
 vNormal = transpose(mat3(quorl_WorldToObject)) * _glesNormal;
 vUV = _glesMultiTexCoord0.xy;
}
#endif
#ifdef FRAGMENT
uniform lowp vec4 _Color;
uniform highp vec4 _WorldSpaceCameraPos;
uniform highp vec4 _WorldSpaceLightPos0;
uniform highp vec4 _LightColor0;
in highp vec3 vWorld;
in highp vec3 vNormal;
in highp vec2 vUV;
out lowp vec4 fragColor;
// Meshes without normals light by their faces; either way the normal faces the camera.
highp vec3 SurfaceNormal() {
 highp vec3 n = normalize(dot(vNormal, vNormal) > 1e-8 ? vNormal : cross(dFdx(vWorld), dFdy(vWorld)));
 return dot(n, _WorldSpaceCameraPos.xyz - vWorld) < 0.0 ? -n : n;
}
highp float Shadow() { return 1.0; }
uniform highp vec4 quorl_SHAr;
uniform highp vec4 quorl_SHAg;
uniform highp vec4 quorl_SHAb;
uniform highp vec4 quorl_SHBr;
uniform highp vec4 quorl_SHBg;
uniform highp vec4 quorl_SHBb;
uniform highp vec4 quorl_SHC;
uniform highp vec4 quorl_ColorSpaceLuminance;
// The ambient light and the lights folded into the object's spherical harmonics. They hold linear
// colour, which a frame drawn in gamma space takes converted.
highp vec3 Ambient(highp vec3 n) {
 highp vec4 n1 = vec4(n, 1.0);
 highp vec4 n2 = n.xyzz * n.yzzx;
 highp vec3 light = vec3(dot(quorl_SHAr, n1), dot(quorl_SHAg, n1), dot(quorl_SHAb, n1));
 light += vec3(dot(quorl_SHBr, n2), dot(quorl_SHBg, n2), dot(quorl_SHBb, n2));
 light = max(light + quorl_SHC.rgb * (n.x * n.x - n.y * n.y), vec3(0.0));
 return quorl_ColorSpaceLuminance.w > 0.5 ? light : max(1.055 * pow(light, vec3(0.416666667)) - 0.055, vec3(0.0));
}
uniform highp sampler2D quorl_DynamicLightmap;
uniform highp vec4 quorl_DynamicLightmapST;
uniform highp vec4 quorl_DynamicLightmap_HDR;
highp vec3 Realtime() {
 highp vec4 texel = texture(quorl_DynamicLightmap, vUV * quorl_DynamicLightmapST.xy + quorl_DynamicLightmapST.zw);
 return pow(quorl_DynamicLightmap_HDR.x * texel.a * texel.rgb, vec3(quorl_DynamicLightmap_HDR.y));
}
uniform highp vec4 quorl_FogParams;
uniform lowp vec4 quorl_FogColor;
// The share of the surface left after the fog between it and the camera.
highp float FogVisibility() {
 highp float depth = length(vWorld - _WorldSpaceCameraPos.xyz);
 return clamp(exp2(-quorl_FogParams.y * depth), 0.0, 1.0);
}
void main() {
 highp vec3 n = SurfaceNormal();
 highp vec3 light = Ambient(n) + Realtime() + _LightColor0.rgb * max(0.0, dot(n, _WorldSpaceLightPos0.xyz)) * Shadow();
 fragColor = vec4(mix(quorl_FogColor.rgb, _Color.rgb * light, FogVisibility()), _Color.a);
}
#endif
" }
   SubProgram "gles3 " { Keywords { "DYNAMICLIGHTMAP_ON" "FOG_EXP2" } "#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 quorl_ObjectToWorld;
uniform highp mat4 quorl_WorldToObject;
in highp vec4 _glesVertex;
in highp vec3 _glesNormal;
in highp vec4 _glesMultiTexCoord0;
out highp vec3 vWorld;
out highp vec3 vNormal;
out highp vec2 vUV;
void main() {
 gl_Position = glstate_matrix_mvp * _glesVertex;
 vWorld = (quorl_ObjectToWorld * _glesVertex).xyz;
 vNormal = transpose(mat3(quorl_WorldToObject)) * _glesNormal;
 vUV = _glesMultiTexCoord0.xy;
}
#endif
#ifdef FRAGMENT
uniform lowp vec4 _Color;
uniform highp vec4 _WorldSpaceCameraPos;
uniform highp vec4 _WorldSpaceLightPos0;
uniform highp vec4 _LightColor0;
in highp vec3 vWorld;
in highp vec3 vNormal;
in highp vec2 vUV;
out lowp vec4 fragColor;
// Meshes without normals light by their faces; either way the normal faces the camera.
highp vec3 SurfaceNormal() {
 highp vec3 n = normalize(dot(vNormal, vNormal) > 1e-8 ? vNormal : cross(dFdx(vWorld), dFdy(vWorld)));
 return dot(n, _WorldSpaceCameraPos.xyz - vWorld) < 0.0 ? -n : n;
}
highp float Shadow() { return 1.0; }
uniform highp vec4 quorl_SHAr;
uniform highp vec4 quorl_SHAg;
uniform highp vec4 quorl_SHAb;
uniform highp vec4 quorl_SHBr;
uniform highp vec4 quorl_SHBg;
uniform highp vec4 quorl_SHBb;
uniform highp vec4 quorl_SHC;
uniform highp vec4 quorl_ColorSpaceLuminance;
// The ambient light and the lights folded into the object's spherical harmonics. They hold linear
// colour, which a frame drawn in gamma space takes converted.
highp vec3 Ambient(highp vec3 n) {
 highp vec4 n1 = vec4(n, 1.0);
 highp vec4 n2 = n.xyzz * n.yzzx;
 highp vec3 light = vec3(dot(quorl_SHAr, n1), dot(quorl_SHAg, n1), dot(quorl_SHAb, n1));
 light += vec3(dot(quorl_SHBr, n2), dot(quorl_SHBg, n2), dot(quorl_SHBb, n2));
 light = max(light + quorl_SHC.rgb * (n.x * n.x - n.y * n.y), vec3(0.0));
 return quorl_ColorSpaceLuminance.w > 0.5 ? light : max(1.055 * pow(light, vec3(0.416666667)) - 0.055, vec3(0.0));
}
uniform highp sampler2D quorl_DynamicLightmap;
uniform highp vec4 quorl_DynamicLightmapST;
uniform highp vec4 quorl_DynamicLightmap_HDR;
highp vec3 Realtime() {
 highp vec4 texel = texture(quorl_DynamicLightmap, vUV * quorl_DynamicLightmapST.xy + quorl_DynamicLightmapST.zw);
 return pow(quorl_DynamicLightmap_HDR.x * texel.a * texel.rgb, vec3(quorl_DynamicLightmap_HDR.y));
}
uniform highp vec4 quorl_FogParams;
uniform lowp vec4 quorl_FogColor;
// The share of the surface left after the fog between it and the camera.
highp float FogVisibility() {
 highp float depth = length(vWorld - _WorldSpaceCameraPos.xyz);
 return clamp(exp2(-(quorl_FogParams.x * depth) * (quorl_FogParams.x * depth)), 0.0, 1.0);
}
void main() {
 highp vec3 n = SurfaceNormal();
 highp vec3 light = Ambient(n) + Realtime() + _LightColor0.rgb * max(0.0, dot(n, _WorldSpaceLightPos0.xyz)) * Shadow();
 fragColor = vec4(mix(quorl_FogColor.rgb, _Color.rgb * light, FogVisibility()), _Color.a);
}
#endif
" }
   SubProgram "gles3 " { Keywords { "SHADOWS_SCREEN" "DYNAMICLIGHTMAP_ON" } "#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 quorl_ObjectToWorld;
uniform highp mat4 quorl_WorldToObject;
in highp vec4 _glesVertex;
in highp vec3 _glesNormal;
in highp vec4 _glesMultiTexCoord0;
out highp vec3 vWorld;
out highp vec3 vNormal;
out highp vec2 vUV;
void main() {
 gl_Position = glstate_matrix_mvp * _glesVertex;
 vWorld = (quorl_ObjectToWorld * _glesVertex).xyz;
 vNormal = transpose(mat3(quorl_WorldToObject)) * _glesNormal;
 vUV = _glesMultiTexCoord0.xy;
}
#endif
#ifdef FRAGMENT
uniform lowp vec4 _Color;
uniform highp vec4 _WorldSpaceCameraPos;
uniform highp vec4 _WorldSpaceLightPos0;
uniform highp vec4 _LightColor0;
in highp vec3 vWorld;
in highp vec3 vNormal;
in highp vec2 vUV;
out lowp vec4 fragColor;
// Meshes without normals light by their faces; either way the normal faces the camera.
highp vec3 SurfaceNormal() {
 highp vec3 n = normalize(dot(vNormal, vNormal) > 1e-8 ? vNormal : cross(dFdx(vWorld), dFdy(vWorld)));
 return dot(n, _WorldSpaceCameraPos.xyz - vWorld) < 0.0 ? -n : n;
}
uniform highp sampler2D _ShadowMapTexture;
uniform highp vec4 _ScreenParams;
highp float Shadow() { return texture(_ShadowMapTexture, gl_FragCoord.xy / _ScreenParams.xy).r; }
uniform highp vec4 quorl_SHAr;
uniform highp vec4 quorl_SHAg;
uniform highp vec4 quorl_SHAb;
uniform highp vec4 quorl_SHBr;
uniform highp vec4 quorl_SHBg;
uniform highp vec4 quorl_SHBb;
uniform highp vec4 quorl_SHC;
uniform highp vec4 quorl_ColorSpaceLuminance;
// The ambient light and the lights folded into the object's spherical harmonics. They hold linear
// colour, which a frame drawn in gamma space takes converted.
highp vec3 Ambient(highp vec3 n) {
 highp vec4 n1 = vec4(n, 1.0);
 highp vec4 n2 = n.xyzz * n.yzzx;
 highp vec3 light = vec3(dot(quorl_SHAr, n1), dot(quorl_SHAg, n1), dot(quorl_SHAb, n1));
 light += vec3(dot(quorl_SHBr, n2), dot(quorl_SHBg, n2), dot(quorl_SHBb, n2));
 light = max(light + quorl_SHC.rgb * (n.x * n.x - n.y * n.y), vec3(0.0));
 return quorl_ColorSpaceLuminance.w > 0.5 ? light : max(1.055 * pow(light, vec3(0.416666667)) - 0.055, vec3(0.0));
}
uniform highp sampler2D quorl_DynamicLightmap;
uniform highp vec4 quorl_DynamicLightmapST;
uniform highp vec4 quorl_DynamicLightmap_HDR;
highp vec3 Realtime() {
 highp vec4 texel = texture(quorl_DynamicLightmap, vUV * quorl_DynamicLightmapST.xy + quorl_DynamicLightmapST.zw);
 return pow(quorl_DynamicLightmap_HDR.x * texel.a * texel.rgb, vec3(quorl_DynamicLightmap_HDR.y));
}
void main() {
 highp vec3 n = SurfaceNormal();
 highp vec3 light = Ambient(n) + Realtime() + _LightColor0.rgb * max(0.0, dot(n, _WorldSpaceLightPos0.xyz)) * Shadow();
 fragColor = vec4(_Color.rgb * light, _Color.a);
}
#endif
" }
   SubProgram "gles3 " { Keywords { "SHADOWS_SCREEN" "DYNAMICLIGHTMAP_ON" "FOG_LINEAR" } "#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 quorl_ObjectToWorld;
uniform highp mat4 quorl_WorldToObject;
in highp vec4 _glesVertex;
in highp vec3 _glesNormal;
in highp vec4 _glesMultiTexCoord0;
out highp vec3 vWorld;
out highp vec3 vNormal;
out highp vec2 vUV;
void main() {
 gl_Position = glstate_matrix_mvp * _glesVertex;
 vWorld = (quorl_ObjectToWorld * _glesVertex).xyz;
 vNormal = transpose(mat3(quorl_WorldToObject)) * _glesNormal;
 vUV = _glesMultiTexCoord0.xy;
}
#endif
#ifdef FRAGMENT
uniform lowp vec4 _Color;
uniform highp vec4 _WorldSpaceCameraPos;
uniform highp vec4 _WorldSpaceLightPos0;
uniform highp vec4 _LightColor0;
in highp vec3 vWorld;
in highp vec3 vNormal;
in highp vec2 vUV;
out lowp vec4 fragColor;
// Meshes without normals light by their faces; either way the normal faces the camera.
highp vec3 SurfaceNormal() {
 highp vec3 n = normalize(dot(vNormal, vNormal) > 1e-8 ? vNormal : cross(dFdx(vWorld), dFdy(vWorld)));
 return dot(n, _WorldSpaceCameraPos.xyz - vWorld) < 0.0 ? -n : n;
}
uniform highp sampler2D _ShadowMapTexture;
uniform highp vec4 _ScreenParams;
highp float Shadow() { return texture(_ShadowMapTexture, gl_FragCoord.xy / _ScreenParams.xy).r; }
uniform highp vec4 quorl_SHAr;
uniform highp vec4 quorl_SHAg;
uniform highp vec4 quorl_SHAb;
uniform highp vec4 quorl_SHBr;
uniform highp vec4 quorl_SHBg;
uniform highp vec4 quorl_SHBb;
uniform highp vec4 quorl_SHC;
uniform highp vec4 quorl_ColorSpaceLuminance;
// The ambient light and the lights folded into the object's spherical harmonics. They hold linear
// colour, which a frame drawn in gamma space takes converted.
highp vec3 Ambient(highp vec3 n) {
 highp vec4 n1 = vec4(n, 1.0);
 highp vec4 n2 = n.xyzz * n.yzzx;
 highp vec3 light = vec3(dot(quorl_SHAr, n1), dot(quorl_SHAg, n1), dot(quorl_SHAb, n1));
 light += vec3(dot(quorl_SHBr, n2), dot(quorl_SHBg, n2), dot(quorl_SHBb, n2));
 light = max(light + quorl_SHC.rgb * (n.x * n.x - n.y * n.y), vec3(0.0));
 return quorl_ColorSpaceLuminance.w > 0.5 ? light : max(1.055 * pow(light, vec3(0.416666667)) - 0.055, vec3(0.0));
}
uniform highp sampler2D quorl_DynamicLightmap;
uniform highp vec4 quorl_DynamicLightmapST;
uniform highp vec4 quorl_DynamicLightmap_HDR;
highp vec3 Realtime() {
 highp vec4 texel = texture(quorl_DynamicLightmap, vUV * quorl_DynamicLightmapST.xy + quorl_DynamicLightmapST.zw);
 return pow(quorl_DynamicLightmap_HDR.x * texel.a * texel.rgb, vec3(quorl_DynamicLightmap_HDR.y));
}
uniform highp vec4 quorl_FogParams;
uniform lowp vec4 quorl_FogColor;
// The share of the surface left after the fog between it and the camera.
highp float FogVisibility() {
 highp float depth = length(vWorld - _WorldSpaceCameraPos.xyz);
 return clamp(quorl_FogParams.z * depth + quorl_FogParams.w, 0.0, 1.0);
}
void main() {
 highp vec3 n = SurfaceNormal();
 highp vec3 light = Ambient(n) + Realtime() + _LightColor0.rgb * max(0.0, dot(n, _WorldSpaceLightPos0.xyz)) * Shadow();
 fragColor = vec4(mix(quorl_FogColor.rgb, _Color.rgb * light, FogVisibility()), _Color.a);
}
#endif
" }
   SubProgram "gles3 " { Keywords { "SHADOWS_SCREEN" "DYNAMICLIGHTMAP_ON" "FOG_EXP" } "#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 quorl_ObjectToWorld;
uniform highp mat4 quorl_WorldToObject;
in highp vec4 _glesVertex;
in highp vec3 _glesNormal;
in highp vec4 _glesMultiTexCoord0;
out highp vec3 vWorld;
out highp vec3 vNormal;
out highp vec2 vUV;
void main() {
 gl_Position = glstate_matrix_mvp * _glesVertex;
 vWorld = (quorl_ObjectToWorld * _glesVertex).xyz;
 vNormal = transpose(mat3(quorl_WorldToObject)) * _glesNormal;
 vUV = _glesMultiTexCoord0.xy;
}
#endif
#ifdef FRAGMENT
uniform lowp vec4 _Color;
uniform highp vec4 _WorldSpaceCameraPos;
uniform highp vec4 _WorldSpaceLightPos0;
uniform highp vec4 _LightColor0;
in highp vec3 vWorld;
in highp vec3 vNormal;
in highp vec2 vUV;
out lowp vec4 fragColor;
// Meshes without normals light by their faces; either way the normal faces the camera.
highp vec3 SurfaceNormal() {
 highp vec3 n = normalize(dot(vNormal, vNormal) > 1e-8 ? vNormal : cross(dFdx(vWorld), dFdy(vWorld)));
 return dot(n, _WorldSpaceCameraPos.xyz - vWorld) < 0.0 ? -n : n;
}
uniform highp sampler2D _ShadowMapTexture;
uniform highp vec4 _ScreenParams;
highp float Shadow() { return texture(_ShadowMapTexture, gl_FragCoord.xy / _ScreenParams.xy).r; }
uniform highp vec4 quorl_SHAr;
uniform highp vec4 quorl_SHAg;
uniform highp vec4 quorl_SHAb;
uniform highp vec4 quorl_SHBr;
uniform highp vec4 quorl_SHBg;
uniform highp vec4 quorl_SHBb;
uniform highp vec4 quorl_SHC;
uniform highp vec4 quorl_ColorSpaceLuminance;
// The ambient light and the lights folded into the object's spherical harmonics. They hold linear
// colour, which a frame drawn in gamma space takes converted.
highp vec3 Ambient(highp vec3 n) {
 highp vec4 n1 = vec4(n, 1.0);
 highp vec4 n2 = n.xyzz * n.yzzx;
 highp vec3 light = vec3(dot(quorl_SHAr, n1), dot(quorl_SHAg, n1), dot(quorl_SHAb, n1));
 light += vec3(dot(quorl_SHBr, n2), dot(quorl_SHBg, n2), dot(quorl_SHBb, n2));
 light = max(light + quorl_SHC.rgb * (n.x * n.x - n.y * n.y), vec3(0.0));
 return quorl_ColorSpaceLuminance.w > 0.5 ? light : max(1.055 * pow(light, vec3(0.416666667)) - 0.055, vec3(0.0));
}
uniform highp sampler2D quorl_DynamicLightmap;
uniform highp vec4 quorl_DynamicLightmapST;
uniform highp vec4 quorl_DynamicLightmap_HDR;
highp vec3 Realtime() {
 highp vec4 texel = texture(quorl_DynamicLightmap, vUV * quorl_DynamicLightmapST.xy + quorl_DynamicLightmapST.zw);
 return pow(quorl_DynamicLightmap_HDR.x * texel.a * texel.rgb, vec3(quorl_DynamicLightmap_HDR.y));
}
uniform highp vec4 quorl_FogParams;
uniform lowp vec4 quorl_FogColor;
// The share of the surface left after the fog between it and the camera.
highp float FogVisibility() {
 highp float depth = length(vWorld - _WorldSpaceCameraPos.xyz);
 return clamp(exp2(-quorl_FogParams.y * depth), 0.0, 1.0);
}
void main() {
 highp vec3 n = SurfaceNormal();
 highp vec3 light = Ambient(n) + Realtime() + _LightColor0.rgb * max(0.0, dot(n, _WorldSpaceLightPos0.xyz)) * Shadow();
 fragColor = vec4(mix(quorl_FogColor.rgb, _Color.rgb * light, FogVisibility()), _Color.a);
}
#endif
" }
   SubProgram "gles3 " { Keywords { "SHADOWS_SCREEN" "DYNAMICLIGHTMAP_ON" "FOG_EXP2" } "#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 quorl_ObjectToWorld;
uniform highp mat4 quorl_WorldToObject;
in highp vec4 _glesVertex;
in highp vec3 _glesNormal;
in highp vec4 _glesMultiTexCoord0;
out highp vec3 vWorld;
out highp vec3 vNormal;
out highp vec2 vUV;
void main() {
 gl_Position = glstate_matrix_mvp * _glesVertex;
 vWorld = (quorl_ObjectToWorld * _glesVertex).xyz;
 vNormal = transpose(mat3(quorl_WorldToObject)) * _glesNormal;
 vUV = _glesMultiTexCoord0.xy;
}
#endif
#ifdef FRAGMENT
uniform lowp vec4 _Color;
uniform highp vec4 _WorldSpaceCameraPos;
uniform highp vec4 _WorldSpaceLightPos0;
uniform highp vec4 _LightColor0;
in highp vec3 vWorld;
in highp vec3 vNormal;
in highp vec2 vUV;
out lowp vec4 fragColor;
// Meshes without normals light by their faces; either way the normal faces the camera.
highp vec3 SurfaceNormal() {
 highp vec3 n = normalize(dot(vNormal, vNormal) > 1e-8 ? vNormal : cross(dFdx(vWorld), dFdy(vWorld)));
 return dot(n, _WorldSpaceCameraPos.xyz - vWorld) < 0.0 ? -n : n;
}
uniform highp sampler2D _ShadowMapTexture;
uniform highp vec4 _ScreenParams;
highp float Shadow() { return texture(_ShadowMapTexture, gl_FragCoord.xy / _ScreenParams.xy).r; }
uniform highp vec4 quorl_SHAr;
uniform highp vec4 quorl_SHAg;
uniform highp vec4 quorl_SHAb;
uniform highp vec4 quorl_SHBr;
uniform highp vec4 quorl_SHBg;
uniform highp vec4 quorl_SHBb;
uniform highp vec4 quorl_SHC;
uniform highp vec4 quorl_ColorSpaceLuminance;
// The ambient light and the lights folded into the object's spherical harmonics. They hold linear
// colour, which a frame drawn in gamma space takes converted.
highp vec3 Ambient(highp vec3 n) {
 highp vec4 n1 = vec4(n, 1.0);
 highp vec4 n2 = n.xyzz * n.yzzx;
 highp vec3 light = vec3(dot(quorl_SHAr, n1), dot(quorl_SHAg, n1), dot(quorl_SHAb, n1));
 light += vec3(dot(quorl_SHBr, n2), dot(quorl_SHBg, n2), dot(quorl_SHBb, n2));
 light = max(light + quorl_SHC.rgb * (n.x * n.x - n.y * n.y), vec3(0.0));
 return quorl_ColorSpaceLuminance.w > 0.5 ? light : max(1.055 * pow(light, vec3(0.416666667)) - 0.055, vec3(0.0));
}
uniform highp sampler2D quorl_DynamicLightmap;
uniform highp vec4 quorl_DynamicLightmapST;
uniform highp vec4 quorl_DynamicLightmap_HDR;
highp vec3 Realtime() {
 highp vec4 texel = texture(quorl_DynamicLightmap, vUV * quorl_DynamicLightmapST.xy + quorl_DynamicLightmapST.zw);
 return pow(quorl_DynamicLightmap_HDR.x * texel.a * texel.rgb, vec3(quorl_DynamicLightmap_HDR.y));
}
uniform highp vec4 quorl_FogParams;
uniform lowp vec4 quorl_FogColor;
// The share of the surface left after the fog between it and the camera.
highp float FogVisibility() {
 highp float depth = length(vWorld - _WorldSpaceCameraPos.xyz);
 return clamp(exp2(-(quorl_FogParams.x * depth) * (quorl_FogParams.x * depth)), 0.0, 1.0);
}
void main() {
 highp vec3 n = SurfaceNormal();
 highp vec3 light = Ambient(n) + Realtime() + _LightColor0.rgb * max(0.0, dot(n, _WorldSpaceLightPos0.xyz)) * Shadow();
 fragColor = vec4(mix(quorl_FogColor.rgb, _Color.rgb * light, FogVisibility()), _Color.a);
}
#endif
" }
   SubProgram "gles3 " { Keywords { "SHADOWS_DEPTH" "DYNAMICLIGHTMAP_ON" } "#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 quorl_ObjectToWorld;
uniform highp mat4 quorl_WorldToObject;
in highp vec4 _glesVertex;
in highp vec3 _glesNormal;
in highp vec4 _glesMultiTexCoord0;
out highp vec3 vWorld;
out highp vec3 vNormal;
out highp vec2 vUV;
void main() {
 gl_Position = glstate_matrix_mvp * _glesVertex;
 vWorld = (quorl_ObjectToWorld * _glesVertex).xyz;
 vNormal = transpose(mat3(quorl_WorldToObject)) * _glesNormal;
 vUV = _glesMultiTexCoord0.xy;
}
#endif
#ifdef FRAGMENT
uniform lowp vec4 _Color;
uniform highp vec4 _WorldSpaceCameraPos;
uniform highp vec4 _WorldSpaceLightPos0;
uniform highp vec4 _LightColor0;
in highp vec3 vWorld;
in highp vec3 vNormal;
in highp vec2 vUV;
out lowp vec4 fragColor;
// Meshes without normals light by their faces; either way the normal faces the camera.
highp vec3 SurfaceNormal() {
 highp vec3 n = normalize(dot(vNormal, vNormal) > 1e-8 ? vNormal : cross(dFdx(vWorld), dFdy(vWorld)));
 return dot(n, _WorldSpaceCameraPos.xyz - vWorld) < 0.0 ? -n : n;
}
uniform highp sampler2DShadow _ShadowMapTexture;
uniform highp mat4 quorl_WorldToShadow0;
uniform highp vec4 _LightShadowData;
highp float Shadow() { return mix(_LightShadowData.x, 1.0, textureProj(_ShadowMapTexture, quorl_WorldToShadow0 * vec4(vWorld, 1.0))); }
uniform highp vec4 quorl_SHAr;
uniform highp vec4 quorl_SHAg;
uniform highp vec4 quorl_SHAb;
uniform highp vec4 quorl_SHBr;
uniform highp vec4 quorl_SHBg;
uniform highp vec4 quorl_SHBb;
uniform highp vec4 quorl_SHC;
uniform highp vec4 quorl_ColorSpaceLuminance;
// The ambient light and the lights folded into the object's spherical harmonics. They hold linear
// colour, which a frame drawn in gamma space takes converted.
highp vec3 Ambient(highp vec3 n) {
 highp vec4 n1 = vec4(n, 1.0);
 highp vec4 n2 = n.xyzz * n.yzzx;
 highp vec3 light = vec3(dot(quorl_SHAr, n1), dot(quorl_SHAg, n1), dot(quorl_SHAb, n1));
 light += vec3(dot(quorl_SHBr, n2), dot(quorl_SHBg, n2), dot(quorl_SHBb, n2));
 light = max(light + quorl_SHC.rgb * (n.x * n.x - n.y * n.y), vec3(0.0));
 return quorl_ColorSpaceLuminance.w > 0.5 ? light : max(1.055 * pow(light, vec3(0.416666667)) - 0.055, vec3(0.0));
}
uniform highp sampler2D quorl_DynamicLightmap;
uniform highp vec4 quorl_DynamicLightmapST;
uniform highp vec4 quorl_DynamicLightmap_HDR;
highp vec3 Realtime() {
 highp vec4 texel = texture(quorl_DynamicLightmap, vUV * quorl_DynamicLightmapST.xy + quorl_DynamicLightmapST.zw);
 return pow(quorl_DynamicLightmap_HDR.x * texel.a * texel.rgb, vec3(quorl_DynamicLightmap_HDR.y));
}
void main() {
 highp vec3 n = SurfaceNormal();
 highp vec3 light = Ambient(n) + Realtime() + _LightColor0.rgb * max(0.0, dot(n, _WorldSpaceLightPos0.xyz)) * Shadow();
 fragColor = vec4(_Color.rgb * light, _Color.a);
}
#endif
" }
   SubProgram "gles3 " { Keywords { "SHADOWS_DEPTH" "DYNAMICLIGHTMAP_ON" "FOG_LINEAR" } "#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 quorl_ObjectToWorld;
uniform highp mat4 quorl_WorldToObject;
in highp vec4 _glesVertex;
in highp vec3 _glesNormal;
in highp vec4 _glesMultiTexCoord0;
out highp vec3 vWorld;
out highp vec3 vNormal;
out highp vec2 vUV;
void main() {
 gl_Position = glstate_matrix_mvp * _glesVertex;
 vWorld = (quorl_ObjectToWorld * _glesVertex).xyz;
 vNormal = transpose(mat3(quorl_WorldToObject)) * _glesNormal;
 vUV = _glesMultiTexCoord0.xy;
}
#endif
#ifdef FRAGMENT
uniform lowp vec4 _Color;
uniform highp vec4 _WorldSpaceCameraPos;
uniform highp vec4 _WorldSpaceLightPos0;
uniform highp vec4 _LightColor0;
in highp vec3 vWorld;
in highp vec3 vNormal;
in highp vec2 vUV;
out lowp vec4 fragColor;
// Meshes without normals light by their faces; either way the normal faces the camera.
highp vec3 SurfaceNormal() {
 highp vec3 n = normalize(dot(vNormal, vNormal) > 1e-8 ? vNormal : cross(dFdx(vWorld), dFdy(vWorld)));
 return dot(n, _WorldSpaceCameraPos.xyz - vWorld) < 0.0 ? -n : n;
}
uniform highp sampler2DShadow _ShadowMapTexture;
uniform highp mat4 quorl_WorldToShadow0;
uniform highp vec4 _LightShadowData;
highp float Shadow() { return mix(_LightShadowData.x, 1.0, textureProj(_ShadowMapTexture, quorl_WorldToShadow0 * vec4(vWorld, 1.0))); }
uniform highp vec4 quorl_SHAr;
uniform highp vec4 quorl_SHAg;
uniform highp vec4 quorl_SHAb;
uniform highp vec4 quorl_SHBr;
uniform highp vec4 quorl_SHBg;
uniform highp vec4 quorl_SHBb;
uniform highp vec4 quorl_SHC;
uniform highp vec4 quorl_ColorSpaceLuminance;
// The ambient light and the lights folded into the object's spherical harmonics. They hold linear
// colour, which a frame drawn in gamma space takes converted.
highp vec3 Ambient(highp vec3 n) {
 highp vec4 n1 = vec4(n, 1.0);
 highp vec4 n2 = n.xyzz * n.yzzx;
 highp vec3 light = vec3(dot(quorl_SHAr, n1), dot(quorl_SHAg, n1), dot(quorl_SHAb, n1));
 light += vec3(dot(quorl_SHBr, n2), dot(quorl_SHBg, n2), dot(quorl_SHBb, n2));
 light = max(light + quorl_SHC.rgb * (n.x * n.x - n.y * n.y), vec3(0.0));
 return quorl_ColorSpaceLuminance.w > 0.5 ? light : max(1.055 * pow(light, vec3(0.416666667)) - 0.055, vec3(0.0));
}
uniform highp sampler2D quorl_DynamicLightmap;
uniform highp vec4 quorl_DynamicLightmapST;
uniform highp vec4 quorl_DynamicLightmap_HDR;
highp vec3 Realtime() {
 highp vec4 texel = texture(quorl_DynamicLightmap, vUV * quorl_DynamicLightmapST.xy + quorl_DynamicLightmapST.zw);
 return pow(quorl_DynamicLightmap_HDR.x * texel.a * texel.rgb, vec3(quorl_DynamicLightmap_HDR.y));
}
uniform highp vec4 quorl_FogParams;
uniform lowp vec4 quorl_FogColor;
// The share of the surface left after the fog between it and the camera.
highp float FogVisibility() {
 highp float depth = length(vWorld - _WorldSpaceCameraPos.xyz);
 return clamp(quorl_FogParams.z * depth + quorl_FogParams.w, 0.0, 1.0);
}
void main() {
 highp vec3 n = SurfaceNormal();
 highp vec3 light = Ambient(n) + Realtime() + _LightColor0.rgb * max(0.0, dot(n, _WorldSpaceLightPos0.xyz)) * Shadow();
 fragColor = vec4(mix(quorl_FogColor.rgb, _Color.rgb * light, FogVisibility()), _Color.a);
}
#endif
" }
   SubProgram "gles3 " { Keywords { "SHADOWS_DEPTH" "DYNAMICLIGHTMAP_ON" "FOG_EXP" } "#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 quorl_ObjectToWorld;
uniform highp mat4 quorl_WorldToObject;
in highp vec4 _glesVertex;
in highp vec3 _glesNormal;
in highp vec4 _glesMultiTexCoord0;
out highp vec3 vWorld;
out highp vec3 vNormal;
out highp vec2 vUV;
void main() {
 gl_Position = glstate_matrix_mvp * _glesVertex;
 vWorld = (quorl_ObjectToWorld * _glesVertex).xyz;
 vNormal = transpose(mat3(quorl_WorldToObject)) * _glesNormal;
 vUV = _glesMultiTexCoord0.xy;
}
#endif
#ifdef FRAGMENT
uniform lowp vec4 _Color;
uniform highp vec4 _WorldSpaceCameraPos;
uniform highp vec4 _WorldSpaceLightPos0;
uniform highp vec4 _LightColor0;
in highp vec3 vWorld;
in highp vec3 vNormal;
in highp vec2 vUV;
out lowp vec4 fragColor;
// Meshes without normals light by their faces; either way the normal faces the camera.
highp vec3 SurfaceNormal() {
 highp vec3 n = normalize(dot(vNormal, vNormal) > 1e-8 ? vNormal : cross(dFdx(vWorld), dFdy(vWorld)));
 return dot(n, _WorldSpaceCameraPos.xyz - vWorld) < 0.0 ? -n : n;
}
uniform highp sampler2DShadow _ShadowMapTexture;
uniform highp mat4 quorl_WorldToShadow0;
uniform highp vec4 _LightShadowData;
highp float Shadow() { return mix(_LightShadowData.x, 1.0, textureProj(_ShadowMapTexture, quorl_WorldToShadow0 * vec4(vWorld, 1.0))); }
uniform highp vec4 quorl_SHAr;
uniform highp vec4 quorl_SHAg;
uniform highp vec4 quorl_SHAb;
uniform highp vec4 quorl_SHBr;
uniform highp vec4 quorl_SHBg;
uniform highp vec4 quorl_SHBb;
uniform highp vec4 quorl_SHC;
uniform highp vec4 quorl_ColorSpaceLuminance;
// The ambient light and the lights folded into the object's spherical harmonics. They hold linear
// colour, which a frame drawn in gamma space takes converted.
highp vec3 Ambient(highp vec3 n) {
 highp vec4 n1 = vec4(n, 1.0);
 highp vec4 n2 = n.xyzz * n.yzzx;
 highp vec3 light = vec3(dot(quorl_SHAr, n1), dot(quorl_SHAg, n1), dot(quorl_SHAb, n1));
 light += vec3(dot(quorl_SHBr, n2), dot(quorl_SHBg, n2), dot(quorl_SHBb, n2));
 light = max(light + quorl_SHC.rgb * (n.x * n.x - n.y * n.y), vec3(0.0));
 return quorl_ColorSpaceLuminance.w > 0.5 ? light : max(1.055 * pow(light, vec3(0.416666667)) - 0.055, vec3(0.0));
}
uniform highp sampler2D quorl_DynamicLightmap;
uniform highp vec4 quorl_DynamicLightmapST;
uniform highp vec4 quorl_DynamicLightmap_HDR;
highp vec3 Realtime() {
 highp vec4 texel = texture(quorl_DynamicLightmap, vUV * quorl_DynamicLightmapST.xy + quorl_DynamicLightmapST.zw);
 return pow(quorl_DynamicLightmap_HDR.x * texel.a * texel.rgb, vec3(quorl_DynamicLightmap_HDR.y));
}
uniform highp vec4 quorl_FogParams;
uniform lowp vec4 quorl_FogColor;
// The share of the surface left after the fog between it and the camera.
highp float FogVisibility() {
 highp float depth = length(vWorld - _WorldSpaceCameraPos.xyz);
 return clamp(exp2(-quorl_FogParams.y * depth), 0.0, 1.0);
}
void main() {
 highp vec3 n = SurfaceNormal();
 highp vec3 light = Ambient(n) + Realtime() + _LightColor0.rgb * max(0.0, dot(n, _WorldSpaceLightPos0.xyz)) * Shadow();
 fragColor = vec4(mix(quorl_FogColor.rgb, _Color.rgb * light, FogVisibility()), _Color.a);
}
#endif
" }
   SubProgram "gles3 " { Keywords { "SHADOWS_DEPTH" "DYNAMICLIGHTMAP_ON" "FOG_EXP2" } "#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 quorl_ObjectToWorld;
uniform highp mat4 quorl_WorldToObject;
in highp vec4 _glesVertex;
in highp vec3 _glesNormal;
in highp vec4 _glesMultiTexCoord0;
out highp vec3 vWorld;
out highp vec3 vNormal;
out highp vec2 vUV;
void main() {
 gl_Position = glstate_matrix_mvp * _glesVertex;
 vWorld = (quorl_ObjectToWorld * _glesVertex).xyz;
 vNormal = transpose(mat3(quorl_WorldToObject)) * _glesNormal;
 vUV = _glesMultiTexCoord0.xy;
}
#endif
#ifdef FRAGMENT
uniform lowp vec4 _Color;
uniform highp vec4 _WorldSpaceCameraPos;
uniform highp vec4 _WorldSpaceLightPos0;
uniform highp vec4 _LightColor0;
in highp vec3 vWorld;
in highp vec3 vNormal;
in highp vec2 vUV;
out lowp vec4 fragColor;
// Meshes without normals light by their faces; either way the normal faces the camera.
highp vec3 SurfaceNormal() {
 highp vec3 n = normalize(dot(vNormal, vNormal) > 1e-8 ? vNormal : cross(dFdx(vWorld), dFdy(vWorld)));
 return dot(n, _WorldSpaceCameraPos.xyz - vWorld) < 0.0 ? -n : n;
}
uniform highp sampler2DShadow _ShadowMapTexture;
uniform highp mat4 quorl_WorldToShadow0;
uniform highp vec4 _LightShadowData;
highp float Shadow() { return mix(_LightShadowData.x, 1.0, textureProj(_ShadowMapTexture, quorl_WorldToShadow0 * vec4(vWorld, 1.0))); }
uniform highp vec4 quorl_SHAr;
uniform highp vec4 quorl_SHAg;
uniform highp vec4 quorl_SHAb;
uniform highp vec4 quorl_SHBr;
uniform highp vec4 quorl_SHBg;
uniform highp vec4 quorl_SHBb;
uniform highp vec4 quorl_SHC;
uniform highp vec4 quorl_ColorSpaceLuminance;
// The ambient light and the lights folded into the object's spherical harmonics. They hold linear
// colour, which a frame drawn in gamma space takes converted.
highp vec3 Ambient(highp vec3 n) {
 highp vec4 n1 = vec4(n, 1.0);
 highp vec4 n2 = n.xyzz * n.yzzx;
 highp vec3 light = vec3(dot(quorl_SHAr, n1), dot(quorl_SHAg, n1), dot(quorl_SHAb, n1));
 light += vec3(dot(quorl_SHBr, n2), dot(quorl_SHBg, n2), dot(quorl_SHBb, n2));
 light = max(light + quorl_SHC.rgb * (n.x * n.x - n.y * n.y), vec3(0.0));
 return quorl_ColorSpaceLuminance.w > 0.5 ? light : max(1.055 * pow(light, vec3(0.416666667)) - 0.055, vec3(0.0));
}
uniform highp sampler2D quorl_DynamicLightmap;
uniform highp vec4 quorl_DynamicLightmapST;
uniform highp vec4 quorl_DynamicLightmap_HDR;
highp vec3 Realtime() {
 highp vec4 texel = texture(quorl_DynamicLightmap, vUV * quorl_DynamicLightmapST.xy + quorl_DynamicLightmapST.zw);
 return pow(quorl_DynamicLightmap_HDR.x * texel.a * texel.rgb, vec3(quorl_DynamicLightmap_HDR.y));
}
uniform highp vec4 quorl_FogParams;
uniform lowp vec4 quorl_FogColor;
// The share of the surface left after the fog between it and the camera.
highp float FogVisibility() {
 highp float depth = length(vWorld - _WorldSpaceCameraPos.xyz);
 return clamp(exp2(-(quorl_FogParams.x * depth) * (quorl_FogParams.x * depth)), 0.0, 1.0);
}
void main() {
 highp vec3 n = SurfaceNormal();
 highp vec3 light = Ambient(n) + Realtime() + _LightColor0.rgb * max(0.0, dot(n, _WorldSpaceLightPos0.xyz)) * Shadow();
 fragColor = vec4(mix(quorl_FogColor.rgb, _Color.rgb * light, FogVisibility()), _Color.a);
}
#endif
" } }
 }
 Pass {
  Tags { "LightMode" = "ForwardAdd" }
  Cull Off
  ZWrite Off
  Blend One One
  Program "vp" { SubProgram "gles3 " { Bind "vertex" Vertex Bind "normal" Normal Bind "texcoord" TexCoord0 Keywords { "POINT" } "#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 quorl_ObjectToWorld;
uniform highp mat4 quorl_WorldToObject;
in highp vec4 _glesVertex;
in highp vec3 _glesNormal;
in highp vec4 _glesMultiTexCoord0;
out highp vec3 vWorld;
out highp vec3 vNormal;
out highp vec2 vUV;
void main() {
 gl_Position = glstate_matrix_mvp * _glesVertex;
 vWorld = (quorl_ObjectToWorld * _glesVertex).xyz;
 vNormal = transpose(mat3(quorl_WorldToObject)) * _glesNormal;
 vUV = _glesMultiTexCoord0.xy;
}
#endif
#ifdef FRAGMENT
uniform lowp vec4 _Color;
uniform highp vec4 _WorldSpaceCameraPos;
uniform highp vec4 _WorldSpaceLightPos0;
uniform highp vec4 _LightColor0;
in highp vec3 vWorld;
in highp vec3 vNormal;
in highp vec2 vUV;
out lowp vec4 fragColor;
// Meshes without normals light by their faces; either way the normal faces the camera.
highp vec3 SurfaceNormal() {
 highp vec3 n = normalize(dot(vNormal, vNormal) > 1e-8 ? vNormal : cross(dFdx(vWorld), dFdy(vWorld)));
 return dot(n, _WorldSpaceCameraPos.xyz - vWorld) < 0.0 ? -n : n;
}
highp float Shadow() { return 1.0; }
// The curve of the attenuation texture, 1 / (1 + 25 q) fading out over q 0.64 .. 1 with q the squared
// distance over the range squared; evaluated here since the texture's channel differs between devices.
highp float DistanceFade(highp float q) {
 highp float fade = 1.0 / (1.0 + 25.0 * q);
 return q < 0.64 ? fade : fade * max(0.0, 1.0 - (q - 0.64) / 0.36);
}
uniform highp mat4 _LightMatrix0;
highp float Attenuation() {
 highp vec3 lightCoord = (_LightMatrix0 * vec4(vWorld, 1.0)).xyz;
 return DistanceFade(dot(lightCoord, lightCoord));
}
void main() {
 highp vec3 n = SurfaceNormal();
 highp vec3 toLight = normalize(_WorldSpaceLightPos0.xyz - vWorld * _WorldSpaceLightPos0.w);
 highp float lit = max(0.0, dot(n, toLight)) * Attenuation() * Shadow();
 fragColor = vec4(_Color.rgb * _LightColor0.rgb * lit, 0.0);
}
#endif
" }
   SubProgram "gles3 " { Bind "vertex" Vertex Bind "normal" Normal Bind "texcoord" TexCoord0 Keywords { "POINT" "FOG_LINEAR" } "#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 quorl_ObjectToWorld;
uniform highp mat4 quorl_WorldToObject;
in highp vec4 _glesVertex;
in highp vec3 _glesNormal;
in highp vec4 _glesMultiTexCoord0;
out highp vec3 vWorld;
out highp vec3 vNormal;
out highp vec2 vUV;
void main() {
 gl_Position = glstate_matrix_mvp * _glesVertex;
 vWorld = (quorl_ObjectToWorld * _glesVertex).xyz;
 vNormal = transpose(mat3(quorl_WorldToObject)) * _glesNormal;
 vUV = _glesMultiTexCoord0.xy;
}
#endif
#ifdef FRAGMENT
uniform lowp vec4 _Color;
uniform highp vec4 _WorldSpaceCameraPos;
uniform highp vec4 _WorldSpaceLightPos0;
uniform highp vec4 _LightColor0;
in highp vec3 vWorld;
in highp vec3 vNormal;
in highp vec2 vUV;
out lowp vec4 fragColor;
// Meshes without normals light by their faces; either way the normal faces the camera.
highp vec3 SurfaceNormal() {
 highp vec3 n = normalize(dot(vNormal, vNormal) > 1e-8 ? vNormal : cross(dFdx(vWorld), dFdy(vWorld)));
 return dot(n, _WorldSpaceCameraPos.xyz - vWorld) < 0.0 ? -n : n;
}
highp float Shadow() { return 1.0; }
// The curve of the attenuation texture, 1 / (1 + 25 q) fading out over q 0.64 .. 1 with q the squared
// distance over the range squared; evaluated here since the texture's channel differs between devices.
highp float DistanceFade(highp float q) {
 highp float fade = 1.0 / (1.0 + 25.0 * q);
 return q < 0.64 ? fade : fade * max(0.0, 1.0 - (q - 0.64) / 0.36);
}
uniform highp mat4 _LightMatrix0;
highp float Attenuation() {
 highp vec3 lightCoord = (_LightMatrix0 * vec4(vWorld, 1.0)).xyz;
 return DistanceFade(dot(lightCoord, lightCoord));
}
uniform highp vec4 quorl_FogParams;
uniform lowp vec4 quorl_FogColor;
// The share of the surface left after the fog between it and the camera.
highp float FogVisibility() {
 highp float depth = length(vWorld - _WorldSpaceCameraPos.xyz);
 return clamp(quorl_FogParams.z * depth + quorl_FogParams.w, 0.0, 1.0);
}
void main() {
 highp vec3 n = SurfaceNormal();
 highp vec3 toLight = normalize(_WorldSpaceLightPos0.xyz - vWorld * _WorldSpaceLightPos0.w);
 highp float lit = max(0.0, dot(n, toLight)) * Attenuation() * Shadow();
 fragColor = vec4(_Color.rgb * _LightColor0.rgb * lit * FogVisibility(), 0.0);
}
#endif
" }
   SubProgram "gles3 " { Bind "vertex" Vertex Bind "normal" Normal Bind "texcoord" TexCoord0 Keywords { "POINT" "FOG_EXP" } "#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 quorl_ObjectToWorld;
uniform highp mat4 quorl_WorldToObject;
in highp vec4 _glesVertex;
in highp vec3 _glesNormal;
in highp vec4 _glesMultiTexCoord0;
out highp vec3 vWorld;
out highp vec3 vNormal;
out highp vec2 vUV;
void main() {
 gl_Position = glstate_matrix_mvp * _glesVertex;
 vWorld = (quorl_ObjectToWorld * _glesVertex).xyz;
 vNormal = transpose(mat3(quorl_WorldToObject)) * _glesNormal;
 vUV = _glesMultiTexCoord0.xy;
}
#endif
#ifdef FRAGMENT
uniform lowp vec4 _Color;
uniform highp vec4 _WorldSpaceCameraPos;
uniform highp vec4 _WorldSpaceLightPos0;
uniform highp vec4 _LightColor0;
in highp vec3 vWorld;
in highp vec3 vNormal;
in highp vec2 vUV;
out lowp vec4 fragColor;
// Meshes without normals light by their faces; either way the normal faces the camera.
highp vec3 SurfaceNormal() {
 highp vec3 n = normalize(dot(vNormal, vNormal) > 1e-8 ? vNormal : cross(dFdx(vWorld), dFdy(vWorld)));
 return dot(n, _WorldSpaceCameraPos.xyz - vWorld) < 0.0 ? -n : n;
}
highp float Shadow() { return 1.0; }
// The curve of the attenuation texture, 1 / (1 + 25 q) fading out over q 0.64 .. 1 with q the squared
// distance over the range squared; evaluated here since the texture's channel differs between devices.
highp float DistanceFade(highp float q) {
 highp float fade = 1.0 / (1.0 + 25.0 * q);
 return q < 0.64 ? fade : fade * max(0.0, 1.0 - (q - 0.64) / 0.36);
}
uniform highp mat4 _LightMatrix0;
highp float Attenuation() {
 highp vec3 lightCoord = (_LightMatrix0 * vec4(vWorld, 1.0)).xyz;
 return DistanceFade(dot(lightCoord, lightCoord));
}
uniform highp vec4 quorl_FogParams;
uniform lowp vec4 quorl_FogColor;
// The share of the surface left after the fog between it and the camera.
highp float FogVisibility() {
 highp float depth = length(vWorld - _WorldSpaceCameraPos.xyz);
 return clamp(exp2(-quorl_FogParams.y * depth), 0.0, 1.0);
}
void main() {
 highp vec3 n = SurfaceNormal();
 highp vec3 toLight = normalize(_WorldSpaceLightPos0.xyz - vWorld * _WorldSpaceLightPos0.w);
 highp float lit = max(0.0, dot(n, toLight)) * Attenuation() * Shadow();
 fragColor = vec4(_Color.rgb * _LightColor0.rgb * lit * FogVisibility(), 0.0);
}
#endif
" }
   SubProgram "gles3 " { Bind "vertex" Vertex Bind "normal" Normal Bind "texcoord" TexCoord0 Keywords { "POINT" "FOG_EXP2" } "#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 quorl_ObjectToWorld;
uniform highp mat4 quorl_WorldToObject;
in highp vec4 _glesVertex;
in highp vec3 _glesNormal;
in highp vec4 _glesMultiTexCoord0;
out highp vec3 vWorld;
out highp vec3 vNormal;
out highp vec2 vUV;
void main() {
 gl_Position = glstate_matrix_mvp * _glesVertex;
 vWorld = (quorl_ObjectToWorld * _glesVertex).xyz;
 vNormal = transpose(mat3(quorl_WorldToObject)) * _glesNormal;
 vUV = _glesMultiTexCoord0.xy;
}
#endif
#ifdef FRAGMENT
uniform lowp vec4 _Color;
uniform highp vec4 _WorldSpaceCameraPos;
uniform highp vec4 _WorldSpaceLightPos0;
uniform highp vec4 _LightColor0;
in highp vec3 vWorld;
in highp vec3 vNormal;
in highp vec2 vUV;
out lowp vec4 fragColor;
// Meshes without normals light by their faces; either way the normal faces the camera.
highp vec3 SurfaceNormal() {
 highp vec3 n = normalize(dot(vNormal, vNormal) > 1e-8 ? vNormal : cross(dFdx(vWorld), dFdy(vWorld)));
 return dot(n, _WorldSpaceCameraPos.xyz - vWorld) < 0.0 ? -n : n;
}
highp float Shadow() { return 1.0; }
// The curve of the attenuation texture, 1 / (1 + 25 q) fading out over q 0.64 .. 1 with q the squared
// distance over the range squared; evaluated here since the texture's channel differs between devices.
highp float DistanceFade(highp float q) {
 highp float fade = 1.0 / (1.0 + 25.0 * q);
 return q < 0.64 ? fade : fade * max(0.0, 1.0 - (q - 0.64) / 0.36);
}
uniform highp mat4 _LightMatrix0;
highp float Attenuation() {
 highp vec3 lightCoord = (_LightMatrix0 * vec4(vWorld, 1.0)).xyz;
 return DistanceFade(dot(lightCoord, lightCoord));
}
uniform highp vec4 quorl_FogParams;
uniform lowp vec4 quorl_FogColor;
// The share of the surface left after the fog between it and the camera.
highp float FogVisibility() {
 highp float depth = length(vWorld - _WorldSpaceCameraPos.xyz);
 return clamp(exp2(-(quorl_FogParams.x * depth) * (quorl_FogParams.x * depth)), 0.0, 1.0);
}
void main() {
 highp vec3 n = SurfaceNormal();
 highp vec3 toLight = normalize(_WorldSpaceLightPos0.xyz - vWorld * _WorldSpaceLightPos0.w);
 highp float lit = max(0.0, dot(n, toLight)) * Attenuation() * Shadow();
 fragColor = vec4(_Color.rgb * _LightColor0.rgb * lit * FogVisibility(), 0.0);
}
#endif
" }
   SubProgram "gles3 " { Bind "vertex" Vertex Bind "normal" Normal Bind "texcoord" TexCoord0 Keywords { "POINT" "SHADOWS_CUBE" } "#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 quorl_ObjectToWorld;
uniform highp mat4 quorl_WorldToObject;
in highp vec4 _glesVertex;
in highp vec3 _glesNormal;
in highp vec4 _glesMultiTexCoord0;
out highp vec3 vWorld;
out highp vec3 vNormal;
out highp vec2 vUV;
void main() {
 gl_Position = glstate_matrix_mvp * _glesVertex;
 vWorld = (quorl_ObjectToWorld * _glesVertex).xyz;
 vNormal = transpose(mat3(quorl_WorldToObject)) * _glesNormal;
 vUV = _glesMultiTexCoord0.xy;
}
#endif
#ifdef FRAGMENT
uniform lowp vec4 _Color;
uniform highp vec4 _WorldSpaceCameraPos;
uniform highp vec4 _WorldSpaceLightPos0;
uniform highp vec4 _LightColor0;
in highp vec3 vWorld;
in highp vec3 vNormal;
in highp vec2 vUV;
out lowp vec4 fragColor;
// Meshes without normals light by their faces; either way the normal faces the camera.
highp vec3 SurfaceNormal() {
 highp vec3 n = normalize(dot(vNormal, vNormal) > 1e-8 ? vNormal : cross(dFdx(vWorld), dFdy(vWorld)));
 return dot(n, _WorldSpaceCameraPos.xyz - vWorld) < 0.0 ? -n : n;
}
uniform highp samplerCube _ShadowMapTexture;
uniform highp vec4 _LightPositionRange;
uniform highp vec4 _LightShadowData;
highp float Shadow() {
 highp vec3 toPoint = vWorld - _LightPositionRange.xyz;
 highp float stored = texture(_ShadowMapTexture, toPoint).r;
 return stored < length(toPoint) * _LightPositionRange.w * 0.97 ? _LightShadowData.x : 1.0;
}
// The curve of the attenuation texture, 1 / (1 + 25 q) fading out over q 0.64 .. 1 with q the squared
// distance over the range squared; evaluated here since the texture's channel differs between devices.
highp float DistanceFade(highp float q) {
 highp float fade = 1.0 / (1.0 + 25.0 * q);
 return q < 0.64 ? fade : fade * max(0.0, 1.0 - (q - 0.64) / 0.36);
}
uniform highp mat4 _LightMatrix0;
highp float Attenuation() {
 highp vec3 lightCoord = (_LightMatrix0 * vec4(vWorld, 1.0)).xyz;
 return DistanceFade(dot(lightCoord, lightCoord));
}
void main() {
 highp vec3 n = SurfaceNormal();
 highp vec3 toLight = normalize(_WorldSpaceLightPos0.xyz - vWorld * _WorldSpaceLightPos0.w);
 highp float lit = max(0.0, dot(n, toLight)) * Attenuation() * Shadow();
 fragColor = vec4(_Color.rgb * _LightColor0.rgb * lit, 0.0);
}
#endif
" }
   SubProgram "gles3 " { Bind "vertex" Vertex Bind "normal" Normal Bind "texcoord" TexCoord0 Keywords { "POINT" "SHADOWS_CUBE" "FOG_LINEAR" } "#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 quorl_ObjectToWorld;
uniform highp mat4 quorl_WorldToObject;
in highp vec4 _glesVertex;
in highp vec3 _glesNormal;
in highp vec4 _glesMultiTexCoord0;
out highp vec3 vWorld;
out highp vec3 vNormal;
out highp vec2 vUV;
void main() {
 gl_Position = glstate_matrix_mvp * _glesVertex;
 vWorld = (quorl_ObjectToWorld * _glesVertex).xyz;
 vNormal = transpose(mat3(quorl_WorldToObject)) * _glesNormal;
 vUV = _glesMultiTexCoord0.xy;
}
#endif
#ifdef FRAGMENT
uniform lowp vec4 _Color;
uniform highp vec4 _WorldSpaceCameraPos;
uniform highp vec4 _WorldSpaceLightPos0;
uniform highp vec4 _LightColor0;
in highp vec3 vWorld;
in highp vec3 vNormal;
in highp vec2 vUV;
out lowp vec4 fragColor;
// Meshes without normals light by their faces; either way the normal faces the camera.
highp vec3 SurfaceNormal() {
 highp vec3 n = normalize(dot(vNormal, vNormal) > 1e-8 ? vNormal : cross(dFdx(vWorld), dFdy(vWorld)));
 return dot(n, _WorldSpaceCameraPos.xyz - vWorld) < 0.0 ? -n : n;
}
uniform highp samplerCube _ShadowMapTexture;
uniform highp vec4 _LightPositionRange;
uniform highp vec4 _LightShadowData;
highp float Shadow() {
 highp vec3 toPoint = vWorld - _LightPositionRange.xyz;
 highp float stored = texture(_ShadowMapTexture, toPoint).r;
 return stored < length(toPoint) * _LightPositionRange.w * 0.97 ? _LightShadowData.x : 1.0;
}
// The curve of the attenuation texture, 1 / (1 + 25 q) fading out over q 0.64 .. 1 with q the squared
// distance over the range squared; evaluated here since the texture's channel differs between devices.
highp float DistanceFade(highp float q) {
 highp float fade = 1.0 / (1.0 + 25.0 * q);
 return q < 0.64 ? fade : fade * max(0.0, 1.0 - (q - 0.64) / 0.36);
}
uniform highp mat4 _LightMatrix0;
highp float Attenuation() {
 highp vec3 lightCoord = (_LightMatrix0 * vec4(vWorld, 1.0)).xyz;
 return DistanceFade(dot(lightCoord, lightCoord));
}
uniform highp vec4 quorl_FogParams;
uniform lowp vec4 quorl_FogColor;
// The share of the surface left after the fog between it and the camera.
highp float FogVisibility() {
 highp float depth = length(vWorld - _WorldSpaceCameraPos.xyz);
 return clamp(quorl_FogParams.z * depth + quorl_FogParams.w, 0.0, 1.0);
}
void main() {
 highp vec3 n = SurfaceNormal();
 highp vec3 toLight = normalize(_WorldSpaceLightPos0.xyz - vWorld * _WorldSpaceLightPos0.w);
 highp float lit = max(0.0, dot(n, toLight)) * Attenuation() * Shadow();
 fragColor = vec4(_Color.rgb * _LightColor0.rgb * lit * FogVisibility(), 0.0);
}
#endif
" }
   SubProgram "gles3 " { Bind "vertex" Vertex Bind "normal" Normal Bind "texcoord" TexCoord0 Keywords { "POINT" "SHADOWS_CUBE" "FOG_EXP" } "#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 quorl_ObjectToWorld;
uniform highp mat4 quorl_WorldToObject;
in highp vec4 _glesVertex;
in highp vec3 _glesNormal;
in highp vec4 _glesMultiTexCoord0;
out highp vec3 vWorld;
out highp vec3 vNormal;
out highp vec2 vUV;
void main() {
 gl_Position = glstate_matrix_mvp * _glesVertex;
 vWorld = (quorl_ObjectToWorld * _glesVertex).xyz;
 vNormal = transpose(mat3(quorl_WorldToObject)) * _glesNormal;
 vUV = _glesMultiTexCoord0.xy;
}
#endif
#ifdef FRAGMENT
uniform lowp vec4 _Color;
uniform highp vec4 _WorldSpaceCameraPos;
uniform highp vec4 _WorldSpaceLightPos0;
uniform highp vec4 _LightColor0;
in highp vec3 vWorld;
in highp vec3 vNormal;
in highp vec2 vUV;
out lowp vec4 fragColor;
// Meshes without normals light by their faces; either way the normal faces the camera.
highp vec3 SurfaceNormal() {
 highp vec3 n = normalize(dot(vNormal, vNormal) > 1e-8 ? vNormal : cross(dFdx(vWorld), dFdy(vWorld)));
 return dot(n, _WorldSpaceCameraPos.xyz - vWorld) < 0.0 ? -n : n;
}
uniform highp samplerCube _ShadowMapTexture;
uniform highp vec4 _LightPositionRange;
uniform highp vec4 _LightShadowData;
highp float Shadow() {
 highp vec3 toPoint = vWorld - _LightPositionRange.xyz;
 highp float stored = texture(_ShadowMapTexture, toPoint).r;
 return stored < length(toPoint) * _LightPositionRange.w * 0.97 ? _LightShadowData.x : 1.0;
}
// The curve of the attenuation texture, 1 / (1 + 25 q) fading out over q 0.64 .. 1 with q the squared
// distance over the range squared; evaluated here since the texture's channel differs between devices.
highp float DistanceFade(highp float q) {
 highp float fade = 1.0 / (1.0 + 25.0 * q);
 return q < 0.64 ? fade : fade * max(0.0, 1.0 - (q - 0.64) / 0.36);
}
uniform highp mat4 _LightMatrix0;
highp float Attenuation() {
 highp vec3 lightCoord = (_LightMatrix0 * vec4(vWorld, 1.0)).xyz;
 return DistanceFade(dot(lightCoord, lightCoord));
}
uniform highp vec4 quorl_FogParams;
uniform lowp vec4 quorl_FogColor;
// The share of the surface left after the fog between it and the camera.
highp float FogVisibility() {
 highp float depth = length(vWorld - _WorldSpaceCameraPos.xyz);
 return clamp(exp2(-quorl_FogParams.y * depth), 0.0, 1.0);
}
void main() {
 highp vec3 n = SurfaceNormal();
 highp vec3 toLight = normalize(_WorldSpaceLightPos0.xyz - vWorld * _WorldSpaceLightPos0.w);
 highp float lit = max(0.0, dot(n, toLight)) * Attenuation() * Shadow();
 fragColor = vec4(_Color.rgb * _LightColor0.rgb * lit * FogVisibility(), 0.0);
}
#endif
" }
   SubProgram "gles3 " { Bind "vertex" Vertex Bind "normal" Normal Bind "texcoord" TexCoord0 Keywords { "POINT" "SHADOWS_CUBE" "FOG_EXP2" } "#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 quorl_ObjectToWorld;
uniform highp mat4 quorl_WorldToObject;
in highp vec4 _glesVertex;
in highp vec3 _glesNormal;
in highp vec4 _glesMultiTexCoord0;
out highp vec3 vWorld;
out highp vec3 vNormal;
out highp vec2 vUV;
void main() {
 gl_Position = glstate_matrix_mvp * _glesVertex;
 vWorld = (quorl_ObjectToWorld * _glesVertex).xyz;
 vNormal = transpose(mat3(quorl_WorldToObject)) * _glesNormal;
 vUV = _glesMultiTexCoord0.xy;
}
#endif
#ifdef FRAGMENT
uniform lowp vec4 _Color;
uniform highp vec4 _WorldSpaceCameraPos;
uniform highp vec4 _WorldSpaceLightPos0;
uniform highp vec4 _LightColor0;
in highp vec3 vWorld;
in highp vec3 vNormal;
in highp vec2 vUV;
out lowp vec4 fragColor;
// Meshes without normals light by their faces; either way the normal faces the camera.
highp vec3 SurfaceNormal() {
 highp vec3 n = normalize(dot(vNormal, vNormal) > 1e-8 ? vNormal : cross(dFdx(vWorld), dFdy(vWorld)));
 return dot(n, _WorldSpaceCameraPos.xyz - vWorld) < 0.0 ? -n : n;
}
uniform highp samplerCube _ShadowMapTexture;
uniform highp vec4 _LightPositionRange;
uniform highp vec4 _LightShadowData;
highp float Shadow() {
 highp vec3 toPoint = vWorld - _LightPositionRange.xyz;
 highp float stored = texture(_ShadowMapTexture, toPoint).r;
 return stored < length(toPoint) * _LightPositionRange.w * 0.97 ? _LightShadowData.x : 1.0;
}
// The curve of the attenuation texture, 1 / (1 + 25 q) fading out over q 0.64 .. 1 with q the squared
// distance over the range squared; evaluated here since the texture's channel differs between devices.
highp float DistanceFade(highp float q) {
 highp float fade = 1.0 / (1.0 + 25.0 * q);
 return q < 0.64 ? fade : fade * max(0.0, 1.0 - (q - 0.64) / 0.36);
}
uniform highp mat4 _LightMatrix0;
highp float Attenuation() {
 highp vec3 lightCoord = (_LightMatrix0 * vec4(vWorld, 1.0)).xyz;
 return DistanceFade(dot(lightCoord, lightCoord));
}
uniform highp vec4 quorl_FogParams;
uniform lowp vec4 quorl_FogColor;
// The share of the surface left after the fog between it and the camera.
highp float FogVisibility() {
 highp float depth = length(vWorld - _WorldSpaceCameraPos.xyz);
 return clamp(exp2(-(quorl_FogParams.x * depth) * (quorl_FogParams.x * depth)), 0.0, 1.0);
}
void main() {
 highp vec3 n = SurfaceNormal();
 highp vec3 toLight = normalize(_WorldSpaceLightPos0.xyz - vWorld * _WorldSpaceLightPos0.w);
 highp float lit = max(0.0, dot(n, toLight)) * Attenuation() * Shadow();
 fragColor = vec4(_Color.rgb * _LightColor0.rgb * lit * FogVisibility(), 0.0);
}
#endif
" }
   SubProgram "gles3 " { Bind "vertex" Vertex Bind "normal" Normal Bind "texcoord" TexCoord0 Keywords { "SPOT" } "#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 quorl_ObjectToWorld;
uniform highp mat4 quorl_WorldToObject;
in highp vec4 _glesVertex;
in highp vec3 _glesNormal;
in highp vec4 _glesMultiTexCoord0;
out highp vec3 vWorld;
out highp vec3 vNormal;
out highp vec2 vUV;
void main() {
 gl_Position = glstate_matrix_mvp * _glesVertex;
 vWorld = (quorl_ObjectToWorld * _glesVertex).xyz;
 vNormal = transpose(mat3(quorl_WorldToObject)) * _glesNormal;
 vUV = _glesMultiTexCoord0.xy;
}
#endif
#ifdef FRAGMENT
uniform lowp vec4 _Color;
uniform highp vec4 _WorldSpaceCameraPos;
uniform highp vec4 _WorldSpaceLightPos0;
uniform highp vec4 _LightColor0;
in highp vec3 vWorld;
in highp vec3 vNormal;
in highp vec2 vUV;
out lowp vec4 fragColor;
// Meshes without normals light by their faces; either way the normal faces the camera.
highp vec3 SurfaceNormal() {
 highp vec3 n = normalize(dot(vNormal, vNormal) > 1e-8 ? vNormal : cross(dFdx(vWorld), dFdy(vWorld)));
 return dot(n, _WorldSpaceCameraPos.xyz - vWorld) < 0.0 ? -n : n;
}
highp float Shadow() { return 1.0; }
// The curve of the attenuation texture, 1 / (1 + 25 q) fading out over q 0.64 .. 1 with q the squared
// distance over the range squared; evaluated here since the texture's channel differs between devices.
highp float DistanceFade(highp float q) {
 highp float fade = 1.0 / (1.0 + 25.0 * q);
 return q < 0.64 ? fade : fade * max(0.0, 1.0 - (q - 0.64) / 0.36);
}
uniform highp sampler2D _LightTexture0;
uniform highp mat4 _LightMatrix0;
highp float Attenuation() {
 highp vec4 lightCoord = _LightMatrix0 * vec4(vWorld, 1.0);
 highp float cookie = texture(_LightTexture0, lightCoord.xy / lightCoord.w + 0.5).a;
 return lightCoord.z > 0.0 ? cookie * DistanceFade(dot(lightCoord.xyz, lightCoord.xyz)) : 0.0;
}
void main() {
 highp vec3 n = SurfaceNormal();
 highp vec3 toLight = normalize(_WorldSpaceLightPos0.xyz - vWorld * _WorldSpaceLightPos0.w);
 highp float lit = max(0.0, dot(n, toLight)) * Attenuation() * Shadow();
 fragColor = vec4(_Color.rgb * _LightColor0.rgb * lit, 0.0);
}
#endif
" }
   SubProgram "gles3 " { Bind "vertex" Vertex Bind "normal" Normal Bind "texcoord" TexCoord0 Keywords { "SPOT" "FOG_LINEAR" } "#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 quorl_ObjectToWorld;
uniform highp mat4 quorl_WorldToObject;
in highp vec4 _glesVertex;
in highp vec3 _glesNormal;
in highp vec4 _glesMultiTexCoord0;
out highp vec3 vWorld;
out highp vec3 vNormal;
out highp vec2 vUV;
void main() {
 gl_Position = glstate_matrix_mvp * _glesVertex;
 vWorld = (quorl_ObjectToWorld * _glesVertex).xyz;
 vNormal = transpose(mat3(quorl_WorldToObject)) * _glesNormal;
 vUV = _glesMultiTexCoord0.xy;
}
#endif
#ifdef FRAGMENT
uniform lowp vec4 _Color;
uniform highp vec4 _WorldSpaceCameraPos;
uniform highp vec4 _WorldSpaceLightPos0;
uniform highp vec4 _LightColor0;
in highp vec3 vWorld;
in highp vec3 vNormal;
in highp vec2 vUV;
out lowp vec4 fragColor;
// Meshes without normals light by their faces; either way the normal faces the camera.
highp vec3 SurfaceNormal() {
 highp vec3 n = normalize(dot(vNormal, vNormal) > 1e-8 ? vNormal : cross(dFdx(vWorld), dFdy(vWorld)));
 return dot(n, _WorldSpaceCameraPos.xyz - vWorld) < 0.0 ? -n : n;
}
highp float Shadow() { return 1.0; }
// The curve of the attenuation texture, 1 / (1 + 25 q) fading out over q 0.64 .. 1 with q the squared
// distance over the range squared; evaluated here since the texture's channel differs between devices.
highp float DistanceFade(highp float q) {
 highp float fade = 1.0 / (1.0 + 25.0 * q);
 return q < 0.64 ? fade : fade * max(0.0, 1.0 - (q - 0.64) / 0.36);
}
uniform highp sampler2D _LightTexture0;
uniform highp mat4 _LightMatrix0;
highp float Attenuation() {
 highp vec4 lightCoord = _LightMatrix0 * vec4(vWorld, 1.0);
 highp float cookie = texture(_LightTexture0, lightCoord.xy / lightCoord.w + 0.5).a;
 return lightCoord.z > 0.0 ? cookie * DistanceFade(dot(lightCoord.xyz, lightCoord.xyz)) : 0.0;
}
uniform highp vec4 quorl_FogParams;
uniform lowp vec4 quorl_FogColor;
// The share of the surface left after the fog between it and the camera.
highp float FogVisibility() {
 highp float depth = length(vWorld - _WorldSpaceCameraPos.xyz);
 return clamp(quorl_FogParams.z * depth + quorl_FogParams.w, 0.0, 1.0);
}
void main() {
 highp vec3 n = SurfaceNormal();
 highp vec3 toLight = normalize(_WorldSpaceLightPos0.xyz - vWorld * _WorldSpaceLightPos0.w);
 highp float lit = max(0.0, dot(n, toLight)) * Attenuation() * Shadow();
 fragColor = vec4(_Color.rgb * _LightColor0.rgb * lit * FogVisibility(), 0.0);
}
#endif
" }
   SubProgram "gles3 " { Bind "vertex" Vertex Bind "normal" Normal Bind "texcoord" TexCoord0 Keywords { "SPOT" "FOG_EXP" } "#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 quorl_ObjectToWorld;
uniform highp mat4 quorl_WorldToObject;
in highp vec4 _glesVertex;
in highp vec3 _glesNormal;
in highp vec4 _glesMultiTexCoord0;
out highp vec3 vWorld;
out highp vec3 vNormal;
out highp vec2 vUV;
void main() {
 gl_Position = glstate_matrix_mvp * _glesVertex;
 vWorld = (quorl_ObjectToWorld * _glesVertex).xyz;
 vNormal = transpose(mat3(quorl_WorldToObject)) * _glesNormal;
 vUV = _glesMultiTexCoord0.xy;
}
#endif
#ifdef FRAGMENT
uniform lowp vec4 _Color;
uniform highp vec4 _WorldSpaceCameraPos;
uniform highp vec4 _WorldSpaceLightPos0;
uniform highp vec4 _LightColor0;
in highp vec3 vWorld;
in highp vec3 vNormal;
in highp vec2 vUV;
out lowp vec4 fragColor;
// Meshes without normals light by their faces; either way the normal faces the camera.
highp vec3 SurfaceNormal() {
 highp vec3 n = normalize(dot(vNormal, vNormal) > 1e-8 ? vNormal : cross(dFdx(vWorld), dFdy(vWorld)));
 return dot(n, _WorldSpaceCameraPos.xyz - vWorld) < 0.0 ? -n : n;
}
highp float Shadow() { return 1.0; }
// The curve of the attenuation texture, 1 / (1 + 25 q) fading out over q 0.64 .. 1 with q the squared
// distance over the range squared; evaluated here since the texture's channel differs between devices.
highp float DistanceFade(highp float q) {
 highp float fade = 1.0 / (1.0 + 25.0 * q);
 return q < 0.64 ? fade : fade * max(0.0, 1.0 - (q - 0.64) / 0.36);
}
uniform highp sampler2D _LightTexture0;
uniform highp mat4 _LightMatrix0;
highp float Attenuation() {
 highp vec4 lightCoord = _LightMatrix0 * vec4(vWorld, 1.0);
 highp float cookie = texture(_LightTexture0, lightCoord.xy / lightCoord.w + 0.5).a;
 return lightCoord.z > 0.0 ? cookie * DistanceFade(dot(lightCoord.xyz, lightCoord.xyz)) : 0.0;
}
uniform highp vec4 quorl_FogParams;
uniform lowp vec4 quorl_FogColor;
// The share of the surface left after the fog between it and the camera.
highp float FogVisibility() {
 highp float depth = length(vWorld - _WorldSpaceCameraPos.xyz);
 return clamp(exp2(-quorl_FogParams.y * depth), 0.0, 1.0);
}
void main() {
 highp vec3 n = SurfaceNormal();
 highp vec3 toLight = normalize(_WorldSpaceLightPos0.xyz - vWorld * _WorldSpaceLightPos0.w);
 highp float lit = max(0.0, dot(n, toLight)) * Attenuation() * Shadow();
 fragColor = vec4(_Color.rgb * _LightColor0.rgb * lit * FogVisibility(), 0.0);
}
#endif
" }
   SubProgram "gles3 " { Bind "vertex" Vertex Bind "normal" Normal Bind "texcoord" TexCoord0 Keywords { "SPOT" "FOG_EXP2" } "#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 quorl_ObjectToWorld;
uniform highp mat4 quorl_WorldToObject;
in highp vec4 _glesVertex;
in highp vec3 _glesNormal;
in highp vec4 _glesMultiTexCoord0;
out highp vec3 vWorld;
out highp vec3 vNormal;
out highp vec2 vUV;
void main() {
 gl_Position = glstate_matrix_mvp * _glesVertex;
 vWorld = (quorl_ObjectToWorld * _glesVertex).xyz;
 vNormal = transpose(mat3(quorl_WorldToObject)) * _glesNormal;
 vUV = _glesMultiTexCoord0.xy;
}
#endif
#ifdef FRAGMENT
uniform lowp vec4 _Color;
uniform highp vec4 _WorldSpaceCameraPos;
uniform highp vec4 _WorldSpaceLightPos0;
uniform highp vec4 _LightColor0;
in highp vec3 vWorld;
in highp vec3 vNormal;
in highp vec2 vUV;
out lowp vec4 fragColor;
// Meshes without normals light by their faces; either way the normal faces the camera.
highp vec3 SurfaceNormal() {
 highp vec3 n = normalize(dot(vNormal, vNormal) > 1e-8 ? vNormal : cross(dFdx(vWorld), dFdy(vWorld)));
 return dot(n, _WorldSpaceCameraPos.xyz - vWorld) < 0.0 ? -n : n;
}
highp float Shadow() { return 1.0; }
// The curve of the attenuation texture, 1 / (1 + 25 q) fading out over q 0.64 .. 1 with q the squared
// distance over the range squared; evaluated here since the texture's channel differs between devices.
highp float DistanceFade(highp float q) {
 highp float fade = 1.0 / (1.0 + 25.0 * q);
 return q < 0.64 ? fade : fade * max(0.0, 1.0 - (q - 0.64) / 0.36);
}
uniform highp sampler2D _LightTexture0;
uniform highp mat4 _LightMatrix0;
highp float Attenuation() {
 highp vec4 lightCoord = _LightMatrix0 * vec4(vWorld, 1.0);
 highp float cookie = texture(_LightTexture0, lightCoord.xy / lightCoord.w + 0.5).a;
 return lightCoord.z > 0.0 ? cookie * DistanceFade(dot(lightCoord.xyz, lightCoord.xyz)) : 0.0;
}
uniform highp vec4 quorl_FogParams;
uniform lowp vec4 quorl_FogColor;
// The share of the surface left after the fog between it and the camera.
highp float FogVisibility() {
 highp float depth = length(vWorld - _WorldSpaceCameraPos.xyz);
 return clamp(exp2(-(quorl_FogParams.x * depth) * (quorl_FogParams.x * depth)), 0.0, 1.0);
}
void main() {
 highp vec3 n = SurfaceNormal();
 highp vec3 toLight = normalize(_WorldSpaceLightPos0.xyz - vWorld * _WorldSpaceLightPos0.w);
 highp float lit = max(0.0, dot(n, toLight)) * Attenuation() * Shadow();
 fragColor = vec4(_Color.rgb * _LightColor0.rgb * lit * FogVisibility(), 0.0);
}
#endif
" }
   SubProgram "gles3 " { Bind "vertex" Vertex Bind "normal" Normal Bind "texcoord" TexCoord0 Keywords { "SPOT" "SHADOWS_DEPTH" } "#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 quorl_ObjectToWorld;
uniform highp mat4 quorl_WorldToObject;
in highp vec4 _glesVertex;
in highp vec3 _glesNormal;
in highp vec4 _glesMultiTexCoord0;
out highp vec3 vWorld;
out highp vec3 vNormal;
out highp vec2 vUV;
void main() {
 gl_Position = glstate_matrix_mvp * _glesVertex;
 vWorld = (quorl_ObjectToWorld * _glesVertex).xyz;
 vNormal = transpose(mat3(quorl_WorldToObject)) * _glesNormal;
 vUV = _glesMultiTexCoord0.xy;
}
#endif
#ifdef FRAGMENT
uniform lowp vec4 _Color;
uniform highp vec4 _WorldSpaceCameraPos;
uniform highp vec4 _WorldSpaceLightPos0;
uniform highp vec4 _LightColor0;
in highp vec3 vWorld;
in highp vec3 vNormal;
in highp vec2 vUV;
out lowp vec4 fragColor;
// Meshes without normals light by their faces; either way the normal faces the camera.
highp vec3 SurfaceNormal() {
 highp vec3 n = normalize(dot(vNormal, vNormal) > 1e-8 ? vNormal : cross(dFdx(vWorld), dFdy(vWorld)));
 return dot(n, _WorldSpaceCameraPos.xyz - vWorld) < 0.0 ? -n : n;
}
uniform highp sampler2DShadow _ShadowMapTexture;
uniform highp mat4 quorl_WorldToShadow0;
uniform highp vec4 _LightShadowData;
highp float Shadow() { return mix(_LightShadowData.x, 1.0, textureProj(_ShadowMapTexture, quorl_WorldToShadow0 * vec4(vWorld, 1.0))); }
// The curve of the attenuation texture, 1 / (1 + 25 q) fading out over q 0.64 .. 1 with q the squared
// distance over the range squared; evaluated here since the texture's channel differs between devices.
highp float DistanceFade(highp float q) {
 highp float fade = 1.0 / (1.0 + 25.0 * q);
 return q < 0.64 ? fade : fade * max(0.0, 1.0 - (q - 0.64) / 0.36);
}
uniform highp sampler2D _LightTexture0;
uniform highp mat4 _LightMatrix0;
highp float Attenuation() {
 highp vec4 lightCoord = _LightMatrix0 * vec4(vWorld, 1.0);
 highp float cookie = texture(_LightTexture0, lightCoord.xy / lightCoord.w + 0.5).a;
 return lightCoord.z > 0.0 ? cookie * DistanceFade(dot(lightCoord.xyz, lightCoord.xyz)) : 0.0;
}
void main() {
 highp vec3 n = SurfaceNormal();
 highp vec3 toLight = normalize(_WorldSpaceLightPos0.xyz - vWorld * _WorldSpaceLightPos0.w);
 highp float lit = max(0.0, dot(n, toLight)) * Attenuation() * Shadow();
 fragColor = vec4(_Color.rgb * _LightColor0.rgb * lit, 0.0);
}
#endif
" }
   SubProgram "gles3 " { Bind "vertex" Vertex Bind "normal" Normal Bind "texcoord" TexCoord0 Keywords { "SPOT" "SHADOWS_DEPTH" "FOG_LINEAR" } "#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 quorl_ObjectToWorld;
uniform highp mat4 quorl_WorldToObject;
in highp vec4 _glesVertex;
in highp vec3 _glesNormal;
in highp vec4 _glesMultiTexCoord0;
out highp vec3 vWorld;
out highp vec3 vNormal;
out highp vec2 vUV;
void main() {
 gl_Position = glstate_matrix_mvp * _glesVertex;
 vWorld = (quorl_ObjectToWorld * _glesVertex).xyz;
 vNormal = transpose(mat3(quorl_WorldToObject)) * _glesNormal;
 vUV = _glesMultiTexCoord0.xy;
}
#endif
#ifdef FRAGMENT
uniform lowp vec4 _Color;
uniform highp vec4 _WorldSpaceCameraPos;
uniform highp vec4 _WorldSpaceLightPos0;
uniform highp vec4 _LightColor0;
in highp vec3 vWorld;
in highp vec3 vNormal;
in highp vec2 vUV;
out lowp vec4 fragColor;
// Meshes without normals light by their faces; either way the normal faces the camera.
highp vec3 SurfaceNormal() {
 highp vec3 n = normalize(dot(vNormal, vNormal) > 1e-8 ? vNormal : cross(dFdx(vWorld), dFdy(vWorld)));
 return dot(n, _WorldSpaceCameraPos.xyz - vWorld) < 0.0 ? -n : n;
}
uniform highp sampler2DShadow _ShadowMapTexture;
uniform highp mat4 quorl_WorldToShadow0;
uniform highp vec4 _LightShadowData;
highp float Shadow() { return mix(_LightShadowData.x, 1.0, textureProj(_ShadowMapTexture, quorl_WorldToShadow0 * vec4(vWorld, 1.0))); }
// The curve of the attenuation texture, 1 / (1 + 25 q) fading out over q 0.64 .. 1 with q the squared
// distance over the range squared; evaluated here since the texture's channel differs between devices.
highp float DistanceFade(highp float q) {
 highp float fade = 1.0 / (1.0 + 25.0 * q);
 return q < 0.64 ? fade : fade * max(0.0, 1.0 - (q - 0.64) / 0.36);
}
uniform highp sampler2D _LightTexture0;
uniform highp mat4 _LightMatrix0;
highp float Attenuation() {
 highp vec4 lightCoord = _LightMatrix0 * vec4(vWorld, 1.0);
 highp float cookie = texture(_LightTexture0, lightCoord.xy / lightCoord.w + 0.5).a;
 return lightCoord.z > 0.0 ? cookie * DistanceFade(dot(lightCoord.xyz, lightCoord.xyz)) : 0.0;
}
uniform highp vec4 quorl_FogParams;
uniform lowp vec4 quorl_FogColor;
// The share of the surface left after the fog between it and the camera.
highp float FogVisibility() {
 highp float depth = length(vWorld - _WorldSpaceCameraPos.xyz);
 return clamp(quorl_FogParams.z * depth + quorl_FogParams.w, 0.0, 1.0);
}
void main() {
 highp vec3 n = SurfaceNormal();
 highp vec3 toLight = normalize(_WorldSpaceLightPos0.xyz - vWorld * _WorldSpaceLightPos0.w);
 highp float lit = max(0.0, dot(n, toLight)) * Attenuation() * Shadow();
 fragColor = vec4(_Color.rgb * _LightColor0.rgb * lit * FogVisibility(), 0.0);
}
#endif
" }
   SubProgram "gles3 " { Bind "vertex" Vertex Bind "normal" Normal Bind "texcoord" TexCoord0 Keywords { "SPOT" "SHADOWS_DEPTH" "FOG_EXP" } "#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 quorl_ObjectToWorld;
uniform highp mat4 quorl_WorldToObject;
in highp vec4 _glesVertex;
in highp vec3 _glesNormal;
in highp vec4 _glesMultiTexCoord0;
out highp vec3 vWorld;
out highp vec3 vNormal;
out highp vec2 vUV;
void main() {
 gl_Position = glstate_matrix_mvp * _glesVertex;
 vWorld = (quorl_ObjectToWorld * _glesVertex).xyz;
 vNormal = transpose(mat3(quorl_WorldToObject)) * _glesNormal;
 vUV = _glesMultiTexCoord0.xy;
}
#endif
#ifdef FRAGMENT
uniform lowp vec4 _Color;
uniform highp vec4 _WorldSpaceCameraPos;
uniform highp vec4 _WorldSpaceLightPos0;
uniform highp vec4 _LightColor0;
in highp vec3 vWorld;
in highp vec3 vNormal;
in highp vec2 vUV;
out lowp vec4 fragColor;
// Meshes without normals light by their faces; either way the normal faces the camera.
highp vec3 SurfaceNormal() {
 highp vec3 n = normalize(dot(vNormal, vNormal) > 1e-8 ? vNormal : cross(dFdx(vWorld), dFdy(vWorld)));
 return dot(n, _WorldSpaceCameraPos.xyz - vWorld) < 0.0 ? -n : n;
}
uniform highp sampler2DShadow _ShadowMapTexture;
uniform highp mat4 quorl_WorldToShadow0;
uniform highp vec4 _LightShadowData;
highp float Shadow() { return mix(_LightShadowData.x, 1.0, textureProj(_ShadowMapTexture, quorl_WorldToShadow0 * vec4(vWorld, 1.0))); }
// The curve of the attenuation texture, 1 / (1 + 25 q) fading out over q 0.64 .. 1 with q the squared
// distance over the range squared; evaluated here since the texture's channel differs between devices.
highp float DistanceFade(highp float q) {
 highp float fade = 1.0 / (1.0 + 25.0 * q);
 return q < 0.64 ? fade : fade * max(0.0, 1.0 - (q - 0.64) / 0.36);
}
uniform highp sampler2D _LightTexture0;
uniform highp mat4 _LightMatrix0;
highp float Attenuation() {
 highp vec4 lightCoord = _LightMatrix0 * vec4(vWorld, 1.0);
 highp float cookie = texture(_LightTexture0, lightCoord.xy / lightCoord.w + 0.5).a;
 return lightCoord.z > 0.0 ? cookie * DistanceFade(dot(lightCoord.xyz, lightCoord.xyz)) : 0.0;
}
uniform highp vec4 quorl_FogParams;
uniform lowp vec4 quorl_FogColor;
// The share of the surface left after the fog between it and the camera.
highp float FogVisibility() {
 highp float depth = length(vWorld - _WorldSpaceCameraPos.xyz);
 return clamp(exp2(-quorl_FogParams.y * depth), 0.0, 1.0);
}
void main() {
 highp vec3 n = SurfaceNormal();
 highp vec3 toLight = normalize(_WorldSpaceLightPos0.xyz - vWorld * _WorldSpaceLightPos0.w);
 highp float lit = max(0.0, dot(n, toLight)) * Attenuation() * Shadow();
 fragColor = vec4(_Color.rgb * _LightColor0.rgb * lit * FogVisibility(), 0.0);
}
#endif
" }
   SubProgram "gles3 " { Bind "vertex" Vertex Bind "normal" Normal Bind "texcoord" TexCoord0 Keywords { "SPOT" "SHADOWS_DEPTH" "FOG_EXP2" } "#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 quorl_ObjectToWorld;
uniform highp mat4 quorl_WorldToObject;
in highp vec4 _glesVertex;
in highp vec3 _glesNormal;
in highp vec4 _glesMultiTexCoord0;
out highp vec3 vWorld;
out highp vec3 vNormal;
out highp vec2 vUV;
void main() {
 gl_Position = glstate_matrix_mvp * _glesVertex;
 vWorld = (quorl_ObjectToWorld * _glesVertex).xyz;
 vNormal = transpose(mat3(quorl_WorldToObject)) * _glesNormal;
 vUV = _glesMultiTexCoord0.xy;
}
#endif
#ifdef FRAGMENT
uniform lowp vec4 _Color;
uniform highp vec4 _WorldSpaceCameraPos;
uniform highp vec4 _WorldSpaceLightPos0;
uniform highp vec4 _LightColor0;
in highp vec3 vWorld;
in highp vec3 vNormal;
in highp vec2 vUV;
out lowp vec4 fragColor;
// Meshes without normals light by their faces; either way the normal faces the camera.
highp vec3 SurfaceNormal() {
 highp vec3 n = normalize(dot(vNormal, vNormal) > 1e-8 ? vNormal : cross(dFdx(vWorld), dFdy(vWorld)));
 return dot(n, _WorldSpaceCameraPos.xyz - vWorld) < 0.0 ? -n : n;
}
uniform highp sampler2DShadow _ShadowMapTexture;
uniform highp mat4 quorl_WorldToShadow0;
uniform highp vec4 _LightShadowData;
highp float Shadow() { return mix(_LightShadowData.x, 1.0, textureProj(_ShadowMapTexture, quorl_WorldToShadow0 * vec4(vWorld, 1.0))); }
// The curve of the attenuation texture, 1 / (1 + 25 q) fading out over q 0.64 .. 1 with q the squared
// distance over the range squared; evaluated here since the texture's channel differs between devices.
highp float DistanceFade(highp float q) {
 highp float fade = 1.0 / (1.0 + 25.0 * q);
 return q < 0.64 ? fade : fade * max(0.0, 1.0 - (q - 0.64) / 0.36);
}
uniform highp sampler2D _LightTexture0;
uniform highp mat4 _LightMatrix0;
highp float Attenuation() {
 highp vec4 lightCoord = _LightMatrix0 * vec4(vWorld, 1.0);
 highp float cookie = texture(_LightTexture0, lightCoord.xy / lightCoord.w + 0.5).a;
 return lightCoord.z > 0.0 ? cookie * DistanceFade(dot(lightCoord.xyz, lightCoord.xyz)) : 0.0;
}
uniform highp vec4 quorl_FogParams;
uniform lowp vec4 quorl_FogColor;
// The share of the surface left after the fog between it and the camera.
highp float FogVisibility() {
 highp float depth = length(vWorld - _WorldSpaceCameraPos.xyz);
 return clamp(exp2(-(quorl_FogParams.x * depth) * (quorl_FogParams.x * depth)), 0.0, 1.0);
}
void main() {
 highp vec3 n = SurfaceNormal();
 highp vec3 toLight = normalize(_WorldSpaceLightPos0.xyz - vWorld * _WorldSpaceLightPos0.w);
 highp float lit = max(0.0, dot(n, toLight)) * Attenuation() * Shadow();
 fragColor = vec4(_Color.rgb * _LightColor0.rgb * lit * FogVisibility(), 0.0);
}
#endif
" }
   SubProgram "gles3 " { Bind "vertex" Vertex Bind "normal" Normal Bind "texcoord" TexCoord0 Keywords { "DIRECTIONAL" } "#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 quorl_ObjectToWorld;
uniform highp mat4 quorl_WorldToObject;
in highp vec4 _glesVertex;
in highp vec3 _glesNormal;
in highp vec4 _glesMultiTexCoord0;
out highp vec3 vWorld;
out highp vec3 vNormal;
out highp vec2 vUV;
void main() {
 gl_Position = glstate_matrix_mvp * _glesVertex;
 vWorld = (quorl_ObjectToWorld * _glesVertex).xyz;
 vNormal = transpose(mat3(quorl_WorldToObject)) * _glesNormal;
 vUV = _glesMultiTexCoord0.xy;
}
#endif
#ifdef FRAGMENT
uniform lowp vec4 _Color;
uniform highp vec4 _WorldSpaceCameraPos;
uniform highp vec4 _WorldSpaceLightPos0;
uniform highp vec4 _LightColor0;
in highp vec3 vWorld;
in highp vec3 vNormal;
in highp vec2 vUV;
out lowp vec4 fragColor;
// Meshes without normals light by their faces; either way the normal faces the camera.
highp vec3 SurfaceNormal() {
 highp vec3 n = normalize(dot(vNormal, vNormal) > 1e-8 ? vNormal : cross(dFdx(vWorld), dFdy(vWorld)));
 return dot(n, _WorldSpaceCameraPos.xyz - vWorld) < 0.0 ? -n : n;
}
highp float Shadow() { return 1.0; }
// The curve of the attenuation texture, 1 / (1 + 25 q) fading out over q 0.64 .. 1 with q the squared
// distance over the range squared; evaluated here since the texture's channel differs between devices.
highp float DistanceFade(highp float q) {
 highp float fade = 1.0 / (1.0 + 25.0 * q);
 return q < 0.64 ? fade : fade * max(0.0, 1.0 - (q - 0.64) / 0.36);
}
highp float Attenuation() { return 1.0; }
void main() {
 highp vec3 n = SurfaceNormal();
 highp vec3 toLight = normalize(_WorldSpaceLightPos0.xyz - vWorld * _WorldSpaceLightPos0.w);
 highp float lit = max(0.0, dot(n, toLight)) * Attenuation() * Shadow();
 fragColor = vec4(_Color.rgb * _LightColor0.rgb * lit, 0.0);
}
#endif
" }
   SubProgram "gles3 " { Bind "vertex" Vertex Bind "normal" Normal Bind "texcoord" TexCoord0 Keywords { "DIRECTIONAL" "FOG_LINEAR" } "#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 quorl_ObjectToWorld;
uniform highp mat4 quorl_WorldToObject;
in highp vec4 _glesVertex;
in highp vec3 _glesNormal;
in highp vec4 _glesMultiTexCoord0;
out highp vec3 vWorld;
out highp vec3 vNormal;
out highp vec2 vUV;
void main() {
 gl_Position = glstate_matrix_mvp * _glesVertex;
 vWorld = (quorl_ObjectToWorld * _glesVertex).xyz;
 vNormal = transpose(mat3(quorl_WorldToObject)) * _glesNormal;
 vUV = _glesMultiTexCoord0.xy;
}
#endif
#ifdef FRAGMENT
uniform lowp vec4 _Color;
uniform highp vec4 _WorldSpaceCameraPos;
uniform highp vec4 _WorldSpaceLightPos0;
uniform highp vec4 _LightColor0;
in highp vec3 vWorld;
in highp vec3 vNormal;
in highp vec2 vUV;
out lowp vec4 fragColor;
// Meshes without normals light by their faces; either way the normal faces the camera.
highp vec3 SurfaceNormal() {
 highp vec3 n = normalize(dot(vNormal, vNormal) > 1e-8 ? vNormal : cross(dFdx(vWorld), dFdy(vWorld)));
 return dot(n, _WorldSpaceCameraPos.xyz - vWorld) < 0.0 ? -n : n;
}
highp float Shadow() { return 1.0; }
// The curve of the attenuation texture, 1 / (1 + 25 q) fading out over q 0.64 .. 1 with q the squared
// distance over the range squared; evaluated here since the texture's channel differs between devices.
highp float DistanceFade(highp float q) {
 highp float fade = 1.0 / (1.0 + 25.0 * q);
 return q < 0.64 ? fade : fade * max(0.0, 1.0 - (q - 0.64) / 0.36);
}
highp float Attenuation() { return 1.0; }
uniform highp vec4 quorl_FogParams;
uniform lowp vec4 quorl_FogColor;
// The share of the surface left after the fog between it and the camera.
highp float FogVisibility() {
 highp float depth = length(vWorld - _WorldSpaceCameraPos.xyz);
 return clamp(quorl_FogParams.z * depth + quorl_FogParams.w, 0.0, 1.0);
}
void main() {
 highp vec3 n = SurfaceNormal();
 highp vec3 toLight = normalize(_WorldSpaceLightPos0.xyz - vWorld * _WorldSpaceLightPos0.w);
 highp float lit = max(0.0, dot(n, toLight)) * Attenuation() * Shadow();
 fragColor = vec4(_Color.rgb * _LightColor0.rgb * lit * FogVisibility(), 0.0);
}
#endif
" }
   SubProgram "gles3 " { Bind "vertex" Vertex Bind "normal" Normal Bind "texcoord" TexCoord0 Keywords { "DIRECTIONAL" "FOG_EXP" } "#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 quorl_ObjectToWorld;
uniform highp mat4 quorl_WorldToObject;
in highp vec4 _glesVertex;
in highp vec3 _glesNormal;
in highp vec4 _glesMultiTexCoord0;
out highp vec3 vWorld;
out highp vec3 vNormal;
out highp vec2 vUV;
void main() {
 gl_Position = glstate_matrix_mvp * _glesVertex;
 vWorld = (quorl_ObjectToWorld * _glesVertex).xyz;
 vNormal = transpose(mat3(quorl_WorldToObject)) * _glesNormal;
 vUV = _glesMultiTexCoord0.xy;
}
#endif
#ifdef FRAGMENT
uniform lowp vec4 _Color;
uniform highp vec4 _WorldSpaceCameraPos;
uniform highp vec4 _WorldSpaceLightPos0;
uniform highp vec4 _LightColor0;
in highp vec3 vWorld;
in highp vec3 vNormal;
in highp vec2 vUV;
out lowp vec4 fragColor;
// Meshes without normals light by their faces; either way the normal faces the camera.
highp vec3 SurfaceNormal() {
 highp vec3 n = normalize(dot(vNormal, vNormal) > 1e-8 ? vNormal : cross(dFdx(vWorld), dFdy(vWorld)));
 return dot(n, _WorldSpaceCameraPos.xyz - vWorld) < 0.0 ? -n : n;
}
highp float Shadow() { return 1.0; }
// The curve of the attenuation texture, 1 / (1 + 25 q) fading out over q 0.64 .. 1 with q the squared
// distance over the range squared; evaluated here since the texture's channel differs between devices.
highp float DistanceFade(highp float q) {
 highp float fade = 1.0 / (1.0 + 25.0 * q);
 return q < 0.64 ? fade : fade * max(0.0, 1.0 - (q - 0.64) / 0.36);
}
highp float Attenuation() { return 1.0; }
uniform highp vec4 quorl_FogParams;
uniform lowp vec4 quorl_FogColor;
// The share of the surface left after the fog between it and the camera.
highp float FogVisibility() {
 highp float depth = length(vWorld - _WorldSpaceCameraPos.xyz);
 return clamp(exp2(-quorl_FogParams.y * depth), 0.0, 1.0);
}
void main() {
 highp vec3 n = SurfaceNormal();
 highp vec3 toLight = normalize(_WorldSpaceLightPos0.xyz - vWorld * _WorldSpaceLightPos0.w);
 highp float lit = max(0.0, dot(n, toLight)) * Attenuation() * Shadow();
 fragColor = vec4(_Color.rgb * _LightColor0.rgb * lit * FogVisibility(), 0.0);
}
#endif
" }
   SubProgram "gles3 " { Bind "vertex" Vertex Bind "normal" Normal Bind "texcoord" TexCoord0 Keywords { "DIRECTIONAL" "FOG_EXP2" } "#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 quorl_ObjectToWorld;
uniform highp mat4 quorl_WorldToObject;
in highp vec4 _glesVertex;
in highp vec3 _glesNormal;
in highp vec4 _glesMultiTexCoord0;
out highp vec3 vWorld;
out highp vec3 vNormal;
out highp vec2 vUV;
void main() {
 gl_Position = glstate_matrix_mvp * _glesVertex;
 vWorld = (quorl_ObjectToWorld * _glesVertex).xyz;
 vNormal = transpose(mat3(quorl_WorldToObject)) * _glesNormal;
 vUV = _glesMultiTexCoord0.xy;
}
#endif
#ifdef FRAGMENT
uniform lowp vec4 _Color;
uniform highp vec4 _WorldSpaceCameraPos;
uniform highp vec4 _WorldSpaceLightPos0;
uniform highp vec4 _LightColor0;
in highp vec3 vWorld;
in highp vec3 vNormal;
in highp vec2 vUV;
out lowp vec4 fragColor;
// Meshes without normals light by their faces; either way the normal faces the camera.
highp vec3 SurfaceNormal() {
 highp vec3 n = normalize(dot(vNormal, vNormal) > 1e-8 ? vNormal : cross(dFdx(vWorld), dFdy(vWorld)));
 return dot(n, _WorldSpaceCameraPos.xyz - vWorld) < 0.0 ? -n : n;
}
highp float Shadow() { return 1.0; }
// The curve of the attenuation texture, 1 / (1 + 25 q) fading out over q 0.64 .. 1 with q the squared
// distance over the range squared; evaluated here since the texture's channel differs between devices.
highp float DistanceFade(highp float q) {
 highp float fade = 1.0 / (1.0 + 25.0 * q);
 return q < 0.64 ? fade : fade * max(0.0, 1.0 - (q - 0.64) / 0.36);
}
highp float Attenuation() { return 1.0; }
uniform highp vec4 quorl_FogParams;
uniform lowp vec4 quorl_FogColor;
// The share of the surface left after the fog between it and the camera.
highp float FogVisibility() {
 highp float depth = length(vWorld - _WorldSpaceCameraPos.xyz);
 return clamp(exp2(-(quorl_FogParams.x * depth) * (quorl_FogParams.x * depth)), 0.0, 1.0);
}
void main() {
 highp vec3 n = SurfaceNormal();
 highp vec3 toLight = normalize(_WorldSpaceLightPos0.xyz - vWorld * _WorldSpaceLightPos0.w);
 highp float lit = max(0.0, dot(n, toLight)) * Attenuation() * Shadow();
 fragColor = vec4(_Color.rgb * _LightColor0.rgb * lit * FogVisibility(), 0.0);
}
#endif
" }
   SubProgram "gles3 " { Bind "vertex" Vertex Bind "normal" Normal Bind "texcoord" TexCoord0 Keywords { "DIRECTIONAL" "SHADOWS_SCREEN" } "#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 quorl_ObjectToWorld;
uniform highp mat4 quorl_WorldToObject;
in highp vec4 _glesVertex;
in highp vec3 _glesNormal;
in highp vec4 _glesMultiTexCoord0;
out highp vec3 vWorld;
out highp vec3 vNormal;
out highp vec2 vUV;
void main() {
 gl_Position = glstate_matrix_mvp * _glesVertex;
 vWorld = (quorl_ObjectToWorld * _glesVertex).xyz;
 vNormal = transpose(mat3(quorl_WorldToObject)) * _glesNormal;
 vUV = _glesMultiTexCoord0.xy;
}
#endif
#ifdef FRAGMENT
uniform lowp vec4 _Color;
uniform highp vec4 _WorldSpaceCameraPos;
uniform highp vec4 _WorldSpaceLightPos0;
uniform highp vec4 _LightColor0;
in highp vec3 vWorld;
in highp vec3 vNormal;
in highp vec2 vUV;
out lowp vec4 fragColor;
// Meshes without normals light by their faces; either way the normal faces the camera.
highp vec3 SurfaceNormal() {
 highp vec3 n = normalize(dot(vNormal, vNormal) > 1e-8 ? vNormal : cross(dFdx(vWorld), dFdy(vWorld)));
 return dot(n, _WorldSpaceCameraPos.xyz - vWorld) < 0.0 ? -n : n;
}
uniform highp sampler2D _ShadowMapTexture;
uniform highp vec4 _ScreenParams;
highp float Shadow() { return texture(_ShadowMapTexture, gl_FragCoord.xy / _ScreenParams.xy).r; }
// The curve of the attenuation texture, 1 / (1 + 25 q) fading out over q 0.64 .. 1 with q the squared
// distance over the range squared; evaluated here since the texture's channel differs between devices.
highp float DistanceFade(highp float q) {
 highp float fade = 1.0 / (1.0 + 25.0 * q);
 return q < 0.64 ? fade : fade * max(0.0, 1.0 - (q - 0.64) / 0.36);
}
highp float Attenuation() { return 1.0; }
void main() {
 highp vec3 n = SurfaceNormal();
 highp vec3 toLight = normalize(_WorldSpaceLightPos0.xyz - vWorld * _WorldSpaceLightPos0.w);
 highp float lit = max(0.0, dot(n, toLight)) * Attenuation() * Shadow();
 fragColor = vec4(_Color.rgb * _LightColor0.rgb * lit, 0.0);
}
#endif
" }
   SubProgram "gles3 " { Bind "vertex" Vertex Bind "normal" Normal Bind "texcoord" TexCoord0 Keywords { "DIRECTIONAL" "SHADOWS_SCREEN" "FOG_LINEAR" } "#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 quorl_ObjectToWorld;
uniform highp mat4 quorl_WorldToObject;
in highp vec4 _glesVertex;
in highp vec3 _glesNormal;
in highp vec4 _glesMultiTexCoord0;
out highp vec3 vWorld;
out highp vec3 vNormal;
out highp vec2 vUV;
void main() {
 gl_Position = glstate_matrix_mvp * _glesVertex;
 vWorld = (quorl_ObjectToWorld * _glesVertex).xyz;
 vNormal = transpose(mat3(quorl_WorldToObject)) * _glesNormal;
 vUV = _glesMultiTexCoord0.xy;
}
#endif
#ifdef FRAGMENT
uniform lowp vec4 _Color;
uniform highp vec4 _WorldSpaceCameraPos;
uniform highp vec4 _WorldSpaceLightPos0;
uniform highp vec4 _LightColor0;
in highp vec3 vWorld;
in highp vec3 vNormal;
in highp vec2 vUV;
out lowp vec4 fragColor;
// Meshes without normals light by their faces; either way the normal faces the camera.
highp vec3 SurfaceNormal() {
 highp vec3 n = normalize(dot(vNormal, vNormal) > 1e-8 ? vNormal : cross(dFdx(vWorld), dFdy(vWorld)));
 return dot(n, _WorldSpaceCameraPos.xyz - vWorld) < 0.0 ? -n : n;
}
uniform highp sampler2D _ShadowMapTexture;
uniform highp vec4 _ScreenParams;
highp float Shadow() { return texture(_ShadowMapTexture, gl_FragCoord.xy / _ScreenParams.xy).r; }
// The curve of the attenuation texture, 1 / (1 + 25 q) fading out over q 0.64 .. 1 with q the squared
// distance over the range squared; evaluated here since the texture's channel differs between devices.
highp float DistanceFade(highp float q) {
 highp float fade = 1.0 / (1.0 + 25.0 * q);
 return q < 0.64 ? fade : fade * max(0.0, 1.0 - (q - 0.64) / 0.36);
}
highp float Attenuation() { return 1.0; }
uniform highp vec4 quorl_FogParams;
uniform lowp vec4 quorl_FogColor;
// The share of the surface left after the fog between it and the camera.
highp float FogVisibility() {
 highp float depth = length(vWorld - _WorldSpaceCameraPos.xyz);
 return clamp(quorl_FogParams.z * depth + quorl_FogParams.w, 0.0, 1.0);
}
void main() {
 highp vec3 n = SurfaceNormal();
 highp vec3 toLight = normalize(_WorldSpaceLightPos0.xyz - vWorld * _WorldSpaceLightPos0.w);
 highp float lit = max(0.0, dot(n, toLight)) * Attenuation() * Shadow();
 fragColor = vec4(_Color.rgb * _LightColor0.rgb * lit * FogVisibility(), 0.0);
}
#endif
" }
   SubProgram "gles3 " { Bind "vertex" Vertex Bind "normal" Normal Bind "texcoord" TexCoord0 Keywords { "DIRECTIONAL" "SHADOWS_SCREEN" "FOG_EXP" } "#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 quorl_ObjectToWorld;
uniform highp mat4 quorl_WorldToObject;
in highp vec4 _glesVertex;
in highp vec3 _glesNormal;
in highp vec4 _glesMultiTexCoord0;
out highp vec3 vWorld;
out highp vec3 vNormal;
out highp vec2 vUV;
void main() {
 gl_Position = glstate_matrix_mvp * _glesVertex;
 vWorld = (quorl_ObjectToWorld * _glesVertex).xyz;
 vNormal = transpose(mat3(quorl_WorldToObject)) * _glesNormal;
 vUV = _glesMultiTexCoord0.xy;
}
#endif
#ifdef FRAGMENT
uniform lowp vec4 _Color;
uniform highp vec4 _WorldSpaceCameraPos;
uniform highp vec4 _WorldSpaceLightPos0;
uniform highp vec4 _LightColor0;
in highp vec3 vWorld;
in highp vec3 vNormal;
in highp vec2 vUV;
out lowp vec4 fragColor;
// Meshes without normals light by their faces; either way the normal faces the camera.
highp vec3 SurfaceNormal() {
 highp vec3 n = normalize(dot(vNormal, vNormal) > 1e-8 ? vNormal : cross(dFdx(vWorld), dFdy(vWorld)));
 return dot(n, _WorldSpaceCameraPos.xyz - vWorld) < 0.0 ? -n : n;
}
uniform highp sampler2D _ShadowMapTexture;
uniform highp vec4 _ScreenParams;
highp float Shadow() { return texture(_ShadowMapTexture, gl_FragCoord.xy / _ScreenParams.xy).r; }
// The curve of the attenuation texture, 1 / (1 + 25 q) fading out over q 0.64 .. 1 with q the squared
// distance over the range squared; evaluated here since the texture's channel differs between devices.
highp float DistanceFade(highp float q) {
 highp float fade = 1.0 / (1.0 + 25.0 * q);
 return q < 0.64 ? fade : fade * max(0.0, 1.0 - (q - 0.64) / 0.36);
}
highp float Attenuation() { return 1.0; }
uniform highp vec4 quorl_FogParams;
uniform lowp vec4 quorl_FogColor;
// The share of the surface left after the fog between it and the camera.
highp float FogVisibility() {
 highp float depth = length(vWorld - _WorldSpaceCameraPos.xyz);
 return clamp(exp2(-quorl_FogParams.y * depth), 0.0, 1.0);
}
void main() {
 highp vec3 n = SurfaceNormal();
 highp vec3 toLight = normalize(_WorldSpaceLightPos0.xyz - vWorld * _WorldSpaceLightPos0.w);
 highp float lit = max(0.0, dot(n, toLight)) * Attenuation() * Shadow();
 fragColor = vec4(_Color.rgb * _LightColor0.rgb * lit * FogVisibility(), 0.0);
}
#endif
" }
   SubProgram "gles3 " { Bind "vertex" Vertex Bind "normal" Normal Bind "texcoord" TexCoord0 Keywords { "DIRECTIONAL" "SHADOWS_SCREEN" "FOG_EXP2" } "#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 quorl_ObjectToWorld;
uniform highp mat4 quorl_WorldToObject;
in highp vec4 _glesVertex;
in highp vec3 _glesNormal;
in highp vec4 _glesMultiTexCoord0;
out highp vec3 vWorld;
out highp vec3 vNormal;
out highp vec2 vUV;
void main() {
 gl_Position = glstate_matrix_mvp * _glesVertex;
 vWorld = (quorl_ObjectToWorld * _glesVertex).xyz;
 vNormal = transpose(mat3(quorl_WorldToObject)) * _glesNormal;
 vUV = _glesMultiTexCoord0.xy;
}
#endif
#ifdef FRAGMENT
uniform lowp vec4 _Color;
uniform highp vec4 _WorldSpaceCameraPos;
uniform highp vec4 _WorldSpaceLightPos0;
uniform highp vec4 _LightColor0;
in highp vec3 vWorld;
in highp vec3 vNormal;
in highp vec2 vUV;
out lowp vec4 fragColor;
// Meshes without normals light by their faces; either way the normal faces the camera.
highp vec3 SurfaceNormal() {
 highp vec3 n = normalize(dot(vNormal, vNormal) > 1e-8 ? vNormal : cross(dFdx(vWorld), dFdy(vWorld)));
 return dot(n, _WorldSpaceCameraPos.xyz - vWorld) < 0.0 ? -n : n;
}
uniform highp sampler2D _ShadowMapTexture;
uniform highp vec4 _ScreenParams;
highp float Shadow() { return texture(_ShadowMapTexture, gl_FragCoord.xy / _ScreenParams.xy).r; }
// The curve of the attenuation texture, 1 / (1 + 25 q) fading out over q 0.64 .. 1 with q the squared
// distance over the range squared; evaluated here since the texture's channel differs between devices.
highp float DistanceFade(highp float q) {
 highp float fade = 1.0 / (1.0 + 25.0 * q);
 return q < 0.64 ? fade : fade * max(0.0, 1.0 - (q - 0.64) / 0.36);
}
highp float Attenuation() { return 1.0; }
uniform highp vec4 quorl_FogParams;
uniform lowp vec4 quorl_FogColor;
// The share of the surface left after the fog between it and the camera.
highp float FogVisibility() {
 highp float depth = length(vWorld - _WorldSpaceCameraPos.xyz);
 return clamp(exp2(-(quorl_FogParams.x * depth) * (quorl_FogParams.x * depth)), 0.0, 1.0);
}
void main() {
 highp vec3 n = SurfaceNormal();
 highp vec3 toLight = normalize(_WorldSpaceLightPos0.xyz - vWorld * _WorldSpaceLightPos0.w);
 highp float lit = max(0.0, dot(n, toLight)) * Attenuation() * Shadow();
 fragColor = vec4(_Color.rgb * _LightColor0.rgb * lit * FogVisibility(), 0.0);
}
#endif
" } }
  Program "fp" { SubProgram "gles3 " { Keywords { "POINT" } "#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 quorl_ObjectToWorld;
uniform highp mat4 quorl_WorldToObject;
in highp vec4 _glesVertex;
in highp vec3 _glesNormal;
in highp vec4 _glesMultiTexCoord0;
out highp vec3 vWorld;
out highp vec3 vNormal;
out highp vec2 vUV;
void main() {
 gl_Position = glstate_matrix_mvp * _glesVertex;
 vWorld = (quorl_ObjectToWorld * _glesVertex).xyz;
 vNormal = transpose(mat3(quorl_WorldToObject)) * _glesNormal;
 vUV = _glesMultiTexCoord0.xy;
}
#endif
#ifdef FRAGMENT
uniform lowp vec4 _Color;
uniform highp vec4 _WorldSpaceCameraPos;
uniform highp vec4 _WorldSpaceLightPos0;
uniform highp vec4 _LightColor0;
in highp vec3 vWorld;
in highp vec3 vNormal;
in highp vec2 vUV;
out lowp vec4 fragColor;
// Meshes without normals light by their faces; either way the normal faces the camera.
highp vec3 SurfaceNormal() {
 highp vec3 n = normalize(dot(vNormal, vNormal) > 1e-8 ? vNormal : cross(dFdx(vWorld), dFdy(vWorld)));
 return dot(n, _WorldSpaceCameraPos.xyz - vWorld) < 0.0 ? -n : n;
}
highp float Shadow() { return 1.0; }
// The curve of the attenuation texture, 1 / (1 + 25 q) fading out over q 0.64 .. 1 with q the squared
// distance over the range squared; evaluated here since the texture's channel differs between devices.
highp float DistanceFade(highp float q) {
 highp float fade = 1.0 / (1.0 + 25.0 * q);
 return q < 0.64 ? fade : fade * max(0.0, 1.0 - (q - 0.64) / 0.36);
}
uniform highp mat4 _LightMatrix0;
highp float Attenuation() {
 highp vec3 lightCoord = (_LightMatrix0 * vec4(vWorld, 1.0)).xyz;
 return DistanceFade(dot(lightCoord, lightCoord));
}
void main() {
 highp vec3 n = SurfaceNormal();
 highp vec3 toLight = normalize(_WorldSpaceLightPos0.xyz - vWorld * _WorldSpaceLightPos0.w);
 highp float lit = max(0.0, dot(n, toLight)) * Attenuation() * Shadow();
 fragColor = vec4(_Color.rgb * _LightColor0.rgb * lit, 0.0);
}
#endif
" }
   SubProgram "gles3 " { Keywords { "POINT" "FOG_LINEAR" } "#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 quorl_ObjectToWorld;
uniform highp mat4 quorl_WorldToObject;
in highp vec4 _glesVertex;
in highp vec3 _glesNormal;
in highp vec4 _glesMultiTexCoord0;
out highp vec3 vWorld;
out highp vec3 vNormal;
out highp vec2 vUV;
void main() {
 gl_Position = glstate_matrix_mvp * _glesVertex;
 vWorld = (quorl_ObjectToWorld * _glesVertex).xyz;
 vNormal = transpose(mat3(quorl_WorldToObject)) * _glesNormal;
 vUV = _glesMultiTexCoord0.xy;
}
#endif
#ifdef FRAGMENT
uniform lowp vec4 _Color;
uniform highp vec4 _WorldSpaceCameraPos;
uniform highp vec4 _WorldSpaceLightPos0;
uniform highp vec4 _LightColor0;
in highp vec3 vWorld;
in highp vec3 vNormal;
in highp vec2 vUV;
out lowp vec4 fragColor;
// Meshes without normals light by their faces; either way the normal faces the camera.
highp vec3 SurfaceNormal() {
 highp vec3 n = normalize(dot(vNormal, vNormal) > 1e-8 ? vNormal : cross(dFdx(vWorld), dFdy(vWorld)));
 return dot(n, _WorldSpaceCameraPos.xyz - vWorld) < 0.0 ? -n : n;
}
highp float Shadow() { return 1.0; }
// The curve of the attenuation texture, 1 / (1 + 25 q) fading out over q 0.64 .. 1 with q the squared
// distance over the range squared; evaluated here since the texture's channel differs between devices.
highp float DistanceFade(highp float q) {
 highp float fade = 1.0 / (1.0 + 25.0 * q);
 return q < 0.64 ? fade : fade * max(0.0, 1.0 - (q - 0.64) / 0.36);
}
uniform highp mat4 _LightMatrix0;
highp float Attenuation() {
 highp vec3 lightCoord = (_LightMatrix0 * vec4(vWorld, 1.0)).xyz;
 return DistanceFade(dot(lightCoord, lightCoord));
}
uniform highp vec4 quorl_FogParams;
uniform lowp vec4 quorl_FogColor;
// The share of the surface left after the fog between it and the camera.
highp float FogVisibility() {
 highp float depth = length(vWorld - _WorldSpaceCameraPos.xyz);
 return clamp(quorl_FogParams.z * depth + quorl_FogParams.w, 0.0, 1.0);
}
void main() {
 highp vec3 n = SurfaceNormal();
 highp vec3 toLight = normalize(_WorldSpaceLightPos0.xyz - vWorld * _WorldSpaceLightPos0.w);
 highp float lit = max(0.0, dot(n, toLight)) * Attenuation() * Shadow();
 fragColor = vec4(_Color.rgb * _LightColor0.rgb * lit * FogVisibility(), 0.0);
}
#endif
" }
   SubProgram "gles3 " { Keywords { "POINT" "FOG_EXP" } "#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 quorl_ObjectToWorld;
uniform highp mat4 quorl_WorldToObject;
in highp vec4 _glesVertex;
in highp vec3 _glesNormal;
in highp vec4 _glesMultiTexCoord0;
out highp vec3 vWorld;
out highp vec3 vNormal;
out highp vec2 vUV;
void main() {
 gl_Position = glstate_matrix_mvp * _glesVertex;
 vWorld = (quorl_ObjectToWorld * _glesVertex).xyz;
 vNormal = transpose(mat3(quorl_WorldToObject)) * _glesNormal;
 vUV = _glesMultiTexCoord0.xy;
}
#endif
#ifdef FRAGMENT
uniform lowp vec4 _Color;
uniform highp vec4 _WorldSpaceCameraPos;
uniform highp vec4 _WorldSpaceLightPos0;
uniform highp vec4 _LightColor0;
in highp vec3 vWorld;
in highp vec3 vNormal;
in highp vec2 vUV;
out lowp vec4 fragColor;
// Meshes without normals light by their faces; either way the normal faces the camera.
highp vec3 SurfaceNormal() {
 highp vec3 n = normalize(dot(vNormal, vNormal) > 1e-8 ? vNormal : cross(dFdx(vWorld), dFdy(vWorld)));
 return dot(n, _WorldSpaceCameraPos.xyz - vWorld) < 0.0 ? -n : n;
}
highp float Shadow() { return 1.0; }
// The curve of the attenuation texture, 1 / (1 + 25 q) fading out over q 0.64 .. 1 with q the squared
// distance over the range squared; evaluated here since the texture's channel differs between devices.
highp float DistanceFade(highp float q) {
 highp float fade = 1.0 / (1.0 + 25.0 * q);
 return q < 0.64 ? fade : fade * max(0.0, 1.0 - (q - 0.64) / 0.36);
}
uniform highp mat4 _LightMatrix0;
highp float Attenuation() {
 highp vec3 lightCoord = (_LightMatrix0 * vec4(vWorld, 1.0)).xyz;
 return DistanceFade(dot(lightCoord, lightCoord));
}
uniform highp vec4 quorl_FogParams;
uniform lowp vec4 quorl_FogColor;
// The share of the surface left after the fog between it and the camera.
highp float FogVisibility() {
 highp float depth = length(vWorld - _WorldSpaceCameraPos.xyz);
 return clamp(exp2(-quorl_FogParams.y * depth), 0.0, 1.0);
}
void main() {
 highp vec3 n = SurfaceNormal();
 highp vec3 toLight = normalize(_WorldSpaceLightPos0.xyz - vWorld * _WorldSpaceLightPos0.w);
 highp float lit = max(0.0, dot(n, toLight)) * Attenuation() * Shadow();
 fragColor = vec4(_Color.rgb * _LightColor0.rgb * lit * FogVisibility(), 0.0);
}
#endif
" }
   SubProgram "gles3 " { Keywords { "POINT" "FOG_EXP2" } "#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 quorl_ObjectToWorld;
uniform highp mat4 quorl_WorldToObject;
in highp vec4 _glesVertex;
in highp vec3 _glesNormal;
in highp vec4 _glesMultiTexCoord0;
out highp vec3 vWorld;
out highp vec3 vNormal;
out highp vec2 vUV;
void main() {
 gl_Position = glstate_matrix_mvp * _glesVertex;
 vWorld = (quorl_ObjectToWorld * _glesVertex).xyz;
 vNormal = transpose(mat3(quorl_WorldToObject)) * _glesNormal;
 vUV = _glesMultiTexCoord0.xy;
}
#endif
#ifdef FRAGMENT
uniform lowp vec4 _Color;
uniform highp vec4 _WorldSpaceCameraPos;
uniform highp vec4 _WorldSpaceLightPos0;
uniform highp vec4 _LightColor0;
in highp vec3 vWorld;
in highp vec3 vNormal;
in highp vec2 vUV;
out lowp vec4 fragColor;
// Meshes without normals light by their faces; either way the normal faces the camera.
highp vec3 SurfaceNormal() {
 highp vec3 n = normalize(dot(vNormal, vNormal) > 1e-8 ? vNormal : cross(dFdx(vWorld), dFdy(vWorld)));
 return dot(n, _WorldSpaceCameraPos.xyz - vWorld) < 0.0 ? -n : n;
}
highp float Shadow() { return 1.0; }
// The curve of the attenuation texture, 1 / (1 + 25 q) fading out over q 0.64 .. 1 with q the squared
// distance over the range squared; evaluated here since the texture's channel differs between devices.
highp float DistanceFade(highp float q) {
 highp float fade = 1.0 / (1.0 + 25.0 * q);
 return q < 0.64 ? fade : fade * max(0.0, 1.0 - (q - 0.64) / 0.36);
}
uniform highp mat4 _LightMatrix0;
highp float Attenuation() {
 highp vec3 lightCoord = (_LightMatrix0 * vec4(vWorld, 1.0)).xyz;
 return DistanceFade(dot(lightCoord, lightCoord));
}
uniform highp vec4 quorl_FogParams;
uniform lowp vec4 quorl_FogColor;
// The share of the surface left after the fog between it and the camera.
highp float FogVisibility() {
 highp float depth = length(vWorld - _WorldSpaceCameraPos.xyz);
 return clamp(exp2(-(quorl_FogParams.x * depth) * (quorl_FogParams.x * depth)), 0.0, 1.0);
}
void main() {
 highp vec3 n = SurfaceNormal();
 highp vec3 toLight = normalize(_WorldSpaceLightPos0.xyz - vWorld * _WorldSpaceLightPos0.w);
 highp float lit = max(0.0, dot(n, toLight)) * Attenuation() * Shadow();
 fragColor = vec4(_Color.rgb * _LightColor0.rgb * lit * FogVisibility(), 0.0);
}
#endif
" }
   SubProgram "gles3 " { Keywords { "POINT" "SHADOWS_CUBE" } "#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 quorl_ObjectToWorld;
uniform highp mat4 quorl_WorldToObject;
in highp vec4 _glesVertex;
in highp vec3 _glesNormal;
in highp vec4 _glesMultiTexCoord0;
out highp vec3 vWorld;
out highp vec3 vNormal;
out highp vec2 vUV;
void main() {
 gl_Position = glstate_matrix_mvp * _glesVertex;
 vWorld = (quorl_ObjectToWorld * _glesVertex).xyz;
 vNormal = transpose(mat3(quorl_WorldToObject)) * _glesNormal;
 vUV = _glesMultiTexCoord0.xy;
}
#endif
#ifdef FRAGMENT
uniform lowp vec4 _Color;
uniform highp vec4 _WorldSpaceCameraPos;
uniform highp vec4 _WorldSpaceLightPos0;
uniform highp vec4 _LightColor0;
in highp vec3 vWorld;
in highp vec3 vNormal;
in highp vec2 vUV;
out lowp vec4 fragColor;
// Meshes without normals light by their faces; either way the normal faces the camera.
highp vec3 SurfaceNormal() {
 highp vec3 n = normalize(dot(vNormal, vNormal) > 1e-8 ? vNormal : cross(dFdx(vWorld), dFdy(vWorld)));
 return dot(n, _WorldSpaceCameraPos.xyz - vWorld) < 0.0 ? -n : n;
}
uniform highp samplerCube _ShadowMapTexture;
uniform highp vec4 _LightPositionRange;
uniform highp vec4 _LightShadowData;
highp float Shadow() {
 highp vec3 toPoint = vWorld - _LightPositionRange.xyz;
 highp float stored = texture(_ShadowMapTexture, toPoint).r;
 return stored < length(toPoint) * _LightPositionRange.w * 0.97 ? _LightShadowData.x : 1.0;
}
// The curve of the attenuation texture, 1 / (1 + 25 q) fading out over q 0.64 .. 1 with q the squared
// distance over the range squared; evaluated here since the texture's channel differs between devices.
highp float DistanceFade(highp float q) {
 highp float fade = 1.0 / (1.0 + 25.0 * q);
 return q < 0.64 ? fade : fade * max(0.0, 1.0 - (q - 0.64) / 0.36);
}
uniform highp mat4 _LightMatrix0;
highp float Attenuation() {
 highp vec3 lightCoord = (_LightMatrix0 * vec4(vWorld, 1.0)).xyz;
 return DistanceFade(dot(lightCoord, lightCoord));
}
void main() {
 highp vec3 n = SurfaceNormal();
 highp vec3 toLight = normalize(_WorldSpaceLightPos0.xyz - vWorld * _WorldSpaceLightPos0.w);
 highp float lit = max(0.0, dot(n, toLight)) * Attenuation() * Shadow();
 fragColor = vec4(_Color.rgb * _LightColor0.rgb * lit, 0.0);
}
#endif
" }
   SubProgram "gles3 " { Keywords { "POINT" "SHADOWS_CUBE" "FOG_LINEAR" } "#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 quorl_ObjectToWorld;
uniform highp mat4 quorl_WorldToObject;
in highp vec4 _glesVertex;
in highp vec3 _glesNormal;
in highp vec4 _glesMultiTexCoord0;
out highp vec3 vWorld;
out highp vec3 vNormal;
out highp vec2 vUV;
void main() {
 gl_Position = glstate_matrix_mvp * _glesVertex;
 vWorld = (quorl_ObjectToWorld * _glesVertex).xyz;
 vNormal = transpose(mat3(quorl_WorldToObject)) * _glesNormal;
 vUV = _glesMultiTexCoord0.xy;
}
#endif
#ifdef FRAGMENT
uniform lowp vec4 _Color;
uniform highp vec4 _WorldSpaceCameraPos;
uniform highp vec4 _WorldSpaceLightPos0;
uniform highp vec4 _LightColor0;
in highp vec3 vWorld;
in highp vec3 vNormal;
in highp vec2 vUV;
out lowp vec4 fragColor;
// Meshes without normals light by their faces; either way the normal faces the camera.
highp vec3 SurfaceNormal() {
 highp vec3 n = normalize(dot(vNormal, vNormal) > 1e-8 ? vNormal : cross(dFdx(vWorld), dFdy(vWorld)));
 return dot(n, _WorldSpaceCameraPos.xyz - vWorld) < 0.0 ? -n : n;
}
uniform highp samplerCube _ShadowMapTexture;
uniform highp vec4 _LightPositionRange;
uniform highp vec4 _LightShadowData;
highp float Shadow() {
 highp vec3 toPoint = vWorld - _LightPositionRange.xyz;
 highp float stored = texture(_ShadowMapTexture, toPoint).r;
 return stored < length(toPoint) * _LightPositionRange.w * 0.97 ? _LightShadowData.x : 1.0;
}
// The curve of the attenuation texture, 1 / (1 + 25 q) fading out over q 0.64 .. 1 with q the squared
// distance over the range squared; evaluated here since the texture's channel differs between devices.
highp float DistanceFade(highp float q) {
 highp float fade = 1.0 / (1.0 + 25.0 * q);
 return q < 0.64 ? fade : fade * max(0.0, 1.0 - (q - 0.64) / 0.36);
}
uniform highp mat4 _LightMatrix0;
highp float Attenuation() {
 highp vec3 lightCoord = (_LightMatrix0 * vec4(vWorld, 1.0)).xyz;
 return DistanceFade(dot(lightCoord, lightCoord));
}
uniform highp vec4 quorl_FogParams;
uniform lowp vec4 quorl_FogColor;
// The share of the surface left after the fog between it and the camera.
highp float FogVisibility() {
 highp float depth = length(vWorld - _WorldSpaceCameraPos.xyz);
 return clamp(quorl_FogParams.z * depth + quorl_FogParams.w, 0.0, 1.0);
}
void main() {
 highp vec3 n = SurfaceNormal();
 highp vec3 toLight = normalize(_WorldSpaceLightPos0.xyz - vWorld * _WorldSpaceLightPos0.w);
 highp float lit = max(0.0, dot(n, toLight)) * Attenuation() * Shadow();
 fragColor = vec4(_Color.rgb * _LightColor0.rgb * lit * FogVisibility(), 0.0);
}
#endif
" }
   SubProgram "gles3 " { Keywords { "POINT" "SHADOWS_CUBE" "FOG_EXP" } "#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 quorl_ObjectToWorld;
uniform highp mat4 quorl_WorldToObject;
in highp vec4 _glesVertex;
in highp vec3 _glesNormal;
in highp vec4 _glesMultiTexCoord0;
out highp vec3 vWorld;
out highp vec3 vNormal;
out highp vec2 vUV;
void main() {
 gl_Position = glstate_matrix_mvp * _glesVertex;
 vWorld = (quorl_ObjectToWorld * _glesVertex).xyz;
 vNormal = transpose(mat3(quorl_WorldToObject)) * _glesNormal;
 vUV = _glesMultiTexCoord0.xy;
}
#endif
#ifdef FRAGMENT
uniform lowp vec4 _Color;
uniform highp vec4 _WorldSpaceCameraPos;
uniform highp vec4 _WorldSpaceLightPos0;
uniform highp vec4 _LightColor0;
in highp vec3 vWorld;
in highp vec3 vNormal;
in highp vec2 vUV;
out lowp vec4 fragColor;
// Meshes without normals light by their faces; either way the normal faces the camera.
highp vec3 SurfaceNormal() {
 highp vec3 n = normalize(dot(vNormal, vNormal) > 1e-8 ? vNormal : cross(dFdx(vWorld), dFdy(vWorld)));
 return dot(n, _WorldSpaceCameraPos.xyz - vWorld) < 0.0 ? -n : n;
}
uniform highp samplerCube _ShadowMapTexture;
uniform highp vec4 _LightPositionRange;
uniform highp vec4 _LightShadowData;
highp float Shadow() {
 highp vec3 toPoint = vWorld - _LightPositionRange.xyz;
 highp float stored = texture(_ShadowMapTexture, toPoint).r;
 return stored < length(toPoint) * _LightPositionRange.w * 0.97 ? _LightShadowData.x : 1.0;
}
// The curve of the attenuation texture, 1 / (1 + 25 q) fading out over q 0.64 .. 1 with q the squared
// distance over the range squared; evaluated here since the texture's channel differs between devices.
highp float DistanceFade(highp float q) {
 highp float fade = 1.0 / (1.0 + 25.0 * q);
 return q < 0.64 ? fade : fade * max(0.0, 1.0 - (q - 0.64) / 0.36);
}
uniform highp mat4 _LightMatrix0;
highp float Attenuation() {
 highp vec3 lightCoord = (_LightMatrix0 * vec4(vWorld, 1.0)).xyz;
 return DistanceFade(dot(lightCoord, lightCoord));
}
uniform highp vec4 quorl_FogParams;
uniform lowp vec4 quorl_FogColor;
// The share of the surface left after the fog between it and the camera.
highp float FogVisibility() {
 highp float depth = length(vWorld - _WorldSpaceCameraPos.xyz);
 return clamp(exp2(-quorl_FogParams.y * depth), 0.0, 1.0);
}
void main() {
 highp vec3 n = SurfaceNormal();
 highp vec3 toLight = normalize(_WorldSpaceLightPos0.xyz - vWorld * _WorldSpaceLightPos0.w);
 highp float lit = max(0.0, dot(n, toLight)) * Attenuation() * Shadow();
 fragColor = vec4(_Color.rgb * _LightColor0.rgb * lit * FogVisibility(), 0.0);
}
#endif
" }
   SubProgram "gles3 " { Keywords { "POINT" "SHADOWS_CUBE" "FOG_EXP2" } "#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 quorl_ObjectToWorld;
uniform highp mat4 quorl_WorldToObject;
in highp vec4 _glesVertex;
in highp vec3 _glesNormal;
in highp vec4 _glesMultiTexCoord0;
out highp vec3 vWorld;
out highp vec3 vNormal;
out highp vec2 vUV;
void main() {
 gl_Position = glstate_matrix_mvp * _glesVertex;
 vWorld = (quorl_ObjectToWorld * _glesVertex).xyz;
 vNormal = transpose(mat3(quorl_WorldToObject)) * _glesNormal;
 vUV = _glesMultiTexCoord0.xy;
}
#endif
#ifdef FRAGMENT
uniform lowp vec4 _Color;
uniform highp vec4 _WorldSpaceCameraPos;
uniform highp vec4 _WorldSpaceLightPos0;
uniform highp vec4 _LightColor0;
in highp vec3 vWorld;
in highp vec3 vNormal;
in highp vec2 vUV;
out lowp vec4 fragColor;
// Meshes without normals light by their faces; either way the normal faces the camera.
highp vec3 SurfaceNormal() {
 highp vec3 n = normalize(dot(vNormal, vNormal) > 1e-8 ? vNormal : cross(dFdx(vWorld), dFdy(vWorld)));
 return dot(n, _WorldSpaceCameraPos.xyz - vWorld) < 0.0 ? -n : n;
}
uniform highp samplerCube _ShadowMapTexture;
uniform highp vec4 _LightPositionRange;
uniform highp vec4 _LightShadowData;
highp float Shadow() {
 highp vec3 toPoint = vWorld - _LightPositionRange.xyz;
 highp float stored = texture(_ShadowMapTexture, toPoint).r;
 return stored < length(toPoint) * _LightPositionRange.w * 0.97 ? _LightShadowData.x : 1.0;
}
// The curve of the attenuation texture, 1 / (1 + 25 q) fading out over q 0.64 .. 1 with q the squared
// distance over the range squared; evaluated here since the texture's channel differs between devices.
highp float DistanceFade(highp float q) {
 highp float fade = 1.0 / (1.0 + 25.0 * q);
 return q < 0.64 ? fade : fade * max(0.0, 1.0 - (q - 0.64) / 0.36);
}
uniform highp mat4 _LightMatrix0;
highp float Attenuation() {
 highp vec3 lightCoord = (_LightMatrix0 * vec4(vWorld, 1.0)).xyz;
 return DistanceFade(dot(lightCoord, lightCoord));
}
uniform highp vec4 quorl_FogParams;
uniform lowp vec4 quorl_FogColor;
// The share of the surface left after the fog between it and the camera.
highp float FogVisibility() {
 highp float depth = length(vWorld - _WorldSpaceCameraPos.xyz);
 return clamp(exp2(-(quorl_FogParams.x * depth) * (quorl_FogParams.x * depth)), 0.0, 1.0);
}
void main() {
 highp vec3 n = SurfaceNormal();
 highp vec3 toLight = normalize(_WorldSpaceLightPos0.xyz - vWorld * _WorldSpaceLightPos0.w);
 highp float lit = max(0.0, dot(n, toLight)) * Attenuation() * Shadow();
 fragColor = vec4(_Color.rgb * _LightColor0.rgb * lit * FogVisibility(), 0.0);
}
#endif
" }
   SubProgram "gles3 " { Keywords { "SPOT" } "#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 quorl_ObjectToWorld;
uniform highp mat4 quorl_WorldToObject;
in highp vec4 _glesVertex;
in highp vec3 _glesNormal;
in highp vec4 _glesMultiTexCoord0;
out highp vec3 vWorld;
out highp vec3 vNormal;
out highp vec2 vUV;
void main() {
 gl_Position = glstate_matrix_mvp * _glesVertex;
 vWorld = (quorl_ObjectToWorld * _glesVertex).xyz;
 vNormal = transpose(mat3(quorl_WorldToObject)) * _glesNormal;
 vUV = _glesMultiTexCoord0.xy;
}
#endif
#ifdef FRAGMENT
uniform lowp vec4 _Color;
uniform highp vec4 _WorldSpaceCameraPos;
uniform highp vec4 _WorldSpaceLightPos0;
uniform highp vec4 _LightColor0;
in highp vec3 vWorld;
in highp vec3 vNormal;
in highp vec2 vUV;
out lowp vec4 fragColor;
// Meshes without normals light by their faces; either way the normal faces the camera.
highp vec3 SurfaceNormal() {
 highp vec3 n = normalize(dot(vNormal, vNormal) > 1e-8 ? vNormal : cross(dFdx(vWorld), dFdy(vWorld)));
 return dot(n, _WorldSpaceCameraPos.xyz - vWorld) < 0.0 ? -n : n;
}
highp float Shadow() { return 1.0; }
// The curve of the attenuation texture, 1 / (1 + 25 q) fading out over q 0.64 .. 1 with q the squared
// distance over the range squared; evaluated here since the texture's channel differs between devices.
highp float DistanceFade(highp float q) {
 highp float fade = 1.0 / (1.0 + 25.0 * q);
 return q < 0.64 ? fade : fade * max(0.0, 1.0 - (q - 0.64) / 0.36);
}
uniform highp sampler2D _LightTexture0;
uniform highp mat4 _LightMatrix0;
highp float Attenuation() {
 highp vec4 lightCoord = _LightMatrix0 * vec4(vWorld, 1.0);
 highp float cookie = texture(_LightTexture0, lightCoord.xy / lightCoord.w + 0.5).a;
 return lightCoord.z > 0.0 ? cookie * DistanceFade(dot(lightCoord.xyz, lightCoord.xyz)) : 0.0;
}
void main() {
 highp vec3 n = SurfaceNormal();
 highp vec3 toLight = normalize(_WorldSpaceLightPos0.xyz - vWorld * _WorldSpaceLightPos0.w);
 highp float lit = max(0.0, dot(n, toLight)) * Attenuation() * Shadow();
 fragColor = vec4(_Color.rgb * _LightColor0.rgb * lit, 0.0);
}
#endif
" }
   SubProgram "gles3 " { Keywords { "SPOT" "FOG_LINEAR" } "#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 quorl_ObjectToWorld;
uniform highp mat4 quorl_WorldToObject;
in highp vec4 _glesVertex;
in highp vec3 _glesNormal;
in highp vec4 _glesMultiTexCoord0;
out highp vec3 vWorld;
out highp vec3 vNormal;
out highp vec2 vUV;
void main() {
 gl_Position = glstate_matrix_mvp * _glesVertex;
 vWorld = (quorl_ObjectToWorld * _glesVertex).xyz;
 vNormal = transpose(mat3(quorl_WorldToObject)) * _glesNormal;
 vUV = _glesMultiTexCoord0.xy;
}
#endif
#ifdef FRAGMENT
uniform lowp vec4 _Color;
uniform highp vec4 _WorldSpaceCameraPos;
uniform highp vec4 _WorldSpaceLightPos0;
uniform highp vec4 _LightColor0;
in highp vec3 vWorld;
in highp vec3 vNormal;
in highp vec2 vUV;
out lowp vec4 fragColor;
// Meshes without normals light by their faces; either way the normal faces the camera.
highp vec3 SurfaceNormal() {
 highp vec3 n = normalize(dot(vNormal, vNormal) > 1e-8 ? vNormal : cross(dFdx(vWorld), dFdy(vWorld)));
 return dot(n, _WorldSpaceCameraPos.xyz - vWorld) < 0.0 ? -n : n;
}
highp float Shadow() { return 1.0; }
// The curve of the attenuation texture, 1 / (1 + 25 q) fading out over q 0.64 .. 1 with q the squared
// distance over the range squared; evaluated here since the texture's channel differs between devices.
highp float DistanceFade(highp float q) {
 highp float fade = 1.0 / (1.0 + 25.0 * q);
 return q < 0.64 ? fade : fade * max(0.0, 1.0 - (q - 0.64) / 0.36);
}
uniform highp sampler2D _LightTexture0;
uniform highp mat4 _LightMatrix0;
highp float Attenuation() {
 highp vec4 lightCoord = _LightMatrix0 * vec4(vWorld, 1.0);
 highp float cookie = texture(_LightTexture0, lightCoord.xy / lightCoord.w + 0.5).a;
 return lightCoord.z > 0.0 ? cookie * DistanceFade(dot(lightCoord.xyz, lightCoord.xyz)) : 0.0;
}
uniform highp vec4 quorl_FogParams;
uniform lowp vec4 quorl_FogColor;
// The share of the surface left after the fog between it and the camera.
highp float FogVisibility() {
 highp float depth = length(vWorld - _WorldSpaceCameraPos.xyz);
 return clamp(quorl_FogParams.z * depth + quorl_FogParams.w, 0.0, 1.0);
}
void main() {
 highp vec3 n = SurfaceNormal();
 highp vec3 toLight = normalize(_WorldSpaceLightPos0.xyz - vWorld * _WorldSpaceLightPos0.w);
 highp float lit = max(0.0, dot(n, toLight)) * Attenuation() * Shadow();
 fragColor = vec4(_Color.rgb * _LightColor0.rgb * lit * FogVisibility(), 0.0);
}
#endif
" }
   SubProgram "gles3 " { Keywords { "SPOT" "FOG_EXP" } "#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 quorl_ObjectToWorld;
uniform highp mat4 quorl_WorldToObject;
in highp vec4 _glesVertex;
in highp vec3 _glesNormal;
in highp vec4 _glesMultiTexCoord0;
out highp vec3 vWorld;
out highp vec3 vNormal;
out highp vec2 vUV;
void main() {
 gl_Position = glstate_matrix_mvp * _glesVertex;
 vWorld = (quorl_ObjectToWorld * _glesVertex).xyz;
 vNormal = transpose(mat3(quorl_WorldToObject)) * _glesNormal;
 vUV = _glesMultiTexCoord0.xy;
}
#endif
#ifdef FRAGMENT
uniform lowp vec4 _Color;
uniform highp vec4 _WorldSpaceCameraPos;
uniform highp vec4 _WorldSpaceLightPos0;
uniform highp vec4 _LightColor0;
in highp vec3 vWorld;
in highp vec3 vNormal;
in highp vec2 vUV;
out lowp vec4 fragColor;
// Meshes without normals light by their faces; either way the normal faces the camera.
highp vec3 SurfaceNormal() {
 highp vec3 n = normalize(dot(vNormal, vNormal) > 1e-8 ? vNormal : cross(dFdx(vWorld), dFdy(vWorld)));
 return dot(n, _WorldSpaceCameraPos.xyz - vWorld) < 0.0 ? -n : n;
}
highp float Shadow() { return 1.0; }
// The curve of the attenuation texture, 1 / (1 + 25 q) fading out over q 0.64 .. 1 with q the squared
// distance over the range squared; evaluated here since the texture's channel differs between devices.
highp float DistanceFade(highp float q) {
 highp float fade = 1.0 / (1.0 + 25.0 * q);
 return q < 0.64 ? fade : fade * max(0.0, 1.0 - (q - 0.64) / 0.36);
}
uniform highp sampler2D _LightTexture0;
uniform highp mat4 _LightMatrix0;
highp float Attenuation() {
 highp vec4 lightCoord = _LightMatrix0 * vec4(vWorld, 1.0);
 highp float cookie = texture(_LightTexture0, lightCoord.xy / lightCoord.w + 0.5).a;
 return lightCoord.z > 0.0 ? cookie * DistanceFade(dot(lightCoord.xyz, lightCoord.xyz)) : 0.0;
}
uniform highp vec4 quorl_FogParams;
uniform lowp vec4 quorl_FogColor;
// The share of the surface left after the fog between it and the camera.
highp float FogVisibility() {
 highp float depth = length(vWorld - _WorldSpaceCameraPos.xyz);
 return clamp(exp2(-quorl_FogParams.y * depth), 0.0, 1.0);
}
void main() {
 highp vec3 n = SurfaceNormal();
 highp vec3 toLight = normalize(_WorldSpaceLightPos0.xyz - vWorld * _WorldSpaceLightPos0.w);
 highp float lit = max(0.0, dot(n, toLight)) * Attenuation() * Shadow();
 fragColor = vec4(_Color.rgb * _LightColor0.rgb * lit * FogVisibility(), 0.0);
}
#endif
" }
   SubProgram "gles3 " { Keywords { "SPOT" "FOG_EXP2" } "#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 quorl_ObjectToWorld;
uniform highp mat4 quorl_WorldToObject;
in highp vec4 _glesVertex;
in highp vec3 _glesNormal;
in highp vec4 _glesMultiTexCoord0;
out highp vec3 vWorld;
out highp vec3 vNormal;
out highp vec2 vUV;
void main() {
 gl_Position = glstate_matrix_mvp * _glesVertex;
 vWorld = (quorl_ObjectToWorld * _glesVertex).xyz;
 vNormal = transpose(mat3(quorl_WorldToObject)) * _glesNormal;
 vUV = _glesMultiTexCoord0.xy;
}
#endif
#ifdef FRAGMENT
uniform lowp vec4 _Color;
uniform highp vec4 _WorldSpaceCameraPos;
uniform highp vec4 _WorldSpaceLightPos0;
uniform highp vec4 _LightColor0;
in highp vec3 vWorld;
in highp vec3 vNormal;
in highp vec2 vUV;
out lowp vec4 fragColor;
// Meshes without normals light by their faces; either way the normal faces the camera.
highp vec3 SurfaceNormal() {
 highp vec3 n = normalize(dot(vNormal, vNormal) > 1e-8 ? vNormal : cross(dFdx(vWorld), dFdy(vWorld)));
 return dot(n, _WorldSpaceCameraPos.xyz - vWorld) < 0.0 ? -n : n;
}
highp float Shadow() { return 1.0; }
// The curve of the attenuation texture, 1 / (1 + 25 q) fading out over q 0.64 .. 1 with q the squared
// distance over the range squared; evaluated here since the texture's channel differs between devices.
highp float DistanceFade(highp float q) {
 highp float fade = 1.0 / (1.0 + 25.0 * q);
 return q < 0.64 ? fade : fade * max(0.0, 1.0 - (q - 0.64) / 0.36);
}
uniform highp sampler2D _LightTexture0;
uniform highp mat4 _LightMatrix0;
highp float Attenuation() {
 highp vec4 lightCoord = _LightMatrix0 * vec4(vWorld, 1.0);
 highp float cookie = texture(_LightTexture0, lightCoord.xy / lightCoord.w + 0.5).a;
 return lightCoord.z > 0.0 ? cookie * DistanceFade(dot(lightCoord.xyz, lightCoord.xyz)) : 0.0;
}
uniform highp vec4 quorl_FogParams;
uniform lowp vec4 quorl_FogColor;
// The share of the surface left after the fog between it and the camera.
highp float FogVisibility() {
 highp float depth = length(vWorld - _WorldSpaceCameraPos.xyz);
 return clamp(exp2(-(quorl_FogParams.x * depth) * (quorl_FogParams.x * depth)), 0.0, 1.0);
}
void main() {
 highp vec3 n = SurfaceNormal();
 highp vec3 toLight = normalize(_WorldSpaceLightPos0.xyz - vWorld * _WorldSpaceLightPos0.w);
 highp float lit = max(0.0, dot(n, toLight)) * Attenuation() * Shadow();
 fragColor = vec4(_Color.rgb * _LightColor0.rgb * lit * FogVisibility(), 0.0);
}
#endif
" }
   SubProgram "gles3 " { Keywords { "SPOT" "SHADOWS_DEPTH" } "#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 quorl_ObjectToWorld;
uniform highp mat4 quorl_WorldToObject;
in highp vec4 _glesVertex;
in highp vec3 _glesNormal;
in highp vec4 _glesMultiTexCoord0;
out highp vec3 vWorld;
out highp vec3 vNormal;
out highp vec2 vUV;
void main() {
 gl_Position = glstate_matrix_mvp * _glesVertex;
 vWorld = (quorl_ObjectToWorld * _glesVertex).xyz;
 vNormal = transpose(mat3(quorl_WorldToObject)) * _glesNormal;
 vUV = _glesMultiTexCoord0.xy;
}
#endif
#ifdef FRAGMENT
uniform lowp vec4 _Color;
uniform highp vec4 _WorldSpaceCameraPos;
uniform highp vec4 _WorldSpaceLightPos0;
uniform highp vec4 _LightColor0;
in highp vec3 vWorld;
in highp vec3 vNormal;
in highp vec2 vUV;
out lowp vec4 fragColor;
// Meshes without normals light by their faces; either way the normal faces the camera.
highp vec3 SurfaceNormal() {
 highp vec3 n = normalize(dot(vNormal, vNormal) > 1e-8 ? vNormal : cross(dFdx(vWorld), dFdy(vWorld)));
 return dot(n, _WorldSpaceCameraPos.xyz - vWorld) < 0.0 ? -n : n;
}
uniform highp sampler2DShadow _ShadowMapTexture;
uniform highp mat4 quorl_WorldToShadow0;
uniform highp vec4 _LightShadowData;
highp float Shadow() { return mix(_LightShadowData.x, 1.0, textureProj(_ShadowMapTexture, quorl_WorldToShadow0 * vec4(vWorld, 1.0))); }
// The curve of the attenuation texture, 1 / (1 + 25 q) fading out over q 0.64 .. 1 with q the squared
// distance over the range squared; evaluated here since the texture's channel differs between devices.
highp float DistanceFade(highp float q) {
 highp float fade = 1.0 / (1.0 + 25.0 * q);
 return q < 0.64 ? fade : fade * max(0.0, 1.0 - (q - 0.64) / 0.36);
}
uniform highp sampler2D _LightTexture0;
uniform highp mat4 _LightMatrix0;
highp float Attenuation() {
 highp vec4 lightCoord = _LightMatrix0 * vec4(vWorld, 1.0);
 highp float cookie = texture(_LightTexture0, lightCoord.xy / lightCoord.w + 0.5).a;
 return lightCoord.z > 0.0 ? cookie * DistanceFade(dot(lightCoord.xyz, lightCoord.xyz)) : 0.0;
}
void main() {
 highp vec3 n = SurfaceNormal();
 highp vec3 toLight = normalize(_WorldSpaceLightPos0.xyz - vWorld * _WorldSpaceLightPos0.w);
 highp float lit = max(0.0, dot(n, toLight)) * Attenuation() * Shadow();
 fragColor = vec4(_Color.rgb * _LightColor0.rgb * lit, 0.0);
}
#endif
" }
   SubProgram "gles3 " { Keywords { "SPOT" "SHADOWS_DEPTH" "FOG_LINEAR" } "#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 quorl_ObjectToWorld;
uniform highp mat4 quorl_WorldToObject;
in highp vec4 _glesVertex;
in highp vec3 _glesNormal;
in highp vec4 _glesMultiTexCoord0;
out highp vec3 vWorld;
out highp vec3 vNormal;
out highp vec2 vUV;
void main() {
 gl_Position = glstate_matrix_mvp * _glesVertex;
 vWorld = (quorl_ObjectToWorld * _glesVertex).xyz;
 vNormal = transpose(mat3(quorl_WorldToObject)) * _glesNormal;
 vUV = _glesMultiTexCoord0.xy;
}
#endif
#ifdef FRAGMENT
uniform lowp vec4 _Color;
uniform highp vec4 _WorldSpaceCameraPos;
uniform highp vec4 _WorldSpaceLightPos0;
uniform highp vec4 _LightColor0;
in highp vec3 vWorld;
in highp vec3 vNormal;
in highp vec2 vUV;
out lowp vec4 fragColor;
// Meshes without normals light by their faces; either way the normal faces the camera.
highp vec3 SurfaceNormal() {
 highp vec3 n = normalize(dot(vNormal, vNormal) > 1e-8 ? vNormal : cross(dFdx(vWorld), dFdy(vWorld)));
 return dot(n, _WorldSpaceCameraPos.xyz - vWorld) < 0.0 ? -n : n;
}
uniform highp sampler2DShadow _ShadowMapTexture;
uniform highp mat4 quorl_WorldToShadow0;
uniform highp vec4 _LightShadowData;
highp float Shadow() { return mix(_LightShadowData.x, 1.0, textureProj(_ShadowMapTexture, quorl_WorldToShadow0 * vec4(vWorld, 1.0))); }
// The curve of the attenuation texture, 1 / (1 + 25 q) fading out over q 0.64 .. 1 with q the squared
// distance over the range squared; evaluated here since the texture's channel differs between devices.
highp float DistanceFade(highp float q) {
 highp float fade = 1.0 / (1.0 + 25.0 * q);
 return q < 0.64 ? fade : fade * max(0.0, 1.0 - (q - 0.64) / 0.36);
}
uniform highp sampler2D _LightTexture0;
uniform highp mat4 _LightMatrix0;
highp float Attenuation() {
 highp vec4 lightCoord = _LightMatrix0 * vec4(vWorld, 1.0);
 highp float cookie = texture(_LightTexture0, lightCoord.xy / lightCoord.w + 0.5).a;
 return lightCoord.z > 0.0 ? cookie * DistanceFade(dot(lightCoord.xyz, lightCoord.xyz)) : 0.0;
}
uniform highp vec4 quorl_FogParams;
uniform lowp vec4 quorl_FogColor;
// The share of the surface left after the fog between it and the camera.
highp float FogVisibility() {
 highp float depth = length(vWorld - _WorldSpaceCameraPos.xyz);
 return clamp(quorl_FogParams.z * depth + quorl_FogParams.w, 0.0, 1.0);
}
void main() {
 highp vec3 n = SurfaceNormal();
 highp vec3 toLight = normalize(_WorldSpaceLightPos0.xyz - vWorld * _WorldSpaceLightPos0.w);
 highp float lit = max(0.0, dot(n, toLight)) * Attenuation() * Shadow();
 fragColor = vec4(_Color.rgb * _LightColor0.rgb * lit * FogVisibility(), 0.0);
}
#endif
" }
   SubProgram "gles3 " { Keywords { "SPOT" "SHADOWS_DEPTH" "FOG_EXP" } "#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 quorl_ObjectToWorld;
uniform highp mat4 quorl_WorldToObject;
in highp vec4 _glesVertex;
in highp vec3 _glesNormal;
in highp vec4 _glesMultiTexCoord0;
out highp vec3 vWorld;
out highp vec3 vNormal;
out highp vec2 vUV;
void main() {
 gl_Position = glstate_matrix_mvp * _glesVertex;
 vWorld = (quorl_ObjectToWorld * _glesVertex).xyz;
 vNormal = transpose(mat3(quorl_WorldToObject)) * _glesNormal;
 vUV = _glesMultiTexCoord0.xy;
}
#endif
#ifdef FRAGMENT
uniform lowp vec4 _Color;
uniform highp vec4 _WorldSpaceCameraPos;
uniform highp vec4 _WorldSpaceLightPos0;
uniform highp vec4 _LightColor0;
in highp vec3 vWorld;
in highp vec3 vNormal;
in highp vec2 vUV;
out lowp vec4 fragColor;
// Meshes without normals light by their faces; either way the normal faces the camera.
highp vec3 SurfaceNormal() {
 highp vec3 n = normalize(dot(vNormal, vNormal) > 1e-8 ? vNormal : cross(dFdx(vWorld), dFdy(vWorld)));
 return dot(n, _WorldSpaceCameraPos.xyz - vWorld) < 0.0 ? -n : n;
}
uniform highp sampler2DShadow _ShadowMapTexture;
uniform highp mat4 quorl_WorldToShadow0;
uniform highp vec4 _LightShadowData;
highp float Shadow() { return mix(_LightShadowData.x, 1.0, textureProj(_ShadowMapTexture, quorl_WorldToShadow0 * vec4(vWorld, 1.0))); }
// The curve of the attenuation texture, 1 / (1 + 25 q) fading out over q 0.64 .. 1 with q the squared
// distance over the range squared; evaluated here since the texture's channel differs between devices.
highp float DistanceFade(highp float q) {
 highp float fade = 1.0 / (1.0 + 25.0 * q);
 return q < 0.64 ? fade : fade * max(0.0, 1.0 - (q - 0.64) / 0.36);
}
uniform highp sampler2D _LightTexture0;
uniform highp mat4 _LightMatrix0;
highp float Attenuation() {
 highp vec4 lightCoord = _LightMatrix0 * vec4(vWorld, 1.0);
 highp float cookie = texture(_LightTexture0, lightCoord.xy / lightCoord.w + 0.5).a;
 return lightCoord.z > 0.0 ? cookie * DistanceFade(dot(lightCoord.xyz, lightCoord.xyz)) : 0.0;
}
uniform highp vec4 quorl_FogParams;
uniform lowp vec4 quorl_FogColor;
// The share of the surface left after the fog between it and the camera.
highp float FogVisibility() {
 highp float depth = length(vWorld - _WorldSpaceCameraPos.xyz);
 return clamp(exp2(-quorl_FogParams.y * depth), 0.0, 1.0);
}
void main() {
 highp vec3 n = SurfaceNormal();
 highp vec3 toLight = normalize(_WorldSpaceLightPos0.xyz - vWorld * _WorldSpaceLightPos0.w);
 highp float lit = max(0.0, dot(n, toLight)) * Attenuation() * Shadow();
 fragColor = vec4(_Color.rgb * _LightColor0.rgb * lit * FogVisibility(), 0.0);
}
#endif
" }
   SubProgram "gles3 " { Keywords { "SPOT" "SHADOWS_DEPTH" "FOG_EXP2" } "#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 quorl_ObjectToWorld;
uniform highp mat4 quorl_WorldToObject;
in highp vec4 _glesVertex;
in highp vec3 _glesNormal;
in highp vec4 _glesMultiTexCoord0;
out highp vec3 vWorld;
out highp vec3 vNormal;
out highp vec2 vUV;
void main() {
 gl_Position = glstate_matrix_mvp * _glesVertex;
 vWorld = (quorl_ObjectToWorld * _glesVertex).xyz;
 vNormal = transpose(mat3(quorl_WorldToObject)) * _glesNormal;
 vUV = _glesMultiTexCoord0.xy;
}
#endif
#ifdef FRAGMENT
uniform lowp vec4 _Color;
uniform highp vec4 _WorldSpaceCameraPos;
uniform highp vec4 _WorldSpaceLightPos0;
uniform highp vec4 _LightColor0;
in highp vec3 vWorld;
in highp vec3 vNormal;
in highp vec2 vUV;
out lowp vec4 fragColor;
// Meshes without normals light by their faces; either way the normal faces the camera.
highp vec3 SurfaceNormal() {
 highp vec3 n = normalize(dot(vNormal, vNormal) > 1e-8 ? vNormal : cross(dFdx(vWorld), dFdy(vWorld)));
 return dot(n, _WorldSpaceCameraPos.xyz - vWorld) < 0.0 ? -n : n;
}
uniform highp sampler2DShadow _ShadowMapTexture;
uniform highp mat4 quorl_WorldToShadow0;
uniform highp vec4 _LightShadowData;
highp float Shadow() { return mix(_LightShadowData.x, 1.0, textureProj(_ShadowMapTexture, quorl_WorldToShadow0 * vec4(vWorld, 1.0))); }
// The curve of the attenuation texture, 1 / (1 + 25 q) fading out over q 0.64 .. 1 with q the squared
// distance over the range squared; evaluated here since the texture's channel differs between devices.
highp float DistanceFade(highp float q) {
 highp float fade = 1.0 / (1.0 + 25.0 * q);
 return q < 0.64 ? fade : fade * max(0.0, 1.0 - (q - 0.64) / 0.36);
}
uniform highp sampler2D _LightTexture0;
uniform highp mat4 _LightMatrix0;
highp float Attenuation() {
 highp vec4 lightCoord = _LightMatrix0 * vec4(vWorld, 1.0);
 highp float cookie = texture(_LightTexture0, lightCoord.xy / lightCoord.w + 0.5).a;
 return lightCoord.z > 0.0 ? cookie * DistanceFade(dot(lightCoord.xyz, lightCoord.xyz)) : 0.0;
}
uniform highp vec4 quorl_FogParams;
uniform lowp vec4 quorl_FogColor;
// The share of the surface left after the fog between it and the camera.
highp float FogVisibility() {
 highp float depth = length(vWorld - _WorldSpaceCameraPos.xyz);
 return clamp(exp2(-(quorl_FogParams.x * depth) * (quorl_FogParams.x * depth)), 0.0, 1.0);
}
void main() {
 highp vec3 n = SurfaceNormal();
 highp vec3 toLight = normalize(_WorldSpaceLightPos0.xyz - vWorld * _WorldSpaceLightPos0.w);
 highp float lit = max(0.0, dot(n, toLight)) * Attenuation() * Shadow();
 fragColor = vec4(_Color.rgb * _LightColor0.rgb * lit * FogVisibility(), 0.0);
}
#endif
" }
   SubProgram "gles3 " { Keywords { "DIRECTIONAL" } "#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 quorl_ObjectToWorld;
uniform highp mat4 quorl_WorldToObject;
in highp vec4 _glesVertex;
in highp vec3 _glesNormal;
in highp vec4 _glesMultiTexCoord0;
out highp vec3 vWorld;
out highp vec3 vNormal;
out highp vec2 vUV;
void main() {
 gl_Position = glstate_matrix_mvp * _glesVertex;
 vWorld = (quorl_ObjectToWorld * _glesVertex).xyz;
 vNormal = transpose(mat3(quorl_WorldToObject)) * _glesNormal;
 vUV = _glesMultiTexCoord0.xy;
}
#endif
#ifdef FRAGMENT
uniform lowp vec4 _Color;
uniform highp vec4 _WorldSpaceCameraPos;
uniform highp vec4 _WorldSpaceLightPos0;
uniform highp vec4 _LightColor0;
in highp vec3 vWorld;
in highp vec3 vNormal;
in highp vec2 vUV;
out lowp vec4 fragColor;
// Meshes without normals light by their faces; either way the normal faces the camera.
highp vec3 SurfaceNormal() {
 highp vec3 n = normalize(dot(vNormal, vNormal) > 1e-8 ? vNormal : cross(dFdx(vWorld), dFdy(vWorld)));
 return dot(n, _WorldSpaceCameraPos.xyz - vWorld) < 0.0 ? -n : n;
}
highp float Shadow() { return 1.0; }
// The curve of the attenuation texture, 1 / (1 + 25 q) fading out over q 0.64 .. 1 with q the squared
// distance over the range squared; evaluated here since the texture's channel differs between devices.
highp float DistanceFade(highp float q) {
 highp float fade = 1.0 / (1.0 + 25.0 * q);
 return q < 0.64 ? fade : fade * max(0.0, 1.0 - (q - 0.64) / 0.36);
}
highp float Attenuation() { return 1.0; }
void main() {
 highp vec3 n = SurfaceNormal();
 highp vec3 toLight = normalize(_WorldSpaceLightPos0.xyz - vWorld * _WorldSpaceLightPos0.w);
 highp float lit = max(0.0, dot(n, toLight)) * Attenuation() * Shadow();
 fragColor = vec4(_Color.rgb * _LightColor0.rgb * lit, 0.0);
}
#endif
" }
   SubProgram "gles3 " { Keywords { "DIRECTIONAL" "FOG_LINEAR" } "#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 quorl_ObjectToWorld;
uniform highp mat4 quorl_WorldToObject;
in highp vec4 _glesVertex;
in highp vec3 _glesNormal;
in highp vec4 _glesMultiTexCoord0;
out highp vec3 vWorld;
out highp vec3 vNormal;
out highp vec2 vUV;
void main() {
 gl_Position = glstate_matrix_mvp * _glesVertex;
 vWorld = (quorl_ObjectToWorld * _glesVertex).xyz;
 vNormal = transpose(mat3(quorl_WorldToObject)) * _glesNormal;
 vUV = _glesMultiTexCoord0.xy;
}
#endif
#ifdef FRAGMENT
uniform lowp vec4 _Color;
uniform highp vec4 _WorldSpaceCameraPos;
uniform highp vec4 _WorldSpaceLightPos0;
uniform highp vec4 _LightColor0;
in highp vec3 vWorld;
in highp vec3 vNormal;
in highp vec2 vUV;
out lowp vec4 fragColor;
// Meshes without normals light by their faces; either way the normal faces the camera.
highp vec3 SurfaceNormal() {
 highp vec3 n = normalize(dot(vNormal, vNormal) > 1e-8 ? vNormal : cross(dFdx(vWorld), dFdy(vWorld)));
 return dot(n, _WorldSpaceCameraPos.xyz - vWorld) < 0.0 ? -n : n;
}
highp float Shadow() { return 1.0; }
// The curve of the attenuation texture, 1 / (1 + 25 q) fading out over q 0.64 .. 1 with q the squared
// distance over the range squared; evaluated here since the texture's channel differs between devices.
highp float DistanceFade(highp float q) {
 highp float fade = 1.0 / (1.0 + 25.0 * q);
 return q < 0.64 ? fade : fade * max(0.0, 1.0 - (q - 0.64) / 0.36);
}
highp float Attenuation() { return 1.0; }
uniform highp vec4 quorl_FogParams;
uniform lowp vec4 quorl_FogColor;
// The share of the surface left after the fog between it and the camera.
highp float FogVisibility() {
 highp float depth = length(vWorld - _WorldSpaceCameraPos.xyz);
 return clamp(quorl_FogParams.z * depth + quorl_FogParams.w, 0.0, 1.0);
}
void main() {
 highp vec3 n = SurfaceNormal();
 highp vec3 toLight = normalize(_WorldSpaceLightPos0.xyz - vWorld * _WorldSpaceLightPos0.w);
 highp float lit = max(0.0, dot(n, toLight)) * Attenuation() * Shadow();
 fragColor = vec4(_Color.rgb * _LightColor0.rgb * lit * FogVisibility(), 0.0);
}
#endif
" }
   SubProgram "gles3 " { Keywords { "DIRECTIONAL" "FOG_EXP" } "#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 quorl_ObjectToWorld;
uniform highp mat4 quorl_WorldToObject;
in highp vec4 _glesVertex;
in highp vec3 _glesNormal;
in highp vec4 _glesMultiTexCoord0;
out highp vec3 vWorld;
out highp vec3 vNormal;
out highp vec2 vUV;
void main() {
 gl_Position = glstate_matrix_mvp * _glesVertex;
 vWorld = (quorl_ObjectToWorld * _glesVertex).xyz;
 vNormal = transpose(mat3(quorl_WorldToObject)) * _glesNormal;
 vUV = _glesMultiTexCoord0.xy;
}
#endif
#ifdef FRAGMENT
uniform lowp vec4 _Color;
uniform highp vec4 _WorldSpaceCameraPos;
uniform highp vec4 _WorldSpaceLightPos0;
uniform highp vec4 _LightColor0;
in highp vec3 vWorld;
in highp vec3 vNormal;
in highp vec2 vUV;
out lowp vec4 fragColor;
// Meshes without normals light by their faces; either way the normal faces the camera.
highp vec3 SurfaceNormal() {
 highp vec3 n = normalize(dot(vNormal, vNormal) > 1e-8 ? vNormal : cross(dFdx(vWorld), dFdy(vWorld)));
 return dot(n, _WorldSpaceCameraPos.xyz - vWorld) < 0.0 ? -n : n;
}
highp float Shadow() { return 1.0; }
// The curve of the attenuation texture, 1 / (1 + 25 q) fading out over q 0.64 .. 1 with q the squared
// distance over the range squared; evaluated here since the texture's channel differs between devices.
highp float DistanceFade(highp float q) {
 highp float fade = 1.0 / (1.0 + 25.0 * q);
 return q < 0.64 ? fade : fade * max(0.0, 1.0 - (q - 0.64) / 0.36);
}
highp float Attenuation() { return 1.0; }
uniform highp vec4 quorl_FogParams;
uniform lowp vec4 quorl_FogColor;
// The share of the surface left after the fog between it and the camera.
highp float FogVisibility() {
 highp float depth = length(vWorld - _WorldSpaceCameraPos.xyz);
 return clamp(exp2(-quorl_FogParams.y * depth), 0.0, 1.0);
}
void main() {
 highp vec3 n = SurfaceNormal();
 highp vec3 toLight = normalize(_WorldSpaceLightPos0.xyz - vWorld * _WorldSpaceLightPos0.w);
 highp float lit = max(0.0, dot(n, toLight)) * Attenuation() * Shadow();
 fragColor = vec4(_Color.rgb * _LightColor0.rgb * lit * FogVisibility(), 0.0);
}
#endif
" }
   SubProgram "gles3 " { Keywords { "DIRECTIONAL" "FOG_EXP2" } "#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 quorl_ObjectToWorld;
uniform highp mat4 quorl_WorldToObject;
in highp vec4 _glesVertex;
in highp vec3 _glesNormal;
in highp vec4 _glesMultiTexCoord0;
out highp vec3 vWorld;
out highp vec3 vNormal;
out highp vec2 vUV;
void main() {
 gl_Position = glstate_matrix_mvp * _glesVertex;
 vWorld = (quorl_ObjectToWorld * _glesVertex).xyz;
 vNormal = transpose(mat3(quorl_WorldToObject)) * _glesNormal;
 vUV = _glesMultiTexCoord0.xy;
}
#endif
#ifdef FRAGMENT
uniform lowp vec4 _Color;
uniform highp vec4 _WorldSpaceCameraPos;
uniform highp vec4 _WorldSpaceLightPos0;
uniform highp vec4 _LightColor0;
in highp vec3 vWorld;
in highp vec3 vNormal;
in highp vec2 vUV;
out lowp vec4 fragColor;
// Meshes without normals light by their faces; either way the normal faces the camera.
highp vec3 SurfaceNormal() {
 highp vec3 n = normalize(dot(vNormal, vNormal) > 1e-8 ? vNormal : cross(dFdx(vWorld), dFdy(vWorld)));
 return dot(n, _WorldSpaceCameraPos.xyz - vWorld) < 0.0 ? -n : n;
}
highp float Shadow() { return 1.0; }
// The curve of the attenuation texture, 1 / (1 + 25 q) fading out over q 0.64 .. 1 with q the squared
// distance over the range squared; evaluated here since the texture's channel differs between devices.
highp float DistanceFade(highp float q) {
 highp float fade = 1.0 / (1.0 + 25.0 * q);
 return q < 0.64 ? fade : fade * max(0.0, 1.0 - (q - 0.64) / 0.36);
}
highp float Attenuation() { return 1.0; }
uniform highp vec4 quorl_FogParams;
uniform lowp vec4 quorl_FogColor;
// The share of the surface left after the fog between it and the camera.
highp float FogVisibility() {
 highp float depth = length(vWorld - _WorldSpaceCameraPos.xyz);
 return clamp(exp2(-(quorl_FogParams.x * depth) * (quorl_FogParams.x * depth)), 0.0, 1.0);
}
void main() {
 highp vec3 n = SurfaceNormal();
 highp vec3 toLight = normalize(_WorldSpaceLightPos0.xyz - vWorld * _WorldSpaceLightPos0.w);
 highp float lit = max(0.0, dot(n, toLight)) * Attenuation() * Shadow();
 fragColor = vec4(_Color.rgb * _LightColor0.rgb * lit * FogVisibility(), 0.0);
}
#endif
" }
   SubProgram "gles3 " { Keywords { "DIRECTIONAL" "SHADOWS_SCREEN" } "#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 quorl_ObjectToWorld;
uniform highp mat4 quorl_WorldToObject;
in highp vec4 _glesVertex;
in highp vec3 _glesNormal;
in highp vec4 _glesMultiTexCoord0;
out highp vec3 vWorld;
out highp vec3 vNormal;
out highp vec2 vUV;
void main() {
 gl_Position = glstate_matrix_mvp * _glesVertex;
 vWorld = (quorl_ObjectToWorld * _glesVertex).xyz;
 vNormal = transpose(mat3(quorl_WorldToObject)) * _glesNormal;
 vUV = _glesMultiTexCoord0.xy;
}
#endif
#ifdef FRAGMENT
uniform lowp vec4 _Color;
uniform highp vec4 _WorldSpaceCameraPos;
uniform highp vec4 _WorldSpaceLightPos0;
uniform highp vec4 _LightColor0;
in highp vec3 vWorld;
in highp vec3 vNormal;
in highp vec2 vUV;
out lowp vec4 fragColor;
// Meshes without normals light by their faces; either way the normal faces the camera.
highp vec3 SurfaceNormal() {
 highp vec3 n = normalize(dot(vNormal, vNormal) > 1e-8 ? vNormal : cross(dFdx(vWorld), dFdy(vWorld)));
 return dot(n, _WorldSpaceCameraPos.xyz - vWorld) < 0.0 ? -n : n;
}
uniform highp sampler2D _ShadowMapTexture;
uniform highp vec4 _ScreenParams;
highp float Shadow() { return texture(_ShadowMapTexture, gl_FragCoord.xy / _ScreenParams.xy).r; }
// The curve of the attenuation texture, 1 / (1 + 25 q) fading out over q 0.64 .. 1 with q the squared
// distance over the range squared; evaluated here since the texture's channel differs between devices.
highp float DistanceFade(highp float q) {
 highp float fade = 1.0 / (1.0 + 25.0 * q);
 return q < 0.64 ? fade : fade * max(0.0, 1.0 - (q - 0.64) / 0.36);
}
highp float Attenuation() { return 1.0; }
void main() {
 highp vec3 n = SurfaceNormal();
 highp vec3 toLight = normalize(_WorldSpaceLightPos0.xyz - vWorld * _WorldSpaceLightPos0.w);
 highp float lit = max(0.0, dot(n, toLight)) * Attenuation() * Shadow();
 fragColor = vec4(_Color.rgb * _LightColor0.rgb * lit, 0.0);
}
#endif
" }
   SubProgram "gles3 " { Keywords { "DIRECTIONAL" "SHADOWS_SCREEN" "FOG_LINEAR" } "#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 quorl_ObjectToWorld;
uniform highp mat4 quorl_WorldToObject;
in highp vec4 _glesVertex;
in highp vec3 _glesNormal;
in highp vec4 _glesMultiTexCoord0;
out highp vec3 vWorld;
out highp vec3 vNormal;
out highp vec2 vUV;
void main() {
 gl_Position = glstate_matrix_mvp * _glesVertex;
 vWorld = (quorl_ObjectToWorld * _glesVertex).xyz;
 vNormal = transpose(mat3(quorl_WorldToObject)) * _glesNormal;
 vUV = _glesMultiTexCoord0.xy;
}
#endif
#ifdef FRAGMENT
uniform lowp vec4 _Color;
uniform highp vec4 _WorldSpaceCameraPos;
uniform highp vec4 _WorldSpaceLightPos0;
uniform highp vec4 _LightColor0;
in highp vec3 vWorld;
in highp vec3 vNormal;
in highp vec2 vUV;
out lowp vec4 fragColor;
// Meshes without normals light by their faces; either way the normal faces the camera.
highp vec3 SurfaceNormal() {
 highp vec3 n = normalize(dot(vNormal, vNormal) > 1e-8 ? vNormal : cross(dFdx(vWorld), dFdy(vWorld)));
 return dot(n, _WorldSpaceCameraPos.xyz - vWorld) < 0.0 ? -n : n;
}
uniform highp sampler2D _ShadowMapTexture;
uniform highp vec4 _ScreenParams;
highp float Shadow() { return texture(_ShadowMapTexture, gl_FragCoord.xy / _ScreenParams.xy).r; }
// The curve of the attenuation texture, 1 / (1 + 25 q) fading out over q 0.64 .. 1 with q the squared
// distance over the range squared; evaluated here since the texture's channel differs between devices.
highp float DistanceFade(highp float q) {
 highp float fade = 1.0 / (1.0 + 25.0 * q);
 return q < 0.64 ? fade : fade * max(0.0, 1.0 - (q - 0.64) / 0.36);
}
highp float Attenuation() { return 1.0; }
uniform highp vec4 quorl_FogParams;
uniform lowp vec4 quorl_FogColor;
// The share of the surface left after the fog between it and the camera.
highp float FogVisibility() {
 highp float depth = length(vWorld - _WorldSpaceCameraPos.xyz);
 return clamp(quorl_FogParams.z * depth + quorl_FogParams.w, 0.0, 1.0);
}
void main() {
 highp vec3 n = SurfaceNormal();
 highp vec3 toLight = normalize(_WorldSpaceLightPos0.xyz - vWorld * _WorldSpaceLightPos0.w);
 highp float lit = max(0.0, dot(n, toLight)) * Attenuation() * Shadow();
 fragColor = vec4(_Color.rgb * _LightColor0.rgb * lit * FogVisibility(), 0.0);
}
#endif
" }
   SubProgram "gles3 " { Keywords { "DIRECTIONAL" "SHADOWS_SCREEN" "FOG_EXP" } "#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 quorl_ObjectToWorld;
uniform highp mat4 quorl_WorldToObject;
in highp vec4 _glesVertex;
in highp vec3 _glesNormal;
in highp vec4 _glesMultiTexCoord0;
out highp vec3 vWorld;
out highp vec3 vNormal;
out highp vec2 vUV;
void main() {
 gl_Position = glstate_matrix_mvp * _glesVertex;
 vWorld = (quorl_ObjectToWorld * _glesVertex).xyz;
 vNormal = transpose(mat3(quorl_WorldToObject)) * _glesNormal;
 vUV = _glesMultiTexCoord0.xy;
}
#endif
#ifdef FRAGMENT
uniform lowp vec4 _Color;
uniform highp vec4 _WorldSpaceCameraPos;
uniform highp vec4 _WorldSpaceLightPos0;
uniform highp vec4 _LightColor0;
in highp vec3 vWorld;
in highp vec3 vNormal;
in highp vec2 vUV;
out lowp vec4 fragColor;
// Meshes without normals light by their faces; either way the normal faces the camera.
highp vec3 SurfaceNormal() {
 highp vec3 n = normalize(dot(vNormal, vNormal) > 1e-8 ? vNormal : cross(dFdx(vWorld), dFdy(vWorld)));
 return dot(n, _WorldSpaceCameraPos.xyz - vWorld) < 0.0 ? -n : n;
}
uniform highp sampler2D _ShadowMapTexture;
uniform highp vec4 _ScreenParams;
highp float Shadow() { return texture(_ShadowMapTexture, gl_FragCoord.xy / _ScreenParams.xy).r; }
// The curve of the attenuation texture, 1 / (1 + 25 q) fading out over q 0.64 .. 1 with q the squared
// distance over the range squared; evaluated here since the texture's channel differs between devices.
highp float DistanceFade(highp float q) {
 highp float fade = 1.0 / (1.0 + 25.0 * q);
 return q < 0.64 ? fade : fade * max(0.0, 1.0 - (q - 0.64) / 0.36);
}
highp float Attenuation() { return 1.0; }
uniform highp vec4 quorl_FogParams;
uniform lowp vec4 quorl_FogColor;
// The share of the surface left after the fog between it and the camera.
highp float FogVisibility() {
 highp float depth = length(vWorld - _WorldSpaceCameraPos.xyz);
 return clamp(exp2(-quorl_FogParams.y * depth), 0.0, 1.0);
}
void main() {
 highp vec3 n = SurfaceNormal();
 highp vec3 toLight = normalize(_WorldSpaceLightPos0.xyz - vWorld * _WorldSpaceLightPos0.w);
 highp float lit = max(0.0, dot(n, toLight)) * Attenuation() * Shadow();
 fragColor = vec4(_Color.rgb * _LightColor0.rgb * lit * FogVisibility(), 0.0);
}
#endif
" }
   SubProgram "gles3 " { Keywords { "DIRECTIONAL" "SHADOWS_SCREEN" "FOG_EXP2" } "#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 quorl_ObjectToWorld;
uniform highp mat4 quorl_WorldToObject;
in highp vec4 _glesVertex;
in highp vec3 _glesNormal;
in highp vec4 _glesMultiTexCoord0;
out highp vec3 vWorld;
out highp vec3 vNormal;
out highp vec2 vUV;
void main() {
 gl_Position = glstate_matrix_mvp * _glesVertex;
 vWorld = (quorl_ObjectToWorld * _glesVertex).xyz;
 vNormal = transpose(mat3(quorl_WorldToObject)) * _glesNormal;
 vUV = _glesMultiTexCoord0.xy;
}
#endif
#ifdef FRAGMENT
uniform lowp vec4 _Color;
uniform highp vec4 _WorldSpaceCameraPos;
uniform highp vec4 _WorldSpaceLightPos0;
uniform highp vec4 _LightColor0;
in highp vec3 vWorld;
in highp vec3 vNormal;
in highp vec2 vUV;
out lowp vec4 fragColor;
// Meshes without normals light by their faces; either way the normal faces the camera.
highp vec3 SurfaceNormal() {
 highp vec3 n = normalize(dot(vNormal, vNormal) > 1e-8 ? vNormal : cross(dFdx(vWorld), dFdy(vWorld)));
 return dot(n, _WorldSpaceCameraPos.xyz - vWorld) < 0.0 ? -n : n;
}
uniform highp sampler2D _ShadowMapTexture;
uniform highp vec4 _ScreenParams;
highp float Shadow() { return texture(_ShadowMapTexture, gl_FragCoord.xy / _ScreenParams.xy).r; }
// The curve of the attenuation texture, 1 / (1 + 25 q) fading out over q 0.64 .. 1 with q the squared
// distance over the range squared; evaluated here since the texture's channel differs between devices.
highp float DistanceFade(highp float q) {
 highp float fade = 1.0 / (1.0 + 25.0 * q);
 return q < 0.64 ? fade : fade * max(0.0, 1.0 - (q - 0.64) / 0.36);
}
highp float Attenuation() { return 1.0; }
uniform highp vec4 quorl_FogParams;
uniform lowp vec4 quorl_FogColor;
// The share of the surface left after the fog between it and the camera.
highp float FogVisibility() {
 highp float depth = length(vWorld - _WorldSpaceCameraPos.xyz);
 return clamp(exp2(-(quorl_FogParams.x * depth) * (quorl_FogParams.x * depth)), 0.0, 1.0);
}
void main() {
 highp vec3 n = SurfaceNormal();
 highp vec3 toLight = normalize(_WorldSpaceLightPos0.xyz - vWorld * _WorldSpaceLightPos0.w);
 highp float lit = max(0.0, dot(n, toLight)) * Attenuation() * Shadow();
 fragColor = vec4(_Color.rgb * _LightColor0.rgb * lit * FogVisibility(), 0.0);
}
#endif
" } }
 }
 Pass {
  Tags { "LightMode" = "PrePassBase" }
  Cull Off
  Program "vp" { SubProgram "gles3 " { Bind "vertex" Vertex Bind "normal" Normal Bind "texcoord" TexCoord0 "#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 quorl_ObjectToWorld;
uniform highp mat4 quorl_WorldToObject;
in highp vec4 _glesVertex;
in highp vec3 _glesNormal;
in highp vec4 _glesMultiTexCoord0;
out highp vec3 vWorld;
out highp vec3 vNormal;
out highp vec2 vUV;
void main() {
 gl_Position = glstate_matrix_mvp * _glesVertex;
 vWorld = (quorl_ObjectToWorld * _glesVertex).xyz;
 vNormal = transpose(mat3(quorl_WorldToObject)) * _glesNormal;
 vUV = _glesMultiTexCoord0.xy;
}
#endif
#ifdef FRAGMENT
uniform highp vec4 _WorldSpaceCameraPos;
in highp vec3 vWorld;
in highp vec3 vNormal;
in highp vec2 vUV;
out lowp vec4 fragColor;
// Meshes without normals light by their faces; either way the normal faces the camera.
highp vec3 SurfaceNormal() {
 highp vec3 n = normalize(dot(vNormal, vNormal) > 1e-8 ? vNormal : cross(dFdx(vWorld), dFdy(vWorld)));
 return dot(n, _WorldSpaceCameraPos.xyz - vWorld) < 0.0 ? -n : n;
}
void main() { fragColor = vec4(SurfaceNormal() * 0.5 + 0.5, 0.0); }
#endif
" } }
  Program "fp" { SubProgram "gles3 " { "#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 quorl_ObjectToWorld;
uniform highp mat4 quorl_WorldToObject;
in highp vec4 _glesVertex;
in highp vec3 _glesNormal;
in highp vec4 _glesMultiTexCoord0;
out highp vec3 vWorld;
out highp vec3 vNormal;
out highp vec2 vUV;
void main() {
 gl_Position = glstate_matrix_mvp * _glesVertex;
 vWorld = (quorl_ObjectToWorld * _glesVertex).xyz;
 vNormal = transpose(mat3(quorl_WorldToObject)) * _glesNormal;
 vUV = _glesMultiTexCoord0.xy;
}
#endif
#ifdef FRAGMENT
uniform highp vec4 _WorldSpaceCameraPos;
in highp vec3 vWorld;
in highp vec3 vNormal;
in highp vec2 vUV;
out lowp vec4 fragColor;
// Meshes without normals light by their faces; either way the normal faces the camera.
highp vec3 SurfaceNormal() {
 highp vec3 n = normalize(dot(vNormal, vNormal) > 1e-8 ? vNormal : cross(dFdx(vWorld), dFdy(vWorld)));
 return dot(n, _WorldSpaceCameraPos.xyz - vWorld) < 0.0 ? -n : n;
}
void main() { fragColor = vec4(SurfaceNormal() * 0.5 + 0.5, 0.0); }
#endif
" } }
 }
 Pass {
  Tags { "LightMode" = "PrePassFinal" }
  Cull Off
  Program "vp" { SubProgram "gles3 " { Bind "vertex" Vertex Bind "normal" Normal Bind "texcoord" TexCoord0 "#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 quorl_ObjectToWorld;
uniform highp mat4 quorl_WorldToObject;
in highp vec4 _glesVertex;
in highp vec3 _glesNormal;
in highp vec4 _glesMultiTexCoord0;
out highp vec3 vWorld;
out highp vec3 vNormal;
out highp vec2 vUV;
void main() {
 gl_Position = glstate_matrix_mvp * _glesVertex;
 vWorld = (quorl_ObjectToWorld * _glesVertex).xyz;
 vNormal = transpose(mat3(quorl_WorldToObject)) * _glesNormal;
 vUV = _glesMultiTexCoord0.xy;
}
#endif
#ifdef FRAGMENT
uniform lowp vec4 _Color;
uniform highp vec4 _WorldSpaceCameraPos;
in highp vec3 vWorld;
in highp vec3 vNormal;
in highp vec2 vUV;
out lowp vec4 fragColor;
// Meshes without normals light by their faces; either way the normal faces the camera.
highp vec3 SurfaceNormal() {
 highp vec3 n = normalize(dot(vNormal, vNormal) > 1e-8 ? vNormal : cross(dFdx(vWorld), dFdy(vWorld)));
 return dot(n, _WorldSpaceCameraPos.xyz - vWorld) < 0.0 ? -n : n;
}
uniform highp sampler2D _LightBuffer;
// The lights' sum at this pixel: the low-range light buffer holds 2^-sum. A light buffer has the
// camera's size and the light pass wrote this very pixel; the small stand-in buffer of a scene
// without lights is uniform, so any of its texels will do.
highp vec3 Lights() {
 highp ivec2 texel = min(ivec2(gl_FragCoord.xy), textureSize(_LightBuffer, 0) - 1);
 return -log2(texelFetch(_LightBuffer, texel, 0).rgb);
}
uniform highp vec4 quorl_SHAr;
uniform highp vec4 quorl_SHAg;
uniform highp vec4 quorl_SHAb;
uniform highp vec4 quorl_SHBr;
uniform highp vec4 quorl_SHBg;
uniform highp vec4 quorl_SHBb;
uniform highp vec4 quorl_SHC;
uniform highp vec4 quorl_ColorSpaceLuminance;
// The ambient light and the lights folded into the object's spherical harmonics. They hold linear
// colour, which a frame drawn in gamma space takes converted.
highp vec3 Ambient(highp vec3 n) {
 highp vec4 n1 = vec4(n, 1.0);
 highp vec4 n2 = n.xyzz * n.yzzx;
 highp vec3 light = vec3(dot(quorl_SHAr, n1), dot(quorl_SHAg, n1), dot(quorl_SHAb, n1));
 light += vec3(dot(quorl_SHBr, n2), dot(quorl_SHBg, n2), dot(quorl_SHBb, n2));
 light = max(light + quorl_SHC.rgb * (n.x * n.x - n.y * n.y), vec3(0.0));
 return quorl_ColorSpaceLuminance.w > 0.5 ? light : max(1.055 * pow(light, vec3(0.416666667)) - 0.055, vec3(0.0));
}
void main() {
 highp vec3 n = SurfaceNormal();
 highp vec3 light = Ambient(n) + Lights();
 fragColor = vec4(_Color.rgb * light, _Color.a);
}
#endif
" }
   SubProgram "gles3 " { Bind "vertex" Vertex Bind "normal" Normal Bind "texcoord" TexCoord0 Keywords { "QUORL_HDR_ON" } "#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 quorl_ObjectToWorld;
uniform highp mat4 quorl_WorldToObject;
in highp vec4 _glesVertex;
in highp vec3 _glesNormal;
in highp vec4 _glesMultiTexCoord0;
out highp vec3 vWorld;
out highp vec3 vNormal;
out highp vec2 vUV;
void main() {
 gl_Position = glstate_matrix_mvp * _glesVertex;
 vWorld = (quorl_ObjectToWorld * _glesVertex).xyz;
 vNormal = transpose(mat3(quorl_WorldToObject)) * _glesNormal;
 vUV = _glesMultiTexCoord0.xy;
}
#endif
#ifdef FRAGMENT
uniform lowp vec4 _Color;
uniform highp vec4 _WorldSpaceCameraPos;
in highp vec3 vWorld;
in highp vec3 vNormal;
in highp vec2 vUV;
out lowp vec4 fragColor;
// Meshes without normals light by their faces; either way the normal faces the camera.
highp vec3 SurfaceNormal() {
 highp vec3 n = normalize(dot(vNormal, vNormal) > 1e-8 ? vNormal : cross(dFdx(vWorld), dFdy(vWorld)));
 return dot(n, _WorldSpaceCameraPos.xyz - vWorld) < 0.0 ? -n : n;
}
uniform highp sampler2D _LightBuffer;
// The lights' sum at this pixel: an HDR camera's light buffer holds the sum itself. A light buffer has the
// camera's size and the light pass wrote this very pixel; the small stand-in buffer of a scene
// without lights is uniform, so any of its texels will do.
highp vec3 Lights() {
 highp ivec2 texel = min(ivec2(gl_FragCoord.xy), textureSize(_LightBuffer, 0) - 1);
 return texelFetch(_LightBuffer, texel, 0).rgb;
}
uniform highp vec4 quorl_SHAr;
uniform highp vec4 quorl_SHAg;
uniform highp vec4 quorl_SHAb;
uniform highp vec4 quorl_SHBr;
uniform highp vec4 quorl_SHBg;
uniform highp vec4 quorl_SHBb;
uniform highp vec4 quorl_SHC;
uniform highp vec4 quorl_ColorSpaceLuminance;
// The ambient light and the lights folded into the object's spherical harmonics. They hold linear
// colour, which a frame drawn in gamma space takes converted.
highp vec3 Ambient(highp vec3 n) {
 highp vec4 n1 = vec4(n, 1.0);
 highp vec4 n2 = n.xyzz * n.yzzx;
 highp vec3 light = vec3(dot(quorl_SHAr, n1), dot(quorl_SHAg, n1), dot(quorl_SHAb, n1));
 light += vec3(dot(quorl_SHBr, n2), dot(quorl_SHBg, n2), dot(quorl_SHBb, n2));
 light = max(light + quorl_SHC.rgb * (n.x * n.x - n.y * n.y), vec3(0.0));
 return quorl_ColorSpaceLuminance.w > 0.5 ? light : max(1.055 * pow(light, vec3(0.416666667)) - 0.055, vec3(0.0));
}
void main() {
 highp vec3 n = SurfaceNormal();
 highp vec3 light = Ambient(n) + Lights();
 fragColor = vec4(_Color.rgb * light, _Color.a);
}
#endif
" }
   SubProgram "gles3 " { Bind "vertex" Vertex Bind "normal" Normal Bind "texcoord" TexCoord0 Keywords { "FOG_LINEAR" } "#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 quorl_ObjectToWorld;
uniform highp mat4 quorl_WorldToObject;
in highp vec4 _glesVertex;
in highp vec3 _glesNormal;
in highp vec4 _glesMultiTexCoord0;
out highp vec3 vWorld;
out highp vec3 vNormal;
out highp vec2 vUV;
void main() {
 gl_Position = glstate_matrix_mvp * _glesVertex;
 vWorld = (quorl_ObjectToWorld * _glesVertex).xyz;
 vNormal = transpose(mat3(quorl_WorldToObject)) * _glesNormal;
 vUV = _glesMultiTexCoord0.xy;
}
#endif
#ifdef FRAGMENT
uniform lowp vec4 _Color;
uniform highp vec4 _WorldSpaceCameraPos;
in highp vec3 vWorld;
in highp vec3 vNormal;
in highp vec2 vUV;
out lowp vec4 fragColor;
// Meshes without normals light by their faces; either way the normal faces the camera.
highp vec3 SurfaceNormal() {
 highp vec3 n = normalize(dot(vNormal, vNormal) > 1e-8 ? vNormal : cross(dFdx(vWorld), dFdy(vWorld)));
 return dot(n, _WorldSpaceCameraPos.xyz - vWorld) < 0.0 ? -n : n;
}
uniform highp sampler2D _LightBuffer;
// The lights' sum at this pixel: the low-range light buffer holds 2^-sum. A light buffer has the
// camera's size and the light pass wrote this very pixel; the small stand-in buffer of a scene
// without lights is uniform, so any of its texels will do.
highp vec3 Lights() {
 highp ivec2 texel = min(ivec2(gl_FragCoord.xy), textureSize(_LightBuffer, 0) - 1);
 return -log2(texelFetch(_LightBuffer, texel, 0).rgb);
}
uniform highp vec4 quorl_SHAr;
uniform highp vec4 quorl_SHAg;
uniform highp vec4 quorl_SHAb;
uniform highp vec4 quorl_SHBr;
uniform highp vec4 quorl_SHBg;
uniform highp vec4 quorl_SHBb;
uniform highp vec4 quorl_SHC;
uniform highp vec4 quorl_ColorSpaceLuminance;
// The ambient light and the lights folded into the object's spherical harmonics. They hold linear
// colour, which a frame drawn in gamma space takes converted.
highp vec3 Ambient(highp vec3 n) {
 highp vec4 n1 = vec4(n, 1.0);
 highp vec4 n2 = n.xyzz * n.yzzx;
 highp vec3 light = vec3(dot(quorl_SHAr, n1), dot(quorl_SHAg, n1), dot(quorl_SHAb, n1));
 light += vec3(dot(quorl_SHBr, n2), dot(quorl_SHBg, n2), dot(quorl_SHBb, n2));
 light = max(light + quorl_SHC.rgb * (n.x * n.x - n.y * n.y), vec3(0.0));
 return quorl_ColorSpaceLuminance.w > 0.5 ? light : max(1.055 * pow(light, vec3(0.416666667)) - 0.055, vec3(0.0));
}
uniform highp vec4 quorl_FogParams;
uniform lowp vec4 quorl_FogColor;
// The share of the surface left after the fog between it and the camera.
highp float FogVisibility() {
 highp float depth = length(vWorld - _WorldSpaceCameraPos.xyz);
 return clamp(quorl_FogParams.z * depth + quorl_FogParams.w, 0.0, 1.0);
}
void main() {
 highp vec3 n = SurfaceNormal();
 highp vec3 light = Ambient(n) + Lights();
 fragColor = vec4(mix(quorl_FogColor.rgb, _Color.rgb * light, FogVisibility()), _Color.a);
}
#endif
" }
   SubProgram "gles3 " { Bind "vertex" Vertex Bind "normal" Normal Bind "texcoord" TexCoord0 Keywords { "FOG_LINEAR" "QUORL_HDR_ON" } "#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 quorl_ObjectToWorld;
uniform highp mat4 quorl_WorldToObject;
in highp vec4 _glesVertex;
in highp vec3 _glesNormal;
in highp vec4 _glesMultiTexCoord0;
out highp vec3 vWorld;
out highp vec3 vNormal;
out highp vec2 vUV;
void main() {
 gl_Position = glstate_matrix_mvp * _glesVertex;
 vWorld = (quorl_ObjectToWorld * _glesVertex).xyz;
 vNormal = transpose(mat3(quorl_WorldToObject)) * _glesNormal;
 vUV = _glesMultiTexCoord0.xy;
}
#endif
#ifdef FRAGMENT
uniform lowp vec4 _Color;
uniform highp vec4 _WorldSpaceCameraPos;
in highp vec3 vWorld;
in highp vec3 vNormal;
in highp vec2 vUV;
out lowp vec4 fragColor;
// Meshes without normals light by their faces; either way the normal faces the camera.
highp vec3 SurfaceNormal() {
 highp vec3 n = normalize(dot(vNormal, vNormal) > 1e-8 ? vNormal : cross(dFdx(vWorld), dFdy(vWorld)));
 return dot(n, _WorldSpaceCameraPos.xyz - vWorld) < 0.0 ? -n : n;
}
uniform highp sampler2D _LightBuffer;
// The lights' sum at this pixel: an HDR camera's light buffer holds the sum itself. A light buffer has the
// camera's size and the light pass wrote this very pixel; the small stand-in buffer of a scene
// without lights is uniform, so any of its texels will do.
highp vec3 Lights() {
 highp ivec2 texel = min(ivec2(gl_FragCoord.xy), textureSize(_LightBuffer, 0) - 1);
 return texelFetch(_LightBuffer, texel, 0).rgb;
}
uniform highp vec4 quorl_SHAr;
uniform highp vec4 quorl_SHAg;
uniform highp vec4 quorl_SHAb;
uniform highp vec4 quorl_SHBr;
uniform highp vec4 quorl_SHBg;
uniform highp vec4 quorl_SHBb;
uniform highp vec4 quorl_SHC;
uniform highp vec4 quorl_ColorSpaceLuminance;
// The ambient light and the lights folded into the object's spherical harmonics. They hold linear
// colour, which a frame drawn in gamma space takes converted.
highp vec3 Ambient(highp vec3 n) {
 highp vec4 n1 = vec4(n, 1.0);
 highp vec4 n2 = n.xyzz * n.yzzx;
 highp vec3 light = vec3(dot(quorl_SHAr, n1), dot(quorl_SHAg, n1), dot(quorl_SHAb, n1));
 light += vec3(dot(quorl_SHBr, n2), dot(quorl_SHBg, n2), dot(quorl_SHBb, n2));
 light = max(light + quorl_SHC.rgb * (n.x * n.x - n.y * n.y), vec3(0.0));
 return quorl_ColorSpaceLuminance.w > 0.5 ? light : max(1.055 * pow(light, vec3(0.416666667)) - 0.055, vec3(0.0));
}
uniform highp vec4 quorl_FogParams;
uniform lowp vec4 quorl_FogColor;
// The share of the surface left after the fog between it and the camera.
highp float FogVisibility() {
 highp float depth = length(vWorld - _WorldSpaceCameraPos.xyz);
 return clamp(quorl_FogParams.z * depth + quorl_FogParams.w, 0.0, 1.0);
}
void main() {
 highp vec3 n = SurfaceNormal();
 highp vec3 light = Ambient(n) + Lights();
 fragColor = vec4(mix(quorl_FogColor.rgb, _Color.rgb * light, FogVisibility()), _Color.a);
}
#endif
" }
   SubProgram "gles3 " { Bind "vertex" Vertex Bind "normal" Normal Bind "texcoord" TexCoord0 Keywords { "FOG_EXP" } "#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 quorl_ObjectToWorld;
uniform highp mat4 quorl_WorldToObject;
in highp vec4 _glesVertex;
in highp vec3 _glesNormal;
in highp vec4 _glesMultiTexCoord0;
out highp vec3 vWorld;
out highp vec3 vNormal;
out highp vec2 vUV;
void main() {
 gl_Position = glstate_matrix_mvp * _glesVertex;
 vWorld = (quorl_ObjectToWorld * _glesVertex).xyz;
 vNormal = transpose(mat3(quorl_WorldToObject)) * _glesNormal;
 vUV = _glesMultiTexCoord0.xy;
}
#endif
#ifdef FRAGMENT
uniform lowp vec4 _Color;
uniform highp vec4 _WorldSpaceCameraPos;
in highp vec3 vWorld;
in highp vec3 vNormal;
in highp vec2 vUV;
out lowp vec4 fragColor;
// Meshes without normals light by their faces; either way the normal faces the camera.
highp vec3 SurfaceNormal() {
 highp vec3 n = normalize(dot(vNormal, vNormal) > 1e-8 ? vNormal : cross(dFdx(vWorld), dFdy(vWorld)));
 return dot(n, _WorldSpaceCameraPos.xyz - vWorld) < 0.0 ? -n : n;
}
uniform highp sampler2D _LightBuffer;
// The lights' sum at this pixel: the low-range light buffer holds 2^-sum. A light buffer has the
// camera's size and the light pass wrote this very pixel; the small stand-in buffer of a scene
// without lights is uniform, so any of its texels will do.
highp vec3 Lights() {
 highp ivec2 texel = min(ivec2(gl_FragCoord.xy), textureSize(_LightBuffer, 0) - 1);
 return -log2(texelFetch(_LightBuffer, texel, 0).rgb);
}
uniform highp vec4 quorl_SHAr;
uniform highp vec4 quorl_SHAg;
uniform highp vec4 quorl_SHAb;
uniform highp vec4 quorl_SHBr;
uniform highp vec4 quorl_SHBg;
uniform highp vec4 quorl_SHBb;
uniform highp vec4 quorl_SHC;
uniform highp vec4 quorl_ColorSpaceLuminance;
// The ambient light and the lights folded into the object's spherical harmonics. They hold linear
// colour, which a frame drawn in gamma space takes converted.
highp vec3 Ambient(highp vec3 n) {
 highp vec4 n1 = vec4(n, 1.0);
 highp vec4 n2 = n.xyzz * n.yzzx;
 highp vec3 light = vec3(dot(quorl_SHAr, n1), dot(quorl_SHAg, n1), dot(quorl_SHAb, n1));
 light += vec3(dot(quorl_SHBr, n2), dot(quorl_SHBg, n2), dot(quorl_SHBb, n2));
 light = max(light + quorl_SHC.rgb * (n.x * n.x - n.y * n.y), vec3(0.0));
 return quorl_ColorSpaceLuminance.w > 0.5 ? light : max(1.055 * pow(light, vec3(0.416666667)) - 0.055, vec3(0.0));
}
uniform highp vec4 quorl_FogParams;
uniform lowp vec4 quorl_FogColor;
// The share of the surface left after the fog between it and the camera.
highp float FogVisibility() {
 highp float depth = length(vWorld - _WorldSpaceCameraPos.xyz);
 return clamp(exp2(-quorl_FogParams.y * depth), 0.0, 1.0);
}
void main() {
 highp vec3 n = SurfaceNormal();
 highp vec3 light = Ambient(n) + Lights();
 fragColor = vec4(mix(quorl_FogColor.rgb, _Color.rgb * light, FogVisibility()), _Color.a);
}
#endif
" }
   SubProgram "gles3 " { Bind "vertex" Vertex Bind "normal" Normal Bind "texcoord" TexCoord0 Keywords { "FOG_EXP" "QUORL_HDR_ON" } "#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 quorl_ObjectToWorld;
uniform highp mat4 quorl_WorldToObject;
in highp vec4 _glesVertex;
in highp vec3 _glesNormal;
in highp vec4 _glesMultiTexCoord0;
out highp vec3 vWorld;
out highp vec3 vNormal;
out highp vec2 vUV;
void main() {
 gl_Position = glstate_matrix_mvp * _glesVertex;
 vWorld = (quorl_ObjectToWorld * _glesVertex).xyz;
 vNormal = transpose(mat3(quorl_WorldToObject)) * _glesNormal;
 vUV = _glesMultiTexCoord0.xy;
}
#endif
#ifdef FRAGMENT
uniform lowp vec4 _Color;
uniform highp vec4 _WorldSpaceCameraPos;
in highp vec3 vWorld;
in highp vec3 vNormal;
in highp vec2 vUV;
out lowp vec4 fragColor;
// Meshes without normals light by their faces; either way the normal faces the camera.
highp vec3 SurfaceNormal() {
 highp vec3 n = normalize(dot(vNormal, vNormal) > 1e-8 ? vNormal : cross(dFdx(vWorld), dFdy(vWorld)));
 return dot(n, _WorldSpaceCameraPos.xyz - vWorld) < 0.0 ? -n : n;
}
uniform highp sampler2D _LightBuffer;
// The lights' sum at this pixel: an HDR camera's light buffer holds the sum itself. A light buffer has the
// camera's size and the light pass wrote this very pixel; the small stand-in buffer of a scene
// without lights is uniform, so any of its texels will do.
highp vec3 Lights() {
 highp ivec2 texel = min(ivec2(gl_FragCoord.xy), textureSize(_LightBuffer, 0) - 1);
 return texelFetch(_LightBuffer, texel, 0).rgb;
}
uniform highp vec4 quorl_SHAr;
uniform highp vec4 quorl_SHAg;
uniform highp vec4 quorl_SHAb;
uniform highp vec4 quorl_SHBr;
uniform highp vec4 quorl_SHBg;
uniform highp vec4 quorl_SHBb;
uniform highp vec4 quorl_SHC;
uniform highp vec4 quorl_ColorSpaceLuminance;
// The ambient light and the lights folded into the object's spherical harmonics. They hold linear
// colour, which a frame drawn in gamma space takes converted.
highp vec3 Ambient(highp vec3 n) {
 highp vec4 n1 = vec4(n, 1.0);
 highp vec4 n2 = n.xyzz * n.yzzx;
 highp vec3 light = vec3(dot(quorl_SHAr, n1), dot(quorl_SHAg, n1), dot(quorl_SHAb, n1));
 light += vec3(dot(quorl_SHBr, n2), dot(quorl_SHBg, n2), dot(quorl_SHBb, n2));
 light = max(light + quorl_SHC.rgb * (n.x * n.x - n.y * n.y), vec3(0.0));
 return quorl_ColorSpaceLuminance.w > 0.5 ? light : max(1.055 * pow(light, vec3(0.416666667)) - 0.055, vec3(0.0));
}
uniform highp vec4 quorl_FogParams;
uniform lowp vec4 quorl_FogColor;
// The share of the surface left after the fog between it and the camera.
highp float FogVisibility() {
 highp float depth = length(vWorld - _WorldSpaceCameraPos.xyz);
 return clamp(exp2(-quorl_FogParams.y * depth), 0.0, 1.0);
}
void main() {
 highp vec3 n = SurfaceNormal();
 highp vec3 light = Ambient(n) + Lights();
 fragColor = vec4(mix(quorl_FogColor.rgb, _Color.rgb * light, FogVisibility()), _Color.a);
}
#endif
" }
   SubProgram "gles3 " { Bind "vertex" Vertex Bind "normal" Normal Bind "texcoord" TexCoord0 Keywords { "FOG_EXP2" } "#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 quorl_ObjectToWorld;
uniform highp mat4 quorl_WorldToObject;
in highp vec4 _glesVertex;
in highp vec3 _glesNormal;
in highp vec4 _glesMultiTexCoord0;
out highp vec3 vWorld;
out highp vec3 vNormal;
out highp vec2 vUV;
void main() {
 gl_Position = glstate_matrix_mvp * _glesVertex;
 vWorld = (quorl_ObjectToWorld * _glesVertex).xyz;
 vNormal = transpose(mat3(quorl_WorldToObject)) * _glesNormal;
 vUV = _glesMultiTexCoord0.xy;
}
#endif
#ifdef FRAGMENT
uniform lowp vec4 _Color;
uniform highp vec4 _WorldSpaceCameraPos;
in highp vec3 vWorld;
in highp vec3 vNormal;
in highp vec2 vUV;
out lowp vec4 fragColor;
// Meshes without normals light by their faces; either way the normal faces the camera.
highp vec3 SurfaceNormal() {
 highp vec3 n = normalize(dot(vNormal, vNormal) > 1e-8 ? vNormal : cross(dFdx(vWorld), dFdy(vWorld)));
 return dot(n, _WorldSpaceCameraPos.xyz - vWorld) < 0.0 ? -n : n;
}
uniform highp sampler2D _LightBuffer;
// The lights' sum at this pixel: the low-range light buffer holds 2^-sum. A light buffer has the
// camera's size and the light pass wrote this very pixel; the small stand-in buffer of a scene
// without lights is uniform, so any of its texels will do.
highp vec3 Lights() {
 highp ivec2 texel = min(ivec2(gl_FragCoord.xy), textureSize(_LightBuffer, 0) - 1);
 return -log2(texelFetch(_LightBuffer, texel, 0).rgb);
}
uniform highp vec4 quorl_SHAr;
uniform highp vec4 quorl_SHAg;
uniform highp vec4 quorl_SHAb;
uniform highp vec4 quorl_SHBr;
uniform highp vec4 quorl_SHBg;
uniform highp vec4 quorl_SHBb;
uniform highp vec4 quorl_SHC;
uniform highp vec4 quorl_ColorSpaceLuminance;
// The ambient light and the lights folded into the object's spherical harmonics. They hold linear
// colour, which a frame drawn in gamma space takes converted.
highp vec3 Ambient(highp vec3 n) {
 highp vec4 n1 = vec4(n, 1.0);
 highp vec4 n2 = n.xyzz * n.yzzx;
 highp vec3 light = vec3(dot(quorl_SHAr, n1), dot(quorl_SHAg, n1), dot(quorl_SHAb, n1));
 light += vec3(dot(quorl_SHBr, n2), dot(quorl_SHBg, n2), dot(quorl_SHBb, n2));
 light = max(light + quorl_SHC.rgb * (n.x * n.x - n.y * n.y), vec3(0.0));
 return quorl_ColorSpaceLuminance.w > 0.5 ? light : max(1.055 * pow(light, vec3(0.416666667)) - 0.055, vec3(0.0));
}
uniform highp vec4 quorl_FogParams;
uniform lowp vec4 quorl_FogColor;
// The share of the surface left after the fog between it and the camera.
highp float FogVisibility() {
 highp float depth = length(vWorld - _WorldSpaceCameraPos.xyz);
 return clamp(exp2(-(quorl_FogParams.x * depth) * (quorl_FogParams.x * depth)), 0.0, 1.0);
}
void main() {
 highp vec3 n = SurfaceNormal();
 highp vec3 light = Ambient(n) + Lights();
 fragColor = vec4(mix(quorl_FogColor.rgb, _Color.rgb * light, FogVisibility()), _Color.a);
}
#endif
" }
   SubProgram "gles3 " { Bind "vertex" Vertex Bind "normal" Normal Bind "texcoord" TexCoord0 Keywords { "FOG_EXP2" "QUORL_HDR_ON" } "#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 quorl_ObjectToWorld;
uniform highp mat4 quorl_WorldToObject;
in highp vec4 _glesVertex;
in highp vec3 _glesNormal;
in highp vec4 _glesMultiTexCoord0;
out highp vec3 vWorld;
out highp vec3 vNormal;
out highp vec2 vUV;
void main() {
 gl_Position = glstate_matrix_mvp * _glesVertex;
 vWorld = (quorl_ObjectToWorld * _glesVertex).xyz;
 vNormal = transpose(mat3(quorl_WorldToObject)) * _glesNormal;
 vUV = _glesMultiTexCoord0.xy;
}
#endif
#ifdef FRAGMENT
uniform lowp vec4 _Color;
uniform highp vec4 _WorldSpaceCameraPos;
in highp vec3 vWorld;
in highp vec3 vNormal;
in highp vec2 vUV;
out lowp vec4 fragColor;
// Meshes without normals light by their faces; either way the normal faces the camera.
highp vec3 SurfaceNormal() {
 highp vec3 n = normalize(dot(vNormal, vNormal) > 1e-8 ? vNormal : cross(dFdx(vWorld), dFdy(vWorld)));
 return dot(n, _WorldSpaceCameraPos.xyz - vWorld) < 0.0 ? -n : n;
}
uniform highp sampler2D _LightBuffer;
// The lights' sum at this pixel: an HDR camera's light buffer holds the sum itself. A light buffer has the
// camera's size and the light pass wrote this very pixel; the small stand-in buffer of a scene
// without lights is uniform, so any of its texels will do.
highp vec3 Lights() {
 highp ivec2 texel = min(ivec2(gl_FragCoord.xy), textureSize(_LightBuffer, 0) - 1);
 return texelFetch(_LightBuffer, texel, 0).rgb;
}
uniform highp vec4 quorl_SHAr;
uniform highp vec4 quorl_SHAg;
uniform highp vec4 quorl_SHAb;
uniform highp vec4 quorl_SHBr;
uniform highp vec4 quorl_SHBg;
uniform highp vec4 quorl_SHBb;
uniform highp vec4 quorl_SHC;
uniform highp vec4 quorl_ColorSpaceLuminance;
// The ambient light and the lights folded into the object's spherical harmonics. They hold linear
// colour, which a frame drawn in gamma space takes converted.
highp vec3 Ambient(highp vec3 n) {
 highp vec4 n1 = vec4(n, 1.0);
 highp vec4 n2 = n.xyzz * n.yzzx;
 highp vec3 light = vec3(dot(quorl_SHAr, n1), dot(quorl_SHAg, n1), dot(quorl_SHAb, n1));
 light += vec3(dot(quorl_SHBr, n2), dot(quorl_SHBg, n2), dot(quorl_SHBb, n2));
 light = max(light + quorl_SHC.rgb * (n.x * n.x - n.y * n.y), vec3(0.0));
 return quorl_ColorSpaceLuminance.w > 0.5 ? light : max(1.055 * pow(light, vec3(0.416666667)) - 0.055, vec3(0.0));
}
uniform highp vec4 quorl_FogParams;
uniform lowp vec4 quorl_FogColor;
// The share of the surface left after the fog between it and the camera.
highp float FogVisibility() {
 highp float depth = length(vWorld - _WorldSpaceCameraPos.xyz);
 return clamp(exp2(-(quorl_FogParams.x * depth) * (quorl_FogParams.x * depth)), 0.0, 1.0);
}
void main() {
 highp vec3 n = SurfaceNormal();
 highp vec3 light = Ambient(n) + Lights();
 fragColor = vec4(mix(quorl_FogColor.rgb, _Color.rgb * light, FogVisibility()), _Color.a);
}
#endif
" }
   SubProgram "gles3 " { Bind "vertex" Vertex Bind "normal" Normal Bind "texcoord" TexCoord0 Keywords { "LIGHTMAP_ON" } "#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 quorl_ObjectToWorld;
uniform highp mat4 quorl_WorldToObject;
in highp vec4 _glesVertex;
in highp vec3 _glesNormal;
in highp vec4 _glesMultiTexCoord0;
out highp vec3 vWorld;
out highp vec3 vNormal;
out highp vec2 vUV;
void main() {
 gl_Position = glstate_matrix_mvp * _glesVertex;
 vWorld = (quorl_ObjectToWorld * _glesVertex).xyz;
 vNormal = transpose(mat3(quorl_WorldToObject)) * _glesNormal;
 vUV = _glesMultiTexCoord0.xy;
}
#endif
#ifdef FRAGMENT
uniform lowp vec4 _Color;
uniform highp vec4 _WorldSpaceCameraPos;
in highp vec3 vWorld;
in highp vec3 vNormal;
in highp vec2 vUV;
out lowp vec4 fragColor;
// Meshes without normals light by their faces; either way the normal faces the camera.
highp vec3 SurfaceNormal() {
 highp vec3 n = normalize(dot(vNormal, vNormal) > 1e-8 ? vNormal : cross(dFdx(vWorld), dFdy(vWorld)));
 return dot(n, _WorldSpaceCameraPos.xyz - vWorld) < 0.0 ? -n : n;
}
uniform highp sampler2D _LightBuffer;
// The lights' sum at this pixel: the low-range light buffer holds 2^-sum. A light buffer has the
// camera's size and the light pass wrote this very pixel; the small stand-in buffer of a scene
// without lights is uniform, so any of its texels will do.
highp vec3 Lights() {
 highp ivec2 texel = min(ivec2(gl_FragCoord.xy), textureSize(_LightBuffer, 0) - 1);
 return -log2(texelFetch(_LightBuffer, texel, 0).rgb);
}
uniform highp sampler2D quorl_Lightmap;
uniform highp vec4 quorl_LightmapST;
uniform highp vec4 quorl_Lightmap_HDR;
highp vec3 Baked() {
 highp vec4 texel = texture(quorl_Lightmap, vUV * quorl_LightmapST.xy + quorl_LightmapST.zw);
 return quorl_Lightmap_HDR.x * pow(texel.a, quorl_Lightmap_HDR.y) * texel.rgb;
}
void main() {
 highp vec3 n = SurfaceNormal();
 highp vec3 light = Baked() + Lights();
 fragColor = vec4(_Color.rgb * light, _Color.a);
}
#endif
" }
   SubProgram "gles3 " { Bind "vertex" Vertex Bind "normal" Normal Bind "texcoord" TexCoord0 Keywords { "LIGHTMAP_ON" "QUORL_HDR_ON" } "#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 quorl_ObjectToWorld;
uniform highp mat4 quorl_WorldToObject;
in highp vec4 _glesVertex;
in highp vec3 _glesNormal;
in highp vec4 _glesMultiTexCoord0;
out highp vec3 vWorld;
out highp vec3 vNormal;
out highp vec2 vUV;
void main() {
 gl_Position = glstate_matrix_mvp * _glesVertex;
 vWorld = (quorl_ObjectToWorld * _glesVertex).xyz;
 vNormal = transpose(mat3(quorl_WorldToObject)) * _glesNormal;
 vUV = _glesMultiTexCoord0.xy;
}
#endif
#ifdef FRAGMENT
uniform lowp vec4 _Color;
uniform highp vec4 _WorldSpaceCameraPos;
in highp vec3 vWorld;
in highp vec3 vNormal;
in highp vec2 vUV;
out lowp vec4 fragColor;
// Meshes without normals light by their faces; either way the normal faces the camera.
highp vec3 SurfaceNormal() {
 highp vec3 n = normalize(dot(vNormal, vNormal) > 1e-8 ? vNormal : cross(dFdx(vWorld), dFdy(vWorld)));
 return dot(n, _WorldSpaceCameraPos.xyz - vWorld) < 0.0 ? -n : n;
}
uniform highp sampler2D _LightBuffer;
// The lights' sum at this pixel: an HDR camera's light buffer holds the sum itself. A light buffer has the
// camera's size and the light pass wrote this very pixel; the small stand-in buffer of a scene
// without lights is uniform, so any of its texels will do.
highp vec3 Lights() {
 highp ivec2 texel = min(ivec2(gl_FragCoord.xy), textureSize(_LightBuffer, 0) - 1);
 return texelFetch(_LightBuffer, texel, 0).rgb;
}
uniform highp sampler2D quorl_Lightmap;
uniform highp vec4 quorl_LightmapST;
uniform highp vec4 quorl_Lightmap_HDR;
highp vec3 Baked() {
 highp vec4 texel = texture(quorl_Lightmap, vUV * quorl_LightmapST.xy + quorl_LightmapST.zw);
 return quorl_Lightmap_HDR.x * pow(texel.a, quorl_Lightmap_HDR.y) * texel.rgb;
}
void main() {
 highp vec3 n = SurfaceNormal();
 highp vec3 light = Baked() + Lights();
 fragColor = vec4(_Color.rgb * light, _Color.a);
}
#endif
" }
   SubProgram "gles3 " { Bind "vertex" Vertex Bind "normal" Normal Bind "texcoord" TexCoord0 Keywords { "LIGHTMAP_ON" "FOG_LINEAR" } "#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 quorl_ObjectToWorld;
uniform highp mat4 quorl_WorldToObject;
in highp vec4 _glesVertex;
in highp vec3 _glesNormal;
in highp vec4 _glesMultiTexCoord0;
out highp vec3 vWorld;
out highp vec3 vNormal;
out highp vec2 vUV;
void main() {
 gl_Position = glstate_matrix_mvp * _glesVertex;
 vWorld = (quorl_ObjectToWorld * _glesVertex).xyz;
 vNormal = transpose(mat3(quorl_WorldToObject)) * _glesNormal;
 vUV = _glesMultiTexCoord0.xy;
}
#endif
#ifdef FRAGMENT
uniform lowp vec4 _Color;
uniform highp vec4 _WorldSpaceCameraPos;
in highp vec3 vWorld;
in highp vec3 vNormal;
in highp vec2 vUV;
out lowp vec4 fragColor;
// Meshes without normals light by their faces; either way the normal faces the camera.
highp vec3 SurfaceNormal() {
 highp vec3 n = normalize(dot(vNormal, vNormal) > 1e-8 ? vNormal : cross(dFdx(vWorld), dFdy(vWorld)));
 return dot(n, _WorldSpaceCameraPos.xyz - vWorld) < 0.0 ? -n : n;
}
uniform highp sampler2D _LightBuffer;
// The lights' sum at this pixel: the low-range light buffer holds 2^-sum. A light buffer has the
// camera's size and the light pass wrote this very pixel; the small stand-in buffer of a scene
// without lights is uniform, so any of its texels will do.
highp vec3 Lights() {
 highp ivec2 texel = min(ivec2(gl_FragCoord.xy), textureSize(_LightBuffer, 0) - 1);
 return -log2(texelFetch(_LightBuffer, texel, 0).rgb);
}
uniform highp sampler2D quorl_Lightmap;
uniform highp vec4 quorl_LightmapST;
uniform highp vec4 quorl_Lightmap_HDR;
highp vec3 Baked() {
 highp vec4 texel = texture(quorl_Lightmap, vUV * quorl_LightmapST.xy + quorl_LightmapST.zw);
 return quorl_Lightmap_HDR.x * pow(texel.a, quorl_Lightmap_HDR.y) * texel.rgb;
}
uniform highp vec4 quorl_FogParams;
uniform lowp vec4 quorl_FogColor;
// The share of the surface left after the fog between it and the camera.
highp float FogVisibility() {
 highp float depth = length(vWorld - _WorldSpaceCameraPos.xyz);
 return clamp(quorl_FogParams.z * depth + quorl_FogParams.w, 0.0, 1.0);
}
void main() {
 highp vec3 n = SurfaceNormal();
 highp vec3 light = Baked() + Lights();
 fragColor = vec4(mix(quorl_FogColor.rgb, _Color.rgb * light, FogVisibility()), _Color.a);
}
#endif
" }
   SubProgram "gles3 " { Bind "vertex" Vertex Bind "normal" Normal Bind "texcoord" TexCoord0 Keywords { "LIGHTMAP_ON" "FOG_LINEAR" "QUORL_HDR_ON" } "#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 quorl_ObjectToWorld;
uniform highp mat4 quorl_WorldToObject;
in highp vec4 _glesVertex;
in highp vec3 _glesNormal;
in highp vec4 _glesMultiTexCoord0;
out highp vec3 vWorld;
out highp vec3 vNormal;
out highp vec2 vUV;
void main() {
 gl_Position = glstate_matrix_mvp * _glesVertex;
 vWorld = (quorl_ObjectToWorld * _glesVertex).xyz;
 vNormal = transpose(mat3(quorl_WorldToObject)) * _glesNormal;
 vUV = _glesMultiTexCoord0.xy;
}
#endif
#ifdef FRAGMENT
uniform lowp vec4 _Color;
uniform highp vec4 _WorldSpaceCameraPos;
in highp vec3 vWorld;
in highp vec3 vNormal;
in highp vec2 vUV;
out lowp vec4 fragColor;
// Meshes without normals light by their faces; either way the normal faces the camera.
highp vec3 SurfaceNormal() {
 highp vec3 n = normalize(dot(vNormal, vNormal) > 1e-8 ? vNormal : cross(dFdx(vWorld), dFdy(vWorld)));
 return dot(n, _WorldSpaceCameraPos.xyz - vWorld) < 0.0 ? -n : n;
}
uniform highp sampler2D _LightBuffer;
// The lights' sum at this pixel: an HDR camera's light buffer holds the sum itself. A light buffer has the
// camera's size and the light pass wrote this very pixel; the small stand-in buffer of a scene
// without lights is uniform, so any of its texels will do.
highp vec3 Lights() {
 highp ivec2 texel = min(ivec2(gl_FragCoord.xy), textureSize(_LightBuffer, 0) - 1);
 return texelFetch(_LightBuffer, texel, 0).rgb;
}
uniform highp sampler2D quorl_Lightmap;
uniform highp vec4 quorl_LightmapST;
uniform highp vec4 quorl_Lightmap_HDR;
highp vec3 Baked() {
 highp vec4 texel = texture(quorl_Lightmap, vUV * quorl_LightmapST.xy + quorl_LightmapST.zw);
 return quorl_Lightmap_HDR.x * pow(texel.a, quorl_Lightmap_HDR.y) * texel.rgb;
}
uniform highp vec4 quorl_FogParams;
uniform lowp vec4 quorl_FogColor;
// The share of the surface left after the fog between it and the camera.
highp float FogVisibility() {
 highp float depth = length(vWorld - _WorldSpaceCameraPos.xyz);
 return clamp(quorl_FogParams.z * depth + quorl_FogParams.w, 0.0, 1.0);
}
void main() {
 highp vec3 n = SurfaceNormal();
 highp vec3 light = Baked() + Lights();
 fragColor = vec4(mix(quorl_FogColor.rgb, _Color.rgb * light, FogVisibility()), _Color.a);
}
#endif
" }
   SubProgram "gles3 " { Bind "vertex" Vertex Bind "normal" Normal Bind "texcoord" TexCoord0 Keywords { "LIGHTMAP_ON" "FOG_EXP" } "#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 quorl_ObjectToWorld;
uniform highp mat4 quorl_WorldToObject;
in highp vec4 _glesVertex;
in highp vec3 _glesNormal;
in highp vec4 _glesMultiTexCoord0;
out highp vec3 vWorld;
out highp vec3 vNormal;
out highp vec2 vUV;
void main() {
 gl_Position = glstate_matrix_mvp * _glesVertex;
 vWorld = (quorl_ObjectToWorld * _glesVertex).xyz;
 vNormal = transpose(mat3(quorl_WorldToObject)) * _glesNormal;
 vUV = _glesMultiTexCoord0.xy;
}
#endif
#ifdef FRAGMENT
uniform lowp vec4 _Color;
uniform highp vec4 _WorldSpaceCameraPos;
in highp vec3 vWorld;
in highp vec3 vNormal;
in highp vec2 vUV;
out lowp vec4 fragColor;
// Meshes without normals light by their faces; either way the normal faces the camera.
highp vec3 SurfaceNormal() {
 highp vec3 n = normalize(dot(vNormal, vNormal) > 1e-8 ? vNormal : cross(dFdx(vWorld), dFdy(vWorld)));
 return dot(n, _WorldSpaceCameraPos.xyz - vWorld) < 0.0 ? -n : n;
}
uniform highp sampler2D _LightBuffer;
// The lights' sum at this pixel: the low-range light buffer holds 2^-sum. A light buffer has the
// camera's size and the light pass wrote this very pixel; the small stand-in buffer of a scene
// without lights is uniform, so any of its texels will do.
highp vec3 Lights() {
 highp ivec2 texel = min(ivec2(gl_FragCoord.xy), textureSize(_LightBuffer, 0) - 1);
 return -log2(texelFetch(_LightBuffer, texel, 0).rgb);
}
uniform highp sampler2D quorl_Lightmap;
uniform highp vec4 quorl_LightmapST;
uniform highp vec4 quorl_Lightmap_HDR;
highp vec3 Baked() {
 highp vec4 texel = texture(quorl_Lightmap, vUV * quorl_LightmapST.xy + quorl_LightmapST.zw);
 return quorl_Lightmap_HDR.x * pow(texel.a, quorl_Lightmap_HDR.y) * texel.rgb;
}
uniform highp vec4 quorl_FogParams;
uniform lowp vec4 quorl_FogColor;
// The share of the surface left after the fog between it and the camera.
highp float FogVisibility() {
 highp float depth = length(vWorld - _WorldSpaceCameraPos.xyz);
 return clamp(exp2(-quorl_FogParams.y * depth), 0.0, 1.0);
}
void main() {
 highp vec3 n = SurfaceNormal();
 highp vec3 light = Baked() + Lights();
 fragColor = vec4(mix(quorl_FogColor.rgb, _Color.rgb * light, FogVisibility()), _Color.a);
}
#endif
" }
   SubProgram "gles3 " { Bind "vertex" Vertex Bind "normal" Normal Bind "texcoord" TexCoord0 Keywords { "LIGHTMAP_ON" "FOG_EXP" "QUORL_HDR_ON" } "#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 quorl_ObjectToWorld;
uniform highp mat4 quorl_WorldToObject;
in highp vec4 _glesVertex;
in highp vec3 _glesNormal;
in highp vec4 _glesMultiTexCoord0;
out highp vec3 vWorld;
out highp vec3 vNormal;
out highp vec2 vUV;
void main() {
 gl_Position = glstate_matrix_mvp * _glesVertex;
 vWorld = (quorl_ObjectToWorld * _glesVertex).xyz;
 vNormal = transpose(mat3(quorl_WorldToObject)) * _glesNormal;
 vUV = _glesMultiTexCoord0.xy;
}
#endif
#ifdef FRAGMENT
uniform lowp vec4 _Color;
uniform highp vec4 _WorldSpaceCameraPos;
in highp vec3 vWorld;
in highp vec3 vNormal;
in highp vec2 vUV;
out lowp vec4 fragColor;
// Meshes without normals light by their faces; either way the normal faces the camera.
highp vec3 SurfaceNormal() {
 highp vec3 n = normalize(dot(vNormal, vNormal) > 1e-8 ? vNormal : cross(dFdx(vWorld), dFdy(vWorld)));
 return dot(n, _WorldSpaceCameraPos.xyz - vWorld) < 0.0 ? -n : n;
}
uniform highp sampler2D _LightBuffer;
// The lights' sum at this pixel: an HDR camera's light buffer holds the sum itself. A light buffer has the
// camera's size and the light pass wrote this very pixel; the small stand-in buffer of a scene
// without lights is uniform, so any of its texels will do.
highp vec3 Lights() {
 highp ivec2 texel = min(ivec2(gl_FragCoord.xy), textureSize(_LightBuffer, 0) - 1);
 return texelFetch(_LightBuffer, texel, 0).rgb;
}
uniform highp sampler2D quorl_Lightmap;
uniform highp vec4 quorl_LightmapST;
uniform highp vec4 quorl_Lightmap_HDR;
highp vec3 Baked() {
 highp vec4 texel = texture(quorl_Lightmap, vUV * quorl_LightmapST.xy + quorl_LightmapST.zw);
 return quorl_Lightmap_HDR.x * pow(texel.a, quorl_Lightmap_HDR.y) * texel.rgb;
}
uniform highp vec4 quorl_FogParams;
uniform lowp vec4 quorl_FogColor;
// The share of the surface left after the fog between it and the camera.
highp float FogVisibility() {
 highp float depth = length(vWorld - _WorldSpaceCameraPos.xyz);
 return clamp(exp2(-quorl_FogParams.y * depth), 0.0, 1.0);
}
void main() {
 highp vec3 n = SurfaceNormal();
 highp vec3 light = Baked() + Lights();
 fragColor = vec4(mix(quorl_FogColor.rgb, _Color.rgb * light, FogVisibility()), _Color.a);
}
#endif
" }
   SubProgram "gles3 " { Bind "vertex" Vertex Bind "normal" Normal Bind "texcoord" TexCoord0 Keywords { "LIGHTMAP_ON" "FOG_EXP2" } "#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 quorl_ObjectToWorld;
uniform highp mat4 quorl_WorldToObject;
in highp vec4 _glesVertex;
in highp vec3 _glesNormal;
in highp vec4 _glesMultiTexCoord0;
out highp vec3 vWorld;
out highp vec3 vNormal;
out highp vec2 vUV;
void main() {
 gl_Position = glstate_matrix_mvp * _glesVertex;
 vWorld = (quorl_ObjectToWorld * _glesVertex).xyz;
 vNormal = transpose(mat3(quorl_WorldToObject)) * _glesNormal;
 vUV = _glesMultiTexCoord0.xy;
}
#endif
#ifdef FRAGMENT
uniform lowp vec4 _Color;
uniform highp vec4 _WorldSpaceCameraPos;
in highp vec3 vWorld;
in highp vec3 vNormal;
in highp vec2 vUV;
out lowp vec4 fragColor;
// Meshes without normals light by their faces; either way the normal faces the camera.
highp vec3 SurfaceNormal() {
 highp vec3 n = normalize(dot(vNormal, vNormal) > 1e-8 ? vNormal : cross(dFdx(vWorld), dFdy(vWorld)));
 return dot(n, _WorldSpaceCameraPos.xyz - vWorld) < 0.0 ? -n : n;
}
uniform highp sampler2D _LightBuffer;
// The lights' sum at this pixel: the low-range light buffer holds 2^-sum. A light buffer has the
// camera's size and the light pass wrote this very pixel; the small stand-in buffer of a scene
// without lights is uniform, so any of its texels will do.
highp vec3 Lights() {
 highp ivec2 texel = min(ivec2(gl_FragCoord.xy), textureSize(_LightBuffer, 0) - 1);
 return -log2(texelFetch(_LightBuffer, texel, 0).rgb);
}
uniform highp sampler2D quorl_Lightmap;
uniform highp vec4 quorl_LightmapST;
uniform highp vec4 quorl_Lightmap_HDR;
highp vec3 Baked() {
 highp vec4 texel = texture(quorl_Lightmap, vUV * quorl_LightmapST.xy + quorl_LightmapST.zw);
 return quorl_Lightmap_HDR.x * pow(texel.a, quorl_Lightmap_HDR.y) * texel.rgb;
}
uniform highp vec4 quorl_FogParams;
uniform lowp vec4 quorl_FogColor;
// The share of the surface left after the fog between it and the camera.
highp float FogVisibility() {
 highp float depth = length(vWorld - _WorldSpaceCameraPos.xyz);
 return clamp(exp2(-(quorl_FogParams.x * depth) * (quorl_FogParams.x * depth)), 0.0, 1.0);
}
void main() {
 highp vec3 n = SurfaceNormal();
 highp vec3 light = Baked() + Lights();
 fragColor = vec4(mix(quorl_FogColor.rgb, _Color.rgb * light, FogVisibility()), _Color.a);
}
#endif
" }
   SubProgram "gles3 " { Bind "vertex" Vertex Bind "normal" Normal Bind "texcoord" TexCoord0 Keywords { "LIGHTMAP_ON" "FOG_EXP2" "QUORL_HDR_ON" } "#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 quorl_ObjectToWorld;
uniform highp mat4 quorl_WorldToObject;
in highp vec4 _glesVertex;
in highp vec3 _glesNormal;
in highp vec4 _glesMultiTexCoord0;
out highp vec3 vWorld;
out highp vec3 vNormal;
out highp vec2 vUV;
void main() {
 gl_Position = glstate_matrix_mvp * _glesVertex;
 vWorld = (quorl_ObjectToWorld * _glesVertex).xyz;
 vNormal = transpose(mat3(quorl_WorldToObject)) * _glesNormal;
 vUV = _glesMultiTexCoord0.xy;
}
#endif
#ifdef FRAGMENT
uniform lowp vec4 _Color;
uniform highp vec4 _WorldSpaceCameraPos;
in highp vec3 vWorld;
in highp vec3 vNormal;
in highp vec2 vUV;
out lowp vec4 fragColor;
// Meshes without normals light by their faces; either way the normal faces the camera.
highp vec3 SurfaceNormal() {
 highp vec3 n = normalize(dot(vNormal, vNormal) > 1e-8 ? vNormal : cross(dFdx(vWorld), dFdy(vWorld)));
 return dot(n, _WorldSpaceCameraPos.xyz - vWorld) < 0.0 ? -n : n;
}
uniform highp sampler2D _LightBuffer;
// The lights' sum at this pixel: an HDR camera's light buffer holds the sum itself. A light buffer has the
// camera's size and the light pass wrote this very pixel; the small stand-in buffer of a scene
// without lights is uniform, so any of its texels will do.
highp vec3 Lights() {
 highp ivec2 texel = min(ivec2(gl_FragCoord.xy), textureSize(_LightBuffer, 0) - 1);
 return texelFetch(_LightBuffer, texel, 0).rgb;
}
uniform highp sampler2D quorl_Lightmap;
uniform highp vec4 quorl_LightmapST;
uniform highp vec4 quorl_Lightmap_HDR;
highp vec3 Baked() {
 highp vec4 texel = texture(quorl_Lightmap, vUV * quorl_LightmapST.xy + quorl_LightmapST.zw);
 return quorl_Lightmap_HDR.x * pow(texel.a, quorl_Lightmap_HDR.y) * texel.rgb;
}
uniform highp vec4 quorl_FogParams;
uniform lowp vec4 quorl_FogColor;
// The share of the surface left after the fog between it and the camera.
highp float FogVisibility() {
 highp float depth = length(vWorld - _WorldSpaceCameraPos.xyz);
 return clamp(exp2(-(quorl_FogParams.x * depth) * (quorl_FogParams.x * depth)), 0.0, 1.0);
}
void main() {
 highp vec3 n = SurfaceNormal();
 highp vec3 light = Baked() + Lights();
 fragColor = vec4(mix(quorl_FogColor.rgb, _Color.rgb * light, FogVisibility()), _Color.a);
}
#endif
" }
   SubProgram "gles3 " { Bind "vertex" Vertex Bind "normal" Normal Bind "texcoord" TexCoord0 Keywords { "DYNAMICLIGHTMAP_ON" } "#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 quorl_ObjectToWorld;
uniform highp mat4 quorl_WorldToObject;
in highp vec4 _glesVertex;
in highp vec3 _glesNormal;
in highp vec4 _glesMultiTexCoord0;
out highp vec3 vWorld;
out highp vec3 vNormal;
out highp vec2 vUV;
void main() {
 gl_Position = glstate_matrix_mvp * _glesVertex;
 vWorld = (quorl_ObjectToWorld * _glesVertex).xyz;
 vNormal = transpose(mat3(quorl_WorldToObject)) * _glesNormal;
 vUV = _glesMultiTexCoord0.xy;
}
#endif
#ifdef FRAGMENT
uniform lowp vec4 _Color;
uniform highp vec4 _WorldSpaceCameraPos;
in highp vec3 vWorld;
in highp vec3 vNormal;
in highp vec2 vUV;
out lowp vec4 fragColor;
// Meshes without normals light by their faces; either way the normal faces the camera.
highp vec3 SurfaceNormal() {
 highp vec3 n = normalize(dot(vNormal, vNormal) > 1e-8 ? vNormal : cross(dFdx(vWorld), dFdy(vWorld)));
 return dot(n, _WorldSpaceCameraPos.xyz - vWorld) < 0.0 ? -n : n;
}
uniform highp sampler2D _LightBuffer;
// The lights' sum at this pixel: the low-range light buffer holds 2^-sum. A light buffer has the
// camera's size and the light pass wrote this very pixel; the small stand-in buffer of a scene
// without lights is uniform, so any of its texels will do.
highp vec3 Lights() {
 highp ivec2 texel = min(ivec2(gl_FragCoord.xy), textureSize(_LightBuffer, 0) - 1);
 return -log2(texelFetch(_LightBuffer, texel, 0).rgb);
}
uniform highp vec4 quorl_SHAr;
uniform highp vec4 quorl_SHAg;
uniform highp vec4 quorl_SHAb;
uniform highp vec4 quorl_SHBr;
uniform highp vec4 quorl_SHBg;
uniform highp vec4 quorl_SHBb;
uniform highp vec4 quorl_SHC;
uniform highp vec4 quorl_ColorSpaceLuminance;
// The ambient light and the lights folded into the object's spherical harmonics. They hold linear
// colour, which a frame drawn in gamma space takes converted.
highp vec3 Ambient(highp vec3 n) {
 highp vec4 n1 = vec4(n, 1.0);
 highp vec4 n2 = n.xyzz * n.yzzx;
 highp vec3 light = vec3(dot(quorl_SHAr, n1), dot(quorl_SHAg, n1), dot(quorl_SHAb, n1));
 light += vec3(dot(quorl_SHBr, n2), dot(quorl_SHBg, n2), dot(quorl_SHBb, n2));
 light = max(light + quorl_SHC.rgb * (n.x * n.x - n.y * n.y), vec3(0.0));
 return quorl_ColorSpaceLuminance.w > 0.5 ? light : max(1.055 * pow(light, vec3(0.416666667)) - 0.055, vec3(0.0));
}
uniform highp sampler2D quorl_DynamicLightmap;
uniform highp vec4 quorl_DynamicLightmapST;
uniform highp vec4 quorl_DynamicLightmap_HDR;
highp vec3 Realtime() {
 highp vec4 texel = texture(quorl_DynamicLightmap, vUV * quorl_DynamicLightmapST.xy + quorl_DynamicLightmapST.zw);
 return pow(quorl_DynamicLightmap_HDR.x * texel.a * texel.rgb, vec3(quorl_DynamicLightmap_HDR.y));
}
void main() {
 highp vec3 n = SurfaceNormal();
 highp vec3 light = Ambient(n) + Realtime() + Lights();
 fragColor = vec4(_Color.rgb * light, _Color.a);
}
#endif
" }
   SubProgram "gles3 " { Bind "vertex" Vertex Bind "normal" Normal Bind "texcoord" TexCoord0 Keywords { "DYNAMICLIGHTMAP_ON" "QUORL_HDR_ON" } "#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 quorl_ObjectToWorld;
uniform highp mat4 quorl_WorldToObject;
in highp vec4 _glesVertex;
in highp vec3 _glesNormal;
in highp vec4 _glesMultiTexCoord0;
out highp vec3 vWorld;
out highp vec3 vNormal;
out highp vec2 vUV;
void main() {
 gl_Position = glstate_matrix_mvp * _glesVertex;
 vWorld = (quorl_ObjectToWorld * _glesVertex).xyz;
 vNormal = transpose(mat3(quorl_WorldToObject)) * _glesNormal;
 vUV = _glesMultiTexCoord0.xy;
}
#endif
#ifdef FRAGMENT
uniform lowp vec4 _Color;
uniform highp vec4 _WorldSpaceCameraPos;
in highp vec3 vWorld;
in highp vec3 vNormal;
in highp vec2 vUV;
out lowp vec4 fragColor;
// Meshes without normals light by their faces; either way the normal faces the camera.
highp vec3 SurfaceNormal() {
 highp vec3 n = normalize(dot(vNormal, vNormal) > 1e-8 ? vNormal : cross(dFdx(vWorld), dFdy(vWorld)));
 return dot(n, _WorldSpaceCameraPos.xyz - vWorld) < 0.0 ? -n : n;
}
uniform highp sampler2D _LightBuffer;
// The lights' sum at this pixel: an HDR camera's light buffer holds the sum itself. A light buffer has the
// camera's size and the light pass wrote this very pixel; the small stand-in buffer of a scene
// without lights is uniform, so any of its texels will do.
highp vec3 Lights() {
 highp ivec2 texel = min(ivec2(gl_FragCoord.xy), textureSize(_LightBuffer, 0) - 1);
 return texelFetch(_LightBuffer, texel, 0).rgb;
}
uniform highp vec4 quorl_SHAr;
uniform highp vec4 quorl_SHAg;
uniform highp vec4 quorl_SHAb;
uniform highp vec4 quorl_SHBr;
uniform highp vec4 quorl_SHBg;
uniform highp vec4 quorl_SHBb;
uniform highp vec4 quorl_SHC;
uniform highp vec4 quorl_ColorSpaceLuminance;
// The ambient light and the lights folded into the object's spherical harmonics. They hold linear
// colour, which a frame drawn in gamma space takes converted.
highp vec3 Ambient(highp vec3 n) {
 highp vec4 n1 = vec4(n, 1.0);
 highp vec4 n2 = n.xyzz * n.yzzx;
 highp vec3 light = vec3(dot(quorl_SHAr, n1), dot(quorl_SHAg, n1), dot(quorl_SHAb, n1));
 light += vec3(dot(quorl_SHBr, n2), dot(quorl_SHBg, n2), dot(quorl_SHBb, n2));
 light = max(light + quorl_SHC.rgb * (n.x * n.x - n.y * n.y), vec3(0.0));
 return quorl_ColorSpaceLuminance.w > 0.5 ? light : max(1.055 * pow(light, vec3(0.416666667)) - 0.055, vec3(0.0));
}
uniform highp sampler2D quorl_DynamicLightmap;
uniform highp vec4 quorl_DynamicLightmapST;
uniform highp vec4 quorl_DynamicLightmap_HDR;
highp vec3 Realtime() {
 highp vec4 texel = texture(quorl_DynamicLightmap, vUV * quorl_DynamicLightmapST.xy + quorl_DynamicLightmapST.zw);
 return pow(quorl_DynamicLightmap_HDR.x * texel.a * texel.rgb, vec3(quorl_DynamicLightmap_HDR.y));
}
void main() {
 highp vec3 n = SurfaceNormal();
 highp vec3 light = Ambient(n) + Realtime() + Lights();
 fragColor = vec4(_Color.rgb * light, _Color.a);
}
#endif
" }
   SubProgram "gles3 " { Bind "vertex" Vertex Bind "normal" Normal Bind "texcoord" TexCoord0 Keywords { "DYNAMICLIGHTMAP_ON" "FOG_LINEAR" } "#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 quorl_ObjectToWorld;
uniform highp mat4 quorl_WorldToObject;
in highp vec4 _glesVertex;
in highp vec3 _glesNormal;
in highp vec4 _glesMultiTexCoord0;
out highp vec3 vWorld;
out highp vec3 vNormal;
out highp vec2 vUV;
void main() {
 gl_Position = glstate_matrix_mvp * _glesVertex;
 vWorld = (quorl_ObjectToWorld * _glesVertex).xyz;
 vNormal = transpose(mat3(quorl_WorldToObject)) * _glesNormal;
 vUV = _glesMultiTexCoord0.xy;
}
#endif
#ifdef FRAGMENT
uniform lowp vec4 _Color;
uniform highp vec4 _WorldSpaceCameraPos;
in highp vec3 vWorld;
in highp vec3 vNormal;
in highp vec2 vUV;
out lowp vec4 fragColor;
// Meshes without normals light by their faces; either way the normal faces the camera.
highp vec3 SurfaceNormal() {
 highp vec3 n = normalize(dot(vNormal, vNormal) > 1e-8 ? vNormal : cross(dFdx(vWorld), dFdy(vWorld)));
 return dot(n, _WorldSpaceCameraPos.xyz - vWorld) < 0.0 ? -n : n;
}
uniform highp sampler2D _LightBuffer;
// The lights' sum at this pixel: the low-range light buffer holds 2^-sum. A light buffer has the
// camera's size and the light pass wrote this very pixel; the small stand-in buffer of a scene
// without lights is uniform, so any of its texels will do.
highp vec3 Lights() {
 highp ivec2 texel = min(ivec2(gl_FragCoord.xy), textureSize(_LightBuffer, 0) - 1);
 return -log2(texelFetch(_LightBuffer, texel, 0).rgb);
}
uniform highp vec4 quorl_SHAr;
uniform highp vec4 quorl_SHAg;
uniform highp vec4 quorl_SHAb;
uniform highp vec4 quorl_SHBr;
uniform highp vec4 quorl_SHBg;
uniform highp vec4 quorl_SHBb;
uniform highp vec4 quorl_SHC;
uniform highp vec4 quorl_ColorSpaceLuminance;
// The ambient light and the lights folded into the object's spherical harmonics. They hold linear
// colour, which a frame drawn in gamma space takes converted.
highp vec3 Ambient(highp vec3 n) {
 highp vec4 n1 = vec4(n, 1.0);
 highp vec4 n2 = n.xyzz * n.yzzx;
 highp vec3 light = vec3(dot(quorl_SHAr, n1), dot(quorl_SHAg, n1), dot(quorl_SHAb, n1));
 light += vec3(dot(quorl_SHBr, n2), dot(quorl_SHBg, n2), dot(quorl_SHBb, n2));
 light = max(light + quorl_SHC.rgb * (n.x * n.x - n.y * n.y), vec3(0.0));
 return quorl_ColorSpaceLuminance.w > 0.5 ? light : max(1.055 * pow(light, vec3(0.416666667)) - 0.055, vec3(0.0));
}
uniform highp sampler2D quorl_DynamicLightmap;
uniform highp vec4 quorl_DynamicLightmapST;
uniform highp vec4 quorl_DynamicLightmap_HDR;
highp vec3 Realtime() {
 highp vec4 texel = texture(quorl_DynamicLightmap, vUV * quorl_DynamicLightmapST.xy + quorl_DynamicLightmapST.zw);
 return pow(quorl_DynamicLightmap_HDR.x * texel.a * texel.rgb, vec3(quorl_DynamicLightmap_HDR.y));
}
uniform highp vec4 quorl_FogParams;
uniform lowp vec4 quorl_FogColor;
// The share of the surface left after the fog between it and the camera.
highp float FogVisibility() {
 highp float depth = length(vWorld - _WorldSpaceCameraPos.xyz);
 return clamp(quorl_FogParams.z * depth + quorl_FogParams.w, 0.0, 1.0);
}
void main() {
 highp vec3 n = SurfaceNormal();
 highp vec3 light = Ambient(n) + Realtime() + Lights();
 fragColor = vec4(mix(quorl_FogColor.rgb, _Color.rgb * light, FogVisibility()), _Color.a);
}
#endif
" }
   SubProgram "gles3 " { Bind "vertex" Vertex Bind "normal" Normal Bind "texcoord" TexCoord0 Keywords { "DYNAMICLIGHTMAP_ON" "FOG_LINEAR" "QUORL_HDR_ON" } "#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 quorl_ObjectToWorld;
uniform highp mat4 quorl_WorldToObject;
in highp vec4 _glesVertex;
in highp vec3 _glesNormal;
in highp vec4 _glesMultiTexCoord0;
out highp vec3 vWorld;
out highp vec3 vNormal;
out highp vec2 vUV;
void main() {
 gl_Position = glstate_matrix_mvp * _glesVertex;
 vWorld = (quorl_ObjectToWorld * _glesVertex).xyz;
 vNormal = transpose(mat3(quorl_WorldToObject)) * _glesNormal;
 vUV = _glesMultiTexCoord0.xy;
}
#endif
#ifdef FRAGMENT
uniform lowp vec4 _Color;
uniform highp vec4 _WorldSpaceCameraPos;
in highp vec3 vWorld;
in highp vec3 vNormal;
in highp vec2 vUV;
out lowp vec4 fragColor;
// Meshes without normals light by their faces; either way the normal faces the camera.
highp vec3 SurfaceNormal() {
 highp vec3 n = normalize(dot(vNormal, vNormal) > 1e-8 ? vNormal : cross(dFdx(vWorld), dFdy(vWorld)));
 return dot(n, _WorldSpaceCameraPos.xyz - vWorld) < 0.0 ? -n : n;
}
uniform highp sampler2D _LightBuffer;
// The lights' sum at this pixel: an HDR camera's light buffer holds the sum itself. A light buffer has the
// camera's size and the light pass wrote this very pixel; the small stand-in buffer of a scene
// without lights is uniform, so any of its texels will do.
highp vec3 Lights() {
 highp ivec2 texel = min(ivec2(gl_FragCoord.xy), textureSize(_LightBuffer, 0) - 1);
 return texelFetch(_LightBuffer, texel, 0).rgb;
}
uniform highp vec4 quorl_SHAr;
uniform highp vec4 quorl_SHAg;
uniform highp vec4 quorl_SHAb;
uniform highp vec4 quorl_SHBr;
uniform highp vec4 quorl_SHBg;
uniform highp vec4 quorl_SHBb;
uniform highp vec4 quorl_SHC;
uniform highp vec4 quorl_ColorSpaceLuminance;
// The ambient light and the lights folded into the object's spherical harmonics. They hold linear
// colour, which a frame drawn in gamma space takes converted.
highp vec3 Ambient(highp vec3 n) {
 highp vec4 n1 = vec4(n, 1.0);
 highp vec4 n2 = n.xyzz * n.yzzx;
 highp vec3 light = vec3(dot(quorl_SHAr, n1), dot(quorl_SHAg, n1), dot(quorl_SHAb, n1));
 light += vec3(dot(quorl_SHBr, n2), dot(quorl_SHBg, n2), dot(quorl_SHBb, n2));
 light = max(light + quorl_SHC.rgb * (n.x * n.x - n.y * n.y), vec3(0.0));
 return quorl_ColorSpaceLuminance.w > 0.5 ? light : max(1.055 * pow(light, vec3(0.416666667)) - 0.055, vec3(0.0));
}
uniform highp sampler2D quorl_DynamicLightmap;
uniform highp vec4 quorl_DynamicLightmapST;
uniform highp vec4 quorl_DynamicLightmap_HDR;
highp vec3 Realtime() {
 highp vec4 texel = texture(quorl_DynamicLightmap, vUV * quorl_DynamicLightmapST.xy + quorl_DynamicLightmapST.zw);
 return pow(quorl_DynamicLightmap_HDR.x * texel.a * texel.rgb, vec3(quorl_DynamicLightmap_HDR.y));
}
uniform highp vec4 quorl_FogParams;
uniform lowp vec4 quorl_FogColor;
// The share of the surface left after the fog between it and the camera.
highp float FogVisibility() {
 highp float depth = length(vWorld - _WorldSpaceCameraPos.xyz);
 return clamp(quorl_FogParams.z * depth + quorl_FogParams.w, 0.0, 1.0);
}
void main() {
 highp vec3 n = SurfaceNormal();
 highp vec3 light = Ambient(n) + Realtime() + Lights();
 fragColor = vec4(mix(quorl_FogColor.rgb, _Color.rgb * light, FogVisibility()), _Color.a);
}
#endif
" }
   SubProgram "gles3 " { Bind "vertex" Vertex Bind "normal" Normal Bind "texcoord" TexCoord0 Keywords { "DYNAMICLIGHTMAP_ON" "FOG_EXP" } "#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 quorl_ObjectToWorld;
uniform highp mat4 quorl_WorldToObject;
in highp vec4 _glesVertex;
in highp vec3 _glesNormal;
in highp vec4 _glesMultiTexCoord0;
out highp vec3 vWorld;
out highp vec3 vNormal;
out highp vec2 vUV;
void main() {
 gl_Position = glstate_matrix_mvp * _glesVertex;
 vWorld = (quorl_ObjectToWorld * _glesVertex).xyz;
 vNormal = transpose(mat3(quorl_WorldToObject)) * _glesNormal;
 vUV = _glesMultiTexCoord0.xy;
}
#endif
#ifdef FRAGMENT
uniform lowp vec4 _Color;
uniform highp vec4 _WorldSpaceCameraPos;
in highp vec3 vWorld;
in highp vec3 vNormal;
in highp vec2 vUV;
out lowp vec4 fragColor;
// Meshes without normals light by their faces; either way the normal faces the camera.
highp vec3 SurfaceNormal() {
 highp vec3 n = normalize(dot(vNormal, vNormal) > 1e-8 ? vNormal : cross(dFdx(vWorld), dFdy(vWorld)));
 return dot(n, _WorldSpaceCameraPos.xyz - vWorld) < 0.0 ? -n : n;
}
uniform highp sampler2D _LightBuffer;
// The lights' sum at this pixel: the low-range light buffer holds 2^-sum. A light buffer has the
// camera's size and the light pass wrote this very pixel; the small stand-in buffer of a scene
// without lights is uniform, so any of its texels will do.
highp vec3 Lights() {
 highp ivec2 texel = min(ivec2(gl_FragCoord.xy), textureSize(_LightBuffer, 0) - 1);
 return -log2(texelFetch(_LightBuffer, texel, 0).rgb);
}
uniform highp vec4 quorl_SHAr;
uniform highp vec4 quorl_SHAg;
uniform highp vec4 quorl_SHAb;
uniform highp vec4 quorl_SHBr;
uniform highp vec4 quorl_SHBg;
uniform highp vec4 quorl_SHBb;
uniform highp vec4 quorl_SHC;
uniform highp vec4 quorl_ColorSpaceLuminance;
// The ambient light and the lights folded into the object's spherical harmonics. They hold linear
// colour, which a frame drawn in gamma space takes converted.
highp vec3 Ambient(highp vec3 n) {
 highp vec4 n1 = vec4(n, 1.0);
 highp vec4 n2 = n.xyzz * n.yzzx;
 highp vec3 light = vec3(dot(quorl_SHAr, n1), dot(quorl_SHAg, n1), dot(quorl_SHAb, n1));
 light += vec3(dot(quorl_SHBr, n2), dot(quorl_SHBg, n2), dot(quorl_SHBb, n2));
 light = max(light + quorl_SHC.rgb * (n.x * n.x - n.y * n.y), vec3(0.0));
 return quorl_ColorSpaceLuminance.w > 0.5 ? light : max(1.055 * pow(light, vec3(0.416666667)) - 0.055, vec3(0.0));
}
uniform highp sampler2D quorl_DynamicLightmap;
uniform highp vec4 quorl_DynamicLightmapST;
uniform highp vec4 quorl_DynamicLightmap_HDR;
highp vec3 Realtime() {
 highp vec4 texel = texture(quorl_DynamicLightmap, vUV * quorl_DynamicLightmapST.xy + quorl_DynamicLightmapST.zw);
 return pow(quorl_DynamicLightmap_HDR.x * texel.a * texel.rgb, vec3(quorl_DynamicLightmap_HDR.y));
}
uniform highp vec4 quorl_FogParams;
uniform lowp vec4 quorl_FogColor;
// The share of the surface left after the fog between it and the camera.
highp float FogVisibility() {
 highp float depth = length(vWorld - _WorldSpaceCameraPos.xyz);
 return clamp(exp2(-quorl_FogParams.y * depth), 0.0, 1.0);
}
void main() {
 highp vec3 n = SurfaceNormal();
 highp vec3 light = Ambient(n) + Realtime() + Lights();
 fragColor = vec4(mix(quorl_FogColor.rgb, _Color.rgb * light, FogVisibility()), _Color.a);
}
#endif
" }
   SubProgram "gles3 " { Bind "vertex" Vertex Bind "normal" Normal Bind "texcoord" TexCoord0 Keywords { "DYNAMICLIGHTMAP_ON" "FOG_EXP" "QUORL_HDR_ON" } "#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 quorl_ObjectToWorld;
uniform highp mat4 quorl_WorldToObject;
in highp vec4 _glesVertex;
in highp vec3 _glesNormal;
in highp vec4 _glesMultiTexCoord0;
out highp vec3 vWorld;
out highp vec3 vNormal;
out highp vec2 vUV;
void main() {
 gl_Position = glstate_matrix_mvp * _glesVertex;
 vWorld = (quorl_ObjectToWorld * _glesVertex).xyz;
 vNormal = transpose(mat3(quorl_WorldToObject)) * _glesNormal;
 vUV = _glesMultiTexCoord0.xy;
}
#endif
#ifdef FRAGMENT
uniform lowp vec4 _Color;
uniform highp vec4 _WorldSpaceCameraPos;
in highp vec3 vWorld;
in highp vec3 vNormal;
in highp vec2 vUV;
out lowp vec4 fragColor;
// Meshes without normals light by their faces; either way the normal faces the camera.
highp vec3 SurfaceNormal() {
 highp vec3 n = normalize(dot(vNormal, vNormal) > 1e-8 ? vNormal : cross(dFdx(vWorld), dFdy(vWorld)));
 return dot(n, _WorldSpaceCameraPos.xyz - vWorld) < 0.0 ? -n : n;
}
uniform highp sampler2D _LightBuffer;
// The lights' sum at this pixel: an HDR camera's light buffer holds the sum itself. A light buffer has the
// camera's size and the light pass wrote this very pixel; the small stand-in buffer of a scene
// without lights is uniform, so any of its texels will do.
highp vec3 Lights() {
 highp ivec2 texel = min(ivec2(gl_FragCoord.xy), textureSize(_LightBuffer, 0) - 1);
 return texelFetch(_LightBuffer, texel, 0).rgb;
}
uniform highp vec4 quorl_SHAr;
uniform highp vec4 quorl_SHAg;
uniform highp vec4 quorl_SHAb;
uniform highp vec4 quorl_SHBr;
uniform highp vec4 quorl_SHBg;
uniform highp vec4 quorl_SHBb;
uniform highp vec4 quorl_SHC;
uniform highp vec4 quorl_ColorSpaceLuminance;
// The ambient light and the lights folded into the object's spherical harmonics. They hold linear
// colour, which a frame drawn in gamma space takes converted.
highp vec3 Ambient(highp vec3 n) {
 highp vec4 n1 = vec4(n, 1.0);
 highp vec4 n2 = n.xyzz * n.yzzx;
 highp vec3 light = vec3(dot(quorl_SHAr, n1), dot(quorl_SHAg, n1), dot(quorl_SHAb, n1));
 light += vec3(dot(quorl_SHBr, n2), dot(quorl_SHBg, n2), dot(quorl_SHBb, n2));
 light = max(light + quorl_SHC.rgb * (n.x * n.x - n.y * n.y), vec3(0.0));
 return quorl_ColorSpaceLuminance.w > 0.5 ? light : max(1.055 * pow(light, vec3(0.416666667)) - 0.055, vec3(0.0));
}
uniform highp sampler2D quorl_DynamicLightmap;
uniform highp vec4 quorl_DynamicLightmapST;
uniform highp vec4 quorl_DynamicLightmap_HDR;
highp vec3 Realtime() {
 highp vec4 texel = texture(quorl_DynamicLightmap, vUV * quorl_DynamicLightmapST.xy + quorl_DynamicLightmapST.zw);
 return pow(quorl_DynamicLightmap_HDR.x * texel.a * texel.rgb, vec3(quorl_DynamicLightmap_HDR.y));
}
uniform highp vec4 quorl_FogParams;
uniform lowp vec4 quorl_FogColor;
// The share of the surface left after the fog between it and the camera.
highp float FogVisibility() {
 highp float depth = length(vWorld - _WorldSpaceCameraPos.xyz);
 return clamp(exp2(-quorl_FogParams.y * depth), 0.0, 1.0);
}
void main() {
 highp vec3 n = SurfaceNormal();
 highp vec3 light = Ambient(n) + Realtime() + Lights();
 fragColor = vec4(mix(quorl_FogColor.rgb, _Color.rgb * light, FogVisibility()), _Color.a);
}
#endif
" }
   SubProgram "gles3 " { Bind "vertex" Vertex Bind "normal" Normal Bind "texcoord" TexCoord0 Keywords { "DYNAMICLIGHTMAP_ON" "FOG_EXP2" } "#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 quorl_ObjectToWorld;
uniform highp mat4 quorl_WorldToObject;
in highp vec4 _glesVertex;
in highp vec3 _glesNormal;
in highp vec4 _glesMultiTexCoord0;
out highp vec3 vWorld;
out highp vec3 vNormal;
out highp vec2 vUV;
void main() {
 gl_Position = glstate_matrix_mvp * _glesVertex;
 vWorld = (quorl_ObjectToWorld * _glesVertex).xyz;
 vNormal = transpose(mat3(quorl_WorldToObject)) * _glesNormal;
 vUV = _glesMultiTexCoord0.xy;
}
#endif
#ifdef FRAGMENT
uniform lowp vec4 _Color;
uniform highp vec4 _WorldSpaceCameraPos;
in highp vec3 vWorld;
in highp vec3 vNormal;
in highp vec2 vUV;
out lowp vec4 fragColor;
// Meshes without normals light by their faces; either way the normal faces the camera.
highp vec3 SurfaceNormal() {
 highp vec3 n = normalize(dot(vNormal, vNormal) > 1e-8 ? vNormal : cross(dFdx(vWorld), dFdy(vWorld)));
 return dot(n, _WorldSpaceCameraPos.xyz - vWorld) < 0.0 ? -n : n;
}
uniform highp sampler2D _LightBuffer;
// The lights' sum at this pixel: the low-range light buffer holds 2^-sum. A light buffer has the
// camera's size and the light pass wrote this very pixel; the small stand-in buffer of a scene
// without lights is uniform, so any of its texels will do.
highp vec3 Lights() {
 highp ivec2 texel = min(ivec2(gl_FragCoord.xy), textureSize(_LightBuffer, 0) - 1);
 return -log2(texelFetch(_LightBuffer, texel, 0).rgb);
}
uniform highp vec4 quorl_SHAr;
uniform highp vec4 quorl_SHAg;
uniform highp vec4 quorl_SHAb;
uniform highp vec4 quorl_SHBr;
uniform highp vec4 quorl_SHBg;
uniform highp vec4 quorl_SHBb;
uniform highp vec4 quorl_SHC;
uniform highp vec4 quorl_ColorSpaceLuminance;
// The ambient light and the lights folded into the object's spherical harmonics. They hold linear
// colour, which a frame drawn in gamma space takes converted.
highp vec3 Ambient(highp vec3 n) {
 highp vec4 n1 = vec4(n, 1.0);
 highp vec4 n2 = n.xyzz * n.yzzx;
 highp vec3 light = vec3(dot(quorl_SHAr, n1), dot(quorl_SHAg, n1), dot(quorl_SHAb, n1));
 light += vec3(dot(quorl_SHBr, n2), dot(quorl_SHBg, n2), dot(quorl_SHBb, n2));
 light = max(light + quorl_SHC.rgb * (n.x * n.x - n.y * n.y), vec3(0.0));
 return quorl_ColorSpaceLuminance.w > 0.5 ? light : max(1.055 * pow(light, vec3(0.416666667)) - 0.055, vec3(0.0));
}
uniform highp sampler2D quorl_DynamicLightmap;
uniform highp vec4 quorl_DynamicLightmapST;
uniform highp vec4 quorl_DynamicLightmap_HDR;
highp vec3 Realtime() {
 highp vec4 texel = texture(quorl_DynamicLightmap, vUV * quorl_DynamicLightmapST.xy + quorl_DynamicLightmapST.zw);
 return pow(quorl_DynamicLightmap_HDR.x * texel.a * texel.rgb, vec3(quorl_DynamicLightmap_HDR.y));
}
uniform highp vec4 quorl_FogParams;
uniform lowp vec4 quorl_FogColor;
// The share of the surface left after the fog between it and the camera.
highp float FogVisibility() {
 highp float depth = length(vWorld - _WorldSpaceCameraPos.xyz);
 return clamp(exp2(-(quorl_FogParams.x * depth) * (quorl_FogParams.x * depth)), 0.0, 1.0);
}
void main() {
 highp vec3 n = SurfaceNormal();
 highp vec3 light = Ambient(n) + Realtime() + Lights();
 fragColor = vec4(mix(quorl_FogColor.rgb, _Color.rgb * light, FogVisibility()), _Color.a);
}
#endif
" }
   SubProgram "gles3 " { Bind "vertex" Vertex Bind "normal" Normal Bind "texcoord" TexCoord0 Keywords { "DYNAMICLIGHTMAP_ON" "FOG_EXP2" "QUORL_HDR_ON" } "#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 quorl_ObjectToWorld;
uniform highp mat4 quorl_WorldToObject;
in highp vec4 _glesVertex;
in highp vec3 _glesNormal;
in highp vec4 _glesMultiTexCoord0;
out highp vec3 vWorld;
out highp vec3 vNormal;
out highp vec2 vUV;
void main() {
 gl_Position = glstate_matrix_mvp * _glesVertex;
 vWorld = (quorl_ObjectToWorld * _glesVertex).xyz;
 vNormal = transpose(mat3(quorl_WorldToObject)) * _glesNormal;
 vUV = _glesMultiTexCoord0.xy;
}
#endif
#ifdef FRAGMENT
uniform lowp vec4 _Color;
uniform highp vec4 _WorldSpaceCameraPos;
in highp vec3 vWorld;
in highp vec3 vNormal;
in highp vec2 vUV;
out lowp vec4 fragColor;
// Meshes without normals light by their faces; either way the normal faces the camera.
highp vec3 SurfaceNormal() {
 highp vec3 n = normalize(dot(vNormal, vNormal) > 1e-8 ? vNormal : cross(dFdx(vWorld), dFdy(vWorld)));
 return dot(n, _WorldSpaceCameraPos.xyz - vWorld) < 0.0 ? -n : n;
}
uniform highp sampler2D _LightBuffer;
// The lights' sum at this pixel: an HDR camera's light buffer holds the sum itself. A light buffer has the
// camera's size and the light pass wrote this very pixel; the small stand-in buffer of a scene
// without lights is uniform, so any of its texels will do.
highp vec3 Lights() {
 highp ivec2 texel = min(ivec2(gl_FragCoord.xy), textureSize(_LightBuffer, 0) - 1);
 return texelFetch(_LightBuffer, texel, 0).rgb;
}
uniform highp vec4 quorl_SHAr;
uniform highp vec4 quorl_SHAg;
uniform highp vec4 quorl_SHAb;
uniform highp vec4 quorl_SHBr;
uniform highp vec4 quorl_SHBg;
uniform highp vec4 quorl_SHBb;
uniform highp vec4 quorl_SHC;
uniform highp vec4 quorl_ColorSpaceLuminance;
// The ambient light and the lights folded into the object's spherical harmonics. They hold linear
// colour, which a frame drawn in gamma space takes converted.
highp vec3 Ambient(highp vec3 n) {
 highp vec4 n1 = vec4(n, 1.0);
 highp vec4 n2 = n.xyzz * n.yzzx;
 highp vec3 light = vec3(dot(quorl_SHAr, n1), dot(quorl_SHAg, n1), dot(quorl_SHAb, n1));
 light += vec3(dot(quorl_SHBr, n2), dot(quorl_SHBg, n2), dot(quorl_SHBb, n2));
 light = max(light + quorl_SHC.rgb * (n.x * n.x - n.y * n.y), vec3(0.0));
 return quorl_ColorSpaceLuminance.w > 0.5 ? light : max(1.055 * pow(light, vec3(0.416666667)) - 0.055, vec3(0.0));
}
uniform highp sampler2D quorl_DynamicLightmap;
uniform highp vec4 quorl_DynamicLightmapST;
uniform highp vec4 quorl_DynamicLightmap_HDR;
highp vec3 Realtime() {
 highp vec4 texel = texture(quorl_DynamicLightmap, vUV * quorl_DynamicLightmapST.xy + quorl_DynamicLightmapST.zw);
 return pow(quorl_DynamicLightmap_HDR.x * texel.a * texel.rgb, vec3(quorl_DynamicLightmap_HDR.y));
}
uniform highp vec4 quorl_FogParams;
uniform lowp vec4 quorl_FogColor;
// The share of the surface left after the fog between it and the camera.
highp float FogVisibility() {
 highp float depth = length(vWorld - _WorldSpaceCameraPos.xyz);
 return clamp(exp2(-(quorl_FogParams.x * depth) * (quorl_FogParams.x * depth)), 0.0, 1.0);
}
void main() {
 highp vec3 n = SurfaceNormal();
 highp vec3 light = Ambient(n) + Realtime() + Lights();
 fragColor = vec4(mix(quorl_FogColor.rgb, _Color.rgb * light, FogVisibility()), _Color.a);
}
#endif
" } }
  Program "fp" { SubProgram "gles3 " { "#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 quorl_ObjectToWorld;
uniform highp mat4 quorl_WorldToObject;
in highp vec4 _glesVertex;
in highp vec3 _glesNormal;
in highp vec4 _glesMultiTexCoord0;
out highp vec3 vWorld;
out highp vec3 vNormal;
out highp vec2 vUV;
void main() {
 gl_Position = glstate_matrix_mvp * _glesVertex;
 vWorld = (quorl_ObjectToWorld * _glesVertex).xyz;
 vNormal = transpose(mat3(quorl_WorldToObject)) * _glesNormal;
 vUV = _glesMultiTexCoord0.xy;
}
#endif
#ifdef FRAGMENT
uniform lowp vec4 _Color;
uniform highp vec4 _WorldSpaceCameraPos;
in highp vec3 vWorld;
in highp vec3 vNormal;
in highp vec2 vUV;
out lowp vec4 fragColor;
// Meshes without normals light by their faces; either way the normal faces the camera.
highp vec3 SurfaceNormal() {
 highp vec3 n = normalize(dot(vNormal, vNormal) > 1e-8 ? vNormal : cross(dFdx(vWorld), dFdy(vWorld)));
 return dot(n, _WorldSpaceCameraPos.xyz - vWorld) < 0.0 ? -n : n;
}
uniform highp sampler2D _LightBuffer;
// The lights' sum at this pixel: the low-range light buffer holds 2^-sum. A light buffer has the
// camera's size and the light pass wrote this very pixel; the small stand-in buffer of a scene
// without lights is uniform, so any of its texels will do.
highp vec3 Lights() {
 highp ivec2 texel = min(ivec2(gl_FragCoord.xy), textureSize(_LightBuffer, 0) - 1);
 return -log2(texelFetch(_LightBuffer, texel, 0).rgb);
}
uniform highp vec4 quorl_SHAr;
uniform highp vec4 quorl_SHAg;
uniform highp vec4 quorl_SHAb;
uniform highp vec4 quorl_SHBr;
uniform highp vec4 quorl_SHBg;
uniform highp vec4 quorl_SHBb;
uniform highp vec4 quorl_SHC;
uniform highp vec4 quorl_ColorSpaceLuminance;
// The ambient light and the lights folded into the object's spherical harmonics. They hold linear
// colour, which a frame drawn in gamma space takes converted.
highp vec3 Ambient(highp vec3 n) {
 highp vec4 n1 = vec4(n, 1.0);
 highp vec4 n2 = n.xyzz * n.yzzx;
 highp vec3 light = vec3(dot(quorl_SHAr, n1), dot(quorl_SHAg, n1), dot(quorl_SHAb, n1));
 light += vec3(dot(quorl_SHBr, n2), dot(quorl_SHBg, n2), dot(quorl_SHBb, n2));
 light = max(light + quorl_SHC.rgb * (n.x * n.x - n.y * n.y), vec3(0.0));
 return quorl_ColorSpaceLuminance.w > 0.5 ? light : max(1.055 * pow(light, vec3(0.416666667)) - 0.055, vec3(0.0));
}
void main() {
 highp vec3 n = SurfaceNormal();
 highp vec3 light = Ambient(n) + Lights();
 fragColor = vec4(_Color.rgb * light, _Color.a);
}
#endif
" }
   SubProgram "gles3 " { Keywords { "QUORL_HDR_ON" } "#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 quorl_ObjectToWorld;
uniform highp mat4 quorl_WorldToObject;
in highp vec4 _glesVertex;
in highp vec3 _glesNormal;
in highp vec4 _glesMultiTexCoord0;
out highp vec3 vWorld;
out highp vec3 vNormal;
out highp vec2 vUV;
void main() {
 gl_Position = glstate_matrix_mvp * _glesVertex;
 vWorld = (quorl_ObjectToWorld * _glesVertex).xyz;
 vNormal = transpose(mat3(quorl_WorldToObject)) * _glesNormal;
 vUV = _glesMultiTexCoord0.xy;
}
#endif
#ifdef FRAGMENT
uniform lowp vec4 _Color;
uniform highp vec4 _WorldSpaceCameraPos;
in highp vec3 vWorld;
in highp vec3 vNormal;
in highp vec2 vUV;
out lowp vec4 fragColor;
// Meshes without normals light by their faces; either way the normal faces the camera.
highp vec3 SurfaceNormal() {
 highp vec3 n = normalize(dot(vNormal, vNormal) > 1e-8 ? vNormal : cross(dFdx(vWorld), dFdy(vWorld)));
 return dot(n, _WorldSpaceCameraPos.xyz - vWorld) < 0.0 ? -n : n;
}
uniform highp sampler2D _LightBuffer;
// The lights' sum at this pixel: an HDR camera's light buffer holds the sum itself. A light buffer has the
// camera's size and the light pass wrote this very pixel; the small stand-in buffer of a scene
// without lights is uniform, so any of its texels will do.
highp vec3 Lights() {
 highp ivec2 texel = min(ivec2(gl_FragCoord.xy), textureSize(_LightBuffer, 0) - 1);
 return texelFetch(_LightBuffer, texel, 0).rgb;
}
uniform highp vec4 quorl_SHAr;
uniform highp vec4 quorl_SHAg;
uniform highp vec4 quorl_SHAb;
uniform highp vec4 quorl_SHBr;
uniform highp vec4 quorl_SHBg;
uniform highp vec4 quorl_SHBb;
uniform highp vec4 quorl_SHC;
uniform highp vec4 quorl_ColorSpaceLuminance;
// The ambient light and the lights folded into the object's spherical harmonics. They hold linear
// colour, which a frame drawn in gamma space takes converted.
highp vec3 Ambient(highp vec3 n) {
 highp vec4 n1 = vec4(n, 1.0);
 highp vec4 n2 = n.xyzz * n.yzzx;
 highp vec3 light = vec3(dot(quorl_SHAr, n1), dot(quorl_SHAg, n1), dot(quorl_SHAb, n1));
 light += vec3(dot(quorl_SHBr, n2), dot(quorl_SHBg, n2), dot(quorl_SHBb, n2));
 light = max(light + quorl_SHC.rgb * (n.x * n.x - n.y * n.y), vec3(0.0));
 return quorl_ColorSpaceLuminance.w > 0.5 ? light : max(1.055 * pow(light, vec3(0.416666667)) - 0.055, vec3(0.0));
}
void main() {
 highp vec3 n = SurfaceNormal();
 highp vec3 light = Ambient(n) + Lights();
 fragColor = vec4(_Color.rgb * light, _Color.a);
}
#endif
" }
   SubProgram "gles3 " { Keywords { "FOG_LINEAR" } "#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 quorl_ObjectToWorld;
uniform highp mat4 quorl_WorldToObject;
in highp vec4 _glesVertex;
in highp vec3 _glesNormal;
in highp vec4 _glesMultiTexCoord0;
out highp vec3 vWorld;
out highp vec3 vNormal;
out highp vec2 vUV;
void main() {
 gl_Position = glstate_matrix_mvp * _glesVertex;
 vWorld = (quorl_ObjectToWorld * _glesVertex).xyz;
 vNormal = transpose(mat3(quorl_WorldToObject)) * _glesNormal;
 vUV = _glesMultiTexCoord0.xy;
}
#endif
#ifdef FRAGMENT
uniform lowp vec4 _Color;
uniform highp vec4 _WorldSpaceCameraPos;
in highp vec3 vWorld;
in highp vec3 vNormal;
in highp vec2 vUV;
out lowp vec4 fragColor;
// Meshes without normals light by their faces; either way the normal faces the camera.
highp vec3 SurfaceNormal() {
 highp vec3 n = normalize(dot(vNormal, vNormal) > 1e-8 ? vNormal : cross(dFdx(vWorld), dFdy(vWorld)));
 return dot(n, _WorldSpaceCameraPos.xyz - vWorld) < 0.0 ? -n : n;
}
uniform highp sampler2D _LightBuffer;
// The lights' sum at this pixel: the low-range light buffer holds 2^-sum. A light buffer has the
// camera's size and the light pass wrote this very pixel; the small stand-in buffer of a scene
// without lights is uniform, so any of its texels will do.
highp vec3 Lights() {
 highp ivec2 texel = min(ivec2(gl_FragCoord.xy), textureSize(_LightBuffer, 0) - 1);
 return -log2(texelFetch(_LightBuffer, texel, 0).rgb);
}
uniform highp vec4 quorl_SHAr;
uniform highp vec4 quorl_SHAg;
uniform highp vec4 quorl_SHAb;
uniform highp vec4 quorl_SHBr;
uniform highp vec4 quorl_SHBg;
uniform highp vec4 quorl_SHBb;
uniform highp vec4 quorl_SHC;
uniform highp vec4 quorl_ColorSpaceLuminance;
// The ambient light and the lights folded into the object's spherical harmonics. They hold linear
// colour, which a frame drawn in gamma space takes converted.
highp vec3 Ambient(highp vec3 n) {
 highp vec4 n1 = vec4(n, 1.0);
 highp vec4 n2 = n.xyzz * n.yzzx;
 highp vec3 light = vec3(dot(quorl_SHAr, n1), dot(quorl_SHAg, n1), dot(quorl_SHAb, n1));
 light += vec3(dot(quorl_SHBr, n2), dot(quorl_SHBg, n2), dot(quorl_SHBb, n2));
 light = max(light + quorl_SHC.rgb * (n.x * n.x - n.y * n.y), vec3(0.0));
 return quorl_ColorSpaceLuminance.w > 0.5 ? light : max(1.055 * pow(light, vec3(0.416666667)) - 0.055, vec3(0.0));
}
uniform highp vec4 quorl_FogParams;
uniform lowp vec4 quorl_FogColor;
// The share of the surface left after the fog between it and the camera.
highp float FogVisibility() {
 highp float depth = length(vWorld - _WorldSpaceCameraPos.xyz);
 return clamp(quorl_FogParams.z * depth + quorl_FogParams.w, 0.0, 1.0);
}
void main() {
 highp vec3 n = SurfaceNormal();
 highp vec3 light = Ambient(n) + Lights();
 fragColor = vec4(mix(quorl_FogColor.rgb, _Color.rgb * light, FogVisibility()), _Color.a);
}
#endif
" }
   SubProgram "gles3 " { Keywords { "FOG_LINEAR" "QUORL_HDR_ON" } "#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 quorl_ObjectToWorld;
uniform highp mat4 quorl_WorldToObject;
in highp vec4 _glesVertex;
in highp vec3 _glesNormal;
in highp vec4 _glesMultiTexCoord0;
out highp vec3 vWorld;
out highp vec3 vNormal;
out highp vec2 vUV;
void main() {
 gl_Position = glstate_matrix_mvp * _glesVertex;
 vWorld = (quorl_ObjectToWorld * _glesVertex).xyz;
 vNormal = transpose(mat3(quorl_WorldToObject)) * _glesNormal;
 vUV = _glesMultiTexCoord0.xy;
}
#endif
#ifdef FRAGMENT
uniform lowp vec4 _Color;
uniform highp vec4 _WorldSpaceCameraPos;
in highp vec3 vWorld;
in highp vec3 vNormal;
in highp vec2 vUV;
out lowp vec4 fragColor;
// Meshes without normals light by their faces; either way the normal faces the camera.
highp vec3 SurfaceNormal() {
 highp vec3 n = normalize(dot(vNormal, vNormal) > 1e-8 ? vNormal : cross(dFdx(vWorld), dFdy(vWorld)));
 return dot(n, _WorldSpaceCameraPos.xyz - vWorld) < 0.0 ? -n : n;
}
uniform highp sampler2D _LightBuffer;
// The lights' sum at this pixel: an HDR camera's light buffer holds the sum itself. A light buffer has the
// camera's size and the light pass wrote this very pixel; the small stand-in buffer of a scene
// without lights is uniform, so any of its texels will do.
highp vec3 Lights() {
 highp ivec2 texel = min(ivec2(gl_FragCoord.xy), textureSize(_LightBuffer, 0) - 1);
 return texelFetch(_LightBuffer, texel, 0).rgb;
}
uniform highp vec4 quorl_SHAr;
uniform highp vec4 quorl_SHAg;
uniform highp vec4 quorl_SHAb;
uniform highp vec4 quorl_SHBr;
uniform highp vec4 quorl_SHBg;
uniform highp vec4 quorl_SHBb;
uniform highp vec4 quorl_SHC;
uniform highp vec4 quorl_ColorSpaceLuminance;
// The ambient light and the lights folded into the object's spherical harmonics. They hold linear
// colour, which a frame drawn in gamma space takes converted.
highp vec3 Ambient(highp vec3 n) {
 highp vec4 n1 = vec4(n, 1.0);
 highp vec4 n2 = n.xyzz * n.yzzx;
 highp vec3 light = vec3(dot(quorl_SHAr, n1), dot(quorl_SHAg, n1), dot(quorl_SHAb, n1));
 light += vec3(dot(quorl_SHBr, n2), dot(quorl_SHBg, n2), dot(quorl_SHBb, n2));
 light = max(light + quorl_SHC.rgb * (n.x * n.x - n.y * n.y), vec3(0.0));
 return quorl_ColorSpaceLuminance.w > 0.5 ? light : max(1.055 * pow(light, vec3(0.416666667)) - 0.055, vec3(0.0));
}
uniform highp vec4 quorl_FogParams;
uniform lowp vec4 quorl_FogColor;
// The share of the surface left after the fog between it and the camera.
highp float FogVisibility() {
 highp float depth = length(vWorld - _WorldSpaceCameraPos.xyz);
 return clamp(quorl_FogParams.z * depth + quorl_FogParams.w, 0.0, 1.0);
}
void main() {
 highp vec3 n = SurfaceNormal();
 highp vec3 light = Ambient(n) + Lights();
 fragColor = vec4(mix(quorl_FogColor.rgb, _Color.rgb * light, FogVisibility()), _Color.a);
}
#endif
" }
   SubProgram "gles3 " { Keywords { "FOG_EXP" } "#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 quorl_ObjectToWorld;
uniform highp mat4 quorl_WorldToObject;
in highp vec4 _glesVertex;
in highp vec3 _glesNormal;
in highp vec4 _glesMultiTexCoord0;
out highp vec3 vWorld;
out highp vec3 vNormal;
out highp vec2 vUV;
void main() {
 gl_Position = glstate_matrix_mvp * _glesVertex;
 vWorld = (quorl_ObjectToWorld * _glesVertex).xyz;
 vNormal = transpose(mat3(quorl_WorldToObject)) * _glesNormal;
 vUV = _glesMultiTexCoord0.xy;
}
#endif
#ifdef FRAGMENT
uniform lowp vec4 _Color;
uniform highp vec4 _WorldSpaceCameraPos;
in highp vec3 vWorld;
in highp vec3 vNormal;
in highp vec2 vUV;
out lowp vec4 fragColor;
// Meshes without normals light by their faces; either way the normal faces the camera.
highp vec3 SurfaceNormal() {
 highp vec3 n = normalize(dot(vNormal, vNormal) > 1e-8 ? vNormal : cross(dFdx(vWorld), dFdy(vWorld)));
 return dot(n, _WorldSpaceCameraPos.xyz - vWorld) < 0.0 ? -n : n;
}
uniform highp sampler2D _LightBuffer;
// The lights' sum at this pixel: the low-range light buffer holds 2^-sum. A light buffer has the
// camera's size and the light pass wrote this very pixel; the small stand-in buffer of a scene
// without lights is uniform, so any of its texels will do.
highp vec3 Lights() {
 highp ivec2 texel = min(ivec2(gl_FragCoord.xy), textureSize(_LightBuffer, 0) - 1);
 return -log2(texelFetch(_LightBuffer, texel, 0).rgb);
}
uniform highp vec4 quorl_SHAr;
uniform highp vec4 quorl_SHAg;
uniform highp vec4 quorl_SHAb;
uniform highp vec4 quorl_SHBr;
uniform highp vec4 quorl_SHBg;
uniform highp vec4 quorl_SHBb;
uniform highp vec4 quorl_SHC;
uniform highp vec4 quorl_ColorSpaceLuminance;
// The ambient light and the lights folded into the object's spherical harmonics. They hold linear
// colour, which a frame drawn in gamma space takes converted.
highp vec3 Ambient(highp vec3 n) {
 highp vec4 n1 = vec4(n, 1.0);
 highp vec4 n2 = n.xyzz * n.yzzx;
 highp vec3 light = vec3(dot(quorl_SHAr, n1), dot(quorl_SHAg, n1), dot(quorl_SHAb, n1));
 light += vec3(dot(quorl_SHBr, n2), dot(quorl_SHBg, n2), dot(quorl_SHBb, n2));
 light = max(light + quorl_SHC.rgb * (n.x * n.x - n.y * n.y), vec3(0.0));
 return quorl_ColorSpaceLuminance.w > 0.5 ? light : max(1.055 * pow(light, vec3(0.416666667)) - 0.055, vec3(0.0));
}
uniform highp vec4 quorl_FogParams;
uniform lowp vec4 quorl_FogColor;
// The share of the surface left after the fog between it and the camera.
highp float FogVisibility() {
 highp float depth = length(vWorld - _WorldSpaceCameraPos.xyz);
 return clamp(exp2(-quorl_FogParams.y * depth), 0.0, 1.0);
}
void main() {
 highp vec3 n = SurfaceNormal();
 highp vec3 light = Ambient(n) + Lights();
 fragColor = vec4(mix(quorl_FogColor.rgb, _Color.rgb * light, FogVisibility()), _Color.a);
}
#endif
" }
   SubProgram "gles3 " { Keywords { "FOG_EXP" "QUORL_HDR_ON" } "#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 quorl_ObjectToWorld;
uniform highp mat4 quorl_WorldToObject;
in highp vec4 _glesVertex;
in highp vec3 _glesNormal;
in highp vec4 _glesMultiTexCoord0;
out highp vec3 vWorld;
out highp vec3 vNormal;
out highp vec2 vUV;
void main() {
 gl_Position = glstate_matrix_mvp * _glesVertex;
 vWorld = (quorl_ObjectToWorld * _glesVertex).xyz;
 vNormal = transpose(mat3(quorl_WorldToObject)) * _glesNormal;
 vUV = _glesMultiTexCoord0.xy;
}
#endif
#ifdef FRAGMENT
uniform lowp vec4 _Color;
uniform highp vec4 _WorldSpaceCameraPos;
in highp vec3 vWorld;
in highp vec3 vNormal;
in highp vec2 vUV;
out lowp vec4 fragColor;
// Meshes without normals light by their faces; either way the normal faces the camera.
highp vec3 SurfaceNormal() {
 highp vec3 n = normalize(dot(vNormal, vNormal) > 1e-8 ? vNormal : cross(dFdx(vWorld), dFdy(vWorld)));
 return dot(n, _WorldSpaceCameraPos.xyz - vWorld) < 0.0 ? -n : n;
}
uniform highp sampler2D _LightBuffer;
// The lights' sum at this pixel: an HDR camera's light buffer holds the sum itself. A light buffer has the
// camera's size and the light pass wrote this very pixel; the small stand-in buffer of a scene
// without lights is uniform, so any of its texels will do.
highp vec3 Lights() {
 highp ivec2 texel = min(ivec2(gl_FragCoord.xy), textureSize(_LightBuffer, 0) - 1);
 return texelFetch(_LightBuffer, texel, 0).rgb;
}
uniform highp vec4 quorl_SHAr;
uniform highp vec4 quorl_SHAg;
uniform highp vec4 quorl_SHAb;
uniform highp vec4 quorl_SHBr;
uniform highp vec4 quorl_SHBg;
uniform highp vec4 quorl_SHBb;
uniform highp vec4 quorl_SHC;
uniform highp vec4 quorl_ColorSpaceLuminance;
// The ambient light and the lights folded into the object's spherical harmonics. They hold linear
// colour, which a frame drawn in gamma space takes converted.
highp vec3 Ambient(highp vec3 n) {
 highp vec4 n1 = vec4(n, 1.0);
 highp vec4 n2 = n.xyzz * n.yzzx;
 highp vec3 light = vec3(dot(quorl_SHAr, n1), dot(quorl_SHAg, n1), dot(quorl_SHAb, n1));
 light += vec3(dot(quorl_SHBr, n2), dot(quorl_SHBg, n2), dot(quorl_SHBb, n2));
 light = max(light + quorl_SHC.rgb * (n.x * n.x - n.y * n.y), vec3(0.0));
 return quorl_ColorSpaceLuminance.w > 0.5 ? light : max(1.055 * pow(light, vec3(0.416666667)) - 0.055, vec3(0.0));
}
uniform highp vec4 quorl_FogParams;
uniform lowp vec4 quorl_FogColor;
// The share of the surface left after the fog between it and the camera.
highp float FogVisibility() {
 highp float depth = length(vWorld - _WorldSpaceCameraPos.xyz);
 return clamp(exp2(-quorl_FogParams.y * depth), 0.0, 1.0);
}
void main() {
 highp vec3 n = SurfaceNormal();
 highp vec3 light = Ambient(n) + Lights();
 fragColor = vec4(mix(quorl_FogColor.rgb, _Color.rgb * light, FogVisibility()), _Color.a);
}
#endif
" }
   SubProgram "gles3 " { Keywords { "FOG_EXP2" } "#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 quorl_ObjectToWorld;
uniform highp mat4 quorl_WorldToObject;
in highp vec4 _glesVertex;
in highp vec3 _glesNormal;
in highp vec4 _glesMultiTexCoord0;
out highp vec3 vWorld;
out highp vec3 vNormal;
out highp vec2 vUV;
void main() {
 gl_Position = glstate_matrix_mvp * _glesVertex;
 vWorld = (quorl_ObjectToWorld * _glesVertex).xyz;
 vNormal = transpose(mat3(quorl_WorldToObject)) * _glesNormal;
 vUV = _glesMultiTexCoord0.xy;
}
#endif
#ifdef FRAGMENT
uniform lowp vec4 _Color;
uniform highp vec4 _WorldSpaceCameraPos;
in highp vec3 vWorld;
in highp vec3 vNormal;
in highp vec2 vUV;
out lowp vec4 fragColor;
// Meshes without normals light by their faces; either way the normal faces the camera.
highp vec3 SurfaceNormal() {
 highp vec3 n = normalize(dot(vNormal, vNormal) > 1e-8 ? vNormal : cross(dFdx(vWorld), dFdy(vWorld)));
 return dot(n, _WorldSpaceCameraPos.xyz - vWorld) < 0.0 ? -n : n;
}
uniform highp sampler2D _LightBuffer;
// The lights' sum at this pixel: the low-range light buffer holds 2^-sum. A light buffer has the
// camera's size and the light pass wrote this very pixel; the small stand-in buffer of a scene
// without lights is uniform, so any of its texels will do.
highp vec3 Lights() {
 highp ivec2 texel = min(ivec2(gl_FragCoord.xy), textureSize(_LightBuffer, 0) - 1);
 return -log2(texelFetch(_LightBuffer, texel, 0).rgb);
}
uniform highp vec4 quorl_SHAr;
uniform highp vec4 quorl_SHAg;
uniform highp vec4 quorl_SHAb;
uniform highp vec4 quorl_SHBr;
uniform highp vec4 quorl_SHBg;
uniform highp vec4 quorl_SHBb;
uniform highp vec4 quorl_SHC;
uniform highp vec4 quorl_ColorSpaceLuminance;
// The ambient light and the lights folded into the object's spherical harmonics. They hold linear
// colour, which a frame drawn in gamma space takes converted.
highp vec3 Ambient(highp vec3 n) {
 highp vec4 n1 = vec4(n, 1.0);
 highp vec4 n2 = n.xyzz * n.yzzx;
 highp vec3 light = vec3(dot(quorl_SHAr, n1), dot(quorl_SHAg, n1), dot(quorl_SHAb, n1));
 light += vec3(dot(quorl_SHBr, n2), dot(quorl_SHBg, n2), dot(quorl_SHBb, n2));
 light = max(light + quorl_SHC.rgb * (n.x * n.x - n.y * n.y), vec3(0.0));
 return quorl_ColorSpaceLuminance.w > 0.5 ? light : max(1.055 * pow(light, vec3(0.416666667)) - 0.055, vec3(0.0));
}
uniform highp vec4 quorl_FogParams;
uniform lowp vec4 quorl_FogColor;
// The share of the surface left after the fog between it and the camera.
highp float FogVisibility() {
 highp float depth = length(vWorld - _WorldSpaceCameraPos.xyz);
 return clamp(exp2(-(quorl_FogParams.x * depth) * (quorl_FogParams.x * depth)), 0.0, 1.0);
}
void main() {
 highp vec3 n = SurfaceNormal();
 highp vec3 light = Ambient(n) + Lights();
 fragColor = vec4(mix(quorl_FogColor.rgb, _Color.rgb * light, FogVisibility()), _Color.a);
}
#endif
" }
   SubProgram "gles3 " { Keywords { "FOG_EXP2" "QUORL_HDR_ON" } "#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 quorl_ObjectToWorld;
uniform highp mat4 quorl_WorldToObject;
in highp vec4 _glesVertex;
in highp vec3 _glesNormal;
in highp vec4 _glesMultiTexCoord0;
out highp vec3 vWorld;
out highp vec3 vNormal;
out highp vec2 vUV;
void main() {
 gl_Position = glstate_matrix_mvp * _glesVertex;
 vWorld = (quorl_ObjectToWorld * _glesVertex).xyz;
 vNormal = transpose(mat3(quorl_WorldToObject)) * _glesNormal;
 vUV = _glesMultiTexCoord0.xy;
}
#endif
#ifdef FRAGMENT
uniform lowp vec4 _Color;
uniform highp vec4 _WorldSpaceCameraPos;
in highp vec3 vWorld;
in highp vec3 vNormal;
in highp vec2 vUV;
out lowp vec4 fragColor;
// Meshes without normals light by their faces; either way the normal faces the camera.
highp vec3 SurfaceNormal() {
 highp vec3 n = normalize(dot(vNormal, vNormal) > 1e-8 ? vNormal : cross(dFdx(vWorld), dFdy(vWorld)));
 return dot(n, _WorldSpaceCameraPos.xyz - vWorld) < 0.0 ? -n : n;
}
uniform highp sampler2D _LightBuffer;
// The lights' sum at this pixel: an HDR camera's light buffer holds the sum itself. A light buffer has the
// camera's size and the light pass wrote this very pixel; the small stand-in buffer of a scene
// without lights is uniform, so any of its texels will do.
highp vec3 Lights() {
 highp ivec2 texel = min(ivec2(gl_FragCoord.xy), textureSize(_LightBuffer, 0) - 1);
 return texelFetch(_LightBuffer, texel, 0).rgb;
}
uniform highp vec4 quorl_SHAr;
uniform highp vec4 quorl_SHAg;
uniform highp vec4 quorl_SHAb;
uniform highp vec4 quorl_SHBr;
uniform highp vec4 quorl_SHBg;
uniform highp vec4 quorl_SHBb;
uniform highp vec4 quorl_SHC;
uniform highp vec4 quorl_ColorSpaceLuminance;
// The ambient light and the lights folded into the object's spherical harmonics. They hold linear
// colour, which a frame drawn in gamma space takes converted.
highp vec3 Ambient(highp vec3 n) {
 highp vec4 n1 = vec4(n, 1.0);
 highp vec4 n2 = n.xyzz * n.yzzx;
 highp vec3 light = vec3(dot(quorl_SHAr, n1), dot(quorl_SHAg, n1), dot(quorl_SHAb, n1));
 light += vec3(dot(quorl_SHBr, n2), dot(quorl_SHBg, n2), dot(quorl_SHBb, n2));
 light = max(light + quorl_SHC.rgb * (n.x * n.x - n.y * n.y), vec3(0.0));
 return quorl_ColorSpaceLuminance.w > 0.5 ? light : max(1.055 * pow(light, vec3(0.416666667)) - 0.055, vec3(0.0));
}
uniform highp vec4 quorl_FogParams;
uniform lowp vec4 quorl_FogColor;
// The share of the surface left after the fog between it and the camera.
highp float FogVisibility() {
 highp float depth = length(vWorld - _WorldSpaceCameraPos.xyz);
 return clamp(exp2(-(quorl_FogParams.x * depth) * (quorl_FogParams.x * depth)), 0.0, 1.0);
}
void main() {
 highp vec3 n = SurfaceNormal();
 highp vec3 light = Ambient(n) + Lights();
 fragColor = vec4(mix(quorl_FogColor.rgb, _Color.rgb * light, FogVisibility()), _Color.a);
}
#endif
" }
   SubProgram "gles3 " { Keywords { "LIGHTMAP_ON" } "#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 quorl_ObjectToWorld;
uniform highp mat4 quorl_WorldToObject;
in highp vec4 _glesVertex;
in highp vec3 _glesNormal;
in highp vec4 _glesMultiTexCoord0;
out highp vec3 vWorld;
out highp vec3 vNormal;
out highp vec2 vUV;
void main() {
 gl_Position = glstate_matrix_mvp * _glesVertex;
 vWorld = (quorl_ObjectToWorld * _glesVertex).xyz;
 vNormal = transpose(mat3(quorl_WorldToObject)) * _glesNormal;
 vUV = _glesMultiTexCoord0.xy;
}
#endif
#ifdef FRAGMENT
uniform lowp vec4 _Color;
uniform highp vec4 _WorldSpaceCameraPos;
in highp vec3 vWorld;
in highp vec3 vNormal;
in highp vec2 vUV;
out lowp vec4 fragColor;
// Meshes without normals light by their faces; either way the normal faces the camera.
highp vec3 SurfaceNormal() {
 highp vec3 n = normalize(dot(vNormal, vNormal) > 1e-8 ? vNormal : cross(dFdx(vWorld), dFdy(vWorld)));
 return dot(n, _WorldSpaceCameraPos.xyz - vWorld) < 0.0 ? -n : n;
}
uniform highp sampler2D _LightBuffer;
// The lights' sum at this pixel: the low-range light buffer holds 2^-sum. A light buffer has the
// camera's size and the light pass wrote this very pixel; the small stand-in buffer of a scene
// without lights is uniform, so any of its texels will do.
highp vec3 Lights() {
 highp ivec2 texel = min(ivec2(gl_FragCoord.xy), textureSize(_LightBuffer, 0) - 1);
 return -log2(texelFetch(_LightBuffer, texel, 0).rgb);
}
uniform highp sampler2D quorl_Lightmap;
uniform highp vec4 quorl_LightmapST;
uniform highp vec4 quorl_Lightmap_HDR;
highp vec3 Baked() {
 highp vec4 texel = texture(quorl_Lightmap, vUV * quorl_LightmapST.xy + quorl_LightmapST.zw);
 return quorl_Lightmap_HDR.x * pow(texel.a, quorl_Lightmap_HDR.y) * texel.rgb;
}
void main() {
 highp vec3 n = SurfaceNormal();
 highp vec3 light = Baked() + Lights();
 fragColor = vec4(_Color.rgb * light, _Color.a);
}
#endif
" }
   SubProgram "gles3 " { Keywords { "LIGHTMAP_ON" "QUORL_HDR_ON" } "#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 quorl_ObjectToWorld;
uniform highp mat4 quorl_WorldToObject;
in highp vec4 _glesVertex;
in highp vec3 _glesNormal;
in highp vec4 _glesMultiTexCoord0;
out highp vec3 vWorld;
out highp vec3 vNormal;
out highp vec2 vUV;
void main() {
 gl_Position = glstate_matrix_mvp * _glesVertex;
 vWorld = (quorl_ObjectToWorld * _glesVertex).xyz;
 vNormal = transpose(mat3(quorl_WorldToObject)) * _glesNormal;
 vUV = _glesMultiTexCoord0.xy;
}
#endif
#ifdef FRAGMENT
uniform lowp vec4 _Color;
uniform highp vec4 _WorldSpaceCameraPos;
in highp vec3 vWorld;
in highp vec3 vNormal;
in highp vec2 vUV;
out lowp vec4 fragColor;
// Meshes without normals light by their faces; either way the normal faces the camera.
highp vec3 SurfaceNormal() {
 highp vec3 n = normalize(dot(vNormal, vNormal) > 1e-8 ? vNormal : cross(dFdx(vWorld), dFdy(vWorld)));
 return dot(n, _WorldSpaceCameraPos.xyz - vWorld) < 0.0 ? -n : n;
}
uniform highp sampler2D _LightBuffer;
// The lights' sum at this pixel: an HDR camera's light buffer holds the sum itself. A light buffer has the
// camera's size and the light pass wrote this very pixel; the small stand-in buffer of a scene
// without lights is uniform, so any of its texels will do.
highp vec3 Lights() {
 highp ivec2 texel = min(ivec2(gl_FragCoord.xy), textureSize(_LightBuffer, 0) - 1);
 return texelFetch(_LightBuffer, texel, 0).rgb;
}
uniform highp sampler2D quorl_Lightmap;
uniform highp vec4 quorl_LightmapST;
uniform highp vec4 quorl_Lightmap_HDR;
highp vec3 Baked() {
 highp vec4 texel = texture(quorl_Lightmap, vUV * quorl_LightmapST.xy + quorl_LightmapST.zw);
 return quorl_Lightmap_HDR.x * pow(texel.a, quorl_Lightmap_HDR.y) * texel.rgb;
}
void main() {
 highp vec3 n = SurfaceNormal();
 highp vec3 light = Baked() + Lights();
 fragColor = vec4(_Color.rgb * light, _Color.a);
}
#endif
" }
   SubProgram "gles3 " { Keywords { "LIGHTMAP_ON" "FOG_LINEAR" } "#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 quorl_ObjectToWorld;
uniform highp mat4 quorl_WorldToObject;
in highp vec4 _glesVertex;
in highp vec3 _glesNormal;
in highp vec4 _glesMultiTexCoord0;
out highp vec3 vWorld;
out highp vec3 vNormal;
out highp vec2 vUV;
void main() {
 gl_Position = glstate_matrix_mvp * _glesVertex;
 vWorld = (quorl_ObjectToWorld * _glesVertex).xyz;
 vNormal = transpose(mat3(quorl_WorldToObject)) * _glesNormal;
 vUV = _glesMultiTexCoord0.xy;
}
#endif
#ifdef FRAGMENT
uniform lowp vec4 _Color;
uniform highp vec4 _WorldSpaceCameraPos;
in highp vec3 vWorld;
in highp vec3 vNormal;
in highp vec2 vUV;
out lowp vec4 fragColor;
// Meshes without normals light by their faces; either way the normal faces the camera.
highp vec3 SurfaceNormal() {
 highp vec3 n = normalize(dot(vNormal, vNormal) > 1e-8 ? vNormal : cross(dFdx(vWorld), dFdy(vWorld)));
 return dot(n, _WorldSpaceCameraPos.xyz - vWorld) < 0.0 ? -n : n;
}
uniform highp sampler2D _LightBuffer;
// The lights' sum at this pixel: the low-range light buffer holds 2^-sum. A light buffer has the
// camera's size and the light pass wrote this very pixel; the small stand-in buffer of a scene
// without lights is uniform, so any of its texels will do.
highp vec3 Lights() {
 highp ivec2 texel = min(ivec2(gl_FragCoord.xy), textureSize(_LightBuffer, 0) - 1);
 return -log2(texelFetch(_LightBuffer, texel, 0).rgb);
}
uniform highp sampler2D quorl_Lightmap;
uniform highp vec4 quorl_LightmapST;
uniform highp vec4 quorl_Lightmap_HDR;
highp vec3 Baked() {
 highp vec4 texel = texture(quorl_Lightmap, vUV * quorl_LightmapST.xy + quorl_LightmapST.zw);
 return quorl_Lightmap_HDR.x * pow(texel.a, quorl_Lightmap_HDR.y) * texel.rgb;
}
uniform highp vec4 quorl_FogParams;
uniform lowp vec4 quorl_FogColor;
// The share of the surface left after the fog between it and the camera.
highp float FogVisibility() {
 highp float depth = length(vWorld - _WorldSpaceCameraPos.xyz);
 return clamp(quorl_FogParams.z * depth + quorl_FogParams.w, 0.0, 1.0);
}
void main() {
 highp vec3 n = SurfaceNormal();
 highp vec3 light = Baked() + Lights();
 fragColor = vec4(mix(quorl_FogColor.rgb, _Color.rgb * light, FogVisibility()), _Color.a);
}
#endif
" }
   SubProgram "gles3 " { Keywords { "LIGHTMAP_ON" "FOG_LINEAR" "QUORL_HDR_ON" } "#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 quorl_ObjectToWorld;
uniform highp mat4 quorl_WorldToObject;
in highp vec4 _glesVertex;
in highp vec3 _glesNormal;
in highp vec4 _glesMultiTexCoord0;
out highp vec3 vWorld;
out highp vec3 vNormal;
out highp vec2 vUV;
void main() {
 gl_Position = glstate_matrix_mvp * _glesVertex;
 vWorld = (quorl_ObjectToWorld * _glesVertex).xyz;
 vNormal = transpose(mat3(quorl_WorldToObject)) * _glesNormal;
 vUV = _glesMultiTexCoord0.xy;
}
#endif
#ifdef FRAGMENT
uniform lowp vec4 _Color;
uniform highp vec4 _WorldSpaceCameraPos;
in highp vec3 vWorld;
in highp vec3 vNormal;
in highp vec2 vUV;
out lowp vec4 fragColor;
// Meshes without normals light by their faces; either way the normal faces the camera.
highp vec3 SurfaceNormal() {
 highp vec3 n = normalize(dot(vNormal, vNormal) > 1e-8 ? vNormal : cross(dFdx(vWorld), dFdy(vWorld)));
 return dot(n, _WorldSpaceCameraPos.xyz - vWorld) < 0.0 ? -n : n;
}
uniform highp sampler2D _LightBuffer;
// The lights' sum at this pixel: an HDR camera's light buffer holds the sum itself. A light buffer has the
// camera's size and the light pass wrote this very pixel; the small stand-in buffer of a scene
// without lights is uniform, so any of its texels will do.
highp vec3 Lights() {
 highp ivec2 texel = min(ivec2(gl_FragCoord.xy), textureSize(_LightBuffer, 0) - 1);
 return texelFetch(_LightBuffer, texel, 0).rgb;
}
uniform highp sampler2D quorl_Lightmap;
uniform highp vec4 quorl_LightmapST;
uniform highp vec4 quorl_Lightmap_HDR;
highp vec3 Baked() {
 highp vec4 texel = texture(quorl_Lightmap, vUV * quorl_LightmapST.xy + quorl_LightmapST.zw);
 return quorl_Lightmap_HDR.x * pow(texel.a, quorl_Lightmap_HDR.y) * texel.rgb;
}
uniform highp vec4 quorl_FogParams;
uniform lowp vec4 quorl_FogColor;
// The share of the surface left after the fog between it and the camera.
highp float FogVisibility() {
 highp float depth = length(vWorld - _WorldSpaceCameraPos.xyz);
 return clamp(quorl_FogParams.z * depth + quorl_FogParams.w, 0.0, 1.0);
}
void main() {
 highp vec3 n = SurfaceNormal();
 highp vec3 light = Baked() + Lights();
 fragColor = vec4(mix(quorl_FogColor.rgb, _Color.rgb * light, FogVisibility()), _Color.a);
}
#endif
" }
   SubProgram "gles3 " { Keywords { "LIGHTMAP_ON" "FOG_EXP" } "#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 quorl_ObjectToWorld;
uniform highp mat4 quorl_WorldToObject;
in highp vec4 _glesVertex;
in highp vec3 _glesNormal;
in highp vec4 _glesMultiTexCoord0;
out highp vec3 vWorld;
out highp vec3 vNormal;
out highp vec2 vUV;
void main() {
 gl_Position = glstate_matrix_mvp * _glesVertex;
 vWorld = (quorl_ObjectToWorld * _glesVertex).xyz;
 vNormal = transpose(mat3(quorl_WorldToObject)) * _glesNormal;
 vUV = _glesMultiTexCoord0.xy;
}
#endif
#ifdef FRAGMENT
uniform lowp vec4 _Color;
uniform highp vec4 _WorldSpaceCameraPos;
in highp vec3 vWorld;
in highp vec3 vNormal;
in highp vec2 vUV;
out lowp vec4 fragColor;
// Meshes without normals light by their faces; either way the normal faces the camera.
highp vec3 SurfaceNormal() {
 highp vec3 n = normalize(dot(vNormal, vNormal) > 1e-8 ? vNormal : cross(dFdx(vWorld), dFdy(vWorld)));
 return dot(n, _WorldSpaceCameraPos.xyz - vWorld) < 0.0 ? -n : n;
}
uniform highp sampler2D _LightBuffer;
// The lights' sum at this pixel: the low-range light buffer holds 2^-sum. A light buffer has the
// camera's size and the light pass wrote this very pixel; the small stand-in buffer of a scene
// without lights is uniform, so any of its texels will do.
highp vec3 Lights() {
 highp ivec2 texel = min(ivec2(gl_FragCoord.xy), textureSize(_LightBuffer, 0) - 1);
 return -log2(texelFetch(_LightBuffer, texel, 0).rgb);
}
uniform highp sampler2D quorl_Lightmap;
uniform highp vec4 quorl_LightmapST;
uniform highp vec4 quorl_Lightmap_HDR;
highp vec3 Baked() {
 highp vec4 texel = texture(quorl_Lightmap, vUV * quorl_LightmapST.xy + quorl_LightmapST.zw);
 return quorl_Lightmap_HDR.x * pow(texel.a, quorl_Lightmap_HDR.y) * texel.rgb;
}
uniform highp vec4 quorl_FogParams;
uniform lowp vec4 quorl_FogColor;
// The share of the surface left after the fog between it and the camera.
highp float FogVisibility() {
 highp float depth = length(vWorld - _WorldSpaceCameraPos.xyz);
 return clamp(exp2(-quorl_FogParams.y * depth), 0.0, 1.0);
}
void main() {
 highp vec3 n = SurfaceNormal();
 highp vec3 light = Baked() + Lights();
 fragColor = vec4(mix(quorl_FogColor.rgb, _Color.rgb * light, FogVisibility()), _Color.a);
}
#endif
" }
   SubProgram "gles3 " { Keywords { "LIGHTMAP_ON" "FOG_EXP" "QUORL_HDR_ON" } "#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 quorl_ObjectToWorld;
uniform highp mat4 quorl_WorldToObject;
in highp vec4 _glesVertex;
in highp vec3 _glesNormal;
in highp vec4 _glesMultiTexCoord0;
out highp vec3 vWorld;
out highp vec3 vNormal;
out highp vec2 vUV;
void main() {
 gl_Position = glstate_matrix_mvp * _glesVertex;
 vWorld = (quorl_ObjectToWorld * _glesVertex).xyz;
 vNormal = transpose(mat3(quorl_WorldToObject)) * _glesNormal;
 vUV = _glesMultiTexCoord0.xy;
}
#endif
#ifdef FRAGMENT
uniform lowp vec4 _Color;
uniform highp vec4 _WorldSpaceCameraPos;
in highp vec3 vWorld;
in highp vec3 vNormal;
in highp vec2 vUV;
out lowp vec4 fragColor;
// Meshes without normals light by their faces; either way the normal faces the camera.
highp vec3 SurfaceNormal() {
 highp vec3 n = normalize(dot(vNormal, vNormal) > 1e-8 ? vNormal : cross(dFdx(vWorld), dFdy(vWorld)));
 return dot(n, _WorldSpaceCameraPos.xyz - vWorld) < 0.0 ? -n : n;
}
uniform highp sampler2D _LightBuffer;
// The lights' sum at this pixel: an HDR camera's light buffer holds the sum itself. A light buffer has the
// camera's size and the light pass wrote this very pixel; the small stand-in buffer of a scene
// without lights is uniform, so any of its texels will do.
highp vec3 Lights() {
 highp ivec2 texel = min(ivec2(gl_FragCoord.xy), textureSize(_LightBuffer, 0) - 1);
 return texelFetch(_LightBuffer, texel, 0).rgb;
}
uniform highp sampler2D quorl_Lightmap;
uniform highp vec4 quorl_LightmapST;
uniform highp vec4 quorl_Lightmap_HDR;
highp vec3 Baked() {
 highp vec4 texel = texture(quorl_Lightmap, vUV * quorl_LightmapST.xy + quorl_LightmapST.zw);
 return quorl_Lightmap_HDR.x * pow(texel.a, quorl_Lightmap_HDR.y) * texel.rgb;
}
uniform highp vec4 quorl_FogParams;
uniform lowp vec4 quorl_FogColor;
// The share of the surface left after the fog between it and the camera.
highp float FogVisibility() {
 highp float depth = length(vWorld - _WorldSpaceCameraPos.xyz);
 return clamp(exp2(-quorl_FogParams.y * depth), 0.0, 1.0);
}
void main() {
 highp vec3 n = SurfaceNormal();
 highp vec3 light = Baked() + Lights();
 fragColor = vec4(mix(quorl_FogColor.rgb, _Color.rgb * light, FogVisibility()), _Color.a);
}
#endif
" }
   SubProgram "gles3 " { Keywords { "LIGHTMAP_ON" "FOG_EXP2" } "#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 quorl_ObjectToWorld;
uniform highp mat4 quorl_WorldToObject;
in highp vec4 _glesVertex;
in highp vec3 _glesNormal;
in highp vec4 _glesMultiTexCoord0;
out highp vec3 vWorld;
out highp vec3 vNormal;
out highp vec2 vUV;
void main() {
 gl_Position = glstate_matrix_mvp * _glesVertex;
 vWorld = (quorl_ObjectToWorld * _glesVertex).xyz;
 vNormal = transpose(mat3(quorl_WorldToObject)) * _glesNormal;
 vUV = _glesMultiTexCoord0.xy;
}
#endif
#ifdef FRAGMENT
uniform lowp vec4 _Color;
uniform highp vec4 _WorldSpaceCameraPos;
in highp vec3 vWorld;
in highp vec3 vNormal;
in highp vec2 vUV;
out lowp vec4 fragColor;
// Meshes without normals light by their faces; either way the normal faces the camera.
highp vec3 SurfaceNormal() {
 highp vec3 n = normalize(dot(vNormal, vNormal) > 1e-8 ? vNormal : cross(dFdx(vWorld), dFdy(vWorld)));
 return dot(n, _WorldSpaceCameraPos.xyz - vWorld) < 0.0 ? -n : n;
}
uniform highp sampler2D _LightBuffer;
// The lights' sum at this pixel: the low-range light buffer holds 2^-sum. A light buffer has the
// camera's size and the light pass wrote this very pixel; the small stand-in buffer of a scene
// without lights is uniform, so any of its texels will do.
highp vec3 Lights() {
 highp ivec2 texel = min(ivec2(gl_FragCoord.xy), textureSize(_LightBuffer, 0) - 1);
 return -log2(texelFetch(_LightBuffer, texel, 0).rgb);
}
uniform highp sampler2D quorl_Lightmap;
uniform highp vec4 quorl_LightmapST;
uniform highp vec4 quorl_Lightmap_HDR;
highp vec3 Baked() {
 highp vec4 texel = texture(quorl_Lightmap, vUV * quorl_LightmapST.xy + quorl_LightmapST.zw);
 return quorl_Lightmap_HDR.x * pow(texel.a, quorl_Lightmap_HDR.y) * texel.rgb;
}
uniform highp vec4 quorl_FogParams;
uniform lowp vec4 quorl_FogColor;
// The share of the surface left after the fog between it and the camera.
highp float FogVisibility() {
 highp float depth = length(vWorld - _WorldSpaceCameraPos.xyz);
 return clamp(exp2(-(quorl_FogParams.x * depth) * (quorl_FogParams.x * depth)), 0.0, 1.0);
}
void main() {
 highp vec3 n = SurfaceNormal();
 highp vec3 light = Baked() + Lights();
 fragColor = vec4(mix(quorl_FogColor.rgb, _Color.rgb * light, FogVisibility()), _Color.a);
}
#endif
" }
   SubProgram "gles3 " { Keywords { "LIGHTMAP_ON" "FOG_EXP2" "QUORL_HDR_ON" } "#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 quorl_ObjectToWorld;
uniform highp mat4 quorl_WorldToObject;
in highp vec4 _glesVertex;
in highp vec3 _glesNormal;
in highp vec4 _glesMultiTexCoord0;
out highp vec3 vWorld;
out highp vec3 vNormal;
out highp vec2 vUV;
void main() {
 gl_Position = glstate_matrix_mvp * _glesVertex;
 vWorld = (quorl_ObjectToWorld * _glesVertex).xyz;
 vNormal = transpose(mat3(quorl_WorldToObject)) * _glesNormal;
 vUV = _glesMultiTexCoord0.xy;
}
#endif
#ifdef FRAGMENT
uniform lowp vec4 _Color;
uniform highp vec4 _WorldSpaceCameraPos;
in highp vec3 vWorld;
in highp vec3 vNormal;
in highp vec2 vUV;
out lowp vec4 fragColor;
// Meshes without normals light by their faces; either way the normal faces the camera.
highp vec3 SurfaceNormal() {
 highp vec3 n = normalize(dot(vNormal, vNormal) > 1e-8 ? vNormal : cross(dFdx(vWorld), dFdy(vWorld)));
 return dot(n, _WorldSpaceCameraPos.xyz - vWorld) < 0.0 ? -n : n;
}
uniform highp sampler2D _LightBuffer;
// The lights' sum at this pixel: an HDR camera's light buffer holds the sum itself. A light buffer has the
// camera's size and the light pass wrote this very pixel; the small stand-in buffer of a scene
// without lights is uniform, so any of its texels will do.
highp vec3 Lights() {
 highp ivec2 texel = min(ivec2(gl_FragCoord.xy), textureSize(_LightBuffer, 0) - 1);
 return texelFetch(_LightBuffer, texel, 0).rgb;
}
uniform highp sampler2D quorl_Lightmap;
uniform highp vec4 quorl_LightmapST;
uniform highp vec4 quorl_Lightmap_HDR;
highp vec3 Baked() {
 highp vec4 texel = texture(quorl_Lightmap, vUV * quorl_LightmapST.xy + quorl_LightmapST.zw);
 return quorl_Lightmap_HDR.x * pow(texel.a, quorl_Lightmap_HDR.y) * texel.rgb;
}
uniform highp vec4 quorl_FogParams;
uniform lowp vec4 quorl_FogColor;
// The share of the surface left after the fog between it and the camera.
highp float FogVisibility() {
 highp float depth = length(vWorld - _WorldSpaceCameraPos.xyz);
 return clamp(exp2(-(quorl_FogParams.x * depth) * (quorl_FogParams.x * depth)), 0.0, 1.0);
}
void main() {
 highp vec3 n = SurfaceNormal();
 highp vec3 light = Baked() + Lights();
 fragColor = vec4(mix(quorl_FogColor.rgb, _Color.rgb * light, FogVisibility()), _Color.a);
}
#endif
" }
   SubProgram "gles3 " { Keywords { "DYNAMICLIGHTMAP_ON" } "#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 quorl_ObjectToWorld;
uniform highp mat4 quorl_WorldToObject;
in highp vec4 _glesVertex;
in highp vec3 _glesNormal;
in highp vec4 _glesMultiTexCoord0;
out highp vec3 vWorld;
out highp vec3 vNormal;
out highp vec2 vUV;
void main() {
 gl_Position = glstate_matrix_mvp * _glesVertex;
 vWorld = (quorl_ObjectToWorld * _glesVertex).xyz;
 vNormal = transpose(mat3(quorl_WorldToObject)) * _glesNormal;
 vUV = _glesMultiTexCoord0.xy;
}
#endif
#ifdef FRAGMENT
uniform lowp vec4 _Color;
uniform highp vec4 _WorldSpaceCameraPos;
in highp vec3 vWorld;
in highp vec3 vNormal;
in highp vec2 vUV;
out lowp vec4 fragColor;
// Meshes without normals light by their faces; either way the normal faces the camera.
highp vec3 SurfaceNormal() {
 highp vec3 n = normalize(dot(vNormal, vNormal) > 1e-8 ? vNormal : cross(dFdx(vWorld), dFdy(vWorld)));
 return dot(n, _WorldSpaceCameraPos.xyz - vWorld) < 0.0 ? -n : n;
}
uniform highp sampler2D _LightBuffer;
// The lights' sum at this pixel: the low-range light buffer holds 2^-sum. A light buffer has the
// camera's size and the light pass wrote this very pixel; the small stand-in buffer of a scene
// without lights is uniform, so any of its texels will do.
highp vec3 Lights() {
 highp ivec2 texel = min(ivec2(gl_FragCoord.xy), textureSize(_LightBuffer, 0) - 1);
 return -log2(texelFetch(_LightBuffer, texel, 0).rgb);
}
uniform highp vec4 quorl_SHAr;
uniform highp vec4 quorl_SHAg;
uniform highp vec4 quorl_SHAb;
uniform highp vec4 quorl_SHBr;
uniform highp vec4 quorl_SHBg;
uniform highp vec4 quorl_SHBb;
uniform highp vec4 quorl_SHC;
uniform highp vec4 quorl_ColorSpaceLuminance;
// The ambient light and the lights folded into the object's spherical harmonics. They hold linear
// colour, which a frame drawn in gamma space takes converted.
highp vec3 Ambient(highp vec3 n) {
 highp vec4 n1 = vec4(n, 1.0);
 highp vec4 n2 = n.xyzz * n.yzzx;
 highp vec3 light = vec3(dot(quorl_SHAr, n1), dot(quorl_SHAg, n1), dot(quorl_SHAb, n1));
 light += vec3(dot(quorl_SHBr, n2), dot(quorl_SHBg, n2), dot(quorl_SHBb, n2));
 light = max(light + quorl_SHC.rgb * (n.x * n.x - n.y * n.y), vec3(0.0));
 return quorl_ColorSpaceLuminance.w > 0.5 ? light : max(1.055 * pow(light, vec3(0.416666667)) - 0.055, vec3(0.0));
}
uniform highp sampler2D quorl_DynamicLightmap;
uniform highp vec4 quorl_DynamicLightmapST;
uniform highp vec4 quorl_DynamicLightmap_HDR;
highp vec3 Realtime() {
 highp vec4 texel = texture(quorl_DynamicLightmap, vUV * quorl_DynamicLightmapST.xy + quorl_DynamicLightmapST.zw);
 return pow(quorl_DynamicLightmap_HDR.x * texel.a * texel.rgb, vec3(quorl_DynamicLightmap_HDR.y));
}
void main() {
 highp vec3 n = SurfaceNormal();
 highp vec3 light = Ambient(n) + Realtime() + Lights();
 fragColor = vec4(_Color.rgb * light, _Color.a);
}
#endif
" }
   SubProgram "gles3 " { Keywords { "DYNAMICLIGHTMAP_ON" "QUORL_HDR_ON" } "#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 quorl_ObjectToWorld;
uniform highp mat4 quorl_WorldToObject;
in highp vec4 _glesVertex;
in highp vec3 _glesNormal;
in highp vec4 _glesMultiTexCoord0;
out highp vec3 vWorld;
out highp vec3 vNormal;
out highp vec2 vUV;
void main() {
 gl_Position = glstate_matrix_mvp * _glesVertex;
 vWorld = (quorl_ObjectToWorld * _glesVertex).xyz;
 vNormal = transpose(mat3(quorl_WorldToObject)) * _glesNormal;
 vUV = _glesMultiTexCoord0.xy;
}
#endif
#ifdef FRAGMENT
uniform lowp vec4 _Color;
uniform highp vec4 _WorldSpaceCameraPos;
in highp vec3 vWorld;
in highp vec3 vNormal;
in highp vec2 vUV;
out lowp vec4 fragColor;
// Meshes without normals light by their faces; either way the normal faces the camera.
highp vec3 SurfaceNormal() {
 highp vec3 n = normalize(dot(vNormal, vNormal) > 1e-8 ? vNormal : cross(dFdx(vWorld), dFdy(vWorld)));
 return dot(n, _WorldSpaceCameraPos.xyz - vWorld) < 0.0 ? -n : n;
}
uniform highp sampler2D _LightBuffer;
// The lights' sum at this pixel: an HDR camera's light buffer holds the sum itself. A light buffer has the
// camera's size and the light pass wrote this very pixel; the small stand-in buffer of a scene
// without lights is uniform, so any of its texels will do.
highp vec3 Lights() {
 highp ivec2 texel = min(ivec2(gl_FragCoord.xy), textureSize(_LightBuffer, 0) - 1);
 return texelFetch(_LightBuffer, texel, 0).rgb;
}
uniform highp vec4 quorl_SHAr;
uniform highp vec4 quorl_SHAg;
uniform highp vec4 quorl_SHAb;
uniform highp vec4 quorl_SHBr;
uniform highp vec4 quorl_SHBg;
uniform highp vec4 quorl_SHBb;
uniform highp vec4 quorl_SHC;
uniform highp vec4 quorl_ColorSpaceLuminance;
// The ambient light and the lights folded into the object's spherical harmonics. They hold linear
// colour, which a frame drawn in gamma space takes converted.
highp vec3 Ambient(highp vec3 n) {
 highp vec4 n1 = vec4(n, 1.0);
 highp vec4 n2 = n.xyzz * n.yzzx;
 highp vec3 light = vec3(dot(quorl_SHAr, n1), dot(quorl_SHAg, n1), dot(quorl_SHAb, n1));
 light += vec3(dot(quorl_SHBr, n2), dot(quorl_SHBg, n2), dot(quorl_SHBb, n2));
 light = max(light + quorl_SHC.rgb * (n.x * n.x - n.y * n.y), vec3(0.0));
 return quorl_ColorSpaceLuminance.w > 0.5 ? light : max(1.055 * pow(light, vec3(0.416666667)) - 0.055, vec3(0.0));
}
uniform highp sampler2D quorl_DynamicLightmap;
uniform highp vec4 quorl_DynamicLightmapST;
uniform highp vec4 quorl_DynamicLightmap_HDR;
highp vec3 Realtime() {
 highp vec4 texel = texture(quorl_DynamicLightmap, vUV * quorl_DynamicLightmapST.xy + quorl_DynamicLightmapST.zw);
 return pow(quorl_DynamicLightmap_HDR.x * texel.a * texel.rgb, vec3(quorl_DynamicLightmap_HDR.y));
}
void main() {
 highp vec3 n = SurfaceNormal();
 highp vec3 light = Ambient(n) + Realtime() + Lights();
 fragColor = vec4(_Color.rgb * light, _Color.a);
}
#endif
" }
   SubProgram "gles3 " { Keywords { "DYNAMICLIGHTMAP_ON" "FOG_LINEAR" } "#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 quorl_ObjectToWorld;
uniform highp mat4 quorl_WorldToObject;
in highp vec4 _glesVertex;
in highp vec3 _glesNormal;
in highp vec4 _glesMultiTexCoord0;
out highp vec3 vWorld;
out highp vec3 vNormal;
out highp vec2 vUV;
void main() {
 gl_Position = glstate_matrix_mvp * _glesVertex;
 vWorld = (quorl_ObjectToWorld * _glesVertex).xyz;
 vNormal = transpose(mat3(quorl_WorldToObject)) * _glesNormal;
 vUV = _glesMultiTexCoord0.xy;
}
#endif
#ifdef FRAGMENT
uniform lowp vec4 _Color;
uniform highp vec4 _WorldSpaceCameraPos;
in highp vec3 vWorld;
in highp vec3 vNormal;
in highp vec2 vUV;
out lowp vec4 fragColor;
// Meshes without normals light by their faces; either way the normal faces the camera.
highp vec3 SurfaceNormal() {
 highp vec3 n = normalize(dot(vNormal, vNormal) > 1e-8 ? vNormal : cross(dFdx(vWorld), dFdy(vWorld)));
 return dot(n, _WorldSpaceCameraPos.xyz - vWorld) < 0.0 ? -n : n;
}
uniform highp sampler2D _LightBuffer;
// The lights' sum at this pixel: the low-range light buffer holds 2^-sum. A light buffer has the
// camera's size and the light pass wrote this very pixel; the small stand-in buffer of a scene
// without lights is uniform, so any of its texels will do.
highp vec3 Lights() {
 highp ivec2 texel = min(ivec2(gl_FragCoord.xy), textureSize(_LightBuffer, 0) - 1);
 return -log2(texelFetch(_LightBuffer, texel, 0).rgb);
}
uniform highp vec4 quorl_SHAr;
uniform highp vec4 quorl_SHAg;
uniform highp vec4 quorl_SHAb;
uniform highp vec4 quorl_SHBr;
uniform highp vec4 quorl_SHBg;
uniform highp vec4 quorl_SHBb;
uniform highp vec4 quorl_SHC;
uniform highp vec4 quorl_ColorSpaceLuminance;
// The ambient light and the lights folded into the object's spherical harmonics. They hold linear
// colour, which a frame drawn in gamma space takes converted.
highp vec3 Ambient(highp vec3 n) {
 highp vec4 n1 = vec4(n, 1.0);
 highp vec4 n2 = n.xyzz * n.yzzx;
 highp vec3 light = vec3(dot(quorl_SHAr, n1), dot(quorl_SHAg, n1), dot(quorl_SHAb, n1));
 light += vec3(dot(quorl_SHBr, n2), dot(quorl_SHBg, n2), dot(quorl_SHBb, n2));
 light = max(light + quorl_SHC.rgb * (n.x * n.x - n.y * n.y), vec3(0.0));
 return quorl_ColorSpaceLuminance.w > 0.5 ? light : max(1.055 * pow(light, vec3(0.416666667)) - 0.055, vec3(0.0));
}
uniform highp sampler2D quorl_DynamicLightmap;
uniform highp vec4 quorl_DynamicLightmapST;
uniform highp vec4 quorl_DynamicLightmap_HDR;
highp vec3 Realtime() {
 highp vec4 texel = texture(quorl_DynamicLightmap, vUV * quorl_DynamicLightmapST.xy + quorl_DynamicLightmapST.zw);
 return pow(quorl_DynamicLightmap_HDR.x * texel.a * texel.rgb, vec3(quorl_DynamicLightmap_HDR.y));
}
uniform highp vec4 quorl_FogParams;
uniform lowp vec4 quorl_FogColor;
// The share of the surface left after the fog between it and the camera.
highp float FogVisibility() {
 highp float depth = length(vWorld - _WorldSpaceCameraPos.xyz);
 return clamp(quorl_FogParams.z * depth + quorl_FogParams.w, 0.0, 1.0);
}
void main() {
 highp vec3 n = SurfaceNormal();
 highp vec3 light = Ambient(n) + Realtime() + Lights();
 fragColor = vec4(mix(quorl_FogColor.rgb, _Color.rgb * light, FogVisibility()), _Color.a);
}
#endif
" }
   SubProgram "gles3 " { Keywords { "DYNAMICLIGHTMAP_ON" "FOG_LINEAR" "QUORL_HDR_ON" } "#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 quorl_ObjectToWorld;
uniform highp mat4 quorl_WorldToObject;
in highp vec4 _glesVertex;
in highp vec3 _glesNormal;
in highp vec4 _glesMultiTexCoord0;
out highp vec3 vWorld;
out highp vec3 vNormal;
out highp vec2 vUV;
void main() {
 gl_Position = glstate_matrix_mvp * _glesVertex;
 vWorld = (quorl_ObjectToWorld * _glesVertex).xyz;
 vNormal = transpose(mat3(quorl_WorldToObject)) * _glesNormal;
 vUV = _glesMultiTexCoord0.xy;
}
#endif
#ifdef FRAGMENT
uniform lowp vec4 _Color;
uniform highp vec4 _WorldSpaceCameraPos;
in highp vec3 vWorld;
in highp vec3 vNormal;
in highp vec2 vUV;
out lowp vec4 fragColor;
// Meshes without normals light by their faces; either way the normal faces the camera.
highp vec3 SurfaceNormal() {
 highp vec3 n = normalize(dot(vNormal, vNormal) > 1e-8 ? vNormal : cross(dFdx(vWorld), dFdy(vWorld)));
 return dot(n, _WorldSpaceCameraPos.xyz - vWorld) < 0.0 ? -n : n;
}
uniform highp sampler2D _LightBuffer;
// The lights' sum at this pixel: an HDR camera's light buffer holds the sum itself. A light buffer has the
// camera's size and the light pass wrote this very pixel; the small stand-in buffer of a scene
// without lights is uniform, so any of its texels will do.
highp vec3 Lights() {
 highp ivec2 texel = min(ivec2(gl_FragCoord.xy), textureSize(_LightBuffer, 0) - 1);
 return texelFetch(_LightBuffer, texel, 0).rgb;
}
uniform highp vec4 quorl_SHAr;
uniform highp vec4 quorl_SHAg;
uniform highp vec4 quorl_SHAb;
uniform highp vec4 quorl_SHBr;
uniform highp vec4 quorl_SHBg;
uniform highp vec4 quorl_SHBb;
uniform highp vec4 quorl_SHC;
uniform highp vec4 quorl_ColorSpaceLuminance;
// The ambient light and the lights folded into the object's spherical harmonics. They hold linear
// colour, which a frame drawn in gamma space takes converted.
highp vec3 Ambient(highp vec3 n) {
 highp vec4 n1 = vec4(n, 1.0);
 highp vec4 n2 = n.xyzz * n.yzzx;
 highp vec3 light = vec3(dot(quorl_SHAr, n1), dot(quorl_SHAg, n1), dot(quorl_SHAb, n1));
 light += vec3(dot(quorl_SHBr, n2), dot(quorl_SHBg, n2), dot(quorl_SHBb, n2));
 light = max(light + quorl_SHC.rgb * (n.x * n.x - n.y * n.y), vec3(0.0));
 return quorl_ColorSpaceLuminance.w > 0.5 ? light : max(1.055 * pow(light, vec3(0.416666667)) - 0.055, vec3(0.0));
}
uniform highp sampler2D quorl_DynamicLightmap;
uniform highp vec4 quorl_DynamicLightmapST;
uniform highp vec4 quorl_DynamicLightmap_HDR;
highp vec3 Realtime() {
 highp vec4 texel = texture(quorl_DynamicLightmap, vUV * quorl_DynamicLightmapST.xy + quorl_DynamicLightmapST.zw);
 return pow(quorl_DynamicLightmap_HDR.x * texel.a * texel.rgb, vec3(quorl_DynamicLightmap_HDR.y));
}
uniform highp vec4 quorl_FogParams;
uniform lowp vec4 quorl_FogColor;
// The share of the surface left after the fog between it and the camera.
highp float FogVisibility() {
 highp float depth = length(vWorld - _WorldSpaceCameraPos.xyz);
 return clamp(quorl_FogParams.z * depth + quorl_FogParams.w, 0.0, 1.0);
}
void main() {
 highp vec3 n = SurfaceNormal();
 highp vec3 light = Ambient(n) + Realtime() + Lights();
 fragColor = vec4(mix(quorl_FogColor.rgb, _Color.rgb * light, FogVisibility()), _Color.a);
}
#endif
" }
   SubProgram "gles3 " { Keywords { "DYNAMICLIGHTMAP_ON" "FOG_EXP" } "#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 quorl_ObjectToWorld;
uniform highp mat4 quorl_WorldToObject;
in highp vec4 _glesVertex;
in highp vec3 _glesNormal;
in highp vec4 _glesMultiTexCoord0;
out highp vec3 vWorld;
out highp vec3 vNormal;
out highp vec2 vUV;
void main() {
 gl_Position = glstate_matrix_mvp * _glesVertex;
 vWorld = (quorl_ObjectToWorld * _glesVertex).xyz;
 vNormal = transpose(mat3(quorl_WorldToObject)) * _glesNormal;
 vUV = _glesMultiTexCoord0.xy;
}
#endif
#ifdef FRAGMENT
uniform lowp vec4 _Color;
uniform highp vec4 _WorldSpaceCameraPos;
in highp vec3 vWorld;
in highp vec3 vNormal;
in highp vec2 vUV;
out lowp vec4 fragColor;
// Meshes without normals light by their faces; either way the normal faces the camera.
highp vec3 SurfaceNormal() {
 highp vec3 n = normalize(dot(vNormal, vNormal) > 1e-8 ? vNormal : cross(dFdx(vWorld), dFdy(vWorld)));
 return dot(n, _WorldSpaceCameraPos.xyz - vWorld) < 0.0 ? -n : n;
}
uniform highp sampler2D _LightBuffer;
// The lights' sum at this pixel: the low-range light buffer holds 2^-sum. A light buffer has the
// camera's size and the light pass wrote this very pixel; the small stand-in buffer of a scene
// without lights is uniform, so any of its texels will do.
highp vec3 Lights() {
 highp ivec2 texel = min(ivec2(gl_FragCoord.xy), textureSize(_LightBuffer, 0) - 1);
 return -log2(texelFetch(_LightBuffer, texel, 0).rgb);
}
uniform highp vec4 quorl_SHAr;
uniform highp vec4 quorl_SHAg;
uniform highp vec4 quorl_SHAb;
uniform highp vec4 quorl_SHBr;
uniform highp vec4 quorl_SHBg;
uniform highp vec4 quorl_SHBb;
uniform highp vec4 quorl_SHC;
uniform highp vec4 quorl_ColorSpaceLuminance;
// The ambient light and the lights folded into the object's spherical harmonics. They hold linear
// colour, which a frame drawn in gamma space takes converted.
highp vec3 Ambient(highp vec3 n) {
 highp vec4 n1 = vec4(n, 1.0);
 highp vec4 n2 = n.xyzz * n.yzzx;
 highp vec3 light = vec3(dot(quorl_SHAr, n1), dot(quorl_SHAg, n1), dot(quorl_SHAb, n1));
 light += vec3(dot(quorl_SHBr, n2), dot(quorl_SHBg, n2), dot(quorl_SHBb, n2));
 light = max(light + quorl_SHC.rgb * (n.x * n.x - n.y * n.y), vec3(0.0));
 return quorl_ColorSpaceLuminance.w > 0.5 ? light : max(1.055 * pow(light, vec3(0.416666667)) - 0.055, vec3(0.0));
}
uniform highp sampler2D quorl_DynamicLightmap;
uniform highp vec4 quorl_DynamicLightmapST;
uniform highp vec4 quorl_DynamicLightmap_HDR;
highp vec3 Realtime() {
 highp vec4 texel = texture(quorl_DynamicLightmap, vUV * quorl_DynamicLightmapST.xy + quorl_DynamicLightmapST.zw);
 return pow(quorl_DynamicLightmap_HDR.x * texel.a * texel.rgb, vec3(quorl_DynamicLightmap_HDR.y));
}
uniform highp vec4 quorl_FogParams;
uniform lowp vec4 quorl_FogColor;
// The share of the surface left after the fog between it and the camera.
highp float FogVisibility() {
 highp float depth = length(vWorld - _WorldSpaceCameraPos.xyz);
 return clamp(exp2(-quorl_FogParams.y * depth), 0.0, 1.0);
}
void main() {
 highp vec3 n = SurfaceNormal();
 highp vec3 light = Ambient(n) + Realtime() + Lights();
 fragColor = vec4(mix(quorl_FogColor.rgb, _Color.rgb * light, FogVisibility()), _Color.a);
}
#endif
" }
   SubProgram "gles3 " { Keywords { "DYNAMICLIGHTMAP_ON" "FOG_EXP" "QUORL_HDR_ON" } "#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 quorl_ObjectToWorld;
uniform highp mat4 quorl_WorldToObject;
in highp vec4 _glesVertex;
in highp vec3 _glesNormal;
in highp vec4 _glesMultiTexCoord0;
out highp vec3 vWorld;
out highp vec3 vNormal;
out highp vec2 vUV;
void main() {
 gl_Position = glstate_matrix_mvp * _glesVertex;
 vWorld = (quorl_ObjectToWorld * _glesVertex).xyz;
 vNormal = transpose(mat3(quorl_WorldToObject)) * _glesNormal;
 vUV = _glesMultiTexCoord0.xy;
}
#endif
#ifdef FRAGMENT
uniform lowp vec4 _Color;
uniform highp vec4 _WorldSpaceCameraPos;
in highp vec3 vWorld;
in highp vec3 vNormal;
in highp vec2 vUV;
out lowp vec4 fragColor;
// Meshes without normals light by their faces; either way the normal faces the camera.
highp vec3 SurfaceNormal() {
 highp vec3 n = normalize(dot(vNormal, vNormal) > 1e-8 ? vNormal : cross(dFdx(vWorld), dFdy(vWorld)));
 return dot(n, _WorldSpaceCameraPos.xyz - vWorld) < 0.0 ? -n : n;
}
uniform highp sampler2D _LightBuffer;
// The lights' sum at this pixel: an HDR camera's light buffer holds the sum itself. A light buffer has the
// camera's size and the light pass wrote this very pixel; the small stand-in buffer of a scene
// without lights is uniform, so any of its texels will do.
highp vec3 Lights() {
 highp ivec2 texel = min(ivec2(gl_FragCoord.xy), textureSize(_LightBuffer, 0) - 1);
 return texelFetch(_LightBuffer, texel, 0).rgb;
}
uniform highp vec4 quorl_SHAr;
uniform highp vec4 quorl_SHAg;
uniform highp vec4 quorl_SHAb;
uniform highp vec4 quorl_SHBr;
uniform highp vec4 quorl_SHBg;
uniform highp vec4 quorl_SHBb;
uniform highp vec4 quorl_SHC;
uniform highp vec4 quorl_ColorSpaceLuminance;
// The ambient light and the lights folded into the object's spherical harmonics. They hold linear
// colour, which a frame drawn in gamma space takes converted.
highp vec3 Ambient(highp vec3 n) {
 highp vec4 n1 = vec4(n, 1.0);
 highp vec4 n2 = n.xyzz * n.yzzx;
 highp vec3 light = vec3(dot(quorl_SHAr, n1), dot(quorl_SHAg, n1), dot(quorl_SHAb, n1));
 light += vec3(dot(quorl_SHBr, n2), dot(quorl_SHBg, n2), dot(quorl_SHBb, n2));
 light = max(light + quorl_SHC.rgb * (n.x * n.x - n.y * n.y), vec3(0.0));
 return quorl_ColorSpaceLuminance.w > 0.5 ? light : max(1.055 * pow(light, vec3(0.416666667)) - 0.055, vec3(0.0));
}
uniform highp sampler2D quorl_DynamicLightmap;
uniform highp vec4 quorl_DynamicLightmapST;
uniform highp vec4 quorl_DynamicLightmap_HDR;
highp vec3 Realtime() {
 highp vec4 texel = texture(quorl_DynamicLightmap, vUV * quorl_DynamicLightmapST.xy + quorl_DynamicLightmapST.zw);
 return pow(quorl_DynamicLightmap_HDR.x * texel.a * texel.rgb, vec3(quorl_DynamicLightmap_HDR.y));
}
uniform highp vec4 quorl_FogParams;
uniform lowp vec4 quorl_FogColor;
// The share of the surface left after the fog between it and the camera.
highp float FogVisibility() {
 highp float depth = length(vWorld - _WorldSpaceCameraPos.xyz);
 return clamp(exp2(-quorl_FogParams.y * depth), 0.0, 1.0);
}
void main() {
 highp vec3 n = SurfaceNormal();
 highp vec3 light = Ambient(n) + Realtime() + Lights();
 fragColor = vec4(mix(quorl_FogColor.rgb, _Color.rgb * light, FogVisibility()), _Color.a);
}
#endif
" }
   SubProgram "gles3 " { Keywords { "DYNAMICLIGHTMAP_ON" "FOG_EXP2" } "#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 quorl_ObjectToWorld;
uniform highp mat4 quorl_WorldToObject;
in highp vec4 _glesVertex;
in highp vec3 _glesNormal;
in highp vec4 _glesMultiTexCoord0;
out highp vec3 vWorld;
out highp vec3 vNormal;
out highp vec2 vUV;
void main() {
 gl_Position = glstate_matrix_mvp * _glesVertex;
 vWorld = (quorl_ObjectToWorld * _glesVertex).xyz;
 vNormal = transpose(mat3(quorl_WorldToObject)) * _glesNormal;
 vUV = _glesMultiTexCoord0.xy;
}
#endif
#ifdef FRAGMENT
uniform lowp vec4 _Color;
uniform highp vec4 _WorldSpaceCameraPos;
in highp vec3 vWorld;
in highp vec3 vNormal;
in highp vec2 vUV;
out lowp vec4 fragColor;
// Meshes without normals light by their faces; either way the normal faces the camera.
highp vec3 SurfaceNormal() {
 highp vec3 n = normalize(dot(vNormal, vNormal) > 1e-8 ? vNormal : cross(dFdx(vWorld), dFdy(vWorld)));
 return dot(n, _WorldSpaceCameraPos.xyz - vWorld) < 0.0 ? -n : n;
}
uniform highp sampler2D _LightBuffer;
// The lights' sum at this pixel: the low-range light buffer holds 2^-sum. A light buffer has the
// camera's size and the light pass wrote this very pixel; the small stand-in buffer of a scene
// without lights is uniform, so any of its texels will do.
highp vec3 Lights() {
 highp ivec2 texel = min(ivec2(gl_FragCoord.xy), textureSize(_LightBuffer, 0) - 1);
 return -log2(texelFetch(_LightBuffer, texel, 0).rgb);
}
uniform highp vec4 quorl_SHAr;
uniform highp vec4 quorl_SHAg;
uniform highp vec4 quorl_SHAb;
uniform highp vec4 quorl_SHBr;
uniform highp vec4 quorl_SHBg;
uniform highp vec4 quorl_SHBb;
uniform highp vec4 quorl_SHC;
uniform highp vec4 quorl_ColorSpaceLuminance;
// The ambient light and the lights folded into the object's spherical harmonics. They hold linear
// colour, which a frame drawn in gamma space takes converted.
highp vec3 Ambient(highp vec3 n) {
 highp vec4 n1 = vec4(n, 1.0);
 highp vec4 n2 = n.xyzz * n.yzzx;
 highp vec3 light = vec3(dot(quorl_SHAr, n1), dot(quorl_SHAg, n1), dot(quorl_SHAb, n1));
 light += vec3(dot(quorl_SHBr, n2), dot(quorl_SHBg, n2), dot(quorl_SHBb, n2));
 light = max(light + quorl_SHC.rgb * (n.x * n.x - n.y * n.y), vec3(0.0));
 return quorl_ColorSpaceLuminance.w > 0.5 ? light : max(1.055 * pow(light, vec3(0.416666667)) - 0.055, vec3(0.0));
}
uniform highp sampler2D quorl_DynamicLightmap;
uniform highp vec4 quorl_DynamicLightmapST;
uniform highp vec4 quorl_DynamicLightmap_HDR;
highp vec3 Realtime() {
 highp vec4 texel = texture(quorl_DynamicLightmap, vUV * quorl_DynamicLightmapST.xy + quorl_DynamicLightmapST.zw);
 return pow(quorl_DynamicLightmap_HDR.x * texel.a * texel.rgb, vec3(quorl_DynamicLightmap_HDR.y));
}
uniform highp vec4 quorl_FogParams;
uniform lowp vec4 quorl_FogColor;
// The share of the surface left after the fog between it and the camera.
highp float FogVisibility() {
 highp float depth = length(vWorld - _WorldSpaceCameraPos.xyz);
 return clamp(exp2(-(quorl_FogParams.x * depth) * (quorl_FogParams.x * depth)), 0.0, 1.0);
}
void main() {
 highp vec3 n = SurfaceNormal();
 highp vec3 light = Ambient(n) + Realtime() + Lights();
 fragColor = vec4(mix(quorl_FogColor.rgb, _Color.rgb * light, FogVisibility()), _Color.a);
}
#endif
" }
   SubProgram "gles3 " { Keywords { "DYNAMICLIGHTMAP_ON" "FOG_EXP2" "QUORL_HDR_ON" } "#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 quorl_ObjectToWorld;
uniform highp mat4 quorl_WorldToObject;
in highp vec4 _glesVertex;
in highp vec3 _glesNormal;
in highp vec4 _glesMultiTexCoord0;
out highp vec3 vWorld;
out highp vec3 vNormal;
out highp vec2 vUV;
void main() {
 gl_Position = glstate_matrix_mvp * _glesVertex;
 vWorld = (quorl_ObjectToWorld * _glesVertex).xyz;
 vNormal = transpose(mat3(quorl_WorldToObject)) * _glesNormal;
 vUV = _glesMultiTexCoord0.xy;
}
#endif
#ifdef FRAGMENT
uniform lowp vec4 _Color;
uniform highp vec4 _WorldSpaceCameraPos;
in highp vec3 vWorld;
in highp vec3 vNormal;
in highp vec2 vUV;
out lowp vec4 fragColor;
// Meshes without normals light by their faces; either way the normal faces the camera.
highp vec3 SurfaceNormal() {
 highp vec3 n = normalize(dot(vNormal, vNormal) > 1e-8 ? vNormal : cross(dFdx(vWorld), dFdy(vWorld)));
 return dot(n, _WorldSpaceCameraPos.xyz - vWorld) < 0.0 ? -n : n;
}
uniform highp sampler2D _LightBuffer;
// The lights' sum at this pixel: an HDR camera's light buffer holds the sum itself. A light buffer has the
// camera's size and the light pass wrote this very pixel; the small stand-in buffer of a scene
// without lights is uniform, so any of its texels will do.
highp vec3 Lights() {
 highp ivec2 texel = min(ivec2(gl_FragCoord.xy), textureSize(_LightBuffer, 0) - 1);
 return texelFetch(_LightBuffer, texel, 0).rgb;
}
uniform highp vec4 quorl_SHAr;
uniform highp vec4 quorl_SHAg;
uniform highp vec4 quorl_SHAb;
uniform highp vec4 quorl_SHBr;
uniform highp vec4 quorl_SHBg;
uniform highp vec4 quorl_SHBb;
uniform highp vec4 quorl_SHC;
uniform highp vec4 quorl_ColorSpaceLuminance;
// The ambient light and the lights folded into the object's spherical harmonics. They hold linear
// colour, which a frame drawn in gamma space takes converted.
highp vec3 Ambient(highp vec3 n) {
 highp vec4 n1 = vec4(n, 1.0);
 highp vec4 n2 = n.xyzz * n.yzzx;
 highp vec3 light = vec3(dot(quorl_SHAr, n1), dot(quorl_SHAg, n1), dot(quorl_SHAb, n1));
 light += vec3(dot(quorl_SHBr, n2), dot(quorl_SHBg, n2), dot(quorl_SHBb, n2));
 light = max(light + quorl_SHC.rgb * (n.x * n.x - n.y * n.y), vec3(0.0));
 return quorl_ColorSpaceLuminance.w > 0.5 ? light : max(1.055 * pow(light, vec3(0.416666667)) - 0.055, vec3(0.0));
}
uniform highp sampler2D quorl_DynamicLightmap;
uniform highp vec4 quorl_DynamicLightmapST;
uniform highp vec4 quorl_DynamicLightmap_HDR;
highp vec3 Realtime() {
 highp vec4 texel = texture(quorl_DynamicLightmap, vUV * quorl_DynamicLightmapST.xy + quorl_DynamicLightmapST.zw);
 return pow(quorl_DynamicLightmap_HDR.x * texel.a * texel.rgb, vec3(quorl_DynamicLightmap_HDR.y));
}
uniform highp vec4 quorl_FogParams;
uniform lowp vec4 quorl_FogColor;
// The share of the surface left after the fog between it and the camera.
highp float FogVisibility() {
 highp float depth = length(vWorld - _WorldSpaceCameraPos.xyz);
 return clamp(exp2(-(quorl_FogParams.x * depth) * (quorl_FogParams.x * depth)), 0.0, 1.0);
}
void main() {
 highp vec3 n = SurfaceNormal();
 highp vec3 light = Ambient(n) + Realtime() + Lights();
 fragColor = vec4(mix(quorl_FogColor.rgb, _Color.rgb * light, FogVisibility()), _Color.a);
}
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
 Pass {
  Name "META"
  Tags { "LightMode" = "Meta" }
  Cull Off
  Program "vp" { SubProgram "gles3 " { Bind "vertex" Vertex Bind "texcoord" TexCoord0 "#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp vec4 quorl_DynamicLightmapST;
in highp vec4 _glesVertex;
in highp vec4 _glesMultiTexCoord0;
void main() {
 highp vec2 uv = _glesMultiTexCoord0.xy * quorl_DynamicLightmapST.xy + quorl_DynamicLightmapST.zw;
 gl_Position = glstate_matrix_mvp * vec4(uv, 0.0, 1.0);
}
#endif
#ifdef FRAGMENT
uniform lowp vec4 _Color;
uniform highp vec4 quorl_MetaFragmentControl;
uniform highp float quorl_OneOverOutputBoost;
uniform highp float quorl_MaxOutputValue;
out lowp vec4 fragColor;
void main() {
 highp vec3 albedo = clamp(pow(_Color.rgb, vec3(quorl_OneOverOutputBoost)), vec3(0.0), vec3(quorl_MaxOutputValue));
 fragColor = quorl_MetaFragmentControl.x > 0.5 ? vec4(albedo, 1.0) : vec4(0.0, 0.0, 0.0, 1.0);
}
#endif
" }
   SubProgram "gles " { Bind "vertex" Vertex Bind "texcoord" TexCoord0 "#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp vec4 quorl_DynamicLightmapST;
attribute highp vec4 _glesVertex;
attribute highp vec4 _glesMultiTexCoord0;
void main() {
 highp vec2 uv = _glesMultiTexCoord0.xy * quorl_DynamicLightmapST.xy + quorl_DynamicLightmapST.zw;
 gl_Position = glstate_matrix_mvp * vec4(uv, 0.0, 1.0);
}
#endif
#ifdef FRAGMENT
precision mediump float;
uniform lowp vec4 _Color;
uniform highp vec4 quorl_MetaFragmentControl;
uniform highp float quorl_OneOverOutputBoost;
uniform highp float quorl_MaxOutputValue;
void main() {
 highp vec3 albedo = clamp(pow(_Color.rgb, vec3(quorl_OneOverOutputBoost)), vec3(0.0), vec3(quorl_MaxOutputValue));
 gl_FragColor = quorl_MetaFragmentControl.x > 0.5 ? vec4(albedo, 1.0) : vec4(0.0, 0.0, 0.0, 1.0);
}
#endif
" } }
  Program "fp" { SubProgram "gles3 " { "#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp vec4 quorl_DynamicLightmapST;
in highp vec4 _glesVertex;
in highp vec4 _glesMultiTexCoord0;
void main() {
 highp vec2 uv = _glesMultiTexCoord0.xy * quorl_DynamicLightmapST.xy + quorl_DynamicLightmapST.zw;
 gl_Position = glstate_matrix_mvp * vec4(uv, 0.0, 1.0);
}
#endif
#ifdef FRAGMENT
uniform lowp vec4 _Color;
uniform highp vec4 quorl_MetaFragmentControl;
uniform highp float quorl_OneOverOutputBoost;
uniform highp float quorl_MaxOutputValue;
out lowp vec4 fragColor;
void main() {
 highp vec3 albedo = clamp(pow(_Color.rgb, vec3(quorl_OneOverOutputBoost)), vec3(0.0), vec3(quorl_MaxOutputValue));
 fragColor = quorl_MetaFragmentControl.x > 0.5 ? vec4(albedo, 1.0) : vec4(0.0, 0.0, 0.0, 1.0);
}
#endif
" }
   SubProgram "gles " { "#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp vec4 quorl_DynamicLightmapST;
attribute highp vec4 _glesVertex;
attribute highp vec4 _glesMultiTexCoord0;
void main() {
 highp vec2 uv = _glesMultiTexCoord0.xy * quorl_DynamicLightmapST.xy + quorl_DynamicLightmapST.zw;
 gl_Position = glstate_matrix_mvp * vec4(uv, 0.0, 1.0);
}
#endif
#ifdef FRAGMENT
precision mediump float;
uniform lowp vec4 _Color;
uniform highp vec4 quorl_MetaFragmentControl;
uniform highp float quorl_OneOverOutputBoost;
uniform highp float quorl_MaxOutputValue;
void main() {
 highp vec3 albedo = clamp(pow(_Color.rgb, vec3(quorl_OneOverOutputBoost)), vec3(0.0), vec3(quorl_MaxOutputValue));
 gl_FragColor = quorl_MetaFragmentControl.x > 0.5 ? vec4(albedo, 1.0) : vec4(0.0, 0.0, 0.0, 1.0);
}
#endif
" } }
 }
}
// Devices whose programs the first sub-shader has not (OpenGL ES 2) get the ambient light and the
// main directional light, without shadows, lightmaps or fog.
SubShader {
 Tags { "RenderType" = "Opaque" }
 Pass {
  Tags { "LightMode" = "ForwardBase" }
  Cull Off
  Program "vp" { SubProgram "gles3 " { Bind "vertex" Vertex Bind "normal" Normal "#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 quorl_ObjectToWorld;
uniform highp mat4 quorl_WorldToObject;
in highp vec4 _glesVertex;
in highp vec3 _glesNormal;
out highp vec3 vWorld;
out highp vec3 vNormal;
void main() {
 gl_Position = glstate_matrix_mvp * _glesVertex;
 vWorld = (quorl_ObjectToWorld * _glesVertex).xyz;
 highp mat3 worldToObject = mat3(quorl_WorldToObject);
 vNormal = _glesNormal * worldToObject;
}
#endif
#ifdef FRAGMENT
uniform lowp vec4 _Color;
uniform highp vec4 _WorldSpaceCameraPos;
uniform highp vec4 _WorldSpaceLightPos0;
uniform highp vec4 _LightColor0;
uniform highp vec4 quorl_SHAr;
uniform highp vec4 quorl_SHAg;
uniform highp vec4 quorl_SHAb;
in highp vec3 vWorld;
in highp vec3 vNormal;
out lowp vec4 fragColor;
void main() {
 highp vec3 toCamera = normalize(_WorldSpaceCameraPos.xyz - vWorld);
 highp vec3 n = dot(vNormal, vNormal) > 1e-8 ? normalize(vNormal) : toCamera;
 n = dot(n, toCamera) < 0.0 ? -n : n;
 highp vec4 n1 = vec4(n, 1.0);
 highp vec3 ambient = max(vec3(dot(quorl_SHAr, n1), dot(quorl_SHAg, n1), dot(quorl_SHAb, n1)), vec3(0.0));
 highp vec3 light = ambient + _LightColor0.rgb * max(0.0, dot(n, _WorldSpaceLightPos0.xyz));
 fragColor = vec4(_Color.rgb * light, _Color.a);
}
#endif
" }
   SubProgram "gles " { Bind "vertex" Vertex Bind "normal" Normal "#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 quorl_ObjectToWorld;
uniform highp mat4 quorl_WorldToObject;
attribute highp vec4 _glesVertex;
attribute highp vec3 _glesNormal;
varying highp vec3 vWorld;
varying highp vec3 vNormal;
void main() {
 gl_Position = glstate_matrix_mvp * _glesVertex;
 vWorld = (quorl_ObjectToWorld * _glesVertex).xyz;
 highp mat3 worldToObject = mat3(quorl_WorldToObject);
 vNormal = _glesNormal * worldToObject;
}
#endif
#ifdef FRAGMENT
precision mediump float;
uniform lowp vec4 _Color;
uniform highp vec4 _WorldSpaceCameraPos;
uniform highp vec4 _WorldSpaceLightPos0;
uniform highp vec4 _LightColor0;
uniform highp vec4 quorl_SHAr;
uniform highp vec4 quorl_SHAg;
uniform highp vec4 quorl_SHAb;
varying highp vec3 vWorld;
varying highp vec3 vNormal;
void main() {
 highp vec3 toCamera = normalize(_WorldSpaceCameraPos.xyz - vWorld);
 highp vec3 n = dot(vNormal, vNormal) > 1e-8 ? normalize(vNormal) : toCamera;
 n = dot(n, toCamera) < 0.0 ? -n : n;
 highp vec4 n1 = vec4(n, 1.0);
 highp vec3 ambient = max(vec3(dot(quorl_SHAr, n1), dot(quorl_SHAg, n1), dot(quorl_SHAb, n1)), vec3(0.0));
 highp vec3 light = ambient + _LightColor0.rgb * max(0.0, dot(n, _WorldSpaceLightPos0.xyz));
 gl_FragColor = vec4(_Color.rgb * light, _Color.a);
}
#endif
" } }
  Program "fp" { SubProgram "gles3 " { "#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 quorl_ObjectToWorld;
uniform highp mat4 quorl_WorldToObject;
in highp vec4 _glesVertex;
in highp vec3 _glesNormal;
out highp vec3 vWorld;
out highp vec3 vNormal;
void main() {
 gl_Position = glstate_matrix_mvp * _glesVertex;
 vWorld = (quorl_ObjectToWorld * _glesVertex).xyz;
 highp mat3 worldToObject = mat3(quorl_WorldToObject);
 vNormal = _glesNormal * worldToObject;
}
#endif
#ifdef FRAGMENT
uniform lowp vec4 _Color;
uniform highp vec4 _WorldSpaceCameraPos;
uniform highp vec4 _WorldSpaceLightPos0;
uniform highp vec4 _LightColor0;
uniform highp vec4 quorl_SHAr;
uniform highp vec4 quorl_SHAg;
uniform highp vec4 quorl_SHAb;
in highp vec3 vWorld;
in highp vec3 vNormal;
out lowp vec4 fragColor;
void main() {
 highp vec3 toCamera = normalize(_WorldSpaceCameraPos.xyz - vWorld);
 highp vec3 n = dot(vNormal, vNormal) > 1e-8 ? normalize(vNormal) : toCamera;
 n = dot(n, toCamera) < 0.0 ? -n : n;
 highp vec4 n1 = vec4(n, 1.0);
 highp vec3 ambient = max(vec3(dot(quorl_SHAr, n1), dot(quorl_SHAg, n1), dot(quorl_SHAb, n1)), vec3(0.0));
 highp vec3 light = ambient + _LightColor0.rgb * max(0.0, dot(n, _WorldSpaceLightPos0.xyz));
 fragColor = vec4(_Color.rgb * light, _Color.a);
}
#endif
" }
   SubProgram "gles " { "#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 quorl_ObjectToWorld;
uniform highp mat4 quorl_WorldToObject;
attribute highp vec4 _glesVertex;
attribute highp vec3 _glesNormal;
varying highp vec3 vWorld;
varying highp vec3 vNormal;
void main() {
 gl_Position = glstate_matrix_mvp * _glesVertex;
 vWorld = (quorl_ObjectToWorld * _glesVertex).xyz;
 highp mat3 worldToObject = mat3(quorl_WorldToObject);
 vNormal = _glesNormal * worldToObject;
}
#endif
#ifdef FRAGMENT
precision mediump float;
uniform lowp vec4 _Color;
uniform highp vec4 _WorldSpaceCameraPos;
uniform highp vec4 _WorldSpaceLightPos0;
uniform highp vec4 _LightColor0;
uniform highp vec4 quorl_SHAr;
uniform highp vec4 quorl_SHAg;
uniform highp vec4 quorl_SHAb;
varying highp vec3 vWorld;
varying highp vec3 vNormal;
void main() {
 highp vec3 toCamera = normalize(_WorldSpaceCameraPos.xyz - vWorld);
 highp vec3 n = dot(vNormal, vNormal) > 1e-8 ? normalize(vNormal) : toCamera;
 n = dot(n, toCamera) < 0.0 ? -n : n;
 highp vec4 n1 = vec4(n, 1.0);
 highp vec3 ambient = max(vec3(dot(quorl_SHAr, n1), dot(quorl_SHAg, n1), dot(quorl_SHAb, n1)), vec3(0.0));
 highp vec3 light = ambient + _LightColor0.rgb * max(0.0, dot(n, _WorldSpaceLightPos0.xyz));
 gl_FragColor = vec4(_Color.rgb * light, _Color.a);
}
#endif
" } }
 }
 Pass {
  Name "META"
  Tags { "LightMode" = "Meta" }
  Cull Off
  Program "vp" { SubProgram "gles3 " { Bind "vertex" Vertex Bind "texcoord" TexCoord0 "#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp vec4 quorl_DynamicLightmapST;
in highp vec4 _glesVertex;
in highp vec4 _glesMultiTexCoord0;
void main() {
 highp vec2 uv = _glesMultiTexCoord0.xy * quorl_DynamicLightmapST.xy + quorl_DynamicLightmapST.zw;
 gl_Position = glstate_matrix_mvp * vec4(uv, 0.0, 1.0);
}
#endif
#ifdef FRAGMENT
uniform lowp vec4 _Color;
uniform highp vec4 quorl_MetaFragmentControl;
uniform highp float quorl_OneOverOutputBoost;
uniform highp float quorl_MaxOutputValue;
out lowp vec4 fragColor;
void main() {
 highp vec3 albedo = clamp(pow(_Color.rgb, vec3(quorl_OneOverOutputBoost)), vec3(0.0), vec3(quorl_MaxOutputValue));
 fragColor = quorl_MetaFragmentControl.x > 0.5 ? vec4(albedo, 1.0) : vec4(0.0, 0.0, 0.0, 1.0);
}
#endif
" }
   SubProgram "gles " { Bind "vertex" Vertex Bind "texcoord" TexCoord0 "#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp vec4 quorl_DynamicLightmapST;
attribute highp vec4 _glesVertex;
attribute highp vec4 _glesMultiTexCoord0;
void main() {
 highp vec2 uv = _glesMultiTexCoord0.xy * quorl_DynamicLightmapST.xy + quorl_DynamicLightmapST.zw;
 gl_Position = glstate_matrix_mvp * vec4(uv, 0.0, 1.0);
}
#endif
#ifdef FRAGMENT
precision mediump float;
uniform lowp vec4 _Color;
uniform highp vec4 quorl_MetaFragmentControl;
uniform highp float quorl_OneOverOutputBoost;
uniform highp float quorl_MaxOutputValue;
void main() {
 highp vec3 albedo = clamp(pow(_Color.rgb, vec3(quorl_OneOverOutputBoost)), vec3(0.0), vec3(quorl_MaxOutputValue));
 gl_FragColor = quorl_MetaFragmentControl.x > 0.5 ? vec4(albedo, 1.0) : vec4(0.0, 0.0, 0.0, 1.0);
}
#endif
" } }
  Program "fp" { SubProgram "gles3 " { "#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp vec4 quorl_DynamicLightmapST;
in highp vec4 _glesVertex;
in highp vec4 _glesMultiTexCoord0;
void main() {
 highp vec2 uv = _glesMultiTexCoord0.xy * quorl_DynamicLightmapST.xy + quorl_DynamicLightmapST.zw;
 gl_Position = glstate_matrix_mvp * vec4(uv, 0.0, 1.0);
}
#endif
#ifdef FRAGMENT
uniform lowp vec4 _Color;
uniform highp vec4 quorl_MetaFragmentControl;
uniform highp float quorl_OneOverOutputBoost;
uniform highp float quorl_MaxOutputValue;
out lowp vec4 fragColor;
void main() {
 highp vec3 albedo = clamp(pow(_Color.rgb, vec3(quorl_OneOverOutputBoost)), vec3(0.0), vec3(quorl_MaxOutputValue));
 fragColor = quorl_MetaFragmentControl.x > 0.5 ? vec4(albedo, 1.0) : vec4(0.0, 0.0, 0.0, 1.0);
}
#endif
" }
   SubProgram "gles " { "#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp vec4 quorl_DynamicLightmapST;
attribute highp vec4 _glesVertex;
attribute highp vec4 _glesMultiTexCoord0;
void main() {
 highp vec2 uv = _glesMultiTexCoord0.xy * quorl_DynamicLightmapST.xy + quorl_DynamicLightmapST.zw;
 gl_Position = glstate_matrix_mvp * vec4(uv, 0.0, 1.0);
}
#endif
#ifdef FRAGMENT
precision mediump float;
uniform lowp vec4 _Color;
uniform highp vec4 quorl_MetaFragmentControl;
uniform highp float quorl_OneOverOutputBoost;
uniform highp float quorl_MaxOutputValue;
void main() {
 highp vec3 albedo = clamp(pow(_Color.rgb, vec3(quorl_OneOverOutputBoost)), vec3(0.0), vec3(quorl_MaxOutputValue));
 gl_FragColor = quorl_MetaFragmentControl.x > 0.5 ? vec4(albedo, 1.0) : vec4(0.0, 0.0, 0.0, 1.0);
}
#endif
" } }
 }
}
Fallback Off
}
