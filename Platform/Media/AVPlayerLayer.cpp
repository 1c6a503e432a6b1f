/*
 * Picks the video frame to show for the player's current time, and finds the frontmost view that
 * has a player. CurrentFrame reads forward with one frame of lookahead, from a file reader or a
 * network reader, of which at most one exists. Both only move forward, so a new item or a step
 * back in time starts a new reader.
 */
#include "Platform/Media/AVPlayerLayer.h"

void AVPlayerLayer::SetPlayer(std::shared_ptr<AVPlayer> player)
{
    m_Player = std::move(player);
    m_ReadItem = nullptr;
    m_Reader = nullptr;
    m_NetworkReader = nullptr;
    m_Shown = m_Ahead = nullptr;
}

bool AVPlayerLayer::StartReading(const std::shared_ptr<AVPlayerItem>& item)
{
    // Recorded before anything can fail, so an item without readable video is not opened again on
    // every call.
    m_ReadItem = item;
    m_Shown = m_Ahead = nullptr;
    m_Reader = nullptr;
    m_NetworkReader = nullptr;
    if (item == nullptr || !item->GetAsset()->HasVideoTrack())
        return false;
    if (!item->GetAsset()->IsFileURL())
    {
        m_NetworkReader = std::make_unique<BackgroundFrameReader>(item->GetAsset(), kCVPixelFormatType_32BGRA);
        return true;
    }
    std::string error;
    m_Reader = AVAssetReader::Make(item->GetAsset(), &error);
    if (!m_Reader->CanAddVideoOutput(kCVPixelFormatType_32BGRA))
        return false;
    m_Reader->AddVideoOutput(kCVPixelFormatType_32BGRA);
    return m_Reader->StartReading();
}

// The next frame in order: decoded now from a file, or taken from the network reader when it has
// one ready.
CMSampleBufferRef AVPlayerLayer::ReadNextFrame()
{
    if (m_NetworkReader != nullptr)
        return m_NetworkReader->TakeNextSampleBuffer();
    if (m_Reader != nullptr && m_Reader->GetStatus() == AVAssetReaderStatusReading)
        return m_Reader->CopyNextSampleBuffer();
    return nullptr;
}

CMSampleBufferRef AVPlayerLayer::CurrentFrame()
{
    if (m_Player == nullptr)
        return nullptr;
    const std::shared_ptr<AVPlayerItem>& item = m_Player->GetCurrentItem();
    const CMTime now = m_Player->GetCurrentTime();
    // A seek from 8 s to 3 s leaves the shown frame in the future, which forces a restart. Seeking
    // forward needs none, as the loop below reads past the frames in between.
    const bool wentBack = m_Shown != nullptr && CMTimeCompare(m_Shown->presentationTime, now) > 0;
    if ((item != m_ReadItem || wentBack) && !StartReading(item))
        return nullptr;
    for (;;)
    {
        if (m_Ahead == nullptr)
            m_Ahead = ReadNextFrame();
        // Null means the frames have ended or the network has none ready, and the last shown frame
        // stays. A frame still in the future waits in m_Ahead: with frames at 0, 0.033 and 0.067 s
        // and the time at 0.05 s, 0.033 is shown and 0.067 is held.
        if (m_Ahead == nullptr || CMTimeCompare(m_Ahead->presentationTime, now) > 0)
            break;
        m_Shown = std::move(m_Ahead);
    }
    return m_Shown;
}

bool AVPlayerLayer::WaitForDecodedFrame(std::chrono::milliseconds bound)
{
    // File frames are decoded on demand, so without a network reader there is nothing to wait for.
    return m_NetworkReader == nullptr || m_NetworkReader->WaitForFrame(bound);
}

AVPlayerLayerView* FrontmostPlayerLayerView(UIView* root)
{
    if (root == nullptr || root->IsHidden())
        return nullptr;
    const std::vector<UIView*>& subviews = root->GetSubviews();
    // Later subviews lie in front, and subviews lie in front of their parent, hence the reverse
    // order with the root itself tested last. A hidden view rules out its whole subtree.
    for (auto it = subviews.rbegin(); it != subviews.rend(); ++it)
        if (AVPlayerLayerView* found = FrontmostPlayerLayerView(*it))
            return found;
    auto* view = dynamic_cast<AVPlayerLayerView*>(root);
    return view != nullptr && view->GetPlayerLayer().GetPlayer() != nullptr ? view : nullptr;
}
