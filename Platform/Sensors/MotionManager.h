#pragma once
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

#include "Platform/App/SdlSubsystemScope.h"

class OperationQueue;

// The device's motion sensors, read through SDL's sensor API: accelerations in g, rotation rates
// in radians per second, attitudes as unit quaternions. Window-system sensor events reach the one
// manager alive through HandleSensorEvent; tests inject readings through the Deliver calls, which
// take the same path. Created and driven on the main thread; accelerometer samples are handed to
// their handler on the queue given at start.
struct MotionVector
{
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
};

struct MotionQuaternion
{
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    double w = 1.0;
};

struct AccelerometerData
{
    MotionVector acceleration;
    double timestamp = 0.0; // seconds
};

struct GyroData
{
    MotionVector rotationRate;
};

// Readings fused from several sensors. SDL reports raw sensors only, so only simulated sensors
// offer them.
struct DeviceMotion
{
    MotionVector rotationRate;
    MotionVector userAcceleration;
    MotionVector gravity;
    MotionQuaternion attitude;
};

// Sensors that managers created later report as present, whether or not SDL finds them (recorded
// sessions and tests deliver their readings).
struct SimulatedMotionSensors
{
    bool accelerometer = false;
    bool gyroscope = false;
    bool deviceMotion = false;
};

class MotionManager
{
public:
    using AccelerometerHandler = std::function<void(const AccelerometerData&)>;

    MotionManager();
    ~MotionManager();
    MotionManager(const MotionManager&) = delete;
    MotionManager& operator=(const MotionManager&) = delete;

    // The manager window-system events go to; null when none exists.
    static MotionManager* Current();

    bool IsAccelerometerAvailable() const;
    bool IsGyroAvailable() const;
    bool IsDeviceMotionAvailable() const { return m_Simulated.deviceMotion; }
    static void SetSimulatedSensors(const SimulatedMotionSensors& sensors);

    // Samples closer together than the interval are dropped. The queue must outlive the updates.
    void StartAccelerometerUpdates(OperationQueue& queue, AccelerometerHandler handler);
    void SetAccelerometerUpdateInterval(double seconds);
    double GetAccelerometerUpdateInterval() const;
    bool IsAccelerometerActive() const;
    void StopAccelerometerUpdates();
    // Blocks until the samples delivered so far have reached their handler.
    void WaitForAccelerometerSamples();

    void StartGyroUpdates();
    void SetGyroUpdateInterval(double seconds) { m_GyroInterval = seconds; }
    void StopGyroUpdates();
    bool IsGyroActive() const { return m_GyroActive; }
    void StartDeviceMotionUpdates();
    void SetDeviceMotionUpdateInterval(double seconds) { m_DeviceMotionInterval = seconds; }
    void StopDeviceMotionUpdates();
    bool IsDeviceMotionActive() const { return m_DeviceMotionActive; }

    // The latest readings while their updates run; none before the first.
    std::optional<GyroData> GetGyroData() const;
    std::optional<DeviceMotion> GetDeviceMotion() const;

    // Readings as the sensors would give them (window-system events and tests).
    void DeliverAccelerometerSample(const AccelerometerData& sample);
    void DeliverGyroSample(const GyroData& sample);
    void DeliverDeviceMotion(const DeviceMotion& motion);

private:
    struct SdlSensors;

    SdlSubsystemScope m_SensorSubsystem{SDL_INIT_SENSOR};
    std::unique_ptr<SdlSensors> m_Sensors;
    SimulatedMotionSensors m_Simulated;

    mutable std::mutex m_AccelerometerMutex;
    OperationQueue* m_AccelerometerQueue = nullptr;
    AccelerometerHandler m_AccelerometerHandler;
    double m_AccelerometerInterval = 0.0;
    double m_LastAccelerometerTime = -1.0;

    double m_GyroInterval = 0.0;
    double m_DeviceMotionInterval = 0.0;
    bool m_GyroActive = false;
    bool m_DeviceMotionActive = false;
    std::optional<GyroData> m_Gyro;
    std::optional<DeviceMotion> m_DeviceMotion;
};

// Routes SDL's sensor events to the current motion manager; answers whether the event was one.
bool HandleSensorEvent(const SDL_Event& event);
