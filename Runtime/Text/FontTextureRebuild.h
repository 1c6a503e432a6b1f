#pragma once

class Font;

// After a font's glyph coordinates changed: cached text layouts are dropped and 3D texts
// regenerate.
void NotifyFontTextureRebuilt();
// Raises the managed font's texture-rebuilt event, when the font has a managed wrapper.
void InvokeFontTextureRebuiltCallback(Font& font);
// Resets the texture of every loaded dynamic font, then notifies the text users; the graphics
// layer asks for it when device textures were lost.
void RebuildAllDynamicFontTextures();
