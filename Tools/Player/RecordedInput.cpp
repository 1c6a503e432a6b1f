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
#include "Runtime/Player/TouchInput.h"
#include "Tools/Player/FrameEndActions.h"
#include "Tools/Player/RecordedKeys.h"

namespace
{
enum class PointerAction
{
    kDown,
    kMove,
    kUp,
    kCancel,
};

struct RecordedPointerEvent
{
    int frame = 0;
    PointerAction action = PointerAction::kDown;
    CGPoint point;
    int finger = 0;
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
int s_FramesEnded = 0;

bool ParseAction(const char* name, PointerAction& action)
{
    static const struct
    {
        const char* name;
        PointerAction action;
    } kActions[] = {{"down", PointerAction::kDown}, {"move", PointerAction::kMove}, {"up", PointerAction::kUp}, {"cancel", PointerAction::kCancel}};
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
    return value >= least && value <= most && value == std::floor(value);
}

// Why the entry is no pointer event, naming its field; null when it is one.
const char* ParseEvent(const rapidjson::Value& value, RecordedPointerEvent& event)
{
    if (!value.IsObject())
        return "not an object";
    const auto name = value.FindMember("event");
    if (name == value.MemberEnd() || !name->value.IsString() || !ParseAction(name->value.GetString(), event.action))
        return "\"event\" is not down, move, up, cancel, keydown or keyup";
    double frame = 0.0, x = 0.0, y = 0.0, finger = 0.0;
    if (!ReadNumber(value, "frame", frame) || !IsWholeIn(frame, 1.0, kMaxRecordedFrame))
        return "\"frame\" is not a whole number from 1 to 1000000000";
    if (!ReadNumber(value, "x", x) || std::fabs(x) > 1e6)
        return "\"x\" is not a number of points within 1000000 of 0";
    if (!ReadNumber(value, "y", y) || std::fabs(y) > 1e6)
        return "\"y\" is not a number of points within 1000000 of 0";
    if (value.HasMember("finger") && (!ReadNumber(value, "finger", finger) || !IsWholeIn(finger, 0.0, kMaxRecordedFingers - 1)))
        return "\"finger\" is not a whole number from 0 to 9";
    event.frame = static_cast<int>(frame);
    event.finger = static_cast<int>(finger);
    event.point = CGPoint{static_cast<float>(x), static_cast<float>(y)};
    return nullptr;
}

// Why the entry is neither a key nor a pointer event; null when it is one of them.
const char* ParseEntry(const rapidjson::Value& value, std::vector<RecordedPointerEvent>& events)
{
    if (IsRecordedKeyEvent(value))
        return AddRecordedKeyEvent(value) ? nullptr : "a key event needs a whole \"frame\" from 1 and a known \"key\"";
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
    if (controller == nullptr || controller->GetWindow() == nullptr || application == nullptr)
        return;
    TouchEventSource& source = application->GetTouchEventSource();
    const double time = event.frame * kRecordedFrameSeconds;
    switch (event.action)
    {
        case PointerAction::kDown: source.PointerDown(*controller->GetWindow(), kRecordedDevice, event.finger, event.point, time); break;
        case PointerAction::kMove: source.PointerMoved(kRecordedDevice, event.finger, event.point, time); break;
        case PointerAction::kUp: source.PointerUp(kRecordedDevice, event.finger, event.point, time, false); break;
        case PointerAction::kCancel: source.PointerUp(kRecordedDevice, event.finger, event.point, time, true); break;
    }
}

void PrintTouchesOfFrame(int frame)
{
    static const char* const kPhaseNames[] = {"began", "moved", "stationary", "ended", "cancelled"};
    for (uint32_t i = 0; i < GetTouchCount(); ++i)
    {
        Touch touch;
        if (GetTouch(i, touch) && touch.phase >= 0 && touch.phase <= kTouchPhaseCancelled)
            PrintConsole("touch frame %d: finger %d %s at (%.1f, %.1f)\n", frame, touch.fingerId, kPhaseNames[touch.phase],
                         touch.position.x, touch.position.y);
    }
}

// At the end of frame N: print its touches, then hand over the events of frame N + 1.
void PlayRecordedInput()
{
    PrintTouchesOfFrame(++s_FramesEnded);
    while (s_NextEvent < s_Events.size() && s_Events[s_NextEvent].frame <= s_FramesEnded + 1)
        Deliver(s_Events[s_NextEvent++]);
    QueueRecordedKeysUpTo(s_FramesEnded + 1);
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
    std::vector<RecordedPointerEvent> events;
    if (!document.IsArray())
    {
        std::fprintf(stderr, "quorl-player: '%s' is not a list of recorded pointer and key events\n", path);
        return false;
    }
    for (rapidjson::SizeType entry = 0; entry < document.Size(); ++entry)
        if (const char* refusal = ParseEntry(document[entry], events))
        {
            std::fprintf(stderr, "quorl-player: '%s' is not a list of recorded pointer and key events: entry %u (from 0): %s\n", path,
                         entry, refusal);
            return false;
        }
    std::stable_sort(events.begin(), events.end(), [](const auto& a, const auto& b) { return a.frame < b.frame; });
    s_Events = std::move(events);
    PrintFrameTouches();
    return true;
}

void PrintFrameTouches()
{
    s_NextEvent = 0;
    s_FramesEnded = 0;
    AddFrameEndAction(&PlayRecordedInput);
}
