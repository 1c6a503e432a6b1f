#include "ScriptingAPI/QuorlEngineImage.h"

#include "Platform/Vaxo/VaxoClasses.h"
#include "Platform/Vaxo/VaxoInternalCalls.h"
#include "ScriptingAPI/AsyncOperation.h"
#include "ScriptingAPI/AudioClip.h"
#include "ScriptingAPI/ComponentClasses.h"
#include "ScriptingAPI/Coroutine.h"
#include "ScriptingAPI/ISerializationCallbackReceiver.h"
#include "ScriptingAPI/Input.h"
#include "ScriptingAPI/Mathf.h"
#include "ScriptingAPI/Object.h"
#include "ScriptingAPI/PhysicsClasses.h"
#include "ScriptingAPI/PlayerPrefs.h"
#include "ScriptingAPI/QuorlException.h"
#include "ScriptingAPI/Random.h"
#include "ScriptingAPI/Resources.h"
#include "ScriptingAPI/SceneManager.h"
#include "ScriptingAPI/ScriptValueTypes.h"
#include "ScriptingAPI/ScriptableObject.h"
#include "ScriptingAPI/Screen.h"
#include "ScriptingAPI/SerializationAttributes.h"
#include "ScriptingAPI/SetupCoroutine.h"
#include "ScriptingAPI/StackTraceUtility.h"
#include "ScriptingAPI/StateMachineBehaviour.h"
#include "ScriptingAPI/Time.h"
#include "ScriptingAPI/UnhandledExceptionHandler.h"
#include "ScriptingAPI/YieldInstructions.h"
#include "ScriptingAPI/iOS/ADBannerView.h"
#include "ScriptingAPI/iOS/ADInterstitialAd.h"
#include "ScriptingAPI/iOS/LocalNotification.h"
#include "ScriptingAPI/iOS/NotificationCalendar.h"
#include "ScriptingAPI/iOS/RemoteNotification.h"

void RegisterQuorlEngineImage()
{
    static const bool registered = [] {
        QuorlEngine::RegisterSerializationAttributeClasses(kQuorlEngineImage);
        QuorlEngine::RegisterObjectClass(kQuorlEngineImage);
        QuorlEngine::RegisterAudioClipClass(kQuorlEngineImage);
        QuorlEngine::RegisterComponentClasses(kQuorlEngineImage);
        QuorlEngine::RegisterScriptValueTypes(kQuorlEngineImage);
        QuorlEngine::RegisterMathfClass(kQuorlEngineImage);
        QuorlEngine::RegisterRandomClass(kQuorlEngineImage);
        QuorlEngine::RegisterTimeClass(kQuorlEngineImage);
        QuorlEngine::RegisterInputClass(kQuorlEngineImage);
        QuorlEngine::RegisterScreenClass(kQuorlEngineImage);
        QuorlEngine::RegisterPlayerPrefsClasses(kQuorlEngineImage);
        QuorlEngine::RegisterPhysicsClasses(kQuorlEngineImage);
        QuorlEngine::RegisterSerializationCallbackInterface(kQuorlEngineImage);
        QuorlEngine::RegisterScriptableObjectClass(kQuorlEngineImage);
        QuorlEngine::RegisterStateMachineBehaviourClass(kQuorlEngineImage);
        QuorlEngine::RegisterYieldInstructionClasses(kQuorlEngineImage);
        QuorlEngine::RegisterCoroutineClass(kQuorlEngineImage);
        QuorlEngine::RegisterAsyncOperationClasses(kQuorlEngineImage);
        QuorlEngine::RegisterResourcesClass(kQuorlEngineImage);
        QuorlEngine::SceneManagement::RegisterSceneManagementClasses(kQuorlEngineImage);
        QuorlEngine::RegisterSetupCoroutineClass(kQuorlEngineImage);
        QuorlEngine::RegisterQuorlExceptionClass(kQuorlEngineImage);
        QuorlEngine::RegisterStackTraceUtilityClass(kQuorlEngineImage);
        QuorlEngine::RegisterUnhandledExceptionHandlerClass(kQuorlEngineImage);
        QuorlEngine::iOS::RegisterADBannerViewClasses(kQuorlEngineImage);
        QuorlEngine::iOS::RegisterADInterstitialAdClasses(kQuorlEngineImage);
        QuorlEngine::iOS::RegisterNotificationCalendarEnums(kQuorlEngineImage);
        QuorlEngine::iOS::RegisterLocalNotificationClass(kQuorlEngineImage);
        QuorlEngine::iOS::RegisterRemoteNotificationClass(kQuorlEngineImage);
        const bool declarationsHold = Vaxo::FinishImage(kQuorlEngineImage);
        return Vaxo::CheckInternalCalls() && declarationsHold;
    }();
    (void)registered;
}
