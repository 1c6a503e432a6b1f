/*
 * Reads decoded video samples from an asset within a time range, one per call. A reader is made,
 * given an optional range and one output, started, and then asked for samples until it returns
 * null. m_Status carries it through these stages, and a null sample means completed, failed or
 * cancelled depending on that status.
 */
#include "Platform/Media/AVAssetReader.h"

std::unique_ptr<AVAssetReader> AVAssetReader::Make(const std::shared_ptr<AVURLAsset>& asset, std::string* error,
                                                   std::function<bool()> interrupted)
{
    // A reader is returned even when the open fails. It keeps the decoder's message, which
    // StartReading then leaves in place when it fails.
    auto reader = std::unique_ptr<AVAssetReader>(new AVAssetReader);
    reader->m_Asset = asset;
    reader->m_Decoder.SetInterruptCheck(std::move(interrupted));
    if (!reader->m_Decoder.Open(asset->GetInputName(), &reader->m_Error))
        *error = reader->m_Error;
    return reader;
}

void AVAssetReader::SetTimeRange(CMTime start, CMTime duration)
{
    m_Start = start;
    // A start of 2 s and a duration of 3 s end at 5 s. A duration that is not numeric sets no end,
    // so reading goes on to the last sample.
    m_End = CMTimeIsNumeric(duration) ? CMTimeMakeWithSeconds(CMTimeGetSeconds(start) + CMTimeGetSeconds(duration), 1000000)
                                      : kCMTimeIndefinite;
}

bool AVAssetReader::CanAddVideoOutput(uint32_t pixelFormat) const
{
    return !m_HasOutput && m_Status == AVAssetReaderStatusUnknown && m_Asset->HasVideoTrack() &&
           (pixelFormat == kCVPixelFormatType_32BGRA || pixelFormat == kCVPixelFormatType_32RGBA);
}

void AVAssetReader::AddVideoOutput(uint32_t pixelFormat)
{
    m_PixelFormat = pixelFormat;
    m_HasOutput = true;
}

bool AVAssetReader::StartReading()
{
    if (!m_HasOutput || !m_Decoder.IsOpen())
    {
        if (m_Error.empty())
            m_Error = "the reader has no output";
        m_Status = AVAssetReaderStatusFailed;
        return false;
    }
    m_Status = AVAssetReaderStatusReading;
    return true;
}

CMSampleBufferRef AVAssetReader::CopyNextSampleBuffer()
{
    while (m_Status == AVAssetReaderStatusReading)
    {
        CMSampleBufferRef sample = m_Decoder.ReadNextSample(m_PixelFormat);
        if (sample == nullptr)
        {
            m_Status = m_Decoder.HasFailed() ? AVAssetReaderStatusFailed : AVAssetReaderStatusCompleted;
            m_Error = m_Decoder.GetError();
            return nullptr;
        }
        // The end is exclusive and the start inclusive. For 2 s to 5 s, samples before 2 s are
        // decoded and skipped, one at 2 s is returned, and one at 5 s completes the reading.
        if (CMTimeIsNumeric(m_End) && CMTimeCompare(sample->presentationTime, m_End) >= 0)
        {
            m_Status = AVAssetReaderStatusCompleted;
            return nullptr;
        }
        if (CMTimeCompare(sample->presentationTime, m_Start) >= 0)
            return sample;
    }
    return nullptr;
}

void AVAssetReader::CancelReading()
{
    // A reader that has completed or failed keeps that status.
    if (m_Status == AVAssetReaderStatusReading || m_Status == AVAssetReaderStatusUnknown)
        m_Status = AVAssetReaderStatusCancelled;
}
