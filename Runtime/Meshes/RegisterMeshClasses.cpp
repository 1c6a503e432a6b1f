/*
 * Queues the mesh class and, separately, four component classes for registration, handing over
 * class IDs and setup functions for the components.
 */
#include "Runtime/Meshes/RegisterMeshClasses.h"

#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Meshes/MeshFilter.h"
#include "Runtime/Meshes/MeshRenderer.h"
#include "Runtime/Meshes/Renderer.h"
#include "Runtime/Meshes/SkinnedMeshRenderer.h"
#include "Runtime/Meshes/TreeWindManager.h"
#include "Runtime/Objects/ObjectClassDefinition.h"

void RegisterMeshClasses()
{
    QueueClassRegistrationOf<Mesh>();
}

void RegisterMeshComponentClasses()
{
    TreeWindModule::RegisterStartup();
    // Renderer::InitializeClass registers the animation bindings and the layer-change handler, and
    // CleanupClass unregisters the bindings and destroys the shared identity transform, so the two
    // belong together. MeshRenderer and MeshFilter pass null in the cleanup position.
    ClassRegistry::QueueClassRegistration(Renderer::kClassID, &Renderer::InitClassRecord, &Renderer::InitializeClass, nullptr,
                                          &Renderer::CleanupClass);
    ClassRegistry::QueueClassRegistration(MeshRenderer::kClassID, &MeshRenderer::InitClassRecord, &MeshRenderer::InitializeClass, nullptr,
                                          nullptr);
    ClassRegistry::QueueClassRegistration(SkinnedMeshRenderer::kClassID, &SkinnedMeshRenderer::InitClassRecord,
                                          &SkinnedMeshRenderer::InitializeClass, nullptr, &SkinnedMeshRenderer::CleanupClass);
    ClassRegistry::QueueClassRegistration(MeshFilter::kClassID, &MeshFilter::InitClassRecord, &MeshFilter::InitializeClass, nullptr,
                                          nullptr);
}
