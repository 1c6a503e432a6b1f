/*
 * Describes one achievement as the service's store records it: an object wraps one description
 * row, its getters read that row, and the static load passes its completion a shared, read-only
 * list of such objects, an error, or both.
 */
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Platform/GameKit/GameKitStore.h"
#include "Platform/GameKit/NSError.h"
#include "Platform/GameKit/UIImage.h"

class GKAchievementDescription;
using GKAchievementDescriptionList = std::shared_ptr<const std::vector<std::shared_ptr<GKAchievementDescription>>>;

// What the game's achievements are: texts, points and an image.
class GKAchievementDescription
{
public:
    explicit GKAchievementDescription(GameKitDescriptionRow row) : m_Row(std::move(row)) {}

    static void loadAchievementDescriptionsWithCompletionHandler(std::function<void(GKAchievementDescriptionList, NSErrorRef)> completion);

    const std::string& identifier() const { return m_Row.id; }
    const std::string& title() const { return m_Row.title; }
    const std::string& achievedDescription() const { return m_Row.achieved; }
    const std::string& unachievedDescription() const { return m_Row.unachieved; }
    bool isHidden() const { return m_Row.hidden; }
    int32_t maximumPoints() const { return m_Row.points; }
    // An error when the description has no image.
    void loadImageWithCompletionHandler(std::function<void(UIImageRef, NSErrorRef)> completion) const;

private:
    // The text getters return references into this row, so those are valid only while the
    // description itself lives.
    GameKitDescriptionRow m_Row;
};
