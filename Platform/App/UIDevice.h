#pragma once
#include <cstdint>

// The device's physical orientation (same numbers as the interface orientations; 0 unknown). On a
// desktop the device is turned by hand: the "o" key of a window turns it a quarter clockwise from
// the orientation the window's interface shows.
class UIDevice
{
public:
    static UIDevice& Current();

    // 0 until the device is first turned.
    int64_t GetOrientation() const { return m_Orientation; }
    // Sets the orientation; while notifications are generated the interface is asked to follow.
    void SetOrientation(int64_t orientation);
    // The next orientation a quarter turn clockwise (portrait, landscape left, upside down, landscape right).
    static int64_t QuarterTurn(int64_t orientation);

    bool IsGeneratingDeviceOrientationNotifications() const { return m_Generating; }
    void BeginGeneratingDeviceOrientationNotifications() { m_Generating = true; }
    void EndGeneratingDeviceOrientationNotifications() { m_Generating = false; }

private:
    int64_t m_Orientation = 0;
    bool m_Generating = false;
};
