/*
 * Queues the graphics classes with the class registry, along with the services tied to the
 * lifetime of some of them. The texture class brings the id registry and the shader texture
 * resolver, Texture2D the built-in textures, and ProceduralMaterial the reload hook. What these
 * callbacks set up is undone by the last callback of the same registration; the other classes are
 * queued without extras.
 */
#include "Runtime/Graphics/RegisterGraphicsClasses.h"

#include "Runtime/Graphics/BuiltinTextures.h"
#include "Runtime/Graphics/Substance/ProceduralMaterial.h"
#include "Runtime/Graphics/Substance/ProceduralTexture.h"
#include "Runtime/Graphics/Substance/SubstanceArchive.h"
#include "Runtime/Graphics/Texture/Cubemap.h"
#include "Runtime/Graphics/Texture/Texture.h"
#include "Runtime/Graphics/Texture/Texture2D.h"
#include "Runtime/Graphics/Texture/Texture2DArray.h"
#include "Runtime/Graphics/Texture/RenderTexture.h"
#include "Runtime/Graphics/Texture/Texture3D.h"
#include "Runtime/Graphics/Texture/TextureIdRegistry.h"
#include "Runtime/Graphics/Texture/WebCamTexture.h"
#include "Runtime/Objects/ObjectClassDefinition.h"
#include "Runtime/Shaders/SavedMaterialProperties.h"

void RegisterGraphicsClasses()
{
    ClassRegistry::QueueClassRegistration(
        Texture::kClassID, [] {
            Texture::InitClassRecord();
            TextureIdRegistry::Create();
            // Installed after the registry exists and removed before it is destroyed, so the
            // resolver is never set without a registry.
            SetShaderTextureResolver(&ResolveSavedTexture);
        },
        nullptr, nullptr, [] {
            SetShaderTextureResolver(nullptr);
            TextureIdRegistry::Destroy();
        });
    // The built-in textures are made once the graphics device exists and live as long as the class.
    ClassRegistry::QueueClassRegistration(Texture2D::kClassID, &Texture2D::InitClassRecord, nullptr, &BuiltinTextures::Initialize,
                                          &BuiltinTextures::Destroy);
    QueueClassRegistrationOf<Cubemap>();
    QueueClassRegistrationOf<Texture2DArray>();
    QueueClassRegistrationOf<Texture3D>();
    QueueClassRegistrationOf<RenderTexture>();
    QueueClassRegistrationOf<ProceduralTexture>();
    // Procedural outputs are generated again after every other texture was reloaded.
    ClassRegistry::QueueClassRegistration(
        ProceduralMaterial::kClassID, &ProceduralMaterial::InitClassRecord,
        [] { Texture::SetProceduralReloadHook(&ProceduralMaterial::ReloadAllOutputs); }, nullptr,
        [] { Texture::SetProceduralReloadHook(nullptr); });
    QueueClassRegistrationOf<SubstanceArchive>();
    QueueClassRegistrationOf<WebCamTexture>();
}
