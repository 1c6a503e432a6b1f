/*
 * Plays one movie full screen over the paused engine, through the player view controller where
 * that is available and through the older movie controller otherwise. StartFullScreenMovie probes
 * the URL, finishes whatever is playing, then makes a player and puts it in its class's slot; the
 * start itself is queued on the main run loop. Notifications, delegate calls, touches and
 * destructors all lead to the player's Finish, which takes the views down, empties the slot and
 * resumes the engine. Finish can be reached from inside the objects it drops, so it hands them to
 * the run loop instead of destroying them on the spot.
 */
#include "Classes/Quorl/FullScreenVideoPlayer.h"


#include "Classes/QuorlAppController.h"
#include "Platform/App/RunLoop.h"
#include "Platform/Media/AVAudioSession.h"
#include "Platform/Media/AVURLAsset.h"
#include "Runtime/Core/Logging/ConsolePrint.h"
#include "Runtime/Player/Shell/ShellEntryPoints.h"

namespace
{
// These slots hold the strong reference that keeps a player alive after StartFullScreenMovie
// returns; the queued start and the notification handlers hold weak ones. Finish moves the player
// out of its slot.
std::shared_ptr<MPVideoPlayback> s_CurrentMPPlayback;
std::shared_ptr<AVKitVideoPlayback> s_CurrentAVKitPlayback;

// What a finished player lets go of may be in the middle of a call that reached it (a
// notification, a touch, a dismissal): it goes at the start of the next run-loop pass.
template <typename T>
void ReleaseOnNextPass(T object)
{
    // The queued callback does nothing when run: it exists to own the object, which dies with it.
    // shared_ptr<void> keeps the deleter of the real type, so one form serves views, controllers
    // and players. Null is skipped because Finish passes whatever members are left, and on a
    // second call they are already empty.
    if (object != nullptr)
        RunLoop::Main().PerformAfterDelay([held = std::shared_ptr<void>(std::move(object))] {}, 0.0);
}

// Only a player's first finish resumes the engine: a later one may come while another movie
// holds the engine paused.
void ResumeEngineOnce(bool& resumed)
{
    // The pause is lifted only if the engine is in fact paused, but the flag is set either way, so
    // the first call uses up the player's one chance. Example: movie A is finished because B
    // starts, and A resumes the engine; B pauses it again; A's destructor then calls Finish once
    // more and must leave B's pause alone.
    if (!resumed && ShellIsDeepPaused())
        ShellSetPause(false);
    resumed = true;
}

UIView* RootView()
{
    const QuorlAppController* controller = QuorlAppController::GetAppController();
    return controller != nullptr ? controller->GetRootView() : nullptr;
}

CGSize RootViewSize()
{
    return RootViewBounds().size;
}

// The styles below go to the movie controller and the modes come from the request, and their
// numbers do not line up: mode 0 (full) becomes style 2, mode 1 (minimal) stays 1, and other modes
// become 0.
constexpr int64_t kMovieControlStyleNone = 0;
constexpr int64_t kMovieControlStyleEmbedded = 1;
constexpr int64_t kMovieControlStyleFullscreen = 2;
constexpr int32_t kControlModeFull = 0;
constexpr int32_t kControlModeMinimal = 1;
constexpr int32_t kControlModeCancelOnInput = 2;

// A file on this machine is probed before anything is paused or shown: one that does not open
// as a movie is refused with the decoder's reason rather than reported as started. A network
// movie is known only once it streams; its player reports what fails then.
bool OpensAsMovie(const std::string& url)
{
    const std::shared_ptr<AVURLAsset> asset = AVURLAsset::Make(url);
    if (!asset->IsFileURL())
        return true;
    // The load is started without a callback and then waited for, so the answer is known before
    // the caller goes on. This blocks the calling thread, which is why it is kept to file URLs.
    asset->LoadValuesAsynchronously({"playable"}, nullptr);
    asset->WaitForLoading();
    std::string error;
    // Both tests are needed: the value can load and still say that the asset is not playable. In
    // that case the error text may be empty, and the message below supplies its own reason.
    if (asset->StatusOfValue("playable", &error) == AVKeyValueStatusLoaded && asset->IsPlayable())
        return true;
    PrintConsoleError("The file '%s' cannot be opened as a movie: %s\n", asset->GetInputName().c_str(),
                error.empty() ? "it holds nothing playable" : error.c_str());
    return false;
}
}

// MPVideoPlayback ---------------------------------------------------------------------------

const std::shared_ptr<MPVideoPlayback>& MPVideoPlayback::Current()
{
    return s_CurrentMPPlayback;
}

void MPVideoPlayback::SetCurrent(std::shared_ptr<MPVideoPlayback> player)
{
    // The starter finishes the previous player before it assigns here, so the slot is normally
    // empty by now.
    s_CurrentMPPlayback = std::move(player);
}

// Pauses the engine at once but only queues the start, so the caller gets the player back and can
// fill the slot before any movie object exists. The queued call holds a weak pointer: a player
// that nobody keeps is destroyed before its turn, and its destructor undoes the pause.
std::shared_ptr<MPVideoPlayback> MPVideoPlayback::InitAndPlay(const std::string& url, const UIColor& bgColor, int64_t controlMode,
                                                              int64_t scalingMode, bool cancelOnTouch)
{
    // The constructor is private, so make_shared cannot reach it. The player must still be owned
    // by a shared_ptr from the beginning, because weak_from_this is used when the movie starts.
    std::shared_ptr<MPVideoPlayback> player(new MPVideoPlayback);
    ShellSetPause(true);
    player->m_BgColor = bgColor;
    player->m_ControlMode = controlMode;
    player->m_ScalingMode = scalingMode;
    player->m_CancelOnTouch = cancelOnTouch;
    // The listener is registered as a raw pointer, so it has to be unregistered before the player
    // dies. The flag records that this is owed, and Finish, which the destructor also calls,
    // settles it once.
    RegisterViewEventListener(player.get());
    player->m_ListeningToViewEvents = true;
    RunLoop::Main().PerformAfterDelay([weak = std::weak_ptr(player), url] {
        if (std::shared_ptr<MPVideoPlayback> self = weak.lock())
            self->ActuallyStartTheMovie(url);
    }, 0.0);
    return player;
}

MPVideoPlayback::~MPVideoPlayback()
{
    // Covers a player dropped without being finished: the listener is removed and the engine does
    // not stay paused.
    Finish();
}

// Subscribes a member function to a notification and keeps the token for Finish to remove. With
// ofThisController set, notifications sent by other movie controllers are ignored. m_MoviePlayer
// must be set beforehand, as its address is taken here; that address is only compared, not
// followed, so it may outlive the controller.
void MPVideoPlayback::ObserveMovie(const char* name, bool ofThisController, void (MPVideoPlayback::*handler)())
{
    const MPMoviePlayerController* controller = m_MoviePlayer.get();
    m_Observations.push_back(NSNotificationCenter::DefaultCenter().AddObserver(
        name, [weak = weak_from_this(), controller, ofThisController, handler](const NSNotification& notification) {
            // The locked pointer keeps the player alive for the whole handler, even when the
            // handler is Finish and the slot is emptied under it.
            std::shared_ptr<MPVideoPlayback> self = weak.lock();
            if (self != nullptr && (!ofThisController || notification.object == controller))
                ((*self).*handler)();
        }));
}

void MPVideoPlayback::ActuallyStartTheMovie(const std::string& url)
{
    m_MoviePlayer = MPMoviePlayerController::Make(url);
    if (m_MoviePlayer == nullptr)
        return; // the engine stays paused until Finish
    m_MoviePlayer->SetBackgroundColor(m_BgColor);
    m_MoviePlayer->PrepareToPlay();
    m_MoviePlayer->SetControlStyle(m_ControlMode);
    m_MoviePlayer->SetScalingMode(m_ScalingMode);

    ObserveMovie(MPMoviePlayerPlaybackDidFinishNotification, true, &MPVideoPlayback::Finish);
    ObserveMovie(MPMoviePlayerDidExitFullscreenNotification, true, &MPVideoPlayback::Finish);
    ObserveMovie(MPMovieSourceTypeAvailableNotification, true, &MPVideoPlayback::MoviePlayBackSourceTypeAvailable);
    ObserveMovie(MPMovieMediaTypesAvailableNotification, true, &MPVideoPlayback::MoviePlayBackMediaTypesAvailable);
    ObserveMovie(MPMovieNaturalSizeAvailableNotification, false, &MPVideoPlayback::MoviePlayBackNaturalSizeAvailable);
    // Playback continues after the audio route changes (headphones unplugged).
    m_Observations.push_back(NSNotificationCenter::DefaultCenter().AddObserver(AVAudioSessionRouteChangeNotification,
        [weak = weak_from_this()](const NSNotification&) {
            if (std::shared_ptr<MPVideoPlayback> self = weak.lock(); self != nullptr && self->m_MoviePlayer != nullptr)
                self->m_MoviePlayer->Play();
        }));

    // With cancel on touch, the movie view is placed inside the touch view and the touch view goes
    // into the root view; otherwise the movie view goes in directly.
    UIView* movieView = m_MoviePlayer->GetView();
    movieView->SetFrame(RootViewBounds());
    UIView* shown = movieView;
    if (m_CancelOnTouch)
    {
        m_CancelOnTouchView = std::make_unique<CancelOnTouchView>([] {
            // The reference is to the slot itself, which Finish empties during this call. That is
            // fine because the player moves to the run loop's queue and lives on until the next
            // pass, as does the view whose touch is being handled.
            if (const std::shared_ptr<MPVideoPlayback>& current = Current())
                current->Finish();
        });
        m_CancelOnTouchView->AddSubview(movieView);
        shown = m_CancelOnTouchView.get();
    }
    if (UIView* root = RootView())
        root->AddSubview(shown);
}

void MPVideoPlayback::MoviePlayBackSourceTypeAvailable()
{
    // A source type that is still unknown when the notification arrives is taken as a movie that
    // cannot be played, so the engine is resumed rather than left behind an empty view.
    if (m_MoviePlayer != nullptr && m_MoviePlayer->GetMovieSourceType() == MPMovieSourceTypeUnknown)
        Finish();
}

void MPVideoPlayback::MoviePlayBackMediaTypesAvailable()
{
    // The media types are a bit mask; 0 means neither audio nor video was found.
    if (m_MoviePlayer != nullptr && m_MoviePlayer->GetMovieMediaTypes() == 0)
        Finish();
}

void MPVideoPlayback::MoviePlayBackNaturalSizeAvailable()
{
    // Only aspect fit is ever changed to aspect fill, and only when the check on the movie's and
    // the root view's sizes agrees. A request for no scaling, fill or aspect fill is kept as
    // asked.
    if (m_MoviePlayer != nullptr && m_MoviePlayer->GetScalingMode() == MPMovieScalingModeAspectFit &&
        VideoPlayer::CheckScalingModeAspectFill(m_MoviePlayer->GetNaturalSize(), RootViewSize()))
        m_MoviePlayer->SetScalingMode(MPMovieScalingModeAspectFill);
}

void MPVideoPlayback::ViewDidLayoutSubviews()
{
    // The frame was set from the root view's bounds at the start, so it has to be set again when a
    // layout changes them. Layouts can come before the queued start, when there is no movie
    // controller yet.
    if (m_MoviePlayer != nullptr)
        m_MoviePlayer->GetView()->SetFrame(RootViewBounds());
}

void MPVideoPlayback::Finish()
{
    if (m_MoviePlayer != nullptr)
    {
        // Observers go before Pause and Stop, so a notification caused by stopping the movie
        // cannot call back into Finish. They exist only if a movie controller was made, hence
        // their place inside this block.
        for (NSNotificationCenter::ObserverToken token : m_Observations)
            NSNotificationCenter::DefaultCenter().RemoveObserver(token);
        m_Observations.clear();
        m_MoviePlayer->GetView()->RemoveFromSuperview();
        if (m_CancelOnTouchView != nullptr)
            m_CancelOnTouchView->RemoveFromSuperview();
        m_MoviePlayer->Pause();
        m_MoviePlayer->Stop();
        ReleaseOnNextPass(std::shared_ptr<MPMoviePlayerController>(std::move(m_MoviePlayer)));
    }
    ReleaseOnNextPass(std::shared_ptr<CancelOnTouchView>(std::move(m_CancelOnTouchView)));
    // The comparison protects a newer movie: when an older player is destroyed after its successor
    // has taken the slot, its Finish must not clear it. Moving the slot into the queue also keeps
    // this object alive for the lines that follow.
    if (s_CurrentMPPlayback.get() == this)
        ReleaseOnNextPass(std::move(s_CurrentMPPlayback));
    if (m_ListeningToViewEvents)
        UnregisterViewEventListener(this);
    m_ListeningToViewEvents = false;
    ResumeEngineOnce(m_ResumedEngine);
}

// AVKitVideoPlayback ------------------------------------------------------------------------

void AVKitVideoPlayback::Initialize()
{
    static bool initialized = false;
    if (initialized)
        return;
    // Set before the availability check, so the set-up is tried once whatever the outcome. The
    // flag has no lock and relies on main-thread use.
    initialized = true;
    if (!AVPlayerViewController::IsAvailable())
        return;
    // The movie turns only to the orientations the game allows.
    AVPlayerViewController::SetSupportedInterfaceOrientationsMethod([] {
        // The controllers are looked up at each query, not at set-up, so the answer follows the
        // root controller of the moment. Without one, all orientations are allowed.
        const QuorlAppController* controller = QuorlAppController::GetAppController();
        const UIViewController* root = controller != nullptr ? controller->GetRootViewController() : nullptr;
        return root != nullptr ? root->SupportedInterfaceOrientations() : kAllInterfaceOrientationsMask;
    });
}

bool AVKitVideoPlayback::IsSupported()
{
    Initialize();
    return AVPlayerViewController::IsAvailable();
}

const std::shared_ptr<AVKitVideoPlayback>& AVKitVideoPlayback::Current()
{
    return s_CurrentAVKitPlayback;
}

void AVKitVideoPlayback::SetCurrent(std::shared_ptr<AVKitVideoPlayback> player)
{
    s_CurrentAVKitPlayback = std::move(player);
}

// Works like the older presenter's InitAndPlay: pause now, start on the next pass through a weak
// pointer, and leave it to the caller to keep the player. Initialize runs first so that the
// orientation method is in place before a view controller is made.
std::shared_ptr<AVKitVideoPlayback> AVKitVideoPlayback::InitAndPlay(const std::string& url, const UIColor& bgColor, bool showControls,
                                                                    const std::string& videoGravity, bool cancelOnTouch)
{
    Initialize();
    std::shared_ptr<AVKitVideoPlayback> player(new AVKitVideoPlayback);
    ShellSetPause(true);
    player->m_ShowControls = showControls;
    player->m_CancelOnTouch = cancelOnTouch;
    player->m_VideoGravity = videoGravity;
    player->m_BgColor = bgColor;
    RunLoop::Main().PerformAfterDelay([weak = std::weak_ptr(player), url] {
        if (std::shared_ptr<AVKitVideoPlayback> self = weak.lock())
            self->ActuallyStartTheMovie(url);
    }, 0.0);
    return player;
}

AVKitVideoPlayback::~AVKitVideoPlayback()
{
    Finish();
}

// Builds the view controller and begins loading, but shows nothing yet: presentation waits for
// OnPlayerReady. The delegate is set before LoadVideo so that no early result is missed. If
// LoadVideo refuses the URL, Finish is called directly and resumes the engine.
void AVKitVideoPlayback::ActuallyStartTheMovie(const std::string& url)
{
    m_VideoViewController = std::make_unique<AVPlayerViewController>();
    m_VideoViewController->SetShowsPlaybackControls(m_ShowControls);
    m_VideoViewController->SetBackgroundColor(m_BgColor);
    m_VideoViewController->SetVideoGravity(m_VideoGravity);
    m_VideoViewController->SetTransitioningDelegate([weak = weak_from_this()](UIViewController* dismissed) {
        if (std::shared_ptr<AVKitVideoPlayback> self = weak.lock())
            self->AnimationControllerForDismissedController(dismissed);
    });
    if (m_CancelOnTouch)
    {
        m_CancelOnTouchView = std::make_unique<CancelOnTouchView>([] {
            if (const std::shared_ptr<AVKitVideoPlayback>& current = Current())
                current->Finish();
        });
        // Here the touch view lies inside the player's own view, the reverse of the older
        // presenter's nesting.
        m_VideoViewController->GetView()->AddSubview(m_CancelOnTouchView.get());
    }
    m_VideoPlayer = std::make_unique<VideoPlayer>();
    m_VideoPlayer->SetDelegate(this);
    if (!m_VideoPlayer->LoadVideo(url))
        Finish();
}

void AVKitVideoPlayback::OnPlayerReady()
{
    // Finish takes the view controller away, so a ready call that comes after it has nothing to
    // show.
    if (m_VideoViewController == nullptr)
        return;
    m_VideoViewController->SetPlayer(m_VideoPlayer->GetPlayer());
    // The video size is known only now, so aspect fit can be changed to aspect fill here and not
    // at the start. Other gravities are kept.
    if (VideoPlayer::CheckScalingModeAspectFill(m_VideoPlayer->GetVideoSize(), RootViewSize()) &&
        m_VideoViewController->GetVideoGravity() == AVLayerVideoGravityResizeAspect)
        m_VideoViewController->SetVideoGravity(AVLayerVideoGravityResizeAspectFill);
    m_VideoPlayer->PlayVideoPlayer();

    const QuorlAppController* app = QuorlAppController::GetAppController();
    UIViewController* topMost = app != nullptr ? app->TopMostController() : nullptr;
    // Presents only from another controller and only once: a ready call repeated while the player
    // is on top, or while its presentation is running, does not present it again.
    if (topMost != nullptr && topMost != m_VideoViewController.get() && !m_VideoViewController->IsBeingPresented())
        m_VideoViewController->PresentFrom(*topMost);
}

void AVKitVideoPlayback::OnPlayerDidFinishPlayingVideo()
{
    Finish();
}

void AVKitVideoPlayback::OnPlayerError(const VideoPlayerError*)
{
    Finish();
}

void AVKitVideoPlayback::AnimationControllerForDismissedController(UIViewController* dismissed)
{
    if (dismissed == m_VideoViewController.get())
        Finish();
}

// May be called repeatedly and from within itself: each member is moved out or tested for null.
// When Dismiss re-enters, the inner call finds no view controller, does the rest of the work, and
// the outer call then finds the members empty.
void AVKitVideoPlayback::Finish()
{
    // Taken first: dismissing reaches Finish again through the transitioning delegate.
    std::unique_ptr<AVPlayerViewController> controller = std::move(m_VideoViewController);
    const QuorlAppController* app = QuorlAppController::GetAppController();
    // Dismisses only if the movie is the top-most controller and is not already on its way out, as
    // it is when the user closed it and the transitioning delegate brought us here.
    if (controller != nullptr && app != nullptr && app->TopMostController() == controller.get() && !controller->IsBeingDismissed())
        controller->Dismiss();
    if (m_CancelOnTouchView != nullptr)
        m_CancelOnTouchView->RemoveFromSuperview();
    if (m_VideoPlayer != nullptr)
        m_VideoPlayer->UnloadPlayer();
    ReleaseOnNextPass(std::shared_ptr<CancelOnTouchView>(std::move(m_CancelOnTouchView)));
    ReleaseOnNextPass(std::shared_ptr<VideoPlayer>(std::move(m_VideoPlayer)));
    ReleaseOnNextPass(std::shared_ptr<AVPlayerViewController>(std::move(controller)));
    if (s_CurrentAVKitPlayback.get() == this)
        ReleaseOnNextPass(std::move(s_CurrentAVKitPlayback));
    ResumeEngineOnce(m_ResumedEngine);
}

// Starter -----------------------------------------------------------------------------------

void FinishFullScreenMovies()
{
    // A copy holds each player while it finishes: Finish hands the current one to the run loop.
    if (const std::shared_ptr<MPVideoPlayback> player = s_CurrentMPPlayback)
        player->Finish();
    if (const std::shared_ptr<AVKitVideoPlayback> player = s_CurrentAVKitPlayback)
        player->Finish();
}

bool StartFullScreenMovie(const FullScreenMovieRequest& request)
{
    // The probe comes before the current movie is finished, so a refused request leaves a movie
    // that is playing undisturbed.
    if (request.url.empty() || !OpensAsMovie(request.url))
        return false;
    if (const std::shared_ptr<MPVideoPlayback> current = MPVideoPlayback::Current())
        current->Finish();
    if (const std::shared_ptr<AVKitVideoPlayback> current = AVKitVideoPlayback::Current())
        current->Finish();
    // Mode 2 gives touch cancelling without controls, modes 0 and 1 give controls without
    // cancelling, and mode 3 gives neither.
    const bool cancelOnTouch = request.controlMode == kControlModeCancelOnInput;
    const bool showControls = request.controlMode == kControlModeFull || request.controlMode == kControlModeMinimal;
    if (AVKitVideoPlayback::IsSupported())
    {
        // InitAndPlay pauses the engine again after the old movie's Finish resumed it. Its result
        // has to go into the slot, since the queued start does not keep the player alive.
        AVKitVideoPlayback::SetCurrent(AVKitVideoPlayback::InitAndPlay(request.url, request.bgColor, showControls,
                                                                       VideoGravityForScalingMode(request.scalingMode), cancelOnTouch));
        return true;
    }
    const int64_t controlStyle = request.controlMode == kControlModeFull      ? kMovieControlStyleFullscreen
                                 : request.controlMode == kControlModeMinimal ? kMovieControlStyleEmbedded
                                                                               : kMovieControlStyleNone;
    MPVideoPlayback::SetCurrent(MPVideoPlayback::InitAndPlay(request.url, request.bgColor, controlStyle, request.scalingMode, cancelOnTouch));
    return true;
}
