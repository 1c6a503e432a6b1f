// Collects a directional light's cascaded shadow map into a screen mask: each pixel's world position
// from the camera depth and inverse projection, its cascade by depth range (or split sphere), the map
// compared there.
Shader "Hidden/Internal-ScreenSpaceShadows" {
SubShader {
 Pass {
  ZTest Always
  Cull Off
  ZWrite Off
  Program "vp" { SubProgram "gles3 " { Bind "vertex" Vertex "#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
in highp vec4 _glesVertex;
out highp vec2 vUV;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; vUV = _glesVertex.xy; }
#endif
#ifdef FRAGMENT
uniform highp sampler2D _CameraDepthTexture;
uniform highp sampler2DShadow _ShadowMapTexture;
uniform highp mat4 quorl_CameraInvProjection;
uniform highp mat4 quorl_CameraToWorld;
uniform highp mat4 quorl_WorldToShadow0;
uniform highp mat4 quorl_WorldToShadow1;
uniform highp mat4 quorl_WorldToShadow2;
uniform highp mat4 quorl_WorldToShadow3;
uniform highp vec4 _LightSplitsNear;
uniform highp vec4 _LightSplitsFar;
uniform highp vec4 quorl_ShadowSplitSpheres0;
uniform highp vec4 quorl_ShadowSplitSpheres1;
uniform highp vec4 quorl_ShadowSplitSpheres2;
uniform highp vec4 quorl_ShadowSplitSpheres3;
uniform highp vec4 quorl_ShadowSplitSqRadii;
uniform highp vec4 _LightShadowData;
in highp vec2 vUV;
out lowp vec4 fragColor;
// The first cascade whose depth range holds the point; 4 beyond the last.
highp int Cascade(highp vec3 world, highp float z) {
 for (int k = 0; k < 4; ++k) { if (z >= _LightSplitsNear[k] && z < _LightSplitsFar[k]) return k; }
 return 4;
}
void main() {
 // Depth textures are read texel by texel: OpenGL ES does not filter them.
 highp float depth = texelFetch(_CameraDepthTexture, ivec2(vUV * vec2(textureSize(_CameraDepthTexture, 0))), 0).r;
 highp vec4 clip = quorl_CameraInvProjection * vec4(vUV * 2.0 - 1.0, depth * 2.0 - 1.0, 1.0);
 highp vec3 view = clip.xyz / clip.w;
 highp vec4 world = quorl_CameraToWorld * vec4(view.xy, -view.z, 1.0);
 highp int cascade = Cascade(world.xyz, -view.z);
 if (cascade > 3) { fragColor = vec4(1.0); return; }
 highp mat4 toShadow = cascade == 0 ? quorl_WorldToShadow0 : cascade == 1 ? quorl_WorldToShadow1 : cascade == 2 ? quorl_WorldToShadow2 : quorl_WorldToShadow3;
 highp vec4 coord = toShadow * world;
 fragColor = vec4(mix(_LightShadowData.x, 1.0, texture(_ShadowMapTexture, coord.xyz)));
}
#endif
" }
   SubProgram "gles3 " { Bind "vertex" Vertex Keywords { "SHADOWS_SPLIT_SPHERES" } "#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
in highp vec4 _glesVertex;
out highp vec2 vUV;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; vUV = _glesVertex.xy; }
#endif
#ifdef FRAGMENT
uniform highp sampler2D _CameraDepthTexture;
uniform highp sampler2DShadow _ShadowMapTexture;
uniform highp mat4 quorl_CameraInvProjection;
uniform highp mat4 quorl_CameraToWorld;
uniform highp mat4 quorl_WorldToShadow0;
uniform highp mat4 quorl_WorldToShadow1;
uniform highp mat4 quorl_WorldToShadow2;
uniform highp mat4 quorl_WorldToShadow3;
uniform highp vec4 _LightSplitsNear;
uniform highp vec4 _LightSplitsFar;
uniform highp vec4 quorl_ShadowSplitSpheres0;
uniform highp vec4 quorl_ShadowSplitSpheres1;
uniform highp vec4 quorl_ShadowSplitSpheres2;
uniform highp vec4 quorl_ShadowSplitSpheres3;
uniform highp vec4 quorl_ShadowSplitSqRadii;
uniform highp vec4 _LightShadowData;
in highp vec2 vUV;
out lowp vec4 fragColor;
// The first cascade whose sphere holds the point; 4 outside every sphere.
highp int Cascade(highp vec3 world, highp float z) {
 highp vec4 centres[4] = vec4[4](quorl_ShadowSplitSpheres0, quorl_ShadowSplitSpheres1, quorl_ShadowSplitSpheres2, quorl_ShadowSplitSpheres3);
 for (int k = 0; k < 4; ++k) { highp vec3 d = world - centres[k].xyz; if (dot(d, d) < quorl_ShadowSplitSqRadii[k]) return k; }
 return 4;
}
void main() {
 // Depth textures are read texel by texel: OpenGL ES does not filter them.
 highp float depth = texelFetch(_CameraDepthTexture, ivec2(vUV * vec2(textureSize(_CameraDepthTexture, 0))), 0).r;
 highp vec4 clip = quorl_CameraInvProjection * vec4(vUV * 2.0 - 1.0, depth * 2.0 - 1.0, 1.0);
 highp vec3 view = clip.xyz / clip.w;
 highp vec4 world = quorl_CameraToWorld * vec4(view.xy, -view.z, 1.0);
 highp int cascade = Cascade(world.xyz, -view.z);
 if (cascade > 3) { fragColor = vec4(1.0); return; }
 highp mat4 toShadow = cascade == 0 ? quorl_WorldToShadow0 : cascade == 1 ? quorl_WorldToShadow1 : cascade == 2 ? quorl_WorldToShadow2 : quorl_WorldToShadow3;
 highp vec4 coord = toShadow * world;
 fragColor = vec4(mix(_LightShadowData.x, 1.0, texture(_ShadowMapTexture, coord.xyz)));
}
#endif
" } }
  Program "fp" { SubProgram "gles3 " { "#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
in highp vec4 _glesVertex;
out highp vec2 vUV;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; vUV = _glesVertex.xy; }
#endif
#ifdef FRAGMENT
uniform highp sampler2D _CameraDepthTexture;
uniform highp sampler2DShadow _ShadowMapTexture;
uniform highp mat4 quorl_CameraInvProjection;
uniform highp mat4 quorl_CameraToWorld;
uniform highp mat4 quorl_WorldToShadow0;
uniform highp mat4 quorl_WorldToShadow1;
uniform highp mat4 quorl_WorldToShadow2;
uniform highp mat4 quorl_WorldToShadow3;
uniform highp vec4 _LightSplitsNear;
uniform highp vec4 _LightSplitsFar;
uniform highp vec4 quorl_ShadowSplitSpheres0;
uniform highp vec4 quorl_ShadowSplitSpheres1;
uniform highp vec4 quorl_ShadowSplitSpheres2;
uniform highp vec4 quorl_ShadowSplitSpheres3;
uniform highp vec4 quorl_ShadowSplitSqRadii;
uniform highp vec4 _LightShadowData;
in highp vec2 vUV;
out lowp vec4 fragColor;
// The first cascade whose depth range holds the point; 4 beyond the last.
highp int Cascade(highp vec3 world, highp float z) {
 for (int k = 0; k < 4; ++k) { if (z >= _LightSplitsNear[k] && z < _LightSplitsFar[k]) return k; }
 return 4;
}
void main() {
 // Depth textures are read texel by texel: OpenGL ES does not filter them.
 highp float depth = texelFetch(_CameraDepthTexture, ivec2(vUV * vec2(textureSize(_CameraDepthTexture, 0))), 0).r;
 highp vec4 clip = quorl_CameraInvProjection * vec4(vUV * 2.0 - 1.0, depth * 2.0 - 1.0, 1.0);
 highp vec3 view = clip.xyz / clip.w;
 highp vec4 world = quorl_CameraToWorld * vec4(view.xy, -view.z, 1.0);
 highp int cascade = Cascade(world.xyz, -view.z);
 if (cascade > 3) { fragColor = vec4(1.0); return; }
 highp mat4 toShadow = cascade == 0 ? quorl_WorldToShadow0 : cascade == 1 ? quorl_WorldToShadow1 : cascade == 2 ? quorl_WorldToShadow2 : quorl_WorldToShadow3;
 highp vec4 coord = toShadow * world;
 fragColor = vec4(mix(_LightShadowData.x, 1.0, texture(_ShadowMapTexture, coord.xyz)));
}
#endif
" }
   SubProgram "gles3 " { Keywords { "SHADOWS_SPLIT_SPHERES" } "#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
in highp vec4 _glesVertex;
out highp vec2 vUV;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; vUV = _glesVertex.xy; }
#endif
#ifdef FRAGMENT
uniform highp sampler2D _CameraDepthTexture;
uniform highp sampler2DShadow _ShadowMapTexture;
uniform highp mat4 quorl_CameraInvProjection;
uniform highp mat4 quorl_CameraToWorld;
uniform highp mat4 quorl_WorldToShadow0;
uniform highp mat4 quorl_WorldToShadow1;
uniform highp mat4 quorl_WorldToShadow2;
uniform highp mat4 quorl_WorldToShadow3;
uniform highp vec4 _LightSplitsNear;
uniform highp vec4 _LightSplitsFar;
uniform highp vec4 quorl_ShadowSplitSpheres0;
uniform highp vec4 quorl_ShadowSplitSpheres1;
uniform highp vec4 quorl_ShadowSplitSpheres2;
uniform highp vec4 quorl_ShadowSplitSpheres3;
uniform highp vec4 quorl_ShadowSplitSqRadii;
uniform highp vec4 _LightShadowData;
in highp vec2 vUV;
out lowp vec4 fragColor;
// The first cascade whose sphere holds the point; 4 outside every sphere.
highp int Cascade(highp vec3 world, highp float z) {
 highp vec4 centres[4] = vec4[4](quorl_ShadowSplitSpheres0, quorl_ShadowSplitSpheres1, quorl_ShadowSplitSpheres2, quorl_ShadowSplitSpheres3);
 for (int k = 0; k < 4; ++k) { highp vec3 d = world - centres[k].xyz; if (dot(d, d) < quorl_ShadowSplitSqRadii[k]) return k; }
 return 4;
}
void main() {
 // Depth textures are read texel by texel: OpenGL ES does not filter them.
 highp float depth = texelFetch(_CameraDepthTexture, ivec2(vUV * vec2(textureSize(_CameraDepthTexture, 0))), 0).r;
 highp vec4 clip = quorl_CameraInvProjection * vec4(vUV * 2.0 - 1.0, depth * 2.0 - 1.0, 1.0);
 highp vec3 view = clip.xyz / clip.w;
 highp vec4 world = quorl_CameraToWorld * vec4(view.xy, -view.z, 1.0);
 highp int cascade = Cascade(world.xyz, -view.z);
 if (cascade > 3) { fragColor = vec4(1.0); return; }
 highp mat4 toShadow = cascade == 0 ? quorl_WorldToShadow0 : cascade == 1 ? quorl_WorldToShadow1 : cascade == 2 ? quorl_WorldToShadow2 : quorl_WorldToShadow3;
 highp vec4 coord = toShadow * world;
 fragColor = vec4(mix(_LightShadowData.x, 1.0, texture(_ShadowMapTexture, coord.xyz)));
}
#endif
" } }
 }
 Pass {
  Tags { "ShadowmapFilter" = "PCF_5x5" }
  ZTest Always
  Cull Off
  ZWrite Off
  Program "vp" { SubProgram "gles3 " { Bind "vertex" Vertex "#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
in highp vec4 _glesVertex;
out highp vec2 vUV;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; vUV = _glesVertex.xy; }
#endif
#ifdef FRAGMENT
uniform highp sampler2D _CameraDepthTexture;
uniform highp sampler2DShadow _ShadowMapTexture;
uniform highp mat4 quorl_CameraInvProjection;
uniform highp mat4 quorl_CameraToWorld;
uniform highp mat4 quorl_WorldToShadow0;
uniform highp mat4 quorl_WorldToShadow1;
uniform highp mat4 quorl_WorldToShadow2;
uniform highp mat4 quorl_WorldToShadow3;
uniform highp vec4 _LightSplitsNear;
uniform highp vec4 _LightSplitsFar;
uniform highp vec4 quorl_ShadowSplitSpheres0;
uniform highp vec4 quorl_ShadowSplitSpheres1;
uniform highp vec4 quorl_ShadowSplitSpheres2;
uniform highp vec4 quorl_ShadowSplitSpheres3;
uniform highp vec4 quorl_ShadowSplitSqRadii;
uniform highp vec4 _LightShadowData;
in highp vec2 vUV;
out lowp vec4 fragColor;
// The first cascade whose depth range holds the point; 4 beyond the last.
highp int Cascade(highp vec3 world, highp float z) {
 for (int k = 0; k < 4; ++k) { if (z >= _LightSplitsNear[k] && z < _LightSplitsFar[k]) return k; }
 return 4;
}
void main() {
 // Depth textures are read texel by texel: OpenGL ES does not filter them.
 highp float depth = texelFetch(_CameraDepthTexture, ivec2(vUV * vec2(textureSize(_CameraDepthTexture, 0))), 0).r;
 highp vec4 clip = quorl_CameraInvProjection * vec4(vUV * 2.0 - 1.0, depth * 2.0 - 1.0, 1.0);
 highp vec3 view = clip.xyz / clip.w;
 highp vec4 world = quorl_CameraToWorld * vec4(view.xy, -view.z, 1.0);
 highp int cascade = Cascade(world.xyz, -view.z);
 if (cascade > 3) { fragColor = vec4(1.0); return; }
 highp mat4 toShadow = cascade == 0 ? quorl_WorldToShadow0 : cascade == 1 ? quorl_WorldToShadow1 : cascade == 2 ? quorl_WorldToShadow2 : quorl_WorldToShadow3;
 highp vec4 coord = toShadow * world;
 fragColor = vec4(mix(_LightShadowData.x, 1.0, texture(_ShadowMapTexture, coord.xyz)));
}
#endif
" }
   SubProgram "gles3 " { Bind "vertex" Vertex Keywords { "SHADOWS_SPLIT_SPHERES" } "#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
in highp vec4 _glesVertex;
out highp vec2 vUV;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; vUV = _glesVertex.xy; }
#endif
#ifdef FRAGMENT
uniform highp sampler2D _CameraDepthTexture;
uniform highp sampler2DShadow _ShadowMapTexture;
uniform highp mat4 quorl_CameraInvProjection;
uniform highp mat4 quorl_CameraToWorld;
uniform highp mat4 quorl_WorldToShadow0;
uniform highp mat4 quorl_WorldToShadow1;
uniform highp mat4 quorl_WorldToShadow2;
uniform highp mat4 quorl_WorldToShadow3;
uniform highp vec4 _LightSplitsNear;
uniform highp vec4 _LightSplitsFar;
uniform highp vec4 quorl_ShadowSplitSpheres0;
uniform highp vec4 quorl_ShadowSplitSpheres1;
uniform highp vec4 quorl_ShadowSplitSpheres2;
uniform highp vec4 quorl_ShadowSplitSpheres3;
uniform highp vec4 quorl_ShadowSplitSqRadii;
uniform highp vec4 _LightShadowData;
in highp vec2 vUV;
out lowp vec4 fragColor;
// The first cascade whose sphere holds the point; 4 outside every sphere.
highp int Cascade(highp vec3 world, highp float z) {
 highp vec4 centres[4] = vec4[4](quorl_ShadowSplitSpheres0, quorl_ShadowSplitSpheres1, quorl_ShadowSplitSpheres2, quorl_ShadowSplitSpheres3);
 for (int k = 0; k < 4; ++k) { highp vec3 d = world - centres[k].xyz; if (dot(d, d) < quorl_ShadowSplitSqRadii[k]) return k; }
 return 4;
}
void main() {
 // Depth textures are read texel by texel: OpenGL ES does not filter them.
 highp float depth = texelFetch(_CameraDepthTexture, ivec2(vUV * vec2(textureSize(_CameraDepthTexture, 0))), 0).r;
 highp vec4 clip = quorl_CameraInvProjection * vec4(vUV * 2.0 - 1.0, depth * 2.0 - 1.0, 1.0);
 highp vec3 view = clip.xyz / clip.w;
 highp vec4 world = quorl_CameraToWorld * vec4(view.xy, -view.z, 1.0);
 highp int cascade = Cascade(world.xyz, -view.z);
 if (cascade > 3) { fragColor = vec4(1.0); return; }
 highp mat4 toShadow = cascade == 0 ? quorl_WorldToShadow0 : cascade == 1 ? quorl_WorldToShadow1 : cascade == 2 ? quorl_WorldToShadow2 : quorl_WorldToShadow3;
 highp vec4 coord = toShadow * world;
 fragColor = vec4(mix(_LightShadowData.x, 1.0, texture(_ShadowMapTexture, coord.xyz)));
}
#endif
" } }
  Program "fp" { SubProgram "gles3 " { "#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
in highp vec4 _glesVertex;
out highp vec2 vUV;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; vUV = _glesVertex.xy; }
#endif
#ifdef FRAGMENT
uniform highp sampler2D _CameraDepthTexture;
uniform highp sampler2DShadow _ShadowMapTexture;
uniform highp mat4 quorl_CameraInvProjection;
uniform highp mat4 quorl_CameraToWorld;
uniform highp mat4 quorl_WorldToShadow0;
uniform highp mat4 quorl_WorldToShadow1;
uniform highp mat4 quorl_WorldToShadow2;
uniform highp mat4 quorl_WorldToShadow3;
uniform highp vec4 _LightSplitsNear;
uniform highp vec4 _LightSplitsFar;
uniform highp vec4 quorl_ShadowSplitSpheres0;
uniform highp vec4 quorl_ShadowSplitSpheres1;
uniform highp vec4 quorl_ShadowSplitSpheres2;
uniform highp vec4 quorl_ShadowSplitSpheres3;
uniform highp vec4 quorl_ShadowSplitSqRadii;
uniform highp vec4 _LightShadowData;
in highp vec2 vUV;
out lowp vec4 fragColor;
// The first cascade whose depth range holds the point; 4 beyond the last.
highp int Cascade(highp vec3 world, highp float z) {
 for (int k = 0; k < 4; ++k) { if (z >= _LightSplitsNear[k] && z < _LightSplitsFar[k]) return k; }
 return 4;
}
void main() {
 // Depth textures are read texel by texel: OpenGL ES does not filter them.
 highp float depth = texelFetch(_CameraDepthTexture, ivec2(vUV * vec2(textureSize(_CameraDepthTexture, 0))), 0).r;
 highp vec4 clip = quorl_CameraInvProjection * vec4(vUV * 2.0 - 1.0, depth * 2.0 - 1.0, 1.0);
 highp vec3 view = clip.xyz / clip.w;
 highp vec4 world = quorl_CameraToWorld * vec4(view.xy, -view.z, 1.0);
 highp int cascade = Cascade(world.xyz, -view.z);
 if (cascade > 3) { fragColor = vec4(1.0); return; }
 highp mat4 toShadow = cascade == 0 ? quorl_WorldToShadow0 : cascade == 1 ? quorl_WorldToShadow1 : cascade == 2 ? quorl_WorldToShadow2 : quorl_WorldToShadow3;
 highp vec4 coord = toShadow * world;
 fragColor = vec4(mix(_LightShadowData.x, 1.0, texture(_ShadowMapTexture, coord.xyz)));
}
#endif
" }
   SubProgram "gles3 " { Keywords { "SHADOWS_SPLIT_SPHERES" } "#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
in highp vec4 _glesVertex;
out highp vec2 vUV;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; vUV = _glesVertex.xy; }
#endif
#ifdef FRAGMENT
uniform highp sampler2D _CameraDepthTexture;
uniform highp sampler2DShadow _ShadowMapTexture;
uniform highp mat4 quorl_CameraInvProjection;
uniform highp mat4 quorl_CameraToWorld;
uniform highp mat4 quorl_WorldToShadow0;
uniform highp mat4 quorl_WorldToShadow1;
uniform highp mat4 quorl_WorldToShadow2;
uniform highp mat4 quorl_WorldToShadow3;
uniform highp vec4 _LightSplitsNear;
uniform highp vec4 _LightSplitsFar;
uniform highp vec4 quorl_ShadowSplitSpheres0;
uniform highp vec4 quorl_ShadowSplitSpheres1;
uniform highp vec4 quorl_ShadowSplitSpheres2;
uniform highp vec4 quorl_ShadowSplitSpheres3;
uniform highp vec4 quorl_ShadowSplitSqRadii;
uniform highp vec4 _LightShadowData;
in highp vec2 vUV;
out lowp vec4 fragColor;
// The first cascade whose sphere holds the point; 4 outside every sphere.
highp int Cascade(highp vec3 world, highp float z) {
 highp vec4 centres[4] = vec4[4](quorl_ShadowSplitSpheres0, quorl_ShadowSplitSpheres1, quorl_ShadowSplitSpheres2, quorl_ShadowSplitSpheres3);
 for (int k = 0; k < 4; ++k) { highp vec3 d = world - centres[k].xyz; if (dot(d, d) < quorl_ShadowSplitSqRadii[k]) return k; }
 return 4;
}
void main() {
 // Depth textures are read texel by texel: OpenGL ES does not filter them.
 highp float depth = texelFetch(_CameraDepthTexture, ivec2(vUV * vec2(textureSize(_CameraDepthTexture, 0))), 0).r;
 highp vec4 clip = quorl_CameraInvProjection * vec4(vUV * 2.0 - 1.0, depth * 2.0 - 1.0, 1.0);
 highp vec3 view = clip.xyz / clip.w;
 highp vec4 world = quorl_CameraToWorld * vec4(view.xy, -view.z, 1.0);
 highp int cascade = Cascade(world.xyz, -view.z);
 if (cascade > 3) { fragColor = vec4(1.0); return; }
 highp mat4 toShadow = cascade == 0 ? quorl_WorldToShadow0 : cascade == 1 ? quorl_WorldToShadow1 : cascade == 2 ? quorl_WorldToShadow2 : quorl_WorldToShadow3;
 highp vec4 coord = toShadow * world;
 fragColor = vec4(mix(_LightShadowData.x, 1.0, texture(_ShadowMapTexture, coord.xyz)));
}
#endif
" } }
 }
}
Fallback Off
}
