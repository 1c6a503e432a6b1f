#include "Runtime/Graphics/RegisterGraphicsClasses.h"

#include "Runtime/Graphics/Texture/Texture.h"
#include "Runtime/Graphics/Texture/TextureIdRegistry.h"
#include "Runtime/Objects/ObjectClassDefinition.h"

void RegisterGraphicsClasses()
{
    ClassRegistry::QueueClassRegistration(
        Texture::kClassID, [] {
            Texture::InitClassRecord();
            TextureIdRegistry::Create();
        },
        nullptr, nullptr, [] { TextureIdRegistry::Destroy(); });
}
