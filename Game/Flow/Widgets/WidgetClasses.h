#pragma once

// Declares the flow's small utility classes in the game's script image.
namespace Game
{
void RegisterWidgetClasses(const char* image);
// The flow's widgets that live on sprites, declared once the sprite framework is.
void RegisterSpriteWidgetClasses(const char* image);
}
