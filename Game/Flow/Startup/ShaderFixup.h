#pragma once
#include "Platform/Vaxo/VaxoObject.h"

namespace QuorlEngine
{
struct Material;
struct Shader;
}

namespace Game
{
// Points a material at a shader only when it draws with another one, so a material that
// already has it is left as it is.
struct ShaderFixup : VObject
{
    // Answers the material in every case.
    static QuorlEngine::Material* Apply(QuorlEngine::Material* material, QuorlEngine::Shader* shader);
};

void RegisterShaderFixupClass(const char* image);
}
