#pragma once
#include "Platform/Vaxo/VaxoObject.h"

namespace QuorlEngine
{
struct RenderTexture;
struct Texture;

// Full-screen drawing between textures (a static class).
struct Graphics : VObject
{
    // Copies the source into the destination (null: the screen).
    static void Blit(Texture* source, RenderTexture* destination);
};

void RegisterGraphicsClass(const char* image);
}
