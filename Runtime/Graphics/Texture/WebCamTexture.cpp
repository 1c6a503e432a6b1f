/*
 * Shows camera frames as a texture. Play opens a capture through the capture service and gives it
 * m_Record, which carries the engine's texture id, the native texture and the new-frame flag. The
 * reported size is the capture's frame size once known, then the requested size, then the
 * placeholder. The texel size is derived from it and must be refreshed through FollowDataSize
 * whenever it may change.
 */
#include "Runtime/Graphics/Texture/WebCamTexture.h"

#include <algorithm>

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/MainGfxDevice.h"
#include "Runtime/Objects/ObjectClassDefinition.h"
#include "Runtime/Objects/Time/TimeManager.h"
#include "Runtime/Graphics/Texture/CameraCaptureService.h"

QUORL_IMPLEMENT_OBJECT_CLASS(WebCamTexture)

namespace
{
// Before the first frame and without a wish, the texture has this size.
constexpr int kWebCamPlaceholderSize = 16;
// What the camera is asked for when the script wished for nothing.
constexpr int kWebCamDefaultWidth = 640;
constexpr int kWebCamDefaultHeight = 480;
constexpr float kWebCamDefaultFPS = 30.0f;

std::string FirstCameraName(CameraCaptureService& service)
{
    const std::vector<CameraDeviceDescription> devices = service.ListDevices();
    return devices.empty() ? std::string() : devices.front().name;
}
}

WebCamTexture::WebCamTexture(MemoryLabel label) : Texture(label)
{
    m_Record.engineTexture = GetUnpaddedTextureID();
    // The callback captures this, so it may be called only while this object lives.
    m_Record.frameArrived = [this] { FollowDataSize(); };
    FollowDataSize();
}

WebCamTexture::~WebCamTexture() = default;

void WebCamTexture::SetRequestedSize(int width, int height)
{
    // Negative requests become 0, which counts as no request.
    m_RequestedWidth = std::max(width, 0);
    m_RequestedHeight = std::max(height, 0);
    FollowDataSize();
}

bool WebCamTexture::Play()
{
    // An existing capture is just resumed. Size, rate and device name are used only when opening,
    // so a change to them needs a Stop before the next Play.
    if (m_Capture == nullptr)
    {
        CameraCaptureService* service = GetCameraCaptureService();
        if (service == nullptr)
            return false;
        const std::string device = m_DeviceName.empty() ? FirstCameraName(*service) : m_DeviceName;
        if (device.empty())
            return false;
        m_Capture = service->Open(device, m_RequestedWidth > 0 ? m_RequestedWidth : kWebCamDefaultWidth,
                                  m_RequestedHeight > 0 ? m_RequestedHeight : kWebCamDefaultHeight,
                                  m_RequestedFPS > 0.0f ? m_RequestedFPS : kWebCamDefaultFPS, m_Record);
        if (m_Capture == nullptr)
            return false;
        // The name is kept only after a successful open, so a Play after Stop asks for the same
        // camera again.
        m_DeviceName = device;
    }
    m_Capture->Play();
    m_Playing = true;
    return true;
}

void WebCamTexture::Pause()
{
    if (m_Capture != nullptr)
        m_Capture->Pause();
    m_Playing = false;
}

void WebCamTexture::Stop()
{
    m_Capture.reset();
    m_Playing = false;
    ForgetFrames();
    // This must follow the reset: with no capture left, the texel size goes back to the requested
    // or placeholder size, 1/16 for the latter.
    FollowDataSize();
}

void WebCamTexture::FollowDataSize()
{
    SetTexelSize(1.0f / float(GetDataWidth()), 1.0f / float(GetDataHeight()));
}

// The device must not keep sampling a camera texture the camera has released.
void WebCamTexture::ForgetFrames()
{
    if (m_Record.nativeTexture != 0 && HasMainGfxDevice())
        GetMainGfxDevice().UnregisterNativeTexture(m_Record.engineTexture);
    // Zeroing the native texture keeps a second call from unregistering it again.
    m_Record.nativeTexture = 0;
    m_Record.hasNewFrame = false;
}

bool WebCamTexture::DidUpdateThisFrame()
{
    const TimeManager* time = TimeManager::Get();
    const int frame = time != nullptr ? time->GetFrameCount() : 0;
    // The first call in a frame takes the flag and clears it; later calls in that frame repeat the
    // stored answer. A frame arriving in between is reported from the next frame on.
    if (frame != m_CheckedFrame)
    {
        m_CheckedFrame = frame;
        m_UpdatedThisFrame = m_Record.hasNewFrame;
        m_Record.hasNewFrame = false;
    }
    return m_UpdatedThisFrame;
}

int WebCamTexture::GetDataWidth() const
{
    if (m_Capture != nullptr && m_Capture->GetFrameWidth() > 0)
        return m_Capture->GetFrameWidth();
    return m_RequestedWidth > 0 ? m_RequestedWidth : kWebCamPlaceholderSize;
}

int WebCamTexture::GetDataHeight() const
{
    if (m_Capture != nullptr && m_Capture->GetFrameHeight() > 0)
        return m_Capture->GetFrameHeight();
    return m_RequestedHeight > 0 ? m_RequestedHeight : kWebCamPlaceholderSize;
}

void WebCamTexture::CleanupBeforeDelete()
{
    // Closing the capture first lets the device drop the camera texture before the base class
    // cleans up.
    Stop();
    Super::CleanupBeforeDelete();
}
