/*
 * Gives a material the wanted shader, skipping the write when the engine's own object comparison
 * finds them equal. The material must exist, because its current shader is read first.
 */
#include "Game/Flow/Startup/ShaderFixup.h"

#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "ScriptingAPI/Material.h"
#include "ScriptingAPI/Object.h"

namespace Game
{
QuorlEngine::Material* ShaderFixup::Apply(QuorlEngine::Material* material, QuorlEngine::Shader* shader)
{
    if (QuorlEngine::Object::op_Inequality(material->get_shader(), shader))
        material->set_shader(shader);
    return material;
}

void RegisterShaderFixupClass(const char* image)
{
    Vaxo::Class<ShaderFixup>(image, "Game", "ShaderFixup").Method<&ShaderFixup::Apply>("Apply");
}
}
