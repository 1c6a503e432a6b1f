#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "Platform/Vaxo/VaxoInternalCalls.h"
#include "ScriptingAPI/Texture.h"

// New profiles get a texture of their own; this program has no texture engine, so making one binds
// no native texture and only records what was asked: "width x height format mipmap".
namespace scriptingtests
{
inline std::vector<std::string>& SocialTexturesAsked()
{
    static std::vector<std::string> asked;
    return asked;
}

inline void RecordSocialTexture(QuorlEngine::Texture2D*, int32_t width, int32_t height, QuorlEngine::TextureFormat format, int32_t mipmap, int32_t,
                                void*)
{
    SocialTexturesAsked().push_back(std::to_string(width) + " x " + std::to_string(height) + " " + std::to_string(static_cast<int32_t>(format)) + " "
                                    + std::to_string(mipmap));
}

inline void UseSocialTextureStandIn() { Vaxo::RegisterInternalCall("QuorlEngine.Texture2D::Internal_Create", &RecordSocialTexture); }
}
