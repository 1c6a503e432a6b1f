#include "Platform/GameKit/GKAchievementDescription.h"

#include "Platform/GameKit/GameKitService.h"

void GKAchievementDescription::loadAchievementDescriptionsWithCompletionHandler(std::function<void(GKAchievementDescriptionList, NSErrorRef)> completion)
{
    GameKitService::Shared().Post([completion = std::move(completion)](GameKitStore& store) {
        NSErrorRef error = GameKitService::Shared().TakeInjectedError("loadAchievementDescriptions");
        std::shared_ptr<std::vector<std::shared_ptr<GKAchievementDescription>>> descriptions;
        if (error == nullptr)
        {
            descriptions = std::make_shared<std::vector<std::shared_ptr<GKAchievementDescription>>>();
            for (GameKitDescriptionRow& row : store.Descriptions())
                descriptions->push_back(std::make_shared<GKAchievementDescription>(std::move(row)));
        }
        GKAchievementDescriptionList list = descriptions;
        GameKitService::Shared().Complete([completion, list, error] { completion(list, error); });
    });
}

void GKAchievementDescription::loadImageWithCompletionHandler(std::function<void(UIImageRef, NSErrorRef)> completion) const
{
    const std::string image = m_Row.image;
    const double points = m_Row.imagePoints;
    GameKitService::Shared().Post([image, points, completion = std::move(completion)](GameKitStore&) {
        NSErrorRef error = GameKitService::Shared().TakeInjectedError("loadImage");
        if (error == nullptr && image.empty())
            error = MakeGameKitError(5, "The achievement has no image");
        UIImageRef photo = error == nullptr ? std::make_shared<const UIImage>(image, points, points) : nullptr;
        GameKitService::Shared().Complete([completion, photo, error] { completion(photo, error); });
    });
}
