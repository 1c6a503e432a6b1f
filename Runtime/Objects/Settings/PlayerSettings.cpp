/*
 * Holds the project's player settings as one serialized global manager. The constructor fills in
 * defaults and registers the object in the manager table, through which GetIfExists finds it. One
 * templated field walk serves the transfer backends, so the order of its calls, the field names
 * and the aligns together define the stored layout. CheckConsistency repairs ranges and the array
 * length, OnPostLoad passes the stack-trace kinds to logging, and InitializeGraphics applies the
 * cursor separately. Former field names are registered so that data using them still finds its
 * fields.
 */
#include "Runtime/Objects/Settings/PlayerSettings.h"

#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Logging/StackTrace.h"
#include "Runtime/Core/Startup/CommandLine.h"
#include "Runtime/Objects/CursorState.h"
#include "Runtime/Objects/ManagerTable.h"
#include "Runtime/Serialize/Transfer/TransferSlots.h"
#include "Runtime/Serialize/TypeTree/RenamedFieldRegistry.h"

QUORL_IMPLEMENT_OBJECT_CLASS(PlayerSettings)

namespace
{
constexpr TransferMetaFlags kVector2fFlags = static_cast<TransferMetaFlags>(0x200000);
// Used both to pad short arrays and, in OnPostLoad, for log types the array does not reach.
constexpr int32_t kDefaultStackTraceKind = 1;

// Grows to exactly the six log types; entries added are 1, entries past the sixth dropped.
void ResizeStackTraceTypes(dynamic_array<int32_t>& kinds)
{
    // A stored {2, 0} becomes {2, 0, 1, 1, 1, 1}; entries already present keep their values.
    kinds.resize_initialized(PlayerSettings::kStackTraceTypeCount, kDefaultStackTraceKind);
}

// Changes the value in place and needs low to be no greater than high. With limits 0 and 3, -1
// gives 0 and 7 gives 3.
template<class T>
void Clamp(T& value, T low, T high)
{
    value = value < low ? low : (value > high ? high : value);
}
}

template<class TransferVisitor>
void PlayerSettings::Hotspot::TransferFields(TransferVisitor& transfer)
{
    transfer.Transfer(x, "x");
    transfer.Transfer(y, "y");
}

// The stored names are not valid C++ identifiers, so they differ from the members. The closing
// align lets whatever follows the struct start at an aligned position.
template<class TransferVisitor>
void PlayerSettings::AspectRatios::TransferFields(TransferVisitor& transfer)
{
    transfer.Transfer(ratio4x3, "4:3");
    transfer.Transfer(ratio5x4, "5:4");
    transfer.Transfer(ratio16x10, "16:10");
    transfer.Transfer(ratio16x9, "16:9");
    transfer.Transfer(others, "Others");
    transfer.Align();
}

template<class TransferVisitor>
void PlayerSettings::TransferFields(TransferVisitor& transfer)
{
    Super::TransferFields(transfer);
    // Set before the first field of this class, so that the version is known when its fields are
    // transferred.
    transfer.SetVersion(kTransferVersion);
    // The three parts form one continuous sequence; swapping the calls would move fields in the
    // stored layout.
    TransferDisplayFields(transfer);
    TransferPlatformFields(transfer);
    TransferIdentityFields(transfer);
}

template<class TransferVisitor>
void PlayerSettings::TransferDisplayFields(TransferVisitor& transfer)
{
    transfer.Transfer(AndroidProfiler, "AndroidProfiler");
    // An align after a flag or a run of flags lets the next, wider field start at an aligned
    // position. Removing or moving one shifts the data that follows.
    transfer.Align();
    transfer.Transfer(defaultScreenOrientation, "defaultScreenOrientation");
    transfer.Transfer(targetDevice, "targetDevice");
    transfer.Transfer(useOnDemandResources, "useOnDemandResources");
    transfer.Align();
    transfer.Transfer(accelerometerFrequency, "accelerometerFrequency");
    transfer.Align();
    transfer.Transfer(companyName, "companyName");
    transfer.Transfer(productName, "productName");
    transfer.Transfer(defaultCursor, "defaultCursor");
    transfer.Transfer(cursorHotspot, "cursorHotspot", kVector2fFlags);
    transfer.Transfer(m_VirtualRealitySplashScreen, "m_VirtualRealitySplashScreen");
    transfer.Transfer(defaultScreenWidth, "defaultScreenWidth");
    transfer.Transfer(defaultScreenHeight, "defaultScreenHeight");
    transfer.Transfer(defaultScreenWidthWeb, "defaultScreenWidthWeb");
    transfer.Transfer(defaultScreenHeightWeb, "defaultScreenHeightWeb");
    transfer.Transfer(m_RenderingPath, "m_RenderingPath");
    transfer.Transfer(m_MobileRenderingPath, "m_MobileRenderingPath");
    transfer.Transfer(m_ActiveColorSpace, "m_ActiveColorSpace");
    transfer.Transfer(m_MTRendering, "m_MTRendering");
    transfer.Transfer(m_MobileMTRendering, "m_MobileMTRendering");
    transfer.Align();
    // Its length comes from the data and may be anything here; CheckConsistency brings it to six.
    transfer.Transfer(m_StackTraceTypes, "m_StackTraceTypes");
    transfer.Transfer(iosShowActivityIndicatorOnLoading, "iosShowActivityIndicatorOnLoading");
    transfer.Transfer(androidShowActivityIndicatorOnLoading, "androidShowActivityIndicatorOnLoading");
    transfer.Transfer(iosAppInBackgroundBehavior, "iosAppInBackgroundBehavior");
    transfer.Transfer(displayResolutionDialog, "displayResolutionDialog");
    transfer.Transfer(iosAllowHTTPDownload, "iosAllowHTTPDownload");
    transfer.Transfer(allowedAutorotateToPortrait, "allowedAutorotateToPortrait");
    transfer.Transfer(allowedAutorotateToPortraitUpsideDown, "allowedAutorotateToPortraitUpsideDown");
    transfer.Transfer(allowedAutorotateToLandscapeRight, "allowedAutorotateToLandscapeRight");
    transfer.Transfer(allowedAutorotateToLandscapeLeft, "allowedAutorotateToLandscapeLeft");
    transfer.Transfer(useOSAutorotation, "useOSAutorotation");
    transfer.Transfer(use32BitDisplayBuffer, "use32BitDisplayBuffer");
    transfer.Transfer(disableDepthAndStencilBuffers, "disableDepthAndStencilBuffers");
    transfer.Align();
    transfer.Transfer(defaultIsFullScreen, "defaultIsFullScreen");
    transfer.Transfer(defaultIsNativeResolution, "defaultIsNativeResolution");
    transfer.Transfer(runInBackground, "runInBackground");
    transfer.Transfer(captureSingleScreen, "captureSingleScreen");
    // The stored name, spaces included, identifies the field, so it has to stay as it is even
    // though the member is named differently.
    transfer.Transfer(overrideIPodMusic, "Override IPod Music");
    transfer.Transfer(prepareIOSForRecording, "Prepare IOS For Recording");
    transfer.Transfer(submitAnalytics, "submitAnalytics");
    transfer.Transfer(usePlayerLog, "usePlayerLog");
    transfer.Transfer(bakeCollisionMeshes, "bakeCollisionMeshes");
    transfer.Transfer(forceSingleInstance, "forceSingleInstance");
    transfer.Transfer(resizableWindow, "resizableWindow");
    transfer.Transfer(gpuSkinning, "gpuSkinning");
    transfer.Transfer(graphicsJobs, "graphicsJobs");
}

template<class TransferVisitor>
void PlayerSettings::TransferPlatformFields(TransferVisitor& transfer)
{
    // Continues the run of flags that starts at defaultIsFullScreen in TransferDisplayFields,
    // which ends without an align. An align put in front of this field would change the layout.
    transfer.Transfer(xboxPIXTextureCapture, "xboxPIXTextureCapture");
    transfer.Transfer(xboxEnableAvatar, "xboxEnableAvatar");
    transfer.Transfer(xboxEnableKinect, "xboxEnableKinect");
    transfer.Transfer(xboxEnableKinectAutoTracking, "xboxEnableKinectAutoTracking");
    transfer.Transfer(xboxEnableFitness, "xboxEnableFitness");
    transfer.Transfer(visibleInBackground, "visibleInBackground");
    transfer.Transfer(allowFullscreenSwitch, "allowFullscreenSwitch");
    transfer.Align();
    // Transferred before the correction: a reader takes a stored 0 and then turns it into 1, while
    // a writer holding 0 writes the 0 and changes only the object afterwards.
    transfer.Transfer(macFullscreenMode, "macFullscreenMode");
    // 0 is no longer a mode; every backend, the writer too, leaves the object holding 1.
    if (macFullscreenMode == 0)
        macFullscreenMode = 1;
    transfer.Transfer(d3d9FullscreenMode, "d3d9FullscreenMode");
    transfer.Transfer(d3d11FullscreenMode, "d3d11FullscreenMode");
    transfer.Align();
    transfer.Transfer(xboxSpeechDB, "xboxSpeechDB");
    transfer.Transfer(xboxEnableHeadOrientation, "xboxEnableHeadOrientation");
    transfer.Align();
    transfer.Transfer(xboxEnableGuest, "xboxEnableGuest");
    transfer.Align();
    transfer.Transfer(xboxEnablePIXSampling, "xboxEnablePIXSampling");
    transfer.Align();
    transfer.Transfer(n3dsDisableStereoscopicView, "n3dsDisableStereoscopicView");
    transfer.Transfer(n3dsEnableSharedListOpt, "n3dsEnableSharedListOpt");
    transfer.Transfer(n3dsEnableVSync, "n3dsEnableVSync");
    transfer.Transfer(uiUse16BitDepthBuffer, "uiUse16BitDepthBuffer");
    transfer.Transfer(ignoreAlphaClear, "ignoreAlphaClear");
    transfer.Align();
    transfer.Transfer(xboxOneResolution, "xboxOneResolution");
    transfer.Transfer(ps3SplashScreen, "ps3SplashScreen");
    transfer.Transfer(videoMemoryForVertexBuffers, "videoMemoryForVertexBuffers");
    transfer.Transfer(psp2PowerMode, "psp2PowerMode");
    transfer.Transfer(psp2AcquireBGM, "psp2AcquireBGM");
    transfer.Align();
    transfer.Transfer(wiiUTVResolution, "wiiUTVResolution");
    transfer.Transfer(wiiUGamePadMSAA, "wiiUGamePadMSAA");
    transfer.Transfer(wiiUSupportsNunchuk, "wiiUSupportsNunchuk");
    transfer.Transfer(wiiUSupportsClassicController, "wiiUSupportsClassicController");
    transfer.Transfer(wiiUSupportsBalanceBoard, "wiiUSupportsBalanceBoard");
    transfer.Transfer(wiiUSupportsMotionPlus, "wiiUSupportsMotionPlus");
    transfer.Transfer(wiiUSupportsProController, "wiiUSupportsProController");
    transfer.Transfer(wiiUAllowScreenCapture, "wiiUAllowScreenCapture");
    transfer.Align();
    transfer.Transfer(wiiUControllerCount, "wiiUControllerCount");
    // AspectRatios aligns itself at its end, so the align after it has no padding to add.
    transfer.Transfer(m_SupportedAspectRatios, "m_SupportedAspectRatios");
    transfer.Align();
}

template<class TransferVisitor>
void PlayerSettings::TransferIdentityFields(TransferVisitor& transfer)
{
    transfer.Transfer(bundleIdentifier, "bundleIdentifier");
    transfer.Transfer(bundleVersion, "bundleVersion");
    transfer.Transfer(preloadedAssets, "preloadedAssets");
    transfer.Transfer(metroEnableIndependentInputSource, "metroEnableIndependentInputSource");
    transfer.Transfer(xboxOneDisableKinectGpuReservation, "xboxOneDisableKinectGpuReservation");
    transfer.Align();
    transfer.Transfer(singlePassStereoRendering, "singlePassStereoRendering");
    transfer.Transfer(protectGraphicsMemory, "protectGraphicsMemory");
    transfer.Align();
    // The align just before already reached the boundary, so this one adds no padding.
    transfer.Align();
    transfer.Transfer(cloudProjectId, "cloudProjectId");
    transfer.Transfer(projectName, "projectName");
    transfer.Transfer(organizationId, "organizationId");
    transfer.Transfer(cloudEnabled, "cloudEnabled");
}

QUORL_IMPLEMENT_TRANSFER(PlayerSettings)

PlayerSettings::PlayerSettings(MemoryLabel label) : GlobalGameManager(label)
{
    // Comes before the registration, so an object reached through the table already has its
    // defaults.
    ResetToDefaults();
    GetManagerTable().Set(kManagerTableSlot, this);
}

PlayerSettings* PlayerSettings::GetIfExists()
{
    // The cast is unchecked and relies on this slot holding only a PlayerSettings. An empty slot
    // gives null, so callers test the result.
    return static_cast<PlayerSettings*>(GetManagerTable().Get(kManagerTableSlot));
}

void PlayerSettings::InitializeGraphics()
{
    if (PlayerSettings* settings = GetIfExists())
    {
        // The cursor is kept as a reference by instance ID and resolved to an object only here;
        // the result is passed on as it is, without a null test.
        Object* texture = PPtrBase::Dereference(settings->defaultCursor.GetInstanceID());
        CursorState::SetDefaultCursor(texture, Vector2f(settings->cursorHotspot.x, settings->cursorHotspot.y));
    }
}

void PlayerSettings::RegisterFormerFieldNames()
{
    RenamedFieldRegistry& names = GetRenamedFieldRegistry();
    // The arguments are class, former name and current name. The current name must equal the one
    // given in the transfer functions, or the mapping leads nowhere: a stored iPhoneBundleVersion,
    // for example, fills bundleVersion. Renaming one of these fields again means changing its
    // entry here too.
    names.RegisterRenamedField("PlayerSettings", "defaultWebScreenWidth", "defaultScreenWidthWeb");
    names.RegisterRenamedField("PlayerSettings", "defaultWebScreenHeight", "defaultScreenHeightWeb");
    names.RegisterRenamedField("PlayerSettings", "iPhoneBundleIdentifier", "bundleIdentifier");
    names.RegisterRenamedField("PlayerSettings", "iPhoneBundleVersion", "bundleVersion");
    names.RegisterRenamedField("PlayerSettings", "enableHWStatistics", "submitAnalytics");
}

// The company and product names, the cloud identity, the aspect ratios, the console splash screen
// and the preloaded assets keep their values.
void PlayerSettings::ResetToDefaults()
{
    AndroidProfiler = false;
    defaultScreenOrientation = 4;
    targetDevice = 2;
    useOnDemandResources = false;
    // Equals what the default PlayerSettingsService reports, as do the values below for background
    // behaviour, OS autorotation and the depth and stencil switch. Keep them in step, so that
    // these defaults are the same with or without an installed service.
    accelerometerFrequency = 60;
    defaultScreenWidth = 1024;
    defaultScreenHeight = 768;
    defaultScreenWidthWeb = 960;
    defaultScreenHeightWeb = 600;
    m_RenderingPath = 1;
    m_MobileRenderingPath = 1;
    m_ActiveColorSpace = 0;
    m_MTRendering = true;
    m_MobileMTRendering = false;
    iosShowActivityIndicatorOnLoading = -1;
    androidShowActivityIndicatorOnLoading = -1;
    iosAppInBackgroundBehavior = 0;
    displayResolutionDialog = 1;
    iosAllowHTTPDownload = true;
    // With all four true, GetAutorotationAllowed accepts every orientation from 0 to 3.
    allowedAutorotateToPortrait = true;
    allowedAutorotateToPortraitUpsideDown = true;
    allowedAutorotateToLandscapeRight = true;
    allowedAutorotateToLandscapeLeft = true;
    useOSAutorotation = true;
    use32BitDisplayBuffer = true;
    disableDepthAndStencilBuffers = false;
    defaultIsFullScreen = true;
    defaultIsNativeResolution = true;
    runInBackground = false;
    captureSingleScreen = false;
    overrideIPodMusic = false;
    prepareIOSForRecording = false;
    submitAnalytics = true;
    usePlayerLog = true;
    bakeCollisionMeshes = false;
    forceSingleInstance = false;
    resizableWindow = false;
    gpuSkinning = false;
    graphicsJobs = false;
    xboxPIXTextureCapture = false;
    xboxEnableAvatar = false;
    xboxEnableKinect = false;
    xboxEnableKinectAutoTracking = false;
    xboxEnableFitness = false;
    visibleInBackground = false;
    allowFullscreenSwitch = true;
    // Must not be 0, which TransferPlatformFields would replace with 1.
    macFullscreenMode = 2;
    d3d9FullscreenMode = 1;
    d3d11FullscreenMode = 1;
    xboxSpeechDB = 0;
    xboxEnableHeadOrientation = false;
    xboxEnableGuest = false;
    xboxEnablePIXSampling = false;
    n3dsDisableStereoscopicView = false;
    n3dsEnableSharedListOpt = true;
    n3dsEnableVSync = false;
    uiUse16BitDepthBuffer = false;
    ignoreAlphaClear = false;
    xboxOneResolution = 0;
    videoMemoryForVertexBuffers = 0;
    psp2PowerMode = 0;
    psp2AcquireBGM = true;
    wiiUTVResolution = 0;
    wiiUGamePadMSAA = 1;
    wiiUSupportsNunchuk = false;
    wiiUSupportsClassicController = false;
    wiiUSupportsBalanceBoard = false;
    wiiUSupportsMotionPlus = false;
    wiiUSupportsProController = false;
    wiiUAllowScreenCapture = true;
    wiiUControllerCount = 0;
    metroEnableIndependentInputSource = false;
    xboxOneDisableKinectGpuReservation = false;
    singlePassStereoRendering = false;
    protectGraphicsMemory = false;
    cloudEnabled = false;
    // A default-constructed reference drops any texture set before. The hotspot is reset as well,
    // since InitializeGraphics applies the two together.
    defaultCursor = PPtr<Texture2DReference>();
    cursorHotspot = Hotspot();
    m_VirtualRealitySplashScreen = PPtr<Texture2DReference>();
    bundleIdentifier = "com.Company.ProductName";
    bundleVersion = "1.0";
    // An empty array ends up as six entries of 1.
    ResizeStackTraceTypes(m_StackTraceTypes);
}

void PlayerSettings::CheckConsistency()
{
    // Brings out-of-range values to the nearest limit: 7 becomes 3 and -2 becomes 0.
    Clamp<int32_t>(m_RenderingPath, 0, 3);
    Clamp<int32_t>(m_ActiveColorSpace, 0, 1);
    ResizeStackTraceTypes(m_StackTraceTypes);
}

// The default cursor is applied once cursors and a graphics device exist; until then only the
// stack-trace kinds take effect, unless the command line chose them.
void PlayerSettings::OnPostLoad(int /*mode*/)
{
    // Leaves before the loop, so no kind from the settings overwrites the command line's choice
    // for any log type.
    if (CommandLineSetsStackTraceKinds())
        return;
    // The index is the numeric value of the log type, so reordering LogType would hand stored
    // kinds to the wrong types.
    for (int logType = 0; logType < kStackTraceTypeCount; ++logType)
    {
        // The size test keeps this valid when CheckConsistency has not run: with two stored
        // entries, types 2 to 5 get kind 1. The cast avoids comparing signed with unsigned.
        const int32_t kind = static_cast<size_t>(logType) < m_StackTraceTypes.size() ? m_StackTraceTypes[logType] : kDefaultStackTraceKind;
        SetStackTraceKindForLogType(static_cast<LogType>(logType), static_cast<StackTraceKind>(kind));
    }
}

bool PlayerSettings::GetAutorotationAllowed(int orientation) const
{
    // The numbers follow the order in which the four flags are transferred, from portrait at 0 to
    // landscape left at 3.
    switch (orientation)
    {
        case 0: return allowedAutorotateToPortrait;
        case 1: return allowedAutorotateToPortraitUpsideDown;
        case 2: return allowedAutorotateToLandscapeRight;
        case 3: return allowedAutorotateToLandscapeLeft;
        // Also reached by 4, the default of defaultScreenOrientation, so that value must not be
        // passed here as it stands. Such a call is logged and answered with false.
        default:
            ErrorString("orientation out of range");
            return false;
    }
}
