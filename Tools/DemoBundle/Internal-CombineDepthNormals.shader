// The camera depth-normals texture of the deferred paths: the G-buffer's (or light prepass's)
// world-space normals turned into view space (xy, scaled to 0..1) and the camera depth made linear
// to the far plane in two 8-bit parts (zw), as the depth-normals replacement pass writes them.
// Pixels without geometry keep the empty encoding (0.5, 0.5, 1, 1).
Shader "Hidden/Internal-CombineDepthNormals" {
SubShader {
 Pass {
  Cull Off
  ZWrite Off
  ZTest Always
  Program "vp" { SubProgram "gles3 " { Bind "vertex" Vertex Bind "texcoord" TexCoord0 "#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
in highp vec4 _glesVertex;
in highp vec4 _glesMultiTexCoord0;
out highp vec2 vUV;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; vUV = _glesMultiTexCoord0.xy; }
#endif
#ifdef FRAGMENT
uniform highp sampler2D _CameraNormalsTexture;
uniform highp sampler2D _CameraDepthTexture;
uniform highp mat4 quorl_WorldToCamera;
uniform highp vec4 _ZBufferParams;
in highp vec2 vUV;
out highp vec4 fragColor;
void main() {
 highp float z = texture(_CameraDepthTexture, vUV).r;
 if (z >= 1.0) { fragColor = vec4(0.5, 0.5, 1.0, 1.0); return; }
 highp vec3 n = normalize(mat3(quorl_WorldToCamera) * (texture(_CameraNormalsTexture, vUV).xyz * 2.0 - 1.0));
 highp float d = clamp(1.0 / (_ZBufferParams.x * z + _ZBufferParams.y), 0.0, 1.0);
 highp vec2 depth = vec2(d, fract(d * 255.0));
 depth.x -= depth.y / 255.0;
 fragColor = vec4(n.xy * 0.5 + 0.5, depth);
}
#endif
" } }
  Program "fp" { SubProgram "gles3 " { "#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
in highp vec4 _glesVertex;
in highp vec4 _glesMultiTexCoord0;
out highp vec2 vUV;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; vUV = _glesMultiTexCoord0.xy; }
#endif
#ifdef FRAGMENT
uniform highp sampler2D _CameraNormalsTexture;
uniform highp sampler2D _CameraDepthTexture;
uniform highp mat4 quorl_WorldToCamera;
uniform highp vec4 _ZBufferParams;
in highp vec2 vUV;
out highp vec4 fragColor;
void main() {
 highp float z = texture(_CameraDepthTexture, vUV).r;
 if (z >= 1.0) { fragColor = vec4(0.5, 0.5, 1.0, 1.0); return; }
 highp vec3 n = normalize(mat3(quorl_WorldToCamera) * (texture(_CameraNormalsTexture, vUV).xyz * 2.0 - 1.0));
 highp float d = clamp(1.0 / (_ZBufferParams.x * z + _ZBufferParams.y), 0.0, 1.0);
 highp vec2 depth = vec2(d, fract(d * 255.0));
 depth.x -= depth.y / 255.0;
 fragColor = vec4(n.xy * 0.5 + 0.5, depth);
}
#endif
" } }
 }
}
Fallback Off
}
