// The camera depth-normals texture: objects whose "RenderType" is "Opaque" write their view-space
// normal (xy, scaled to 0..1) and linear depth to the far plane in two 8-bit parts (zw).
Shader "Hidden/Internal-DepthNormalsTexture" {
SubShader {
 Tags { "RenderType" = "Opaque" }
 Pass {
  Program "vp" { SubProgram "gles3 " { Bind "vertex" Vertex "#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 glstate_matrix_modelview0;
in highp vec4 _glesVertex;
out highp vec3 vView;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; vView = (glstate_matrix_modelview0 * _glesVertex).xyz; }
#endif
#ifdef FRAGMENT
uniform highp vec4 _ProjectionParams;
in highp vec3 vView;
out highp vec4 fragColor;
void main() { highp vec3 n = normalize(cross(dFdx(vView), dFdy(vView))); highp float d = clamp(-vView.z / _ProjectionParams.z, 0.0, 1.0); highp vec2 depth = vec2(d, fract(d * 255.0)); depth.x -= depth.y / 255.0; fragColor = vec4(n.xy * 0.5 + 0.5, depth); }
#endif
" } }
  Program "fp" { SubProgram "gles3 " { "#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 glstate_matrix_modelview0;
in highp vec4 _glesVertex;
out highp vec3 vView;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; vView = (glstate_matrix_modelview0 * _glesVertex).xyz; }
#endif
#ifdef FRAGMENT
uniform highp vec4 _ProjectionParams;
in highp vec3 vView;
out highp vec4 fragColor;
void main() { highp vec3 n = normalize(cross(dFdx(vView), dFdy(vView))); highp float d = clamp(-vView.z / _ProjectionParams.z, 0.0, 1.0); highp vec2 depth = vec2(d, fract(d * 255.0)); depth.x -= depth.y / 255.0; fragColor = vec4(n.xy * 0.5 + 0.5, depth); }
#endif
" } }
 }
}
Fallback Off
}
