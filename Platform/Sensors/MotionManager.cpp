/*
 * Turns SDL sensor events into samples and offers them in two ways. Accelerometer samples are
 * pushed: one that passes the interval check becomes an operation on the queue given at start.
 * Gyro and device-motion readings are pulled: just the latest is kept, and only while its updates
 * are active. A mutex guards the accelerometer state; the other readings have no lock and rely on
 * staying on one thread.
 */
#include "Platform/Sensors/MotionManager.h"

#include "Platform/App/SdlLibrary.h"
#include "Platform/Sensors/OperationQueue.h"

namespace
{
MotionManager* s_CurrentMotionManager = nullptr;
// Copied by the constructor, so a later change does not reach a manager that already exists.
SimulatedMotionSensors s_SimulatedSensors;

SDL_Sensor* OpenFirstSensor(SDL_SensorType type)
{
    for (int i = 0; i < Sdl().SDL_NumSensors(); ++i)
    {
        // The index here is SDL's device index, not the instance id that events carry. If opening
        // the first match fails, the result is null and later sensors of the type are not tried.
        if (Sdl().SDL_SensorGetDeviceType(i) == type)
            return Sdl().SDL_SensorOpen(i);
    }
    return nullptr;
}

MotionVector FromSensorValues(const float* values, double scale)
{
    return MotionVector{values[0] * scale, values[1] * scale, values[2] * scale};
}

double SensorSeconds(const SDL_SensorEvent& event)
{
    // Prefers the microsecond stamp and falls back to the millisecond one when it is zero: 2500000
    // us and 2500 ms both give 2.5 seconds.
    return event.timestamp_us != 0 ? event.timestamp_us / 1e6 : event.timestamp / 1e3;
}
}

struct MotionManager::SdlSensors
{
    SDL_Sensor* accelerometer = nullptr;
    SDL_Sensor* gyroscope = nullptr;

    // m_Sensors is declared after m_SensorSubsystem and so destroyed before it, which closes the
    // sensors while the subsystem scope still exists.
    ~SdlSensors()
    {
        if (accelerometer != nullptr)
            Sdl().SDL_SensorClose(accelerometer);
        if (gyroscope != nullptr)
            Sdl().SDL_SensorClose(gyroscope);
    }
};

MotionManager::MotionManager() : m_Sensors(std::make_unique<SdlSensors>()), m_Simulated(s_SimulatedSensors)
{
    if (m_SensorSubsystem.Started())
    {
        m_Sensors->accelerometer = OpenFirstSensor(SDL_SENSOR_ACCEL);
        m_Sensors->gyroscope = OpenFirstSensor(SDL_SENSOR_GYRO);
    }
    s_CurrentMotionManager = this;
}

MotionManager::~MotionManager()
{
    // Waits for samples already queued, so their handler has finished before the manager's members
    // go.
    StopAccelerometerUpdates();
    // A manager created later may have taken this place, and then it must stay current.
    if (s_CurrentMotionManager == this)
        s_CurrentMotionManager = nullptr;
}

MotionManager* MotionManager::Current()
{
    return s_CurrentMotionManager;
}

void MotionManager::SetSimulatedSensors(const SimulatedMotionSensors& sensors)
{
    s_SimulatedSensors = sensors;
}

bool MotionManager::IsAccelerometerAvailable() const
{
    return m_Simulated.accelerometer || m_Sensors->accelerometer != nullptr;
}

bool MotionManager::IsGyroAvailable() const
{
    return m_Simulated.gyroscope || m_Sensors->gyroscope != nullptr;
}

void MotionManager::StartAccelerometerUpdates(OperationQueue& queue, AccelerometerHandler handler)
{
    std::lock_guard<std::mutex> lock(m_AccelerometerMutex);
    m_AccelerometerQueue = &queue;
    m_AccelerometerHandler = std::move(handler);
    // A negative time means no sample has been accepted since the start, so the first one passes
    // whatever the interval.
    m_LastAccelerometerTime = -1.0;
}

void MotionManager::SetAccelerometerUpdateInterval(double seconds)
{
    std::lock_guard<std::mutex> lock(m_AccelerometerMutex);
    m_AccelerometerInterval = seconds;
}

double MotionManager::GetAccelerometerUpdateInterval() const
{
    std::lock_guard<std::mutex> lock(m_AccelerometerMutex);
    return m_AccelerometerInterval;
}

bool MotionManager::IsAccelerometerActive() const
{
    std::lock_guard<std::mutex> lock(m_AccelerometerMutex);
    return m_AccelerometerQueue != nullptr;
}

void MotionManager::StopAccelerometerUpdates()
{
    OperationQueue* queue = nullptr;
    {
        std::lock_guard<std::mutex> lock(m_AccelerometerMutex);
        queue = m_AccelerometerQueue;
        m_AccelerometerQueue = nullptr;
        m_AccelerometerHandler = nullptr;
    }
    // Samples already handed over finish before their handler goes away.
    if (queue != nullptr)
        queue->WaitUntilAllOperationsAreFinished();
}

void MotionManager::WaitForAccelerometerSamples()
{
    OperationQueue* queue = nullptr;
    {
        std::lock_guard<std::mutex> lock(m_AccelerometerMutex);
        queue = m_AccelerometerQueue;
    }
    if (queue != nullptr)
        queue->WaitUntilAllOperationsAreFinished();
}

void MotionManager::StartGyroUpdates()
{
    m_GyroActive = true;
}

void MotionManager::StopGyroUpdates()
{
    m_GyroActive = false;
    // Forgets the reading, so a restart reports none until a new sample arrives instead of an old
    // one.
    m_Gyro.reset();
}

void MotionManager::StartDeviceMotionUpdates()
{
    m_DeviceMotionActive = true;
}

void MotionManager::StopDeviceMotionUpdates()
{
    m_DeviceMotionActive = false;
    m_DeviceMotion.reset();
}

std::optional<GyroData> MotionManager::GetGyroData() const
{
    return m_GyroActive ? m_Gyro : std::nullopt;
}

std::optional<DeviceMotion> MotionManager::GetDeviceMotion() const
{
    return m_DeviceMotionActive ? m_DeviceMotion : std::nullopt;
}

void MotionManager::DeliverAccelerometerSample(const AccelerometerData& sample)
{
    // Held across the check and the queueing, so a stop on another thread comes either before this
    // sample or after it is queued, where its wait covers it.
    std::lock_guard<std::mutex> lock(m_AccelerometerMutex);
    if (m_AccelerometerQueue == nullptr)
        return;
    // The gap is measured from the last accepted sample, not the last one seen. With an interval
    // of 0.1 and a sample accepted at 1.00, one at 1.05 is dropped, 1.12 is accepted and 1.20 is
    // dropped again.
    if (m_LastAccelerometerTime >= 0.0 && sample.timestamp - m_LastAccelerometerTime < m_AccelerometerInterval)
        return;
    m_LastAccelerometerTime = sample.timestamp;
    // The operation owns copies of the handler and sample, so clearing or replacing the member
    // handler does not affect what is queued.
    m_AccelerometerQueue->AddOperation([handler = m_AccelerometerHandler, sample] { handler(sample); });
}

void MotionManager::DeliverGyroSample(const GyroData& sample)
{
    if (m_GyroActive)
        m_Gyro = sample;
}

void MotionManager::DeliverDeviceMotion(const DeviceMotion& motion)
{
    if (m_DeviceMotionActive)
        m_DeviceMotion = motion;
}

bool HandleSensorEvent(const SDL_Event& event)
{
    if (event.type != SDL_SENSORUPDATE)
        return false;
    MotionManager* manager = MotionManager::Current();
    // Still a sensor event, so it counts as handled though nobody receives it.
    if (manager == nullptr)
        return true;
    const SDL_Sensor* sensor = Sdl().SDL_SensorFromInstanceID(event.sensor.which);
    // A sensor that is not open gives null here; the invalid type then matches neither branch and
    // the event is dropped.
    const SDL_SensorType type = sensor != nullptr ? Sdl().SDL_SensorGetType(const_cast<SDL_Sensor*>(sensor)) : SDL_SENSOR_INVALID;
    // SDL reports acceleration in metres per second squared, so 9.80665 on an axis becomes 1 g;
    // rotation rates are already in radians per second.
    if (type == SDL_SENSOR_ACCEL)
        manager->DeliverAccelerometerSample(AccelerometerData{FromSensorValues(event.sensor.data, 1.0 / SDL_STANDARD_GRAVITY), SensorSeconds(event.sensor)});
    else if (type == SDL_SENSOR_GYRO)
        manager->DeliverGyroSample(GyroData{FromSensorValues(event.sensor.data, 1.0)});
    return true;
}
