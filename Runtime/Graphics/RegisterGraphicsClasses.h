#pragma once

// Queues the graphics classes; the texture id registry lives as long as the Texture class.
void RegisterGraphicsClasses();
