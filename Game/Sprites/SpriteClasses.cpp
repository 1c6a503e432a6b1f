/*
 * Runs the registration function of each 2D framework class for one script image, passing the same
 * image name to them all.
 */
#include "Game/Sprites/SpriteClasses.h"

#include "Game/Sprites/BitmapFont.h"
#include "Game/Sprites/EaseKind.h"
#include "Game/Sprites/FontGlyph.h"
#include "Game/Sprites/LineShapeBatch.h"
#include "Game/Sprites/MessageTicker.h"
#include "Game/Sprites/FrameTable.h"
#include "Game/Sprites/QuadBatch.h"
#include "Game/Sprites/QuadFrame.h"
#include "Game/Sprites/QuadRecord.h"
#include "Game/Sprites/ScreenTouchArea.h"
#include "Game/Sprites/SpriteLayer.h"
#include "Game/Sprites/SpriteObject.h"
#include "Game/Sprites/SpritePhysics.h"
#include "Game/Sprites/TouchInput.h"
#include "Game/Sprites/Vector3TweenPool.h"

namespace Game
{
void RegisterSpriteClasses(const char* image)
{
    // Types stand before those that build on them: SpriteObject comes before ScreenTouchArea,
    // which names it as its base, and the tween pool and QuadBatch come before SpriteLayer, whose
    // fields and entries refer to them. A new class belongs after the types it uses.
    RegisterEaseKind(image);
    RegisterVector3TweenPool(image);
    RegisterQuadFrame(image);
    RegisterQuadRecord(image);
    RegisterQuadBatch(image);
    RegisterFrameTable(image);
    RegisterTouchInput(image);
    RegisterSpriteBehaviour(image);
    RegisterSpriteObject(image);
    RegisterSpriteLayer(image);
    RegisterSpritePhysics(image);
    RegisterScreenTouchArea(image);
    RegisterFontGlyph(image);
    RegisterBitmapFont(image);
    RegisterLineShapeBatch(image);
    RegisterMessageTicker(image);
}
}
