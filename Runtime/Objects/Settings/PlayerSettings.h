/*
 * Declares the settings object that holds the project's stored player options, for this target and
 * for others. Code reaches the one instance through Get or GetIfExists, then reads the public
 * fields directly or through the few accessors. Loading and saving go through the transfer
 * templates, which are written once for any visitor type and split the field list into private
 * groups. The plain number and flag members have no initialiser here, so a new one has no value
 * from this declaration and must be set by the constructor or ResetToDefaults.
 */
#pragma once
#include <cstdint>

#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/Core/Strings/EngineString.h"
#include "Runtime/Objects/GlobalGameManager.h"
#include "Runtime/Objects/PPtr.h"

// The stored name of the texture references until the texture classes exist; only its class name
// is used, for the type tree.
struct Texture2DReference
{
    // PPtr needs a type argument, and this name lets a reference be described as one to a
    // Texture2D without a real texture type behind it.
    static const char* GetClassNameStatic() { return "Texture2D"; }
};

// The project-wide settings the build writes into the global managers file. Most stored fields
// serve other targets: they are read and written back unchanged so that the layout is complete.
class PlayerSettings : public GlobalGameManager
{
    QUORL_DECLARE_OBJECT_CLASS(PlayerSettings, GlobalGameManager, 129)
    QUORL_DECLARE_TRANSFER()

    static constexpr int kManagerTableSlot = 0;
    static constexpr int kTransferVersion = 8;
    // The count is kept apart from m_StackTraceTypes, whose type is a dynamic array and so does
    // not fix its own length.
    static constexpr int kStackTraceTypeCount = 6;

    // Reports itself as Vector2f, so stored data describes it as a plain pair of floats and not
    // under this struct's name. Renaming the struct is harmless to the type tree, while changing
    // the string is not.
    struct Hotspot
    {
        float x = 0.0f;
        float y = 0.0f;
        static const char* GetTypeString() { return "Vector2f"; }
        template<class TransferVisitor>
        void TransferFields(TransferVisitor& transfer);
    };

    // Every ratio starts as allowed, so an instance that no transfer has filled excludes no screen
    // shape.
    struct AspectRatios
    {
        bool ratio4x3 = true;
        bool ratio5x4 = true;
        bool ratio16x10 = true;
        bool ratio16x9 = true;
        bool others = true;
        static const char* GetTypeString() { return "AspectRatios"; }
        template<class TransferVisitor>
        void TransferFields(TransferVisitor& transfer);
    };

    explicit PlayerSettings(MemoryLabel label);

    // The settings of the running player; present after the start-up managers were loaded.
    static PlayerSettings& Get() { return *GetIfExists(); }
    // Get dereferences this result without a test. Code that can run before the start-up managers
    // are loaded has to call this one and check the pointer itself.
    static PlayerSettings* GetIfExists();
    // Registers the former stored names of renamed fields; part of the class registration.
    static void RegisterFormerFieldNames();
    // The class's graphics initialiser: the project's default cursor becomes the cursor.
    static void InitializeGraphics();

    void ResetToDefaults() override;
    void CheckConsistency() override;
    void OnPostLoad(int mode) override;

    // Index 0 portrait, 1 portrait upside down, 2 landscape right, 3 landscape left.
    bool GetAutorotationAllowed(int orientation) const;
    // Reads the mobile value, not m_RenderingPath; the two are separate stored fields and can
    // differ.
    int32_t GetMobileRenderingPath() const { return m_MobileRenderingPath; }
    bool GetSubmitAnalytics() const { return submitAnalytics; }

    // A field that no engine code reads still belongs to the stored layout. Removing one such as
    // n3dsEnableVSync would change what is read and written, not just the size of the class.
    bool AndroidProfiler;
    int32_t defaultScreenOrientation;
    int32_t targetDevice;
    bool useOnDemandResources;
    int32_t accelerometerFrequency;
    EngineString companyName;
    EngineString productName;
    PPtr<Texture2DReference> defaultCursor;
    Hotspot cursorHotspot;
    PPtr<Texture2DReference> m_VirtualRealitySplashScreen;
    int32_t defaultScreenWidth;
    int32_t defaultScreenHeight;
    int32_t defaultScreenWidthWeb;
    int32_t defaultScreenHeightWeb;
    int32_t m_RenderingPath;
    int32_t m_MobileRenderingPath;
    int32_t m_ActiveColorSpace;
    bool m_MTRendering;
    bool m_MobileMTRendering;
    dynamic_array<int32_t> m_StackTraceTypes;
    int32_t iosShowActivityIndicatorOnLoading;
    int32_t androidShowActivityIndicatorOnLoading;
    int32_t iosAppInBackgroundBehavior;
    int32_t displayResolutionDialog;
    bool iosAllowHTTPDownload;
    // These four flags stand in the order of the indices GetAutorotationAllowed takes, with
    // landscape right (2) before landscape left (3).
    bool allowedAutorotateToPortrait;
    bool allowedAutorotateToPortraitUpsideDown;
    bool allowedAutorotateToLandscapeRight;
    bool allowedAutorotateToLandscapeLeft;
    bool useOSAutorotation;
    bool use32BitDisplayBuffer;
    bool disableDepthAndStencilBuffers;
    bool defaultIsFullScreen;
    bool defaultIsNativeResolution;
    bool runInBackground;
    bool captureSingleScreen;
    bool overrideIPodMusic;
    bool prepareIOSForRecording;
    bool submitAnalytics;
    bool usePlayerLog;
    bool bakeCollisionMeshes;
    bool forceSingleInstance;
    bool resizableWindow;
    bool gpuSkinning;
    bool graphicsJobs;
    bool xboxPIXTextureCapture;
    bool xboxEnableAvatar;
    bool xboxEnableKinect;
    bool xboxEnableKinectAutoTracking;
    bool xboxEnableFitness;
    bool visibleInBackground;
    bool allowFullscreenSwitch;
    int32_t macFullscreenMode;
    int32_t d3d9FullscreenMode;
    int32_t d3d11FullscreenMode;
    uint32_t xboxSpeechDB;
    bool xboxEnableHeadOrientation;
    bool xboxEnableGuest;
    bool xboxEnablePIXSampling;
    bool n3dsDisableStereoscopicView;
    bool n3dsEnableSharedListOpt;
    bool n3dsEnableVSync;
    bool uiUse16BitDepthBuffer;
    bool ignoreAlphaClear;
    int32_t xboxOneResolution;
    PPtr<Texture2DReference> ps3SplashScreen;
    int32_t videoMemoryForVertexBuffers;
    int32_t psp2PowerMode;
    bool psp2AcquireBGM;
    int32_t wiiUTVResolution;
    int32_t wiiUGamePadMSAA;
    bool wiiUSupportsNunchuk;
    bool wiiUSupportsClassicController;
    bool wiiUSupportsBalanceBoard;
    bool wiiUSupportsMotionPlus;
    bool wiiUSupportsProController;
    bool wiiUAllowScreenCapture;
    int32_t wiiUControllerCount;
    AspectRatios m_SupportedAspectRatios;
    EngineString bundleIdentifier;
    EngineString bundleVersion;
    // References to the base class Object, so one list can mix assets of different classes.
    dynamic_array<PPtr<Object>> preloadedAssets;
    bool metroEnableIndependentInputSource;
    bool xboxOneDisableKinectGpuReservation;
    bool singlePassStereoRendering;
    bool protectGraphicsMemory;
    EngineString cloudProjectId;
    EngineString projectName;
    EngineString organizationId;
    bool cloudEnabled;

private:
    template<class TransferVisitor>
    void TransferDisplayFields(TransferVisitor& transfer);
    template<class TransferVisitor>
    void TransferPlatformFields(TransferVisitor& transfer);
    template<class TransferVisitor>
    void TransferIdentityFields(TransferVisitor& transfer);
};
