#pragma once
#include "Platform/Vaxo/VaxoCoroutine.h"
#include "Platform/Vaxo/VaxoTypeTraits.h"
#include "ScriptingAPI/Camera.h"
#include "ScriptingAPI/ScriptEvent.h"
#include "ScriptingAPI/ScriptLogger.h"
#include "ScriptingAPI/ComponentClasses.h"
#include "ScriptingAPI/IMGUI/GUIStyle.h"
#include "ScriptingAPI/NetworkTypes.h"
#include "ScriptingAPI/PhysicsClasses.h"
#include "ScriptingAPI/ScriptValueTypes.h"
#include "ScriptingAPI/WebCamTexture.h"
#include "ScriptingAPI/StateMachineBehaviour.h"

// The demo bundle's script image, compiled into the player and the data builder: script
// components whose serialized fields level0 describes by name.
constexpr const char* kDemoScriptsImage = "DemoScripts.dll";

namespace Demo
{
// Turns its object about an axis, `speed` degrees a second; its fields come from the scene.
struct Spinner : QuorlEngine::MonoBehaviour
{
    float speed;
    QuorlEngine::Vector3 axis;
    VString* label;
    VArrayOf<QuorlEngine::Vector3>* waypoints;

    // Faces the first waypoint and logs where it stands.
    void Start();
    void Update();
};

// Counts the camera renders that call it after their render loop and logs the first.
struct RenderObjectProbe : QuorlEngine::MonoBehaviour
{
    int32_t calls;
    void OnRenderObject();
};

// Asks the physics scene, when it starts, which colliders overlap a sphere at each probe point
// and logs the counts.
struct OverlapProbe : QuorlEngine::MonoBehaviour
{
    VArrayOf<QuorlEngine::Vector3>* probes;
    float radius;

    void Start();
};

// Loads the halo shader by its resource path ("Shaders\\Halo": any case, either slash) when it
// starts, as the game loads its prefabs, and logs what it found.
struct ResourceProbe : QuorlEngine::MonoBehaviour
{
    void Start();
};

// Sits on a RectTransform of the HUD and logs where the layout placed it in its panel when it
// starts: the rectangle was computed when the scene's transforms were loaded.
struct LayoutProbe : QuorlEngine::MonoBehaviour
{
    void Start();
};

// Builds a textured quad for its game object when it starts, the way the game's sprite layer
// rebuilds its meshes: vertices, uvs and triangles into the filter's own mesh, a 2 x 2 texture
// made from pixels, and the renderer's own material tinted; logs what it made.
struct QuadBuilder : QuorlEngine::MonoBehaviour
{
    QuorlEngine::Color tint;

    void Start();
};

// Repaints its renderer with a tinted copy of its material when it starts; realtime GI renders the
// wall's bounce light again in the new colour.
struct WallRepainter : QuorlEngine::MonoBehaviour
{
    QuorlEngine::Color tint;

    void Start();
};

// Finds the main camera when it starts and logs where a world point lands on the screen; logs
// the first time the engine tells scripts that the camera is about to cull.
struct CameraProbe : QuorlEngine::MonoBehaviour
{
    QuorlEngine::Vector3 worldPoint;
    bool preCullReported;

    void Start();
    void ReportPreCull(QuorlEngine::Camera* camera);
};

// Sets its animator's "Turn" trigger at frame kTriggerFrame and reports the object's rotation
// before and once the animator has played the turn.
struct SunTurner : QuorlEngine::MonoBehaviour
{
    static constexpr int32_t kTriggerFrame = 10;
    static constexpr int32_t kReportBeforeFrame = kTriggerFrame - 1;
    static constexpr int32_t kReportAfterFrame = 20;

    void Update();
    void LateUpdate();
};

// Reports where its (animated) object stands once per step of game time, and when the clip's
// "OnBobTop" event reaches it.
struct BobReporter : QuorlEngine::MonoBehaviour
{
    int32_t lastReportStep;

    void LateUpdate();
    void OnBobTop();
};

// Tells its life cycle through QuorlEngine.Debug, with itself as the context, and listens to the
// engine log through a log callback: after its third Update it warns how many messages it heard
// and raises its "told all" event, whose listener prints a summary.
struct Narrator : QuorlEngine::MonoBehaviour
{
    static constexpr int32_t kToldUpdates = 3;

    int32_t updates;
    int32_t heardMessages;
    QuorlEngine::ScriptEvent* toldAll;

    void Awake();
    void OnEnable();
    void Start();
    void Update();
    // Resumes after the third Update, once per frame before it.
    VIterator TellAfterUpdates();
    void OnLogMessage(VString* message, VString* stackTrace, QuorlEngine::LogType type);
    void OnToldAll();
    // The scene's stored listener of toldAll calls it with its stored text.
    void SayStored(VString* text);
};

// Signs the player in to Game Center when it starts and reports the first achievement (with
// GameKit's completion banner), as the game does from its title screen; logs both results.
struct GameCenterSignIn : QuorlEngine::MonoBehaviour
{
    VString* achievementID;

    void Start();
};
}

namespace Demo
{
// One round trip over the game's message bus: it listens on `channel` and posts itself a message
// `delay` seconds ahead when it starts, and logs the message when it arrives. Its Update delivers
// the bus's due messages once a frame, as the game's start-up object does in the game.
struct BusDemo : QuorlEngine::MonoBehaviour
{
    int32_t channel;
    float delay;
    float postedAt;

    void Start();
    void Update();
    void OnDestroy();
    void OnMessage(int32_t slot);
};
}

namespace Demo
{
// Moves its object to `goal` over `duration` seconds with the game's tween engine when it starts
// (a linear TweenPositionTo whose callbacks name this script's methods) and logs the run's end.
struct TweenDemo : QuorlEngine::MonoBehaviour
{
    QuorlEngine::Vector3 goal;
    float duration;
    int32_t steps;

    void Start();
    void OnTweenStep();
    void OnTweenDone();
};
}

namespace Game
{
struct QuadBatch;
}

namespace Demo
{
// Draws four coloured quads of one batch in the lower half of the main camera's view and hides a
// fifth between them, from a 256 x 256 atlas it paints; builds the batch's mesh after each frame's logic.
struct QuadBatchDemo : QuorlEngine::MonoBehaviour
{
    VString* materialPath;
    Game::QuadBatch* batch;

    void Start();
    void LateUpdate();
};
}

namespace Demo
{
// Draws a label and a button with the default skin from OnGUI and logs its first repaint and each
// click of the button.
struct GUIDemo : QuorlEngine::MonoBehaviour
{
    VString* caption;
    bool repainted;

    void OnGUI();
};

// Draws its text with a GUI style stored in the level (a script field of the style class) and logs
// the style's stored name on its first repaint.
struct StyledCaption : QuorlEngine::MonoBehaviour
{
    VString* text;
    QuorlEngine::GUIStyle* style;
    bool repainted;

    void OnGUI();
};
}

namespace Demo
{
// Fetches `url` with a scripted GET from a coroutine that waits on the request's operation, then
// logs the response code, the body size and the error, if any, and a body of text. The demo points it at a loopback
// port nothing listens on, so the player completes it without the internet: the request ends
// with the platform's cannot-connect code as its response code and no data.
struct WebRequestDemo : QuorlEngine::MonoBehaviour
{
    VString* url;
    // When set, the engine command line's switch of this name gives the address instead; without
    // the switch nothing is fetched (a test starts a server and names it).
    VString* urlSwitch;

    void Start();
    VIterator Fetch();
};

// Loads the asset bundle the demo ships beside its data (one LZMA stream, so it is converted
// while it loads), reads its greeting by name and all its assets, and unloads it again.
struct BundleDemo : QuorlEngine::MonoBehaviour
{
    VString* bundlePath;

    void Start();
    VIterator LoadBundle();
};
}

namespace QuorlEngine
{
struct RenderTexture;
}

namespace Demo
{
// The camera's image filter: copies the rendered image to the screen and logs the first copy.
struct ImageFilterDemo : QuorlEngine::MonoBehaviour
{
    bool reported;

    void OnRenderImage(QuorlEngine::RenderTexture* source, QuorlEngine::RenderTexture* destination);
};

// Sits beside the demo speaker's audio source and scales its sound by `gain` in OnAudioFilterRead,
// which the mixer calls on its own thread; the first Update after a block logs what passed.
struct AudioFilterDemo : QuorlEngine::MonoBehaviour
{
    float gain;
    bool reported;
    // Written by the mixer thread and read by Update, both through std::atomic_ref.
    bool offMainThread;
    int32_t blocks;
    int32_t blockSamples;
    int32_t blockChannels;

    void OnAudioFilterRead(VArrayOf<float>* data, int32_t channels);
    void Update();
};

// Builds a small playable tree through the director's script handles in Start: a generic mixer fed
// by two more with their weights, then destroys one input, which stales its handle and empties
// the port it fed, and finally the whole tree.
struct PlayableProbe : QuorlEngine::MonoBehaviour
{
    void Start();
};

// Reports, at frames 10, 15 and 20, where the humanoid walker's animator put its hips and arms,
// and the first "OnAnimatorIK" its animator sends. Three reports, so that regular frame times
// (a loaded machine runs at the longest step) cannot put every report on one value of the
// one-second swing, as two reports a whole period apart did.
struct WalkerReporter : QuorlEngine::MonoBehaviour
{
    static bool IsReportFrame(int32_t frame) { return frame == 10 || frame == 15 || frame == 20; }

    void LateUpdate();
    void OnAnimatorIK(int32_t layer);

    bool heardIK = false;
};
}

namespace Demo
{
// A settings window laid out automatically over the scene: a volume slider and a scroll view of
// lines. Logs the window's place on its first repaint and each value the slider is moved to.
struct GUIWindowDemo : QuorlEngine::MonoBehaviour
{
    QuorlEngine::Rect windowRect;
    float volume;
    QuorlEngine::Vector2 scrollPosition;
    bool started;
    bool reported;
    // The screen width the window was last placed for.
    float laidOutWidth;

    void OnGUI();
    void DrawWindow(int32_t windowId);
};

// For the player's reports of failing script code, in no scene of the demo: a test's bundle puts
// it in its own scene with `fault` naming where its code fails ("Start", "SendMessage",
// "StartCoroutine" or "NullReference"; anything else: nowhere).
struct FaultProbe : QuorlEngine::MonoBehaviour
{
    VString* fault;
    FaultProbe* partner;   // never set: read through for "NullReference"
    int32_t count;

    void Start();
    void Explode();   // a SendMessage receiver, or started by name as a coroutine
};

// On a renderer of a procedural material: takes the renderer's own copy of the material at Start
// and logs, once, the frame at which the generated texture arrived.
struct ProceduralProbe : QuorlEngine::MonoBehaviour
{
    int32_t frames;
    bool reported;

    void Start();
    void Update();
};
}

namespace Demo
{
// Asks its camera for the depth textures of `mode` (QuorlEngine.DepthTextureMode bits) when it
// starts, and logs what the camera renders.
struct CameraDepthModes : QuorlEngine::MonoBehaviour
{
    int32_t mode;

    void Start();
};
}

namespace Demo
{
// On a skinned mesh whose bones live only in its animator's flattened skeleton: once the animator
// has run for a while, skins the mesh into memory at once and logs where a vertex at the hand went
// and the renderer's bounds, which follow the skeleton.
struct SkinnedWalkerProbe : QuorlEngine::MonoBehaviour
{
    int32_t frames;
    bool reported;

    void LateUpdate();
};

// At frame `startFrame` plays `movie` (a file of the bundle's "Raw" folder) over the paused game
// without controls, and logs once the game resumes after it.
struct MovieDemo : QuorlEngine::MonoBehaviour
{
    VString* movie;
    int32_t startFrame;
    bool started;
    bool reported;

    void Update();
    void OnApplicationPause(bool paused);
};

// Fetches an image kept beside the player's "Data" folder through a file URL with a texture
// request, and logs the texture the download became; on an object with a renderer the texture
// becomes its material's main texture.
struct DownloadDemo : QuorlEngine::MonoBehaviour
{
    VString* imageFile;

    void Start();
    VIterator FetchImage();
};
}

void RegisterDemoScripts();

namespace Demo
{
// The only sound of a clip-less audio source: writes a sine of `frequency` Hz at `level` into every
// block in OnAudioFilterRead (the source plays its filter as a generator). The first Update after
// blocks came logs that the source plays and where the blocks were made.
struct ToneGeneratorDemo : QuorlEngine::MonoBehaviour
{
    float frequency;
    float level;
    bool reported;
    // Mixer-thread state; blocks and offMainThread are read by Update through std::atomic_ref.
    double phase;
    bool offMainThread;
    int32_t blocks;

    void OnAudioFilterRead(VArrayOf<float>* data, int32_t channels);
    void Update();
};

// On a game object with a legacy Animation: lists its states when it starts, plays the first by
// name in its own layer, blends it toward half weight and logs what the animation then plays.
struct AnimationLister : QuorlEngine::MonoBehaviour
{
    void Start();
};

// Schedules a reminder carrying user info when it starts and logs what the notification reads back.
struct ReminderScheduler : QuorlEngine::MonoBehaviour
{
    void Start();
    // Reports the reminder once the application has received it.
    void Update();

    bool delivered = false;
};
}

namespace Demo
{
// Switched off by its game object's clip, which animates the script component's m_Enabled down
// to 0 after a fiftieth of a second: logs how many updates it ran until then.
struct SwitchedProbe : QuorlEngine::MonoBehaviour
{
    int32_t updates;

    void Update() { ++updates; }
    void OnDisable();
};

// Alone, starts a server that takes no connections and, at its fifth frame, calls "Greet" on its
// own network view for every peer: the call is packed as it would travel and, since it is for
// every peer, this one included, runs here through the RPC dispatch, which logs what arrived.
// With the engine switch "-network-host" it hosts one guest on a free port instead, and with
// "-network-join PORT" it joins that host on this machine: the host greets the guest when it
// joins and moves the view's transform, which the view's state synchronisation carries to the
// guest; the guest greets the host back. When the guest joins the host also instantiates `ball`
// (one of the network manager's prefabs) over the network and moves the clone's kinematic rigid
// body, whose view carries it to the guest's clone. Once the guest has seen all of it, it leaves
// and quits, after which the host quits too.
struct NetworkGreeter : QuorlEngine::MonoBehaviour
{
    enum Role : int32_t
    {
        kAlone = 0,
        kHost = 1,
        kGuest = 2,
    };

    int32_t frames;
    int32_t role;
    bool greeted;
    bool sawMove;
    QuorlEngine::GameObject* ball;
    QuorlEngine::GameObject* ballClone;
    bool sawBall;

    void Start();
    void Update();
    void Greet(VString* text, int32_t number, QuorlEngine::NetworkMessageInfo info);
    void OnPlayerConnected(QuorlEngine::NetworkPlayer player);
    void OnPlayerDisconnected(QuorlEngine::NetworkPlayer player);
    void OnConnectedToServer();

private:
    void UpdateHost();
    void UpdateGuest();
    void GreetSelf();
};

// Styles a copy of the skin's label as a game's start-up would (larger, bold, clipped, without
// rich text), draws a caption with it beside a prefix label, and logs both sizes on its first
// repaint.
struct GUIStyleDemo : QuorlEngine::MonoBehaviour
{
    VString* caption;
    int32_t fontSize;
    QuorlEngine::GUIStyle* styled;
    bool repainted;

    void OnGUI();
};

}

namespace QuorlEngine
{
struct WWW;
}

namespace QuorlEngine::iOS
{
struct ADBannerView;
struct ADInterstitialAd;
}

namespace Demo
{
// Puts an ad banner at the bottom of the game's view and loads a full-screen ad. The banner is
// shown once its ad loaded, and the script logs where it sits, and logs each finished action of a
// tap on it; the full-screen ad is only loaded (shown, it would pause the game until someone
// closed it).
struct AdBannerDemo : QuorlEngine::MonoBehaviour
{
    QuorlEngine::iOS::ADBannerView* banner;
    QuorlEngine::iOS::ADInterstitialAd* interstitial;
    VDelegate* bannerHandler;
    VDelegate* interstitialHandler;
    VDelegate* clickHandler;

    void Start();
    void OnDestroy();
    void OnBannerLoaded();
    void OnBannerClicked();
    void OnInterstitialLoaded();
};
}

namespace Demo
{
// Downloads `soundFile` from the data folder's "Raw" folder through a file URL with a WWW and plays
// it on its game object's audio source as a clip streamed from the download; each Update asks the
// source to play until the clip's sound has opened, then logs once.
struct StreamedSoundDemo : QuorlEngine::MonoBehaviour
{
    VString* soundFile;
    QuorlEngine::WWW* download;
    bool reported;

    void Start();
    void Update();
};
}

namespace Demo
{
// Lists the device's cameras and shows the first one through a camera texture of the wished size
// and rate; once `framesToReport` frames have reached the texture, logs them and stops the camera.
struct WebCamDemo : QuorlEngine::MonoBehaviour
{
    int32_t requestedWidth;
    int32_t requestedHeight;
    float requestedFPS;
    int32_t framesToReport;
    QuorlEngine::WebCamTexture* camera;
    int32_t cameraCount;
    int32_t updatedFrames;

    void Start();
    void Update();
};
}

namespace Demo
{
// A state machine behaviour of the "Demo State Logger" controller, copied for each animator that
// plays it: logs the states it hears entered and left and, while Idle plays, sets the animator's
// trigger "Turn" once at frame kTurnFrame. On leaving a state it logs where root motion has carried
// the animator's object.
struct StateLogger : QuorlEngine::StateMachineBehaviour
{
    static constexpr int32_t kTurnFrame = 12;
    bool turned;

    void OnStateEnter(QuorlEngine::Animator* animator, QuorlEngine::AnimatorStateInfo info, int32_t layer);
    void OnStateUpdate(QuorlEngine::Animator* animator, QuorlEngine::AnimatorStateInfo info, int32_t layer);
    void OnStateExit(QuorlEngine::Animator* animator, QuorlEngine::AnimatorStateInfo info, int32_t layer);
};

// Tells, when it starts, what the engine answers for the device and the build (which the
// -system-memory-mb and -debug-build switches can change) and the user's preferred languages,
// and the frame of every press and
// release of the back key (Escape), read through Input.
struct DeviceProbe : QuorlEngine::MonoBehaviour
{
    void Start();
    void Update();
};
}
