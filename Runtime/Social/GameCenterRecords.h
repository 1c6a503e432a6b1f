#pragma once
#include <cstddef>
#include <cstdint>

#include "Runtime/Mono/ScriptingGlue.h"
#include "Runtime/Objects/ScriptingTypes.h"

// The flat records Game Center results travel in, laid out field by field as their managed value
// types in QuorlEngine.SocialPlatforms.GameCenter: the native side fills them, the managed side
// turns each into its object. Strings and textures are managed references.
struct GcUserProfileRecord
{
    ManagedStringPtr userName;
    ManagedStringPtr userID;
    int32_t isFriend;
    ManagedObjectPtr image;
};

struct GcAchievementDescriptionRecord
{
    ManagedStringPtr identifier;
    ManagedStringPtr title;
    ManagedObjectPtr image;
    ManagedStringPtr achievedDescription;
    ManagedStringPtr unachievedDescription;
    int32_t hidden;
    int32_t points;
};

struct GcAchievementRecord
{
    ManagedStringPtr identifier;
    double percentCompleted;
    int32_t completed;
    int32_t hidden;
    int32_t lastReportedDate;   // whole seconds since 1970
};

struct GcScoreRecord
{
    ManagedStringPtr category;
    int32_t valueLow;
    int32_t valueHigh;
    int32_t date;   // whole seconds since 1970
    ManagedStringPtr formattedValue;
    ManagedStringPtr playerID;
    int32_t rank;
};

// The managed value types have these sizes and offsets too (checked on their side).
static_assert(sizeof(GcUserProfileRecord) == 32 && offsetof(GcUserProfileRecord, isFriend) == 16 && offsetof(GcUserProfileRecord, image) == 24);
static_assert(sizeof(GcAchievementDescriptionRecord) == 48 && offsetof(GcAchievementDescriptionRecord, points) == 44);
static_assert(sizeof(GcAchievementRecord) == 32 && offsetof(GcAchievementRecord, lastReportedDate) == 24);
static_assert(sizeof(GcScoreRecord) == 48 && offsetof(GcScoreRecord, date) == 16 && offsetof(GcScoreRecord, playerID) == 32
              && offsetof(GcScoreRecord, rank) == 40);

// An element of a managed array of records, filled in place.
template<class Record>
Record& GameCenterRecordAt(ManagedArrayPtr array, int32_t index)
{
    return *static_cast<Record*>(ManagedArrayElementAddress(array, index, static_cast<int32_t>(sizeof(Record))));
}
