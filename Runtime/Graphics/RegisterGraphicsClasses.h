#pragma once

// Queues the graphics classes; the texture id registry lives as long as the Texture class, the
// built-in textures (made at graphics start-up) as long as the Texture2D class.
void RegisterGraphicsClasses();
