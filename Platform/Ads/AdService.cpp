/*
 * Answers ad requests later, on the main run loop, from a replaceable source that is made on first
 * use. A request only queues a closure; when the loop runs it, the closure checks the requester,
 * asks the source for an ad and passes the answer on. The bundle source lists its folder once,
 * when constructed, and then cycles through that list with a counter.
 */
#include "Platform/Ads/AdService.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "Platform/App/NSBundle.h"
#include "Platform/App/RunLoop.h"
#include "Runtime/Core/Startup/InitCleanup.h"

namespace
{
bool IsAdPicture(const std::filesystem::path& path)
{
    std::string extension = path.extension().string();
    // std::tolower is undefined for negative values, so each character goes in as unsigned char.
    std::transform(extension.begin(), extension.end(), extension.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension == ".png" || extension == ".jpg" || extension == ".jpeg";
}

constexpr UIColor kBuiltInAdColours[] = {{0.95f, 0.55f, 0.10f, 1.0f}, {0.15f, 0.55f, 0.90f, 1.0f}, {0.30f, 0.75f, 0.35f, 1.0f}};

// The source goes with the runtime's shutdown, while the allocators that made it still take its
// memory back; a later start makes it again from the bundle it then runs.
const InitCleanupRegistration s_AdSourceRelease(nullptr, [](void*) { AdService::Shared().SetSource(nullptr); });
}

BundleAdSource::BundleAdSource(std::string folder)
{
    // With an error code a missing folder does not throw: the loop has no entries and the built-in
    // colours serve instead.
    std::error_code error;
    for (const std::filesystem::directory_entry& entry : std::filesystem::directory_iterator(folder, error))
    {
        if (entry.is_regular_file() && IsAdPicture(entry.path()))
            m_Pictures.push_back(entry.path().string());
    }
    // Directory order is unspecified; sorting makes the sequence of ads repeatable.
    std::sort(m_Pictures.begin(), m_Pictures.end());
}

AdResponse BundleAdSource::Fetch(ADAdType)
{
    const size_t index = m_Next++;
    AdCreative creative;
    if (m_Pictures.empty())
    {
        // With three colours, index 4 gives 4 % 3 = 1, the ad named "Built-in ad 2".
        const size_t colour = index % std::size(kBuiltInAdColours);
        creative.name = "Built-in ad " + std::to_string(colour + 1);
        creative.colour = kBuiltInAdColours[colour];
    }
    else
    {
        creative.imagePath = m_Pictures[index % m_Pictures.size()];
        creative.name = std::filesystem::path(creative.imagePath).filename().string();
        creative.colour = UIColor{1.0f, 1.0f, 1.0f, 1.0f};
    }
    return AdResponse{creative, {}};
}

AdService& AdService::Shared()
{
    static AdService service;
    return service;
}

void AdService::SetSource(std::unique_ptr<AdSource> source) { m_Source = std::move(source); }

AdSource& AdService::Source()
{
    if (m_Source == nullptr)
        m_Source = std::make_unique<BundleAdSource>(NSBundle::MainBundle().GetBundlePath() + "/Data/Raw/Ads");
    return *m_Source;
}

void AdService::Request(ADAdType type, const std::weak_ptr<void>& requester, std::function<void(const AdResponse&)> done)
{
    RunLoop::Main().PerformAfterDelay(
        [this, type, requester, done = std::move(done)] {
            // Tested when the work runs, since the weak pointer does not keep the requester alive
            // in between.
            if (requester.expired())
                return;
            done(Source().Fetch(type));
        },
        0.0);
}
