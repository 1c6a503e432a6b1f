#pragma once
#include <functional>
#include <memory>
#include <string>

#include "Platform/Media/AVURLAsset.h"
#include "Platform/Media/MediaVideoDecoder.h"

enum AVAssetReaderStatus : int32_t
{
    AVAssetReaderStatusUnknown = 0,
    AVAssetReaderStatusReading = 1,
    AVAssetReaderStatusCompleted = 2,
    AVAssetReaderStatusFailed = 3,
    AVAssetReaderStatusCancelled = 4,
};

// Reads the decoded frames of an asset's first video track in presentation order, each
// converted to the output's pixel format (the reader's one track output).
class AVAssetReader
{
public:
    // A reader for the asset; the error text is set when the asset cannot be opened (the reader
    // then fails to start). `interrupted` gives up waits on the input (see MediaVideoDecoder).
    static std::unique_ptr<AVAssetReader> Make(const std::shared_ptr<AVURLAsset>& asset, std::string* error,
                                               std::function<bool()> interrupted = {});

    // The range read: from `start` for `duration` (frames before the start are skipped).
    void SetTimeRange(CMTime start, CMTime duration);
    // True for a 32-bit BGRA or RGBA output of an asset with a video track, before reading starts.
    bool CanAddVideoOutput(uint32_t pixelFormat) const;
    void AddVideoOutput(uint32_t pixelFormat);
    bool StartReading();
    AVAssetReaderStatus GetStatus() const { return m_Status; }
    const std::string& GetError() const { return m_Error; }
    // The next frame, or null once the range is read (status completed) or on an error (failed).
    CMSampleBufferRef CopyNextSampleBuffer();
    void CancelReading();

private:
    std::shared_ptr<AVURLAsset> m_Asset;
    MediaVideoDecoder m_Decoder;
    CMTime m_Start = kCMTimeZero;
    CMTime m_End = kCMTimeIndefinite;
    uint32_t m_PixelFormat = 0;
    bool m_HasOutput = false;
    AVAssetReaderStatus m_Status = AVAssetReaderStatusUnknown;
    std::string m_Error;
};
