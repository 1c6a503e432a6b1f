// Without a lightmap the final pass draws the plain colour, as the forward twin of this fixture does;
// with one it adds the decoded texel to the lights' sum the light buffer holds, times the colour.
Shader "Test/PrePass Lightmapped Colour" {
Properties { _Color ("Colour", Color) = (1, 1, 1, 1) }
SubShader {
 Tags { "RenderType" = "Opaque" }
 Pass {
  Tags { "LightMode" = "PrePassBase" }
  Program "vp" { SubProgram "gles3 " { Bind "vertex" Vertex "#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
in highp vec4 _glesVertex;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; }
#endif
#ifdef FRAGMENT

out lowp vec4 fragColor;
void main() { fragColor = vec4(0.5, 0.5, 0.0, 0.0); }
#endif
" }
   SubProgram "gles " { Bind "vertex" Vertex "#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
attribute highp vec4 _glesVertex;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; }
#endif
#ifdef FRAGMENT
precision mediump float;

void main() { gl_FragColor = vec4(0.5, 0.5, 0.0, 0.0); }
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
void main() { fragColor = vec4(0.5, 0.5, 0.0, 0.0); }
#endif
" }
   SubProgram "gles " { "#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
attribute highp vec4 _glesVertex;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; }
#endif
#ifdef FRAGMENT
precision mediump float;

void main() { gl_FragColor = vec4(0.5, 0.5, 0.0, 0.0); }
#endif
" } }
 }
 Pass {
  Tags { "LightMode" = "PrePassFinal" }
  Program "vp" { SubProgram "gles3 " { Bind "vertex" Vertex "#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
in highp vec4 _glesVertex;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; }
#endif
#ifdef FRAGMENT
uniform lowp vec4 _Color;
out lowp vec4 fragColor;
void main() { fragColor = _Color; }
#endif
" }
   SubProgram "gles3 " { Bind "vertex" Vertex Keywords { "LIGHTMAP_ON" } "#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp vec4 quorl_LightmapST;
in highp vec4 _glesVertex;
out highp vec2 vLightmapUV;
void main() {
 gl_Position = glstate_matrix_mvp * _glesVertex;
 vLightmapUV = (_glesVertex.xy * 0.5 + 0.5) * quorl_LightmapST.xy + quorl_LightmapST.zw;
}
#endif
#ifdef FRAGMENT
uniform lowp vec4 _Color;
uniform lowp sampler2D _LightBuffer;
uniform highp sampler2D quorl_Lightmap;
uniform highp vec4 quorl_Lightmap_HDR;
in highp vec2 vLightmapUV;
out lowp vec4 fragColor;
void main() {
 highp vec4 texel = texture(quorl_Lightmap, vLightmapUV);
 highp vec3 light = -log2(texture(_LightBuffer, gl_FragCoord.xy / vec2(textureSize(_LightBuffer, 0))).rgb);
 fragColor = vec4(_Color.rgb * (light + quorl_Lightmap_HDR.x * pow(texel.a, quorl_Lightmap_HDR.y) * texel.rgb), _Color.a);
}
#endif
" }
   SubProgram "gles " { Bind "vertex" Vertex "#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
attribute highp vec4 _glesVertex;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; }
#endif
#ifdef FRAGMENT
precision mediump float;
uniform lowp vec4 _Color;
void main() { gl_FragColor = _Color; }
#endif
" } }
  Program "fp" { SubProgram "gles3 " { "#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
in highp vec4 _glesVertex;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; }
#endif
#ifdef FRAGMENT
uniform lowp vec4 _Color;
out lowp vec4 fragColor;
void main() { fragColor = _Color; }
#endif
" }
   SubProgram "gles3 " { Keywords { "LIGHTMAP_ON" } "#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp vec4 quorl_LightmapST;
in highp vec4 _glesVertex;
out highp vec2 vLightmapUV;
void main() {
 gl_Position = glstate_matrix_mvp * _glesVertex;
 vLightmapUV = (_glesVertex.xy * 0.5 + 0.5) * quorl_LightmapST.xy + quorl_LightmapST.zw;
}
#endif
#ifdef FRAGMENT
uniform lowp vec4 _Color;
uniform lowp sampler2D _LightBuffer;
uniform highp sampler2D quorl_Lightmap;
uniform highp vec4 quorl_Lightmap_HDR;
in highp vec2 vLightmapUV;
out lowp vec4 fragColor;
void main() {
 highp vec4 texel = texture(quorl_Lightmap, vLightmapUV);
 highp vec3 light = -log2(texture(_LightBuffer, gl_FragCoord.xy / vec2(textureSize(_LightBuffer, 0))).rgb);
 fragColor = vec4(_Color.rgb * (light + quorl_Lightmap_HDR.x * pow(texel.a, quorl_Lightmap_HDR.y) * texel.rgb), _Color.a);
}
#endif
" }
   SubProgram "gles " { "#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
attribute highp vec4 _glesVertex;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; }
#endif
#ifdef FRAGMENT
precision mediump float;
uniform lowp vec4 _Color;
void main() { gl_FragColor = _Color; }
#endif
" } }
 }
}
Fallback Off
}
