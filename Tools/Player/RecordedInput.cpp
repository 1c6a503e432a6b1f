/*
 * Replays touches from a JSON file by handing them to the application's touch source between
 * frames. LoadRecordedInput checks the whole list, keeps the pointer events sorted by frame and
 * passes key and sensor events to their own modules. PrintFrameTouches then resets the counters
 * and registers PlayRecordedInput, which at each frame end prints the touches, forgets lifted
 * fingers and delivers what is due next. s_NextEvent and s_FramesEnded hold the place in the
 * replay; s_Fingers holds the state that Deliver checks events against and that gives the printed
 * touches their finger numbers.
 */
#include "Tools/Player/RecordedInput.h"

#include <rapidjson/document.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "Classes/QuorlAppController.h"
#include "Platform/App/UIApplication.h"
#include "Platform/App/UIWindow.h"
#include "Runtime/Core/Files/RegularFileReader.h"
#include "Runtime/Core/Logging/ConsolePrint.h"
#include "Runtime/Core/Utilities/DepthLimitedJson.h"
#include "Runtime/Player/Input/TouchInput.h"
#include "Tools/Player/FrameEndActions.h"
#include "Tools/Player/RecordedKeys.h"
#include "Tools/Player/RecordedSensors.h"

namespace
{
// The order matters: ActionName uses the value as an index into its names.
enum class PointerAction
{
    kDown,
    kMove,
    kUp,
    kCancel,
    kWheel,
};

struct RecordedPointerEvent
{
    int frame = 0;
    PointerAction action = PointerAction::kDown;
    CGPoint point;
    int finger = 0;
    // A wheel's ticks: positive to the right and away from the user.
    CGPoint ticks;
};

// Recorded fingers are a pointer device of their own.
constexpr int64_t kRecordedDevice = -2;
constexpr int kMaxRecordedFingers = 10;
constexpr int kMaxRecordedFrame = 1000000000;
constexpr double kRecordedFrameSeconds = 1.0 / 60.0;
// Hours of touches at every frame; a larger file is no recording.
constexpr uint64_t kMaxRecordingBytes = 64ull << 20;

std::vector<RecordedPointerEvent> s_Events;
size_t s_NextEvent = 0;
// Frame ends seen since PrintFrameTouches last reset it; the frame about to start is this plus
// one.
int s_FramesEnded = 0;

// Where each recorded finger last touched, while it is down and in the frame it lifts, so the
// printed touches name the file's fingers.
struct RecordedFinger
{
    bool down = false;
    bool liftedThisFrame = false;
    CGPoint point;
};
RecordedFinger s_Fingers[kMaxRecordedFingers];

// The kinds of recorded events the touch input cannot take; each is reported once a run.
enum class DroppedKind
{
    // Same order as kReasons in ReportDropped; kCount only sizes s_Reported.
    kWithoutDown,
    kSecondDown,
    kOffScreen,
    kCount,
};
bool s_Reported[static_cast<int>(DroppedKind::kCount)] = {};

const char* ActionName(PointerAction action)
{
    static const char* const kNames[] = {"down", "move", "up", "cancel", "wheel"};
    return kNames[static_cast<int>(action)];
}

// One warning for the first event of each dropped kind, naming it.
void ReportDropped(DroppedKind kind, const RecordedPointerEvent& event)
{
    bool& reported = s_Reported[static_cast<int>(kind)];
    if (reported)
        return;
    reported = true;
    static const char* const kReasons[] = {"its finger is not down", "its finger is already down", "it lies outside the screen"};
    std::fprintf(stderr, "quorl-player: --input: the \"%s\" of finger %d at frame %d is dropped: %s (further events of this kind are dropped without a word)\n",
                 ActionName(event.action), event.finger, event.frame, kReasons[static_cast<int>(kind)]);
}

bool ParseAction(const char* name, PointerAction& action)
{
    static const struct
    {
        const char* name;
        PointerAction action;
    } kActions[] = {{"down", PointerAction::kDown}, {"move", PointerAction::kMove}, {"up", PointerAction::kUp}, {"cancel", PointerAction::kCancel},
                   {"wheel", PointerAction::kWheel}};
    for (const auto& entry : kActions)
        if (std::strcmp(entry.name, name) == 0)
        {
            action = entry.action;
            return true;
        }
    return false;
}

bool ReadNumber(const rapidjson::Value& object, const char* key, double& out)
{
    const auto member = object.FindMember(key);
    if (member == object.MemberEnd() || !member->value.IsNumber())
        return false;
    out = member->value.GetDouble();
    return std::isfinite(out);
}

bool IsWholeIn(double value, double least, double most)
{
    // Both ends count. 3.0 passes, 2.5 fails because its floor is 2, and a NaN fails the
    // comparisons.
    return value >= least && value <= most && value == std::floor(value);
}

// Why the entry is no pointer event, naming its field; null when it is one.
const char* ParseEvent(const rapidjson::Value& value, RecordedPointerEvent& event)
{
    if (!value.IsObject())
        return "not an object";
    const auto name = value.FindMember("event");
    if (name == value.MemberEnd() || !name->value.IsString() || !ParseAction(name->value.GetString(), event.action))
        return "\"event\" is not down, move, up, cancel, wheel, keydown, keyup, text, motion, location, heading or joystick";
    double frame = 0.0, x = 0.0, y = 0.0, finger = 0.0;
    // The range is checked while the number is a double, which keeps the later cast to int within
    // bounds.
    if (!ReadNumber(value, "frame", frame) || !IsWholeIn(frame, 1.0, kMaxRecordedFrame))
        return "\"frame\" is not a whole number from 1 to 1000000000";
    if (!ReadNumber(value, "x", x) || std::fabs(x) > 1e6)
        return "\"x\" is not a number of points within 1000000 of 0";
    if (!ReadNumber(value, "y", y) || std::fabs(y) > 1e6)
        return "\"y\" is not a number of points within 1000000 of 0";
    // A missing finger stays 0, but one that is present and wrong is refused, not defaulted. The
    // upper bound keeps it a valid index into s_Fingers.
    if (value.HasMember("finger") && (!ReadNumber(value, "finger", finger) || !IsWholeIn(finger, 0.0, kMaxRecordedFingers - 1)))
        return "\"finger\" is not a whole number from 0 to 9";
    double dx = 0.0, dy = 0.0;
    // Only a wheel's ticks are read; other actions keep 0 even when the entry has these fields.
    if (event.action == PointerAction::kWheel &&
        ((value.HasMember("dx") && (!ReadNumber(value, "dx", dx) || std::fabs(dx) > 1e3)) ||
         (value.HasMember("dy") && (!ReadNumber(value, "dy", dy) || std::fabs(dy) > 1e3))))
        return "\"dx\" and \"dy\" are not numbers of wheel ticks within 1000 of 0";
    event.ticks = CGPoint{static_cast<float>(dx), static_cast<float>(dy)};
    event.frame = static_cast<int>(frame);
    event.finger = static_cast<int>(finger);
    event.point = CGPoint{static_cast<float>(x), static_cast<float>(y)};
    return nullptr;
}

// The first key an entry gives twice (which of its values counts would be a guess); null when none.
const char* KeyGivenTwice(const rapidjson::Value& value)
{
    if (!value.IsObject())
        return nullptr;
    // Each member is compared with those after it, so the keys a, b, a are caught at the first a.
    // The returned text belongs to the document and lasts no longer than it.
    for (auto member = value.MemberBegin(); member != value.MemberEnd(); ++member)
        for (auto later = member + 1; later != value.MemberEnd(); ++later)
            if (member->name == later->name)
                return member->name.GetString();
    return nullptr;
}

// Why the entry is neither a key nor a pointer event; null when it is one of them.
const char* ParseEntry(const rapidjson::Value& value, std::vector<RecordedPointerEvent>& events)
{
    // Sensors and keys are tried first, and what neither claims goes to ParseEvent, so an unknown
    // event name gets that function's message. Those two kinds are stored by their own modules and
    // leave the events list untouched.
    if (IsRecordedSensorEvent(value))
        return AddRecordedSensorEvent(value) ? nullptr : "a device reading needs a whole \"frame\" from 1 and its fields in range";
    if (IsRecordedKeyEvent(value))
        return AddRecordedKeyEvent(value) ? nullptr : "a key event needs a whole \"frame\" from 1 and a known \"key\", a text event 1 to 31 bytes of \"text\"";
    RecordedPointerEvent event;
    const char* refusal = ParseEvent(value, event);
    if (refusal == nullptr)
        events.push_back(event);
    return refusal;
}

void Deliver(const RecordedPointerEvent& event)
{
    QuorlAppController* controller = QuorlAppController::GetAppController();
    UIApplication* application = UIApplication::SharedApplication();
    // Without a window the event is lost, since PlayRecordedInput has already moved past it.
    if (controller == nullptr || controller->GetWindow() == nullptr || application == nullptr)
        return;
    TouchEventSource& source = application->GetTouchEventSource();
    // A wheel turn needs no finger down, so it leaves before the finger checks and the screen
    // check.
    if (event.action == PointerAction::kWheel)
        return source.WheelTurned(event.point, event.ticks);
    RecordedFinger& finger = s_Fingers[event.finger];
    if (event.action == PointerAction::kDown && finger.down)
        return ReportDropped(DroppedKind::kSecondDown, event);
    if (event.action != PointerAction::kDown && !finger.down)
        return ReportDropped(DroppedKind::kWithoutDown, event);
    const CGRect screen = controller->GetWindow()->GetBounds();
    // The right and bottom edges are outside: in a width of 960 points, 959.5 is taken and 960 is
    // dropped. This comes before the finger's state changes, so a dropped up leaves the finger
    // down.
    if (event.point.x < 0.0f || event.point.y < 0.0f || event.point.x >= screen.size.width || event.point.y >= screen.size.height)
        return ReportDropped(DroppedKind::kOffScreen, event);
    // Down and move leave the finger down; up and cancel lift it, with its last point kept so that
    // the coming frame's line can still name it.
    finger.down = event.action == PointerAction::kDown || event.action == PointerAction::kMove;
    finger.liftedThisFrame = !finger.down;
    finger.point = event.point;
    // Time follows the recording's frame number and not the clock, so a replay gives the same
    // times: frame 120 is 2 seconds.
    const double time = event.frame * kRecordedFrameSeconds;
    switch (event.action)
    {
        case PointerAction::kDown: source.PointerDown(*controller->GetWindow(), kRecordedDevice, event.finger, event.point, time); break;
        case PointerAction::kMove: source.PointerMoved(kRecordedDevice, event.finger, event.point, time); break;
        case PointerAction::kUp: source.PointerUp(kRecordedDevice, event.finger, event.point, time, false); break;
        case PointerAction::kCancel: source.PointerUp(kRecordedDevice, event.finger, event.point, time, true); break;
        case PointerAction::kWheel: break;
    }
}

// The recorded finger whose touch stands at the point (points from the top left); the touch
// input's own finger number for a touch no recording made.
int RecordedFingerAt(const Touch& touch)
{
    for (int finger = 0; finger < kMaxRecordedFingers; ++finger)
    {
        const RecordedFinger& recorded = s_Fingers[finger];
        // The small tolerance absorbs float rounding. Two fingers at one point both match, and the
        // lower number is printed.
        if ((recorded.down || recorded.liftedThisFrame) && std::fabs(recorded.point.x - touch.rawPosition.x) < 0.01f &&
            std::fabs(recorded.point.y - touch.rawPosition.y) < 0.01f)
            return finger;
    }
    return touch.fingerId;
}

void PrintTouchesOfFrame(int frame)
{
    static const char* const kPhaseNames[] = {"began", "moved", "stationary", "ended", "cancelled"};
    for (uint32_t i = 0; i < GetTouchCount(); ++i)
    {
        Touch touch;
        // The phase is an index into kPhaseNames, so one outside the array is skipped.
        if (GetTouch(i, touch) && touch.phase >= 0 && touch.phase <= kTouchPhaseCancelled)
            PrintConsole("touch frame %d: finger %d %s at (%.1f, %.1f)\n", frame, RecordedFingerAt(touch), kPhaseNames[touch.phase],
                         touch.rawPosition.x, touch.rawPosition.y);
    }
}

// A finger that lifted in the frame just printed is no longer named by its last point.
void ForgetLiftedFingers()
{
    for (RecordedFinger& finger : s_Fingers)
        finger.liftedThisFrame = false;
}

// At the end of frame N: print its touches, then hand over the events of frame N + 1.
void PlayRecordedInput()
{
    // The order is needed: printing matches touches with the points of the frame just ended, which
    // delivery would overwrite, and forgetting must come before delivery sets liftedThisFrame for
    // the next frame.
    PrintTouchesOfFrame(++s_FramesEnded);
    ForgetLiftedFingers();
    // With 7 frames ended, events up to frame 8 go out. The index moves on before delivery, so a
    // dropped event is not tried again.
    while (s_NextEvent < s_Events.size() && s_Events[s_NextEvent].frame <= s_FramesEnded + 1)
        Deliver(s_Events[s_NextEvent++]);
    QueueRecordedKeysUpTo(s_FramesEnded + 1);
    DeliverRecordedSensorsUpTo(s_FramesEnded + 1);
}
}

bool LoadRecordedInput(const char* path)
{
    std::string text, error;
    rapidjson::Document document;
    if (!ReadRegularFile(path, kMaxRecordingBytes, text, error) || !ParseDepthLimitedJson(document, text, error))
    {
        std::fprintf(stderr, "quorl-player: cannot use the recorded input '%s': %s\n", path, error.c_str());
        return false;
    }
    // Gathered apart from s_Events, so a refusal halfway leaves the replay's list as it was.
    std::vector<RecordedPointerEvent> events;
    if (!document.IsArray())
    {
        std::fprintf(stderr, "quorl-player: '%s' is not a list of recorded pointer and key events\n", path);
        return false;
    }
    for (rapidjson::SizeType entry = 0; entry < document.Size(); ++entry)
    {
        if (const char* key = KeyGivenTwice(document[entry]))
        {
            std::fprintf(stderr, "quorl-player: '%s' is not a list of recorded pointer and key events: entry %u (from 0): \"%s\" is given twice\n",
                         path, entry, key);
            return false;
        }
        if (const char* refusal = ParseEntry(document[entry], events))
        {
            std::fprintf(stderr, "quorl-player: '%s' is not a list of recorded pointer and key events: entry %u (from 0): %s\n", path,
                         entry, refusal);
            return false;
        }
    }
    const auto byFrame = [](const auto& a, const auto& b) { return a.frame < b.frame; };
    if (!std::is_sorted(events.begin(), events.end(), byFrame))
        std::fprintf(stderr, "quorl-player: --input '%s': its events are not in frame order; they play in frame order, "
                             "those of one frame in the file's order\n", path);
    // Stability matters: a down and an up of one frame must keep the file's order, or the up would
    // be dropped for a finger not yet down.
    std::stable_sort(events.begin(), events.end(), byFrame);
    s_Events = std::move(events);
    PrintFrameTouches();
    return true;
}

// With no recording loaded s_Events is empty and no pointer events are delivered. Each call adds
// the action again, which would advance s_FramesEnded twice a frame, so after LoadRecordedInput it
// need not be called.
void PrintFrameTouches()
{
    s_NextEvent = 0;
    s_FramesEnded = 0;
    std::fill(std::begin(s_Fingers), std::end(s_Fingers), RecordedFinger{});
    std::fill(std::begin(s_Reported), std::end(s_Reported), false);
    AddFrameEndAction(&PlayRecordedInput);
}
