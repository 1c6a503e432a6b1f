#pragma once

// The entries of the scripting class table in lookup order, which is also the order of their
// error lines. CLASS(field, namespace, class path, reported) and METHOD(field, namespace, class
// path, method, reported); reported entries log "Unable to find ..." when absent.
#define QUORL_SCRIPTING_CLASS_TABLE_ENTRIES(CLASS, METHOD)                                                            \
    CLASS(androidJNIHelperInternal, "QuorlEngine", "_AndroidJNIHelper", false)                                        \
    CLASS(androidJNIHelper, "QuorlEngine", "AndroidJNIHelper", false)                                                 \
    CLASS(animationCurve, "QuorlEngine", "AnimationCurve", true)                                                      \
    CLASS(animator, "QuorlEngine", "Animator", false)                                                                 \
    METHOD(application_CallLogCallback, "QuorlEngine", "Application", "CallLogCallback", true)                        \
    CLASS(assemblyIsEditorAssembly, "QuorlEngine", "AssemblyIsEditorAssembly", true)                                  \
    CLASS(assetBundleCreateRequest, "QuorlEngine", "AssetBundleCreateRequest", true)                                  \
    CLASS(assetBundleRequest, "QuorlEngine", "AssetBundleRequest", true)                                              \
    CLASS(asyncOperation, "QuorlEngine", "AsyncOperation", true)                                                      \
    METHOD(attributeHelperEngine_CheckIsEditorScript, "QuorlEngine", "AttributeHelperEngine", "CheckIsEditorScript", true) \
    METHOD(attributeHelperEngine_GetParentTypeDisallowingMultipleInclusion, "QuorlEngine", "AttributeHelperEngine",   \
           "GetParentTypeDisallowingMultipleInclusion", true)                                                         \
    METHOD(attributeHelperEngine_GetRequiredComponents, "QuorlEngine", "AttributeHelperEngine", "GetRequiredComponents", true) \
    METHOD(audioSettings_InvokeOnAudioConfigurationChanged, "QuorlEngine", "AudioSettings",                           \
           "InvokeOnAudioConfigurationChanged", true)                                                                 \
    CLASS(bitStream, "QuorlEngine", "BitStream", true)                                                                \
    CLASS(boneWeight, "QuorlEngine", "BoneWeight", false)                                                             \
    CLASS(bounds, "QuorlEngine", "Bounds", false)                                                                     \
    CLASS(cacheIndex, "QuorlEngine", "CacheIndex", false)                                                             \
    CLASS(camera, "QuorlEngine", "Camera", false)                                                                     \
    METHOD(camera_FireOnPostRender, "QuorlEngine", "Camera", "FireOnPostRender", true)                                \
    METHOD(camera_FireOnPreCull, "QuorlEngine", "Camera", "FireOnPreCull", true)                                      \
    METHOD(camera_FireOnPreRender, "QuorlEngine", "Camera", "FireOnPreRender", true)                                  \
    CLASS(color, "QuorlEngine", "Color", false)                                                                       \
    CLASS(color32, "QuorlEngine", "Color32", false)                                                                   \
    CLASS(component, "QuorlEngine", "Component", true)                                                                \
    CLASS(coroutine, "QuorlEngine", "Coroutine", true)                                                                \
    METHOD(cullingGroup_SendEvents, "QuorlEngine", "CullingGroup", "SendEvents", true)                                \
    CLASS(display, "QuorlEngine", "Display", false)                                                                   \
    METHOD(display_FireDisplaysUpdated, "QuorlEngine", "Display", "FireDisplaysUpdated", true)                        \
    METHOD(display_RecreateDisplayList, "QuorlEngine", "Display", "RecreateDisplayList", true)                        \
    CLASS(genericMixerPlayable, "QuorlEngine.Experimental.Director", "GenericMixerPlayable", true)                    \
    CLASS(playable, "QuorlEngine.Experimental.Director", "Playable", false)                                           \
    CLASS(scriptPlayable, "QuorlEngine.Experimental.Director", "ScriptPlayable", true)                                \
    CLASS(gradient, "QuorlEngine", "Gradient", true)                                                                  \
    CLASS(gradientAlphaKey, "QuorlEngine", "GradientAlphaKey", false)                                                 \
    CLASS(gradientColorKey, "QuorlEngine", "GradientColorKey", false)                                                 \
    CLASS(hideInInspector, "QuorlEngine", "HideInInspector", false)                                                   \
    CLASS(hostData, "QuorlEngine", "HostData", true)                                                                  \
    CLASS(imageEffectOpaque, "QuorlEngine", "ImageEffectOpaque", false)                                               \
    CLASS(imageEffectTransformsToLDR, "QuorlEngine", "ImageEffectTransformsToLDR", false)                             \
    CLASS(adBannerView, "QuorlEngine.iOS", "ADBannerView", true)                                                      \
    METHOD(adBannerView_FireBannerFailedToLoad, "QuorlEngine.iOS", "ADBannerView", "FireBannerFailedToLoad", true)    \
    METHOD(adBannerView_FireBannerWasClicked, "QuorlEngine.iOS", "ADBannerView", "FireBannerWasClicked", true)        \
    METHOD(adBannerView_FireBannerWasLoaded, "QuorlEngine.iOS", "ADBannerView", "FireBannerWasLoaded", true)          \
    CLASS(adInterstitialAd, "QuorlEngine.iOS", "ADInterstitialAd", true)                                              \
    METHOD(adInterstitialAd_FireInterstitialWasLoaded, "QuorlEngine.iOS", "ADInterstitialAd", "FireInterstitialWasLoaded", true) \
    METHOD(adInterstitialAd_FireInterstitialWasViewed, "QuorlEngine.iOS", "ADInterstitialAd", "FireInterstitialWasViewed", true) \
    CLASS(localNotification, "QuorlEngine.iOS", "LocalNotification", true)                                            \
    CLASS(onDemandResourcesRequest, "QuorlEngine.iOS", "OnDemandResourcesRequest", false)                             \
    CLASS(remoteNotification, "QuorlEngine.iOS", "RemoteNotification", true)                                          \
    CLASS(iSerializationCallbackReceiver, "QuorlEngine", "ISerializationCallbackReceiver", true)                      \
    METHOD(iSerializationCallbackReceiver_OnAfterDeserialize, "QuorlEngine", "ISerializationCallbackReceiver",        \
           "OnAfterDeserialize", false)                                                                               \
    METHOD(iSerializationCallbackReceiver_OnBeforeSerialize, "QuorlEngine", "ISerializationCallbackReceiver",         \
           "OnBeforeSerialize", false)                                                                                \
    CLASS(keyframe, "QuorlEngine", "Keyframe", true)                                                                  \
    CLASS(layerMask, "QuorlEngine", "LayerMask", false)                                                               \
    CLASS(lod, "QuorlEngine", "LOD", false)                                                                           \
    CLASS(matrix4x4, "QuorlEngine", "Matrix4x4", false)                                                               \
    CLASS(monoBehaviour, "QuorlEngine", "MonoBehaviour", true)                                                        \
    CLASS(networkMessageInfo, "QuorlEngine", "NetworkMessageInfo", true)                                              \
    CLASS(networkPlayer, "QuorlEngine", "NetworkPlayer", true)                                                        \
    CLASS(networkViewID, "QuorlEngine", "NetworkViewID", true)                                                        \
    CLASS(object, "QuorlEngine", "Object", true)                                                                      \
    CLASS(proceduralPropertyDescription, "QuorlEngine", "ProceduralPropertyDescription", false)                       \
    CLASS(quaternion, "QuorlEngine", "Quaternion", false)                                                             \
    CLASS(rect, "QuorlEngine", "Rect", false)                                                                         \
    CLASS(rectOffset, "QuorlEngine", "RectOffset", false)                                                             \
    METHOD(rectTransform_SendReapplyDrivenProperties, "QuorlEngine", "RectTransform", "SendReapplyDrivenProperties", true) \
    CLASS(commandBuffer, "QuorlEngine.Rendering", "CommandBuffer", false)                                             \
    CLASS(graphicsDeviceType, "QuorlEngine.Rendering", "GraphicsDeviceType", false)                                   \
    CLASS(reflectionProbeBlendInfo, "QuorlEngine.Rendering", "ReflectionProbeBlendInfo", false)                       \
    CLASS(sphericalHarmonicsL2, "QuorlEngine.Rendering", "SphericalHarmonicsL2", false)                               \
    CLASS(renderTexture, "QuorlEngine", "RenderTexture", false)                                                       \
    CLASS(resolution, "QuorlEngine", "Resolution", false)                                                             \
    CLASS(resourceRequest, "QuorlEngine", "ResourceRequest", true)                                                    \
    CLASS(rpc, "QuorlEngine", "RPC", true)                                                                            \
    CLASS(sceneManager, "QuorlEngine.SceneManagement", "SceneManager", true)                                          \
    METHOD(sceneManager_Internal_ActiveSceneChanged, "QuorlEngine.SceneManagement", "SceneManager",                   \
           "Internal_ActiveSceneChanged", true)                                                                       \
    METHOD(sceneManager_Internal_SceneLoaded, "QuorlEngine.SceneManagement", "SceneManager", "Internal_SceneLoaded", true) \
    METHOD(sceneManager_Internal_SceneUnloaded, "QuorlEngine.SceneManagement", "SceneManager", "Internal_SceneUnloaded", true) \
    CLASS(scriptableObject, "QuorlEngine", "ScriptableObject", true)                                                  \
    METHOD(sendMouseEvents_DoSendMouseEvents, "QuorlEngine", "SendMouseEvents", "DoSendMouseEvents", true)            \
    METHOD(sendMouseEvents_SetMouseMoved, "QuorlEngine", "SendMouseEvents", "SetMouseMoved", true)                    \
    CLASS(formerlySerializedAsAttribute, "QuorlEngine.Serialization", "FormerlySerializedAsAttribute", true)          \
    CLASS(serializeField, "QuorlEngine", "SerializeField", true)                                                      \
    CLASS(serializePrivateVariables, "QuorlEngine", "SerializePrivateVariables", true)                                \
    CLASS(setupCoroutine, "QuorlEngine", "SetupCoroutine", true)                                                      \
    METHOD(setupCoroutine_InvokeMember, "QuorlEngine", "SetupCoroutine", "InvokeMember", true)                        \
    METHOD(setupCoroutine_InvokeMoveNext, "QuorlEngine", "SetupCoroutine", "InvokeMoveNext", true)                    \
    CLASS(sharedBetweenAnimatorsAttribute, "QuorlEngine", "SharedBetweenAnimatorsAttribute", true)                    \
    CLASS(gameCenterPlatform, kGameCenterNamespace, "GameCenterPlatform", true)                                       \
    METHOD(gameCenter_AchievementCallbackWrapper, kGameCenterNamespace, "GameCenterPlatform", "AchievementCallbackWrapper", true) \
    METHOD(gameCenter_AuthenticateCallbackWrapper, kGameCenterNamespace, "GameCenterPlatform", "AuthenticateCallbackWrapper", true) \
    METHOD(gameCenter_ClearAchievementDescriptions, kGameCenterNamespace, "GameCenterPlatform", "ClearAchievementDescriptions", true) \
    METHOD(gameCenter_ClearFriends, kGameCenterNamespace, "GameCenterPlatform", "ClearFriends", true)                 \
    METHOD(gameCenter_ClearUsers, kGameCenterNamespace, "GameCenterPlatform", "ClearUsers", true)                     \
    METHOD(gameCenter_LeaderboardCallbackWrapper, kGameCenterNamespace, "GameCenterPlatform", "LeaderboardCallbackWrapper", true) \
    METHOD(gameCenter_PopulateLocalUser, kGameCenterNamespace, "GameCenterPlatform", "PopulateLocalUser", true)       \
    METHOD(gameCenter_ProgressCallbackWrapper, kGameCenterNamespace, "GameCenterPlatform", "ProgressCallbackWrapper", true) \
    METHOD(gameCenter_SafeSetUserImage, kGameCenterNamespace, "GameCenterPlatform", "SafeSetUserImage", true)         \
    METHOD(gameCenter_ScoreCallbackWrapper, kGameCenterNamespace, "GameCenterPlatform", "ScoreCallbackWrapper", true) \
    METHOD(gameCenter_ScoreLoaderCallbackWrapper, kGameCenterNamespace, "GameCenterPlatform", "ScoreLoaderCallbackWrapper", true) \
    METHOD(gameCenter_SetAchievementDescription, kGameCenterNamespace, "GameCenterPlatform", "SetAchievementDescription", true) \
    METHOD(gameCenter_SetAchievementDescriptionImage, kGameCenterNamespace, "GameCenterPlatform",                     \
           "SetAchievementDescriptionImage", true)                                                                    \
    METHOD(gameCenter_SetFriendImage, kGameCenterNamespace, "GameCenterPlatform", "SetFriendImage", true)             \
    METHOD(gameCenter_SetFriends, kGameCenterNamespace, "GameCenterPlatform", "SetFriends", true)                     \
    METHOD(gameCenter_SetUser, kGameCenterNamespace, "GameCenterPlatform", "SetUser", true)                           \
    METHOD(gameCenter_SetUserImage, kGameCenterNamespace, "GameCenterPlatform", "SetUserImage", true)                 \
    METHOD(gameCenter_TriggerAchievementDescriptionCallback, kGameCenterNamespace, "GameCenterPlatform",              \
           "TriggerAchievementDescriptionCallback", true)                                                             \
    METHOD(gameCenter_TriggerFriendsCallbackWrapper, kGameCenterNamespace, "GameCenterPlatform", "TriggerFriendsCallbackWrapper", true) \
    METHOD(gameCenter_TriggerResetAchievementCallback, kGameCenterNamespace, "GameCenterPlatform",                    \
           "TriggerResetAchievementCallback", true)                                                                   \
    METHOD(gameCenter_TriggerUsersCallbackWrapper, kGameCenterNamespace, "GameCenterPlatform", "TriggerUsersCallbackWrapper", true) \
    CLASS(gcAchievementData, kGameCenterNamespace, "GcAchievementData", true)                                         \
    CLASS(gcAchievementDescriptionData, kGameCenterNamespace, "GcAchievementDescriptionData", true)                   \
    CLASS(gcScoreData, kGameCenterNamespace, "GcScoreData", true)                                                     \
    CLASS(gcUserProfileData, kGameCenterNamespace, "GcUserProfileData", true)                                         \
    METHOD(stackTraceUtility_ExtractStackTrace, "QuorlEngine", "StackTraceUtility", "ExtractStackTrace", true)        \
    METHOD(stackTraceUtility_PostprocessStacktrace, "QuorlEngine", "StackTraceUtility", "PostprocessStacktrace", true) \
    METHOD(stackTraceUtility_ExtractStringFromExceptionInternal, "QuorlEngine", "StackTraceUtility",                  \
           "ExtractStringFromExceptionInternal", true)                                                                \
    METHOD(stackTraceUtility_SetProjectFolder, "QuorlEngine", "StackTraceUtility", "SetProjectFolder", true)          \
    CLASS(stateMachineBehaviour, "QuorlEngine", "StateMachineBehaviour", true)                                        \
    METHOD(unhandledExceptionHandler_RegisterUECatcher, "QuorlEngine", "UnhandledExceptionHandler", "RegisterUECatcher", true) \
    CLASS(quorlException, "QuorlEngine", "QuorlException", true)                                                      \
    CLASS(vector2, "QuorlEngine", "Vector2", false)                                                                   \
    CLASS(vector3, "QuorlEngine", "Vector3", false)                                                                   \
    CLASS(vector4, "QuorlEngine", "Vector4", false)                                                                   \
    CLASS(waitForEndOfFrame, "QuorlEngine", "WaitForEndOfFrame", true)                                                \
    CLASS(waitForFixedUpdate, "QuorlEngine", "WaitForFixedUpdate", true)                                              \
    CLASS(waitForSeconds, "QuorlEngine", "WaitForSeconds", true)                                                      \
    CLASS(www, "QuorlEngine", "WWW", false)
