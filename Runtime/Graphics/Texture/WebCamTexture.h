#pragma once
#include <memory>
#include <string>

#include "Runtime/Graphics/Texture/Texture.h"
#include "Runtime/Graphics/Texture/CameraCaptureFrames.h"

class CameraCapture;

// A texture showing what a device camera sees. Scripts make it at run time (it is never stored),
// name a camera (the first one when they name none) and wish for a size and a rate; while it
// plays, every captured frame becomes the GPU texture it samples under its own texture id.
class WebCamTexture : public Texture
{
    QUORL_DECLARE_OBJECT_CLASS(WebCamTexture, Texture, 158)

    explicit WebCamTexture(MemoryLabel label);
    ~WebCamTexture() override;

    void SetDeviceName(std::string name) { m_DeviceName = std::move(name); }
    const std::string& GetDeviceName() const { return m_DeviceName; }
    // 0 leaves the choice to the camera.
    void SetRequestedSize(int width, int height);
    void SetRequestedFPS(float fps) { m_RequestedFPS = fps; }
    int GetRequestedWidth() const { return m_RequestedWidth; }
    int GetRequestedHeight() const { return m_RequestedHeight; }
    float GetRequestedFPS() const { return m_RequestedFPS; }

    // Opens the camera on the first call (false when there is none or it cannot run), then runs it.
    bool Play();
    void Pause();
    // Closes the camera; the next Play opens it again.
    void Stop();
    bool IsPlaying() const { return m_Playing; }
    // Whether a frame arrived since the frame before this one (asked first in this frame).
    bool DidUpdateThisFrame();
    uint64_t GetFramesReceived() const { return m_Record.framesReceived; }

    // The last frame's size, else the requested size, else 16.
    int GetDataWidth() const override;
    int GetDataHeight() const override;
    TextureDimension GetDimension() const override { return kTexDim2D; }
    // The frames belong to the camera: nothing to unload or reload.
    void UnloadFromDevice(bool) override {}
    void ReloadToDevice() override {}
    bool ExtractImage(ImageBuffer&, int, bool, int) const override { return false; }
    void CleanupBeforeDelete() override;

private:
    void ForgetFrames();
    // Shaders see the texel size of the size the texture has now.
    void FollowDataSize();

    std::string m_DeviceName;
    int m_RequestedWidth = 0;
    int m_RequestedHeight = 0;
    float m_RequestedFPS = 0.0f;
    CameraCaptureTextureRecord m_Record;
    std::unique_ptr<CameraCapture> m_Capture;
    bool m_Playing = false;
    int m_CheckedFrame = -1;
    bool m_UpdatedThisFrame = false;
};
