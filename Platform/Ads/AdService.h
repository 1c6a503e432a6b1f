#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Platform/App/UIColor.h"

// The two ad shapes: a strip across the bottom or top of the screen, or a 300 x 250 rectangle.
enum ADAdType : int
{
    ADAdTypeBanner = 0,
    ADAdTypeMediumRectangle = 1,
};

// One advertisement: its picture's file (empty for a built-in colour) and the colour shown while
// there is no picture. An ad whose action opens another application leaves this one.
struct AdCreative
{
    std::string name;
    std::string imagePath;
    UIColor colour;
    bool leavesApplication = false;
};

// An ad request's answer: an ad, or the reason there is none.
struct AdResponse
{
    std::optional<AdCreative> creative;
    std::string errorDescription;
};

// Where ads come from.
class AdSource
{
public:
    virtual ~AdSource() = default;
    virtual AdResponse Fetch(ADAdType type) = 0;
};

// Serves the pictures of a folder in turn (sorted by name), or, when the folder holds none, a few
// built-in colours; it never runs out.
class BundleAdSource : public AdSource
{
public:
    explicit BundleAdSource(std::string folder);
    AdResponse Fetch(ADAdType type) override;

private:
    std::vector<std::string> m_Pictures;
    size_t m_Next = 0;
};

// The ad network of this device: answers requests on the main run loop's next pass, as the
// platform's ad delegates are called later on the main thread. The source is the bundle's
// "Data/Raw/Ads" folder unless another is installed; the runtime's shutdown drops it (an installed
// one too), and the next request makes the bundle's again.
class AdService
{
public:
    static AdService& Shared();

    // Null goes back to the bundle's folder.
    void SetSource(std::unique_ptr<AdSource> source);
    // `done` runs only while `requester` lives, so a requester that goes away first hears nothing.
    void Request(ADAdType type, const std::weak_ptr<void>& requester, std::function<void(const AdResponse&)> done);
    // Seconds an interstitial stays valid once loaded.
    double GetInterstitialLifetime() const { return m_InterstitialLifetime; }
    void SetInterstitialLifetime(double seconds) { m_InterstitialLifetime = seconds; }

private:
    AdSource& Source();

    std::unique_ptr<AdSource> m_Source;
    double m_InterstitialLifetime = 300.0;
};
