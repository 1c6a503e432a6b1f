#pragma once
#include <cstdint>

#include "Platform/Vaxo/VaxoArray.h"
#include "ScriptingAPI/SocialPlatforms/SocialData.h"

// The flat records the Game Center native side fills field by field (QuorlEngine.SocialPlatforms.
// GameCenter): the order and widths of their fields are shared with it.
namespace QuorlEngine::SocialPlatforms::GameCenter
{
struct GcUserProfileData
{
    VString* userName;
    VString* userID;
    int32_t isFriend;   // only 1 is a friend
    SocialImage* image;

    UserProfile* ToUserProfile() const;
    // Stores the profile at the index; an index outside the array is logged and stores nothing.
    void AddToArray(VArrayOf<UserProfile*>*& array, int32_t index) const;
};

struct GcAchievementDescriptionData
{
    VString* identifier;
    VString* title;
    SocialImage* image;
    VString* achievedDescription;
    VString* unachievedDescription;
    int32_t hidden;
    int32_t points;

    AchievementDescription* ToAchievementDescription() const;
};

struct GcAchievementData
{
    VString* identifier;
    double percentCompleted;
    int32_t completed;
    int32_t hidden;
    int32_t lastReportedDate;   // whole seconds since 1970-01-01 00:00:00 UTC

    Achievement* ToAchievement() const;
};

struct GcScoreData
{
    VString* category;
    int32_t valueLow;
    int32_t valueHigh;
    int32_t date;   // whole seconds since 1970-01-01 00:00:00 UTC
    VString* formattedValue;
    VString* playerID;
    int32_t rank;

    Score* ToScore() const;
    int64_t Value() const;
    // How the native side splits a 64-bit value into the record's two halves.
    void SetValue(int64_t value);
};

void RegisterGameCenterRecords(const char* image);
}
