// A colour with its green halved, drawn by programs stored as the shader's binary data: the
// sub-programs name their entries instead of holding their text.
Shader "Demo/Binary Tint" {
Properties { _Color ("Colour", Color) = (1, 1, 1, 1) }
SubShader {
 Tags { "RenderType" = "Opaque" }
 Pass {
  Program "vp" { SubProgram "gles3 " { GpuProgramIndex 0 } }
  Program "fp" { SubProgram "gles3 " { GpuProgramIndex 1 } }
 }
}
}
