#pragma once
#include <cstdint>

#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/Core/Math/Vector3f.h"

class Camera;
class Material;

// The sky around a camera: a six-sided box (one shader pass per face, faces +z, -z, +x, -x, +y,
// -y) or a sphere drawn with every pass that lights nothing. Its vertex buffers are made on first
// use and released at player shutdown. Main thread only.

// Draws the material around the camera, just inside its far plane, with the render settings' sun
// as the only light.
void RenderSkybox(Material& material, Camera& camera);
// Whether the material's active sub-shader has one pass per box face; otherwise it draws as a sphere.
bool IsSixSidedSkybox(const Material& material);
// Pass `face` of the material's active sub-shader over the box face of that index.
void DrawSkyboxFace(Material& material, int32_t face);
// The sphere with each normal pass of light mode always, vertex or forward base.
void DrawSkySphere(Material& material);
// Deletes both vertex buffers when a main device exists.
void ReleaseSkyboxBuffers();

// The sphere's geometry as a triangle list of unit vectors, wound like the box's faces.
using SkySphereTriangles = dynamic_array<Vector3f>;
SkySphereTriangles OctahedronTriangles();
// Every triangle becomes four, the edge midpoints pushed onto the sphere.
void SubdivideSkySphere(SkySphereTriangles& triangles);
// Triangles whose vertices all lie within |y| <= threshold become three, finer towards the
// horizon where the sky changes fastest.
void RefineSkySphereHorizon(SkySphereTriangles& triangles, float threshold);
// Three subdivisions, then refinement at 0.5 and 0.25.
SkySphereTriangles GenerateSkySphere();
