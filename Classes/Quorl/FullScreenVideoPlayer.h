#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Classes/Quorl/CancelOnTouchView.h"
#include "Classes/Quorl/VideoPlayer.h"
#include "Classes/UI/OrientationSupport.h"
#include "Platform/App/NSNotificationCenter.h"
#include "Platform/App/UIColor.h"
#include "Platform/Media/AVPlayerViewController.h"
#include "Platform/Media/MPMoviePlayerController.h"

// Full-screen movies over the paused engine. Each player pauses the engine when made, starts its
// movie on the next run-loop pass and resumes the engine when the movie ends, fails or is
// cancelled by a touch (when asked). At most one movie plays: each class keeps its current player
// in a slot that the starter fills and `Finish` clears. Main thread.

// The older presenter: a movie controller whose view covers the root view.
class MPVideoPlayback : public ViewEventListener, public std::enable_shared_from_this<MPVideoPlayback>
{
public:
    static std::shared_ptr<MPVideoPlayback> InitAndPlay(const std::string& url, const UIColor& bgColor, int64_t controlMode,
                                                        int64_t scalingMode, bool cancelOnTouch);
    static const std::shared_ptr<MPVideoPlayback>& Current();
    static void SetCurrent(std::shared_ptr<MPVideoPlayback> player);
    ~MPVideoPlayback() override;

    // Safe to call more than once; only the first does more than clear.
    void Finish();
    void ViewDidLayoutSubviews() override;
    MPMoviePlayerController* GetMoviePlayer() const { return m_MoviePlayer.get(); }
    CancelOnTouchView* GetCancelOnTouchView() const { return m_CancelOnTouchView.get(); }

private:
    MPVideoPlayback() = default;
    void ActuallyStartTheMovie(const std::string& url);
    void MoviePlayBackSourceTypeAvailable();
    void MoviePlayBackMediaTypesAvailable();
    void MoviePlayBackNaturalSizeAvailable();
    void ObserveMovie(const char* name, bool ofThisController, void (MPVideoPlayback::*handler)());

    std::unique_ptr<MPMoviePlayerController> m_MoviePlayer;
    std::unique_ptr<CancelOnTouchView> m_CancelOnTouchView;
    UIColor m_BgColor;
    int64_t m_ControlMode = 0;
    int64_t m_ScalingMode = 0;
    bool m_CancelOnTouch = false;
    bool m_ListeningToViewEvents = false;
    bool m_ResumedEngine = false;
    std::vector<NSNotificationCenter::ObserverToken> m_Observations;
};

// The presenter over the shell's VideoPlayer: a player view controller presented by the top-most
// controller once the video is ready.
class AVKitVideoPlayback : public VideoPlayerDelegate, public std::enable_shared_from_this<AVKitVideoPlayback>
{
public:
    // Class set-up, once: the player view controller follows the game's allowed orientations.
    static void Initialize();
    static bool IsSupported();
    static std::shared_ptr<AVKitVideoPlayback> InitAndPlay(const std::string& url, const UIColor& bgColor, bool showControls,
                                                           const std::string& videoGravity, bool cancelOnTouch);
    static const std::shared_ptr<AVKitVideoPlayback>& Current();
    static void SetCurrent(std::shared_ptr<AVKitVideoPlayback> player);
    ~AVKitVideoPlayback() override;

    void Finish();
    void OnPlayerReady() override;
    void OnPlayerDidFinishPlayingVideo() override;
    void OnPlayerError(const VideoPlayerError* error) override;
    // The transitioning delegate: a dismissed player controller finishes the movie.
    void AnimationControllerForDismissedController(UIViewController* dismissed);

    AVPlayerViewController* GetVideoViewController() const { return m_VideoViewController.get(); }
    VideoPlayer* GetVideoPlayer() const { return m_VideoPlayer.get(); }
    CancelOnTouchView* GetCancelOnTouchView() const { return m_CancelOnTouchView.get(); }

private:
    AVKitVideoPlayback() = default;
    void ActuallyStartTheMovie(const std::string& url);

    std::unique_ptr<AVPlayerViewController> m_VideoViewController;
    std::unique_ptr<VideoPlayer> m_VideoPlayer;
    std::unique_ptr<CancelOnTouchView> m_CancelOnTouchView;
    UIColor m_BgColor;
    std::string m_VideoGravity;
    bool m_ShowControls = false;
    bool m_CancelOnTouch = false;
    bool m_ResumedEngine = false;
};

// How a full-screen movie is asked for: the background colour, the controls (0 full, 1 minimal,
// 2 cancel on touch, 3 hidden) and the scaling (0 none, 1 aspect fit, 2 aspect fill, 3 fill).
struct FullScreenMovieRequest
{
    std::string url;
    UIColor bgColor;
    int32_t controlMode = 0;
    int32_t scalingMode = 1;
};
// Starts the movie with the player view controller's presenter where it exists, else the older
// one. A touch cancels when the control mode asks for it. A movie already playing is finished
// first. False when nothing could be started: no URL, or a file that does not open as a movie
// (its reason printed; nothing is paused).
bool StartFullScreenMovie(const FullScreenMovieRequest& request);
// Finishes the movies still up when the application quits, while the main run loop that takes
// what their players let go of is still there: left to the exit, the current players would be
// destroyed after that run loop.
void FinishFullScreenMovies();
