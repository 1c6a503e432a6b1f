/*
 * Lists the capture devices and opens one of them by its unique ID, the same string that
 * ListDevices gives as its name. Both methods ask the lister again on each call, so no device list
 * is kept between them.
 */
#include "Classes/Quorl/ShellCameraCaptureService.h"

#include "Classes/Quorl/CameraCapture.h"

namespace
{
// Adapts a CameraCaptureController to the engine's CameraCapture interface; Open sets up the
// controller through GetController before handing the object out.
class ControllerCameraCapture : public CameraCapture
{
public:
    CameraCaptureController& GetController() { return m_Controller; }
    void Play() override { m_Controller.Start(); }
    void Pause() override { m_Controller.Pause(); }
    int GetFrameWidth() const override { return static_cast<int>(m_Controller.GetWidth()); }
    int GetFrameHeight() const override { return static_cast<int>(m_Controller.GetHeight()); }

private:
    // Stopped and released with this object.
    CameraCaptureController m_Controller;
};
}

std::vector<CameraDeviceDescription> ShellCameraCaptureService::ListDevices()
{
    std::vector<CameraDeviceDescription> devices;
    for (const std::shared_ptr<AVCaptureDevice>& device : m_Devices())
        devices.push_back(CameraDeviceDescription{device->GetUniqueID(), false});
    return devices;
}

std::unique_ptr<CameraCapture> ShellCameraCaptureService::Open(const std::string& deviceName, int requestedWidth, int requestedHeight,
                                                               float requestedFPS, CameraCaptureTextureRecord& record)
{
    for (const std::shared_ptr<AVCaptureDevice>& device : m_Devices())
    {
        if (device->GetUniqueID() != deviceName)
            continue;
        auto capture = std::make_unique<ControllerCameraCapture>();
        // The controller gets the record's address before it is initialised, so the record has to
        // outlive the returned capture.
        capture->GetController().SetUserData(&record);
        // On failure the half-opened capture is destroyed here and the caller gets null, as for an
        // unknown name.
        if (!capture->GetController().InitCapture(device, requestedWidth, requestedHeight, requestedFPS))
            return nullptr;
        return capture;
    }
    return nullptr;
}
