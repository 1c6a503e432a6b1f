#pragma once
#include <cstdint>

#include "Runtime/GfxDevice/GfxDeviceTypes.h"

class Camera;
class GrabPassTextureCache;
class RenderTexture;
struct ShaderPassContext;

// Grab passes copy the picture drawn so far into pooled textures ("GrabPass Temp": no depth,
// bilinear, the default HDR format for HDR cameras, else the default format). An unnamed grab
// ("_GrabTexture") takes a fresh texture every time, the previous one going back to the pool; a
// named grab fills its texture once per camera rendering and every object drawn by the camera
// shares it. A name id of -1 stands for "_GrabTexture".

// The id of "_GrabTexture".
int32_t GetDefaultGrabName();
// The area a grab copies: the whole active render texture from (0, 0), else the camera's pixel
// viewport.
GfxRectInt GetGrabRect(const Camera& camera);
// The grab texture of the name, filled from the active target when `copyNow`; `reused` tells a
// named texture already made since the last release (then nothing is copied). Null when the pool
// gives none.
RenderTexture* GetGrabTexture(const Camera& camera, int32_t nameID, bool unnamed, bool copyNow, bool& reused);
// Applying a grab pass without a render loop's cache: the current camera's grab, published in the
// context's properties. Nothing without a current camera.
void ApplyGrabPassDirect(int32_t nameID, ShaderPassContext& context);
// Applying a grab pass: through the calling render loop's cache when it has one, else directly.
void ApplyGrabPass(int32_t nameID, ShaderPassContext& context, GrabPassTextureCache* cache);
// Makes grab passes call ApplyGrabPass.
void InstallGrabPassHandler();
// After a camera rendered: every grab texture back to the pool.
void ReleaseGrabTextures();
// At shutdown, after the pool destroyed its textures: forgets them without releasing, and gives
// back the list that held them.
void ResetGrabTextures();
