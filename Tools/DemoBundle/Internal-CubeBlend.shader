// Each texel of a cube face: "_TexA" and "_TexB" at level "_Level" in the face direction, mixed by "_value" (0 gives A, 1 gives B).
Shader "Hidden/CubeBlend" {
Properties {
 _TexA ("A", Cube) = "grey" {}
 _TexB ("B", Cube) = "grey" {}
 _value ("Value", Float) = 0.5
 _Level ("Level", Float) = 0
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
uniform highp samplerCube _TexA;
uniform highp samplerCube _TexB;
uniform highp float _value;
uniform highp float _Level;
in highp vec3 xlv_TEXCOORD0;
out highp vec4 fragColor;
void main() {
 fragColor = mix(textureLod(_TexA, xlv_TEXCOORD0, _Level), textureLod(_TexB, xlv_TEXCOORD0, _Level), _value);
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
uniform highp samplerCube _TexA;
uniform highp samplerCube _TexB;
uniform highp float _value;
uniform highp float _Level;
in highp vec3 xlv_TEXCOORD0;
out highp vec4 fragColor;
void main() {
 fragColor = mix(textureLod(_TexA, xlv_TEXCOORD0, _Level), textureLod(_TexB, xlv_TEXCOORD0, _Level), _value);
}
#endif
" } }
 }
}
Fallback Off
}
