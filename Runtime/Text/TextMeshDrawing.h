#pragma once

class Material;
struct TextMeshData;

// Draws a laid-out text's first triangle list with every pass of the material, in the device's
// current matrices. Nothing without a device or without geometry.
void DrawTextMesh(const TextMeshData& mesh, Material& material);
