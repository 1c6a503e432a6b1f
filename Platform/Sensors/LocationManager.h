#pragma once
#include <vector>

// Location and compass readings. Linux offers no location service to this player, so readings come
// only from the injection calls (a recorded feed or a test); the manager hands them to its
// delegate on the calling thread.
struct LocationFix
{
    double timestamp = 0.0; // seconds since 1970
    double latitude = 0.0;  // degrees
    double longitude = 0.0;
    double altitude = 0.0; // metres
    double horizontalAccuracy = 0.0;
    double verticalAccuracy = 0.0;
};

struct HeadingReading
{
    double magneticHeading = 0.0; // degrees
    double trueHeading = 0.0;
    double x = 0.0; // raw field, microtesla
    double y = 0.0;
    double z = 0.0;
    double timestamp = 0.0; // seconds since 1970
};

class LocationManagerDelegate
{
public:
    virtual ~LocationManagerDelegate() = default;
    virtual void DidUpdateLocations(const std::vector<LocationFix>& locations) = 0;
    virtual void DidUpdateHeading(const HeadingReading& heading) = 0;
    virtual bool ShouldDisplayHeadingCalibration() { return false; }
    virtual void DidFail() = 0;
};

class LocationManager
{
public:
    static constexpr double kAccuracyKilometer = 1000.0;

    void SetDelegate(LocationManagerDelegate* delegate) { m_Delegate = delegate; }
    // Whether a compass feed has been attached (see SetHeadingAvailable).
    static bool IsHeadingAvailable();
    static void SetHeadingAvailable(bool available);

    void InjectLocations(const std::vector<LocationFix>& locations);
    void InjectHeading(const HeadingReading& heading);
    void InjectFailure();

private:
    LocationManagerDelegate* m_Delegate = nullptr;
};
