// The demo's lit colour with a mirror finish: the ambient light and the main directional light
// light the colour, and the reflection probe the renderer is in (or the scene's default reflection)
// adds its cube, seen along the view ray mirrored about the surface normal and scaled by the
// reflection colour; fogged like the lit colour.
Shader "Demo/Lit Reflective" {
Properties { _Color ("Colour", Color) = (1, 1, 1, 1) _ReflectColor ("Reflection Colour", Color) = (1, 1, 1, 1) }
SubShader {
 Tags { "RenderType" = "Opaque" }
 Pass {
  Tags { "LightMode" = "ForwardBase" }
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
uniform lowp vec4 _ReflectColor;
uniform highp vec4 _WorldSpaceLightPos0;
uniform highp vec4 _LightColor0;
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
uniform highp samplerCube quorl_SpecCube0;
uniform highp vec4 quorl_SpecCube0_HDR;
// The probe's cube along the view ray mirrored about the normal, decoded from its storage.
highp vec3 Reflection(highp vec3 n) {
 highp vec4 texel = texture(quorl_SpecCube0, reflect(vWorld - _WorldSpaceCameraPos.xyz, n));
 return quorl_SpecCube0_HDR.x * pow(texel.a, quorl_SpecCube0_HDR.y) * texel.rgb;
}
void main() {
 highp vec3 n = SurfaceNormal();
 highp vec3 light = Ambient(n) + _LightColor0.rgb * max(0.0, dot(n, _WorldSpaceLightPos0.xyz));
 fragColor = vec4(_Color.rgb * light + _ReflectColor.rgb * Reflection(n), _Color.a);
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
uniform lowp vec4 _ReflectColor;
uniform highp vec4 _WorldSpaceLightPos0;
uniform highp vec4 _LightColor0;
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
uniform highp samplerCube quorl_SpecCube0;
uniform highp vec4 quorl_SpecCube0_HDR;
// The probe's cube along the view ray mirrored about the normal, decoded from its storage.
highp vec3 Reflection(highp vec3 n) {
 highp vec4 texel = texture(quorl_SpecCube0, reflect(vWorld - _WorldSpaceCameraPos.xyz, n));
 return quorl_SpecCube0_HDR.x * pow(texel.a, quorl_SpecCube0_HDR.y) * texel.rgb;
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
 highp vec3 light = Ambient(n) + _LightColor0.rgb * max(0.0, dot(n, _WorldSpaceLightPos0.xyz));
 fragColor = vec4(mix(quorl_FogColor.rgb, _Color.rgb * light + _ReflectColor.rgb * Reflection(n), FogVisibility()), _Color.a);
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
uniform lowp vec4 _ReflectColor;
uniform highp vec4 _WorldSpaceLightPos0;
uniform highp vec4 _LightColor0;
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
uniform highp samplerCube quorl_SpecCube0;
uniform highp vec4 quorl_SpecCube0_HDR;
// The probe's cube along the view ray mirrored about the normal, decoded from its storage.
highp vec3 Reflection(highp vec3 n) {
 highp vec4 texel = texture(quorl_SpecCube0, reflect(vWorld - _WorldSpaceCameraPos.xyz, n));
 return quorl_SpecCube0_HDR.x * pow(texel.a, quorl_SpecCube0_HDR.y) * texel.rgb;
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
 highp vec3 light = Ambient(n) + _LightColor0.rgb * max(0.0, dot(n, _WorldSpaceLightPos0.xyz));
 fragColor = vec4(mix(quorl_FogColor.rgb, _Color.rgb * light + _ReflectColor.rgb * Reflection(n), FogVisibility()), _Color.a);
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
uniform lowp vec4 _ReflectColor;
uniform highp vec4 _WorldSpaceLightPos0;
uniform highp vec4 _LightColor0;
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
uniform highp samplerCube quorl_SpecCube0;
uniform highp vec4 quorl_SpecCube0_HDR;
// The probe's cube along the view ray mirrored about the normal, decoded from its storage.
highp vec3 Reflection(highp vec3 n) {
 highp vec4 texel = texture(quorl_SpecCube0, reflect(vWorld - _WorldSpaceCameraPos.xyz, n));
 return quorl_SpecCube0_HDR.x * pow(texel.a, quorl_SpecCube0_HDR.y) * texel.rgb;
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
 highp vec3 light = Ambient(n) + _LightColor0.rgb * max(0.0, dot(n, _WorldSpaceLightPos0.xyz));
 fragColor = vec4(mix(quorl_FogColor.rgb, _Color.rgb * light + _ReflectColor.rgb * Reflection(n), FogVisibility()), _Color.a);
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
uniform lowp vec4 _ReflectColor;
uniform highp vec4 _WorldSpaceLightPos0;
uniform highp vec4 _LightColor0;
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
uniform highp samplerCube quorl_SpecCube0;
uniform highp vec4 quorl_SpecCube0_HDR;
// The probe's cube along the view ray mirrored about the normal, decoded from its storage.
highp vec3 Reflection(highp vec3 n) {
 highp vec4 texel = texture(quorl_SpecCube0, reflect(vWorld - _WorldSpaceCameraPos.xyz, n));
 return quorl_SpecCube0_HDR.x * pow(texel.a, quorl_SpecCube0_HDR.y) * texel.rgb;
}
void main() {
 highp vec3 n = SurfaceNormal();
 highp vec3 light = Ambient(n) + _LightColor0.rgb * max(0.0, dot(n, _WorldSpaceLightPos0.xyz));
 fragColor = vec4(_Color.rgb * light + _ReflectColor.rgb * Reflection(n), _Color.a);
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
uniform lowp vec4 _ReflectColor;
uniform highp vec4 _WorldSpaceLightPos0;
uniform highp vec4 _LightColor0;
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
uniform highp samplerCube quorl_SpecCube0;
uniform highp vec4 quorl_SpecCube0_HDR;
// The probe's cube along the view ray mirrored about the normal, decoded from its storage.
highp vec3 Reflection(highp vec3 n) {
 highp vec4 texel = texture(quorl_SpecCube0, reflect(vWorld - _WorldSpaceCameraPos.xyz, n));
 return quorl_SpecCube0_HDR.x * pow(texel.a, quorl_SpecCube0_HDR.y) * texel.rgb;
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
 highp vec3 light = Ambient(n) + _LightColor0.rgb * max(0.0, dot(n, _WorldSpaceLightPos0.xyz));
 fragColor = vec4(mix(quorl_FogColor.rgb, _Color.rgb * light + _ReflectColor.rgb * Reflection(n), FogVisibility()), _Color.a);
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
uniform lowp vec4 _ReflectColor;
uniform highp vec4 _WorldSpaceLightPos0;
uniform highp vec4 _LightColor0;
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
uniform highp samplerCube quorl_SpecCube0;
uniform highp vec4 quorl_SpecCube0_HDR;
// The probe's cube along the view ray mirrored about the normal, decoded from its storage.
highp vec3 Reflection(highp vec3 n) {
 highp vec4 texel = texture(quorl_SpecCube0, reflect(vWorld - _WorldSpaceCameraPos.xyz, n));
 return quorl_SpecCube0_HDR.x * pow(texel.a, quorl_SpecCube0_HDR.y) * texel.rgb;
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
 highp vec3 light = Ambient(n) + _LightColor0.rgb * max(0.0, dot(n, _WorldSpaceLightPos0.xyz));
 fragColor = vec4(mix(quorl_FogColor.rgb, _Color.rgb * light + _ReflectColor.rgb * Reflection(n), FogVisibility()), _Color.a);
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
uniform lowp vec4 _ReflectColor;
uniform highp vec4 _WorldSpaceLightPos0;
uniform highp vec4 _LightColor0;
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
uniform highp samplerCube quorl_SpecCube0;
uniform highp vec4 quorl_SpecCube0_HDR;
// The probe's cube along the view ray mirrored about the normal, decoded from its storage.
highp vec3 Reflection(highp vec3 n) {
 highp vec4 texel = texture(quorl_SpecCube0, reflect(vWorld - _WorldSpaceCameraPos.xyz, n));
 return quorl_SpecCube0_HDR.x * pow(texel.a, quorl_SpecCube0_HDR.y) * texel.rgb;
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
 highp vec3 light = Ambient(n) + _LightColor0.rgb * max(0.0, dot(n, _WorldSpaceLightPos0.xyz));
 fragColor = vec4(mix(quorl_FogColor.rgb, _Color.rgb * light + _ReflectColor.rgb * Reflection(n), FogVisibility()), _Color.a);
}
#endif
" } }
 }
}
Fallback Off
}
