/*
 * Declares the managed classes of the engine assembly to the runtime in a single ordered pass.
 * Each step hands the same image name to one class family, whose registration function describes
 * its types, fields and methods through the Vaxo builders. When the last family is in, the image
 * is finished and the internal calls are checked, and the two results are folded into one flag.
 * That flag sits in a function-local static, the sole state kept here, and its one-time
 * initialization is what makes repeated calls harmless. A new family needs its header included
 * above and its call placed ahead of the finishing step.
 */
#include "ScriptingAPI/QuorlEngineImage.h"

#include "Platform/Vaxo/VaxoClasses.h"
#include "Platform/Vaxo/VaxoInternalCalls.h"
#include "ScriptingAPI/Animation.h"
#include "ScriptingAPI/AnimationClasses.h"
#include "ScriptingAPI/AnimationCurve.h"
#include "ScriptingAPI/Animator.h"
#include "ScriptingAPI/Application.h"
#include "ScriptingAPI/AssetBundle.h"
#include "ScriptingAPI/AsyncOperation.h"
#include "ScriptingAPI/AudioClip.h"
#include "ScriptingAPI/AudioSettings.h"
#include "ScriptingAPI/AudioSource.h"
#include "ScriptingAPI/Caching.h"
#include "ScriptingAPI/Camera.h"
#include "ScriptingAPI/ComponentClasses.h"
#include "ScriptingAPI/Coroutine.h"
#include "ScriptingAPI/CullingGroup.h"
#include "ScriptingAPI/Debug.h"
#include "ScriptingAPI/DefaultValueAttribute.h"
#include "ScriptingAPI/DelegateHelpers.h"
#include "ScriptingAPI/Display.h"
#include "ScriptingAPI/Experimental/Director/AnimationPlayable.h"
#include "ScriptingAPI/Experimental/Director/Playable.h"
#include "ScriptingAPI/GUILayer.h"
#include "ScriptingAPI/Graphics.h"
#include "ScriptingAPI/IMGUI/IMGUIClasses.h"
#include "ScriptingAPI/Gradient.h"
#include "ScriptingAPI/Gizmos.h"
#include "ScriptingAPI/HumanoidRecords.h"
#include "ScriptingAPI/ISerializationCallbackReceiver.h"
#include "ScriptingAPI/Input.h"
#include "ScriptingAPI/MasterServer.h"
#include "ScriptingAPI/TouchScreenKeyboard.h"
#include "ScriptingAPI/Light.h"
#include "ScriptingAPI/ManagedGenericStack.h"
#include "ScriptingAPI/MarkerAttributes.h"
#include "ScriptingAPI/Material.h"
#include "ScriptingAPI/Mathf.h"
#include "ScriptingAPI/Mesh.h"
#include "ScriptingAPI/NetworkTypes.h"
#include "ScriptingAPI/Networking/FormSections.h"
#include "ScriptingAPI/Networking/QuorlWebRequest.h"
#include "ScriptingAPI/Networking/WebRequestHandlers.h"
#include "ScriptingAPI/Object.h"
#include "ScriptingAPI/ParticleSystem.h"
#include "ScriptingAPI/PhysicsClasses.h"
#include "ScriptingAPI/PlayerPrefs.h"
#include "ScriptingAPI/QuorlException.h"
#include "ScriptingAPI/RectOffset.h"
#include "ScriptingAPI/Renderer.h"
#include "ScriptingAPI/Random.h"
#include "ScriptingAPI/Resources.h"
#include "ScriptingAPI/SceneManager.h"
#include "ScriptingAPI/ScriptValueTypes.h"
#include "ScriptingAPI/ScriptableObject.h"
#include "ScriptingAPI/ScriptEvent.h"
#include "ScriptingAPI/Screen.h"
#include "ScriptingAPI/Handheld.h"
#include "ScriptingAPI/ScriptLogger.h"
#include "ScriptingAPI/SerializationAttributes.h"
#include "ScriptingAPI/SendMouseEvents.h"
#include "ScriptingAPI/SetupCoroutine.h"
#include "ScriptingAPI/SocialPlatforms/GameCenterPlatform.h"
#include "ScriptingAPI/SocialPlatforms/SocialData.h"
#include "ScriptingAPI/StackTraceUtility.h"
#include "ScriptingAPI/StateMachineBehaviour.h"
#include "ScriptingAPI/TextAsset.h"
#include "ScriptingAPI/Texture.h"
#include "ScriptingAPI/WebCamTexture.h"
#include "ScriptingAPI/Time.h"
#include "ScriptingAPI/Touch.h"
#include "ScriptingAPI/UnhandledExceptionHandler.h"
#include "ScriptingAPI/WWW.h"
#include "ScriptingAPI/WWWEscaper.h"
#include "ScriptingAPI/WWWPostForm.h"
#include "ScriptingAPI/YieldInstructions.h"
#include "ScriptingAPI/iOS/ADBannerView.h"
#include "ScriptingAPI/iOS/ADInterstitialAd.h"
#include "ScriptingAPI/iOS/LocalNotification.h"
#include "ScriptingAPI/iOS/NotificationCalendar.h"
#include "ScriptingAPI/iOS/NotificationServices.h"
#include "ScriptingAPI/iOS/RemoteNotification.h"

// The first caller does all the work; a thread that arrives meanwhile waits until it is done,
// because the language guards the initialization of a local static. No registration function may
// call back into this one: re-entering the initializer on the same thread is undefined behaviour.
void RegisterQuorlEngineImage()
{
    // The lambda exists to hang the whole sequence on the static's initializer. Its value does not
    // decide whether the pass counts as done: after a false result the static is initialized all
    // the same, and later calls do not register again. Only an exception leaving the lambda would
    // keep the static uninitialized and make the next call start over from the top. The cast to
    // void below merely marks the flag as used.
    static const bool registered = [] {
        // The calls run strictly from top to bottom, so whatever an earlier family declared
        // already exists when a later one runs. Put a new call below the families its classes
        // build on.
        QuorlEngine::RegisterSerializationAttributeClasses(kQuorlEngineImage);
        QuorlEngine::RegisterMarkerAttributeClasses(kQuorlEngineImage);
        QuorlEngine::RegisterDefaultValueAttributeClass(kQuorlEngineImage);
        QuorlEngine::RegisterObjectClass(kQuorlEngineImage);
        QuorlEngine::RegisterAnimationClasses(kQuorlEngineImage);
        QuorlEngine::RegisterAudioClipClass(kQuorlEngineImage);
        QuorlEngine::RegisterAudioSettingsClass(kQuorlEngineImage);
        // The component family comes well ahead of RegisterRendererClasses, whose Renderer names
        // Component as its base.
        QuorlEngine::RegisterComponentClasses(kQuorlEngineImage);
        QuorlEngine::RegisterAudioSourceClasses(kQuorlEngineImage);
        QuorlEngine::RegisterAnimatorClasses(kQuorlEngineImage);
        QuorlEngine::RegisterAnimationComponentClass(kQuorlEngineImage);
        // Value types come before the classes whose methods carry them; Random, for example,
        // registers further down and returns a Quaternion from get_rotation.
        QuorlEngine::RegisterScriptValueTypes(kQuorlEngineImage);
        QuorlEngine::RegisterHumanoidRecords(kQuorlEngineImage);
        QuorlEngine::RegisterNetworkTypes(kQuorlEngineImage);
        QuorlEngine::RegisterMasterServerClass(kQuorlEngineImage);
        QuorlEngine::RegisterAnimationCurveClass(kQuorlEngineImage);
        QuorlEngine::RegisterGradientClass(kQuorlEngineImage);
        // RectOffset objects own a native record, and the Finalize override declared by this call
        // is what ties the release of that record to the object's end.
        QuorlEngine::RegisterRectOffsetClass(kQuorlEngineImage);
        QuorlEngine::RegisterMathfClass(kQuorlEngineImage);
        // Declares two types in one call: the nested Random/State value type first, then the class
        // whose get_state and set_state exchange it with scripts.
        QuorlEngine::RegisterRandomClass(kQuorlEngineImage);
        QuorlEngine::RegisterTimeClass(kQuorlEngineImage);
        QuorlEngine::RegisterTouchType(kQuorlEngineImage);
        QuorlEngine::RegisterGyroscopeClass(kQuorlEngineImage);
        QuorlEngine::RegisterCompassClass(kQuorlEngineImage);
        QuorlEngine::RegisterLocationServiceClasses(kQuorlEngineImage);
        QuorlEngine::RegisterInputClass(kQuorlEngineImage);
        QuorlEngine::RegisterTouchScreenKeyboardClasses(kQuorlEngineImage);
        QuorlEngine::RegisterScreenClass(kQuorlEngineImage);
        QuorlEngine::RegisterHandheldClass(kQuorlEngineImage);
        QuorlEngine::RegisterCameraClasses(kQuorlEngineImage);
        QuorlEngine::RegisterGraphicsClass(kQuorlEngineImage);
        QuorlEngine::RegisterGUILayerClasses(kQuorlEngineImage);
        QuorlEngine::RegisterSendMouseEventsClass(kQuorlEngineImage);
        QuorlEngine::RegisterCullingGroupClasses(kQuorlEngineImage);
        QuorlEngine::RegisterDisplayClass(kQuorlEngineImage);
        QuorlEngine::RegisterPlayerPrefsClasses(kQuorlEngineImage);
        QuorlEngine::RegisterMeshClasses(kQuorlEngineImage);
        QuorlEngine::RegisterPhysicsClasses(kQuorlEngineImage);
        QuorlEngine::RegisterTextAssetClass(kQuorlEngineImage);
        QuorlEngine::RegisterTextureClasses(kQuorlEngineImage);
        QuorlEngine::RegisterWebCamTextureClasses(kQuorlEngineImage);
        QuorlEngine::RegisterMaterialClasses(kQuorlEngineImage);
        // Covers Renderer and then MeshRenderer, which derives from it, so the base is declared
        // before the derived class within the family too.
        QuorlEngine::RegisterRendererClasses(kQuorlEngineImage);
        QuorlEngine::RegisterLightClass(kQuorlEngineImage);
        QuorlEngine::RegisterGizmosClass(kQuorlEngineImage);
        QuorlEngine::RegisterParticleSystemClasses(kQuorlEngineImage);
        QuorlEngine::RegisterSerializationCallbackInterface(kQuorlEngineImage);
        QuorlEngine::RegisterScriptableObjectClass(kQuorlEngineImage);
        QuorlEngine::RegisterIMGUIClasses(kQuorlEngineImage);
        QuorlEngine::RegisterStateMachineBehaviourClass(kQuorlEngineImage);
        QuorlEngine::RegisterYieldInstructionClasses(kQuorlEngineImage);
        QuorlEngine::RegisterCoroutineClass(kQuorlEngineImage);
        // Stands ahead of RegisterResourcesClass, whose UnloadUnusedAssets returns an
        // AsyncOperation.
        QuorlEngine::RegisterAsyncOperationClasses(kQuorlEngineImage);
        QuorlEngine::RegisterAssetBundleClass(kQuorlEngineImage);
        // The nested C++ namespace qualifies just the registration function. The image name passed
        // is the same as everywhere else, so these types join the same managed assembly.
        QuorlEngine::Networking::RegisterWebRequestHandlerClasses(kQuorlEngineImage);
        QuorlEngine::Networking::RegisterFormSectionClasses(kQuorlEngineImage);
        QuorlEngine::Networking::RegisterQuorlWebRequestClass(kQuorlEngineImage);
        QuorlEngine::RegisterWWWClass(kQuorlEngineImage);
        QuorlEngine::RegisterCachingClass(kQuorlEngineImage);
        QuorlEngine::RegisterWWWEscaperClass(kQuorlEngineImage);
        QuorlEngine::RegisterWWWPostFormClass(kQuorlEngineImage);
        QuorlEngine::RegisterResourcesClass(kQuorlEngineImage);
        QuorlEngine::SceneManagement::RegisterSceneManagementClasses(kQuorlEngineImage);
        QuorlEngine::RegisterSetupCoroutineClass(kQuorlEngineImage);
        // QuorlException derives from the class library's own exception, not from a class in this
        // list, so its place does not depend on the engine's Object or component families.
        QuorlEngine::RegisterQuorlExceptionClass(kQuorlEngineImage);
        QuorlEngine::RegisterStackTraceUtilityClass(kQuorlEngineImage);
        QuorlEngine::RegisterUnhandledExceptionHandlerClass(kQuorlEngineImage);
        QuorlEngine::RegisterScriptLoggerClasses(kQuorlEngineImage);
        QuorlEngine::RegisterDebugClasses(kQuorlEngineImage);
        QuorlEngine::RegisterDelegateHelpersClass(kQuorlEngineImage);
        QuorlEngine::RegisterManagedGenericStackClass(kQuorlEngineImage);
        QuorlEngine::RegisterScriptEventClasses(kQuorlEngineImage);
        QuorlEngine::RegisterApplicationClasses(kQuorlEngineImage);
        QuorlEngine::SocialPlatforms::RegisterSocialDataClasses(kQuorlEngineImage);
        QuorlEngine::SocialPlatforms::GameCenter::RegisterGameCenterRecords(kQuorlEngineImage);
        QuorlEngine::SocialPlatforms::RegisterSocialClasses(kQuorlEngineImage);
        QuorlEngine::SocialPlatforms::GameCenter::RegisterGcLeaderboard(kQuorlEngineImage);
        QuorlEngine::SocialPlatforms::GameCenter::RegisterGameCenterPlatform(kQuorlEngineImage);
        QuorlEngine::Experimental::Director::RegisterPlayableClasses(kQuorlEngineImage);
        QuorlEngine::Experimental::Director::RegisterAnimationPlayableClasses(kQuorlEngineImage);
        // No platform condition guards the iOS families, so their classes are declared wherever
        // this function runs.
        QuorlEngine::iOS::RegisterADBannerViewClasses(kQuorlEngineImage);
        QuorlEngine::iOS::RegisterADInterstitialAdClasses(kQuorlEngineImage);
        QuorlEngine::iOS::RegisterNotificationCalendarEnums(kQuorlEngineImage);
        QuorlEngine::iOS::RegisterLocalNotificationClass(kQuorlEngineImage);
        QuorlEngine::iOS::RegisterRemoteNotificationClass(kQuorlEngineImage);
        QuorlEngine::iOS::RegisterNotificationServicesClass(kQuorlEngineImage);
        // Has to follow the last registration, since a family added after it would not be part of
        // the image being finished. The result goes into a local instead of being returned at
        // once, which leaves room for the second check even when this one fails.
        const bool declarationsHold = Vaxo::FinishImage(kQuorlEngineImage);
        // The order of the operands matters. CheckInternalCalls is on the left, so it runs
        // whatever FinishImage answered; with the operands swapped, a false declarationsHold would
        // short-circuit the && and skip the check. With declarationsHold false and the check true,
        // both have run and the flag is false.
        return Vaxo::CheckInternalCalls() && declarationsHold;
    }();
    (void)registered;
}
