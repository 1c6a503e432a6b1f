// A colour lit by the main directional light, with a little ambient so the unlit faces still read.
// The normal comes from the surface's screen-space derivatives, so meshes without normals (such as
// the default resources' cube) light by their faces.
Shader "Template/Lit Colour" {
Properties { _Color ("Colour", Color) = (1, 1, 1, 1) }
SubShader {
 Tags { "RenderType" = "Opaque" }
 Pass {
  Tags { "LightMode" = "ForwardBase" }
  Program "vp" { SubProgram "gles3 " { Bind "vertex" Vertex "#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 quorl_ObjectToWorld;
in highp vec4 _glesVertex;
out highp vec3 vWorld;
void main() {
 gl_Position = glstate_matrix_mvp * _glesVertex;
 vWorld = (quorl_ObjectToWorld * _glesVertex).xyz;
}
#endif
#ifdef FRAGMENT
uniform lowp vec4 _Color;
uniform highp vec4 _WorldSpaceLightPos0;
uniform highp vec4 _LightColor0;
in highp vec3 vWorld;
out lowp vec4 fragColor;
void main() {
 highp vec3 normal = normalize(cross(dFdy(vWorld), dFdx(vWorld)));
 highp float lit = max(dot(normal, normalize(_WorldSpaceLightPos0.xyz)), 0.0);
 fragColor = vec4(_Color.rgb * (0.25 + lit * _LightColor0.rgb), _Color.a);
}
#endif
" } }
  Program "fp" { SubProgram "gles3 " { "#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 quorl_ObjectToWorld;
in highp vec4 _glesVertex;
out highp vec3 vWorld;
void main() {
 gl_Position = glstate_matrix_mvp * _glesVertex;
 vWorld = (quorl_ObjectToWorld * _glesVertex).xyz;
}
#endif
#ifdef FRAGMENT
uniform lowp vec4 _Color;
uniform highp vec4 _WorldSpaceLightPos0;
uniform highp vec4 _LightColor0;
in highp vec3 vWorld;
out lowp vec4 fragColor;
void main() {
 highp vec3 normal = normalize(cross(dFdy(vWorld), dFdx(vWorld)));
 highp float lit = max(dot(normal, normalize(_WorldSpaceLightPos0.xyz)), 0.0);
 fragColor = vec4(_Color.rgb * (0.25 + lit * _LightColor0.rgb), _Color.a);
}
#endif
" } }
 }
}
}
