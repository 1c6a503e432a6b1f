#pragma once
#include <functional>

#include "Platform/Media/AVCaptureDevice.h"
#include "Runtime/Graphics/Texture/CameraCaptureService.h"

// The engine's cameras in the shell: the capture devices (V4L2 nodes, or the synthetic camera
// when the machine has none), each opened camera run by a CameraCaptureController whose frames go
// to the camera texture's record. Main thread.
class ShellCameraCaptureService : public CameraCaptureService
{
public:
    using DeviceLister = std::function<std::vector<std::shared_ptr<AVCaptureDevice>>()>;

    // The machine's devices unless a test gives its own.
    explicit ShellCameraCaptureService(DeviceLister devices = &AVCaptureDevice::Devices) : m_Devices(std::move(devices)) {}

    std::vector<CameraDeviceDescription> ListDevices() override;
    std::unique_ptr<CameraCapture> Open(const std::string& deviceName, int requestedWidth, int requestedHeight, float requestedFPS,
                                        CameraCaptureTextureRecord& record) override;

private:
    DeviceLister m_Devices;
};
