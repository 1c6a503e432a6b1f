/*
 * Turns the sensor events of a recording into typed entries sorted by frame, and hands each to the
 * motion manager, the location manager or the joystick input once its frame is due. An entry is
 * checked completely before it is kept, so delivery does no checking of its own. Loading and
 * delivery share one list and an index into it that only moves forward. All events should
 * therefore be added before the first delivery, because an insertion ahead of the index would
 * shift the entries under it.
 */
#include "Tools/Player/RecordedSensors.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "Classes/iPhone_Sensors.h"
#include "Platform/Sensors/LocationManager.h"
#include "Platform/Sensors/MotionManager.h"

namespace
{
enum class SensorKind
{
    kMotion,
    kLocation,
    kHeading,
    kJoystick,
};

struct RecordedSensorEvent
{
    int frame = 0;
    SensorKind kind = SensorKind::kMotion;
    // Meaning depends on the kind: x, y, z for motion; latitude, longitude, altitude for location;
    // degrees in the first slot for a heading; the button number in the first slot for a joystick.
    double values[3] = {};
    bool down = false;
};

// Small enough that a frame number accepted as a double converts to int without overflow.
constexpr double kMaxRecordedFrame = 1000000000.0;
constexpr double kFixAccuracyMetres = 10.0;
constexpr int kControllerButtons = 17;
// In the order of SensorKind: KindOf casts the index of the matching name to the enum, so
// "heading" at index 2 becomes kHeading. A new kind needs its name at the same position.
const char* const kKindNames[] = {"motion", "location", "heading", "joystick"};

std::vector<RecordedSensorEvent> s_SensorEvents;
size_t s_NextSensorEvent = 0;

bool KindOf(const rapidjson::Value& value, SensorKind& kind)
{
    if (!value.IsObject())
        return false;
    const auto name = value.FindMember("event");
    if (name == value.MemberEnd() || !name->value.IsString())
        return false;
    for (size_t i = 0; i < std::size(kKindNames); ++i)
        if (std::strcmp(name->value.GetString(), kKindNames[i]) == 0)
        {
            kind = static_cast<SensorKind>(i);
            return true;
        }
    return false;
}

// The number `key` within [least, most].
bool ReadInRange(const rapidjson::Value& value, const char* key, double least, double most, double& out)
{
    const auto member = value.FindMember(key);
    if (member == value.MemberEnd() || !member->value.IsNumber())
        return false;
    // Written even when the range check then fails, so callers may use it only after a true
    // result.
    out = member->value.GetDouble();
    return out >= least && out <= most;
}

// Needs event.kind set beforehand, as it selects which fields are required.
bool ReadFields(const rapidjson::Value& value, RecordedSensorEvent& event)
{
    double* v = event.values;
    switch (event.kind)
    {
        case SensorKind::kMotion:
            return ReadInRange(value, "x", -100, 100, v[0]) && ReadInRange(value, "y", -100, 100, v[1]) && ReadInRange(value, "z", -100, 100, v[2]);
        case SensorKind::kLocation:
            return ReadInRange(value, "latitude", -90, 90, v[0]) && ReadInRange(value, "longitude", -180, 180, v[1]) &&
                   ReadInRange(value, "altitude", -20000, 100000, v[2]);
        case SensorKind::kHeading:
            return ReadInRange(value, "degrees", 0, 360, v[0]);
        case SensorKind::kJoystick:
        {
            const auto down = value.FindMember("down");
            if (down == value.MemberEnd() || !down->value.IsBool())
                return false;
            event.down = down->value.GetBool();
            // Fractions are refused (3.5 differs from its floor 3), which makes the cast to an
            // integer in Deliver exact.
            return ReadInRange(value, "button", 0, kControllerButtons - 1, v[0]) && v[0] == std::floor(v[0]);
        }
    }
    return false;
}

void Deliver(const RecordedSensorEvent& event)
{
    const double* v = event.values;
    switch (event.kind)
    {
        case SensorKind::kMotion:
            // Stamped with its frame number in seconds, so no two samples fall within the update
            // interval; the sample reaches the input before the frame it belongs to starts.
            if (MotionManager* manager = MotionManager::Current())
            {
                manager->DeliverAccelerometerSample(AccelerometerData {MotionVector {v[0], v[1], v[2]}, static_cast<double>(event.frame)});
                manager->WaitForAccelerometerSamples();
            }
            return;
        case SensorKind::kLocation:
            GetLocationManager().InjectLocations({LocationFix {0.0, v[0], v[1], v[2], kFixAccuracyMetres, kFixAccuracyMetres}});
            return;
        case SensorKind::kHeading:
            GetLocationManager().InjectHeading(HeadingReading {v[0], v[0], 0.0, 0.0, 0.0, 0.0});
            return;
        case SensorKind::kJoystick:
            ReportAggregatedJoystickButton(1, static_cast<int32_t>(v[0]), event.down);
            return;
    }
}
}

bool IsRecordedSensorEvent(const rapidjson::Value& value)
{
    SensorKind kind;
    return KindOf(value, kind);
}

bool AddRecordedSensorEvent(const rapidjson::Value& value)
{
    RecordedSensorEvent event;
    double frame = 0.0;
    // The order matters: KindOf fills in the kind that ReadFields switches on, and nothing is
    // stored or switched on until every check has passed.
    if (!KindOf(value, event.kind) || !ReadInRange(value, "frame", 1, kMaxRecordedFrame, frame) || frame != std::floor(frame) ||
        !ReadFields(value, event))
        return false;
    event.frame = static_cast<int>(frame);
    if (event.kind == SensorKind::kMotion)
        MotionManager::SetSimulatedSensors(SimulatedMotionSensors {true, false, false});
    if (event.kind == SensorKind::kHeading)
        LocationManager::SetHeadingAvailable(true);
    // The upper bound places an event behind those already kept for its frame: with frames 2, 5,
    // 5, 8 kept, another 5 goes in before the 8. Events of one frame thus keep their file order
    // even if the file's frames are not sorted.
    const auto after = std::upper_bound(s_SensorEvents.begin(), s_SensorEvents.end(), event.frame,
                                        [](int at, const RecordedSensorEvent& kept) { return at < kept.frame; });
    s_SensorEvents.insert(after, event);
    return true;
}

void DeliverRecordedSensorsUpTo(int frame)
{
    // Catches up on earlier frames too: with events at 2, 4 and 4, a call for 3 delivers the
    // first, a call for 4 the other two, and a repeated call for 4 nothing.
    while (s_NextSensorEvent < s_SensorEvents.size() && s_SensorEvents[s_NextSensorEvent].frame <= frame)
        Deliver(s_SensorEvents[s_NextSensorEvent++]);
}
