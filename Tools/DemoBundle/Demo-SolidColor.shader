// A flat colour; its meta pass gives realtime GI the colour as albedo (no emission), laid out by
// the first UVs.
Shader "Demo/Solid Colour" {
Properties { _Color ("Colour", Color) = (1, 1, 1, 1) }
SubShader {
 Tags { "RenderType" = "Opaque" }
 Pass {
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
