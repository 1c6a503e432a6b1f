#pragma once
#include <memory>
#include <string>
#include <vector>

struct CameraCaptureTextureRecord;

// A camera the device offers to scripts.
struct CameraDeviceDescription
{
    std::string name;
    bool isFrontFacing = false;
};

// One camera opened by the shell for a camera texture. Its frames reach the record it was opened
// for between player-loop frames; destroying it stops the camera for good.
class CameraCapture
{
public:
    virtual ~CameraCapture() = default;
    virtual void Play() = 0;
    virtual void Pause() = 0;
    // The last frame's size; 0 until the first frame.
    virtual int GetFrameWidth() const = 0;
    virtual int GetFrameHeight() const = 0;
};

// The shell's cameras as the engine sees them. The shell installs its service at launch; without
// one there are no cameras.
class CameraCaptureService
{
public:
    virtual ~CameraCaptureService() = default;
    virtual std::vector<CameraDeviceDescription> ListDevices() = 0;
    // Null when the camera cannot run (no such device, access denied). The size and rate are wishes:
    // the camera runs at the nearest it offers.
    virtual std::unique_ptr<CameraCapture> Open(const std::string& deviceName, int requestedWidth, int requestedHeight, float requestedFPS,
                                                CameraCaptureTextureRecord& record) = 0;
};

// Null uninstalls; the service is not owned.
void InstallCameraCaptureService(CameraCaptureService* service);
CameraCaptureService* GetCameraCaptureService();
