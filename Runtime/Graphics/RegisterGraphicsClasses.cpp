#include "Runtime/Graphics/RegisterGraphicsClasses.h"

#include "Runtime/Graphics/Texture/Texture.h"
#include "Runtime/Graphics/Texture/TextureIdRegistry.h"
#include "Runtime/Objects/ObjectClassDefinition.h"
#include "Runtime/Shaders/SavedMaterialProperties.h"

void RegisterGraphicsClasses()
{
    ClassRegistry::QueueClassRegistration(
        Texture::kClassID, [] {
            Texture::InitClassRecord();
            TextureIdRegistry::Create();
            SetShaderTextureResolver(&ResolveSavedTexture);
        },
        nullptr, nullptr, [] {
            SetShaderTextureResolver(nullptr);
            TextureIdRegistry::Destroy();
        });
}
