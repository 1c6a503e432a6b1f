// Screen-space motion in clip units: pass 0 draws objects from last frame's matrices, passes 1 and 2
// the camera's own motion, reprojecting the depth texture with last frame's view-projection.
Shader "Hidden/Internal-MotionVectors" {
SubShader {
 Pass {
  Tags { "LightMode" = "MotionVectors" }
  Program "vp" { SubProgram "gles3 " { Bind "vertex" Vertex "#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _PreviousVP;
uniform highp mat4 _PreviousM;
uniform highp float _MotionVectorDepthBias;
uniform highp float _HasLastPositionData;
in highp vec4 _glesVertex;
out highp vec4 vNow;
out highp vec4 vThen;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; vNow = gl_Position; vThen = _PreviousVP * (_PreviousM * _glesVertex); gl_Position.z += _MotionVectorDepthBias * gl_Position.w; }
#endif
#ifdef FRAGMENT
in highp vec4 vNow;
in highp vec4 vThen;
out highp vec4 fragColor;
void main() { highp vec2 now = vNow.xy / vNow.w; highp vec2 then = vThen.xy / vThen.w; fragColor = vec4((now - then) * 0.5, 0.0, 1.0); }
#endif
" } }
  Program "fp" { SubProgram "gles3 " { "#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _PreviousVP;
uniform highp mat4 _PreviousM;
uniform highp float _MotionVectorDepthBias;
uniform highp float _HasLastPositionData;
in highp vec4 _glesVertex;
out highp vec4 vNow;
out highp vec4 vThen;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; vNow = gl_Position; vThen = _PreviousVP * (_PreviousM * _glesVertex); gl_Position.z += _MotionVectorDepthBias * gl_Position.w; }
#endif
#ifdef FRAGMENT
in highp vec4 vNow;
in highp vec4 vThen;
out highp vec4 fragColor;
void main() { highp vec2 now = vNow.xy / vNow.w; highp vec2 then = vThen.xy / vThen.w; fragColor = vec4((now - then) * 0.5, 0.0, 1.0); }
#endif
" } }
 }
 Pass {
  ZTest Always Cull Off ZWrite Off
  Program "vp" { SubProgram "gles3 " { Bind "vertex" Vertex "#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
in highp vec4 _glesVertex;
out highp vec2 vUV;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; vUV = _glesVertex.xy; }
#endif
#ifdef FRAGMENT
uniform highp sampler2D _CameraDepthTexture;
uniform highp mat4 _PreviousVP;
uniform highp mat4 quorl_CameraInvProjection;
uniform highp mat4 quorl_CameraToWorld;
in highp vec2 vUV;
out highp vec4 fragColor;
void main() {
 highp float depth = texelFetch(_CameraDepthTexture, ivec2(vUV * vec2(textureSize(_CameraDepthTexture, 0))), 0).r;
 highp vec4 clip = quorl_CameraInvProjection * vec4(vUV * 2.0 - 1.0, depth * 2.0 - 1.0, 1.0);
 highp vec3 view = clip.xyz / clip.w;
 highp vec4 then = _PreviousVP * (quorl_CameraToWorld * vec4(view.xy, -view.z, 1.0));
 fragColor = vec4((vUV * 2.0 - 1.0 - then.xy / then.w) * 0.5, 0.0, 1.0);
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
uniform highp mat4 _PreviousVP;
uniform highp mat4 quorl_CameraInvProjection;
uniform highp mat4 quorl_CameraToWorld;
in highp vec2 vUV;
out highp vec4 fragColor;
void main() {
 highp float depth = texelFetch(_CameraDepthTexture, ivec2(vUV * vec2(textureSize(_CameraDepthTexture, 0))), 0).r;
 highp vec4 clip = quorl_CameraInvProjection * vec4(vUV * 2.0 - 1.0, depth * 2.0 - 1.0, 1.0);
 highp vec3 view = clip.xyz / clip.w;
 highp vec4 then = _PreviousVP * (quorl_CameraToWorld * vec4(view.xy, -view.z, 1.0));
 fragColor = vec4((vUV * 2.0 - 1.0 - then.xy / then.w) * 0.5, 0.0, 1.0);
}
#endif
" } }
 }
 Pass {
  ZTest Always Cull Off ZWrite Off
  Program "vp" { SubProgram "gles3 " { Bind "vertex" Vertex "#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
in highp vec4 _glesVertex;
out highp vec2 vUV;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; vUV = _glesVertex.xy; }
#endif
#ifdef FRAGMENT
uniform highp sampler2D _CameraDepthTexture;
uniform highp mat4 _PreviousVP;
uniform highp mat4 quorl_CameraInvProjection;
uniform highp mat4 quorl_CameraToWorld;
in highp vec2 vUV;
out highp vec4 fragColor;
void main() {
 highp float depth = texelFetch(_CameraDepthTexture, ivec2(vUV * vec2(textureSize(_CameraDepthTexture, 0))), 0).r;
 highp vec4 clip = quorl_CameraInvProjection * vec4(vUV * 2.0 - 1.0, depth * 2.0 - 1.0, 1.0);
 highp vec3 view = clip.xyz / clip.w;
 highp vec4 then = _PreviousVP * (quorl_CameraToWorld * vec4(view.xy, -view.z, 1.0));
 fragColor = vec4((vUV * 2.0 - 1.0 - then.xy / then.w) * 0.5, 0.0, 1.0);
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
uniform highp mat4 _PreviousVP;
uniform highp mat4 quorl_CameraInvProjection;
uniform highp mat4 quorl_CameraToWorld;
in highp vec2 vUV;
out highp vec4 fragColor;
void main() {
 highp float depth = texelFetch(_CameraDepthTexture, ivec2(vUV * vec2(textureSize(_CameraDepthTexture, 0))), 0).r;
 highp vec4 clip = quorl_CameraInvProjection * vec4(vUV * 2.0 - 1.0, depth * 2.0 - 1.0, 1.0);
 highp vec3 view = clip.xyz / clip.w;
 highp vec4 then = _PreviousVP * (quorl_CameraToWorld * vec4(view.xy, -view.z, 1.0));
 fragColor = vec4((vUV * 2.0 - 1.0 - then.xy / then.w) * 0.5, 0.0, 1.0);
}
#endif
" } }
 }
}
Fallback Off
}
