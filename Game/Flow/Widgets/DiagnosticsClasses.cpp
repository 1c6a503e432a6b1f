/*
 * Passes one script image name on to the registration function of each included helper, so that
 * callers need a single call for the whole group. Nothing is kept here: the class descriptions
 * live with the classes themselves.
 */
#include "Game/Flow/Widgets/DiagnosticsClasses.h"

#include "Game/Flow/Widgets/AutoDestroy.h"
#include "Game/Flow/Widgets/DebugLog.h"
#include "Game/Flow/Widgets/FrameStatDisplay.h"
#include "Game/Flow/Widgets/GameTimer.h"
#include "Game/Util/IntMath.h"
#include "Game/Flow/Widgets/IntPairStore.h"
#include "Game/Flow/Widgets/ResourceTable.h"
#include "Game/Flow/Widgets/ScreenshotTool.h"
#include "Game/Flow/Widgets/ServiceStub.h"
#include "Game/Flow/Widgets/SingletonHost.h"
#include "Game/Flow/Widgets/SpinningProp.h"
#include "Game/Flow/Widgets/StoredFlag.h"
#include "Game/Flow/Widgets/TimeScaleKeys.h"
#include "Game/Util/TransformUtil.h"
#include "Game/Flow/Widgets/TweenSpec.h"
#include "Game/Flow/Widgets/TweenSpecDefaults.h"

namespace Game
{
void RegisterDiagnosticsClasses(const char* image)
{
    // A new helper in this group needs both its header above and a call in this list; the include
    // alone registers nothing. IntMath and TransformUtil come from Game/Util, the others from this
    // folder.
    RegisterFrameStatDisplayClass(image);
    RegisterAutoDestroyClass(image);
    RegisterSpinningPropClass(image);
    RegisterDebugLogClass(image);
    RegisterResourceTableClasses(image);
    RegisterIntPairStoreClass(image);
    RegisterIntMathClass(image);
    RegisterServiceStubClass(image);
    RegisterSingletonHostClass(image);
    RegisterScreenshotToolClass(image);
    RegisterTimeScaleKeysClass(image);
    RegisterStoredFlagClass(image);
    RegisterTransformUtilClass(image);
    RegisterTweenSpecType(image);
    RegisterTweenSpecDefaultsClass(image);
    RegisterGameTimerClass(image);
}
}
