// Each texel of a cube face: the mean of (2 x "_Radius" + 1)^2 taps of "_MainTex" at level "_Level" around the face direction, spaced by "_Texel" x "_Scale" along the two directions across it.
Shader "Hidden/CubeBlur" {
Properties {
 _MainTex ("Cube", Cube) = "grey" {}
 _Level ("Level", Float) = 0
 _Texel ("Texel", Float) = 0.01
 _Scale ("Scale", Float) = 1
 _Radius ("Radius", Float) = 3
}
SubShader {
 Tags { "ForceSupported" = "True" }
 Pass {
  Cull Off
  ZWrite Off
  ZTest Always
  Program "vp" { SubProgram "gles3 " { Bind "vertex" Vertex Bind "texcoord" TexCoord0 "#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
in highp vec4 _glesVertex;
in highp vec4 _glesMultiTexCoord0;
out highp vec3 xlv_TEXCOORD0;
void main() {
 gl_Position = glstate_matrix_mvp * _glesVertex;
 xlv_TEXCOORD0 = _glesMultiTexCoord0.xyz;
}
#endif
#ifdef FRAGMENT
uniform highp samplerCube _MainTex;
uniform highp float _Level;
uniform highp float _Texel;
uniform highp float _Scale;
uniform highp float _Radius;
in highp vec3 xlv_TEXCOORD0;
out highp vec4 fragColor;
void main() {
 highp vec3 n = normalize(xlv_TEXCOORD0);
 highp vec3 up = abs(n.y) < 0.999 ? vec3(0.0, 1.0, 0.0) : vec3(1.0, 0.0, 0.0);
 highp vec3 t = normalize(cross(up, n));
 highp vec3 b = cross(n, t);
 int radius = int(_Radius);
 highp vec4 sum = vec4(0.0);
 for (int i = -radius; i <= radius; ++i)
  for (int j = -radius; j <= radius; ++j)
   sum += textureLod(_MainTex, n + (t * float(i) + b * float(j)) * _Texel * _Scale, _Level);
 highp float taps = float((2 * radius + 1) * (2 * radius + 1));
 fragColor = sum / taps;
}
#endif
" } }
  Program "fp" { SubProgram "gles3 " { "#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
in highp vec4 _glesVertex;
in highp vec4 _glesMultiTexCoord0;
out highp vec3 xlv_TEXCOORD0;
void main() {
 gl_Position = glstate_matrix_mvp * _glesVertex;
 xlv_TEXCOORD0 = _glesMultiTexCoord0.xyz;
}
#endif
#ifdef FRAGMENT
uniform highp samplerCube _MainTex;
uniform highp float _Level;
uniform highp float _Texel;
uniform highp float _Scale;
uniform highp float _Radius;
in highp vec3 xlv_TEXCOORD0;
out highp vec4 fragColor;
void main() {
 highp vec3 n = normalize(xlv_TEXCOORD0);
 highp vec3 up = abs(n.y) < 0.999 ? vec3(0.0, 1.0, 0.0) : vec3(1.0, 0.0, 0.0);
 highp vec3 t = normalize(cross(up, n));
 highp vec3 b = cross(n, t);
 int radius = int(_Radius);
 highp vec4 sum = vec4(0.0);
 for (int i = -radius; i <= radius; ++i)
  for (int j = -radius; j <= radius; ++j)
   sum += textureLod(_MainTex, n + (t * float(i) + b * float(j)) * _Texel * _Scale, _Level);
 highp float taps = float((2 * radius + 1) * (2 * radius + 1));
 fragColor = sum / taps;
}
#endif
" } }
 }
}
Fallback Off
}
