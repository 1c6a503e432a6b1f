/*
 * Turns the flat records filled by the native side into the objects scripts see, and registers the
 * records with the script runtime. Each conversion builds a new object from the record's fields
 * and leaves the record unchanged. Numeric flags become booleans and dates go through
 * DateFromUnixSeconds on the way. Compile-time checks pin the memory layout, since a shifted field
 * would be read as garbage rather than reported.
 */
#include "ScriptingAPI/SocialPlatforms/GameCenterRecords.h"

#include <cstddef>

#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoObjectOps.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "ScriptingAPI/BoxedValueMethod.h"

namespace QuorlEngine::SocialPlatforms::GameCenter
{
// Two 8-byte pointers put isFriend at 16; it takes 4 bytes and 4 more of padding bring image to
// 24, for 32 in all. These figures need 8-byte pointers, so a 32-bit build stops here.
static_assert(sizeof(GcUserProfileData) == 32 && offsetof(GcUserProfileData, isFriend) == 16 && offsetof(GcUserProfileData, image) == 24);
static_assert(sizeof(GcAchievementDescriptionData) == 48 && offsetof(GcAchievementDescriptionData, points) == 44);
static_assert(sizeof(GcAchievementData) == 32 && offsetof(GcAchievementData, lastReportedDate) == 24);
// The two value halves fill 8 to 15 and date sits at 16, followed by 4 bytes of padding before
// formattedValue at 24. Reordering the fields to close that gap would break the shared layout.
static_assert(sizeof(GcScoreData) == 48 && offsetof(GcScoreData, date) == 16 && offsetof(GcScoreData, playerID) == 32
              && offsetof(GcScoreData, rank) == 40);

// The record holds no presence state, so the profile starts as Offline. A value such as 2 in
// isFriend gives false, whereas the hidden and completed flags of the other records count any
// nonzero value as true.
UserProfile* GcUserProfileData::ToUserProfile() const
{
    return UserProfile::New(userName, userID, isFriend == 1, UserState::Offline, image);
}

void GcUserProfileData::AddToArray(VArrayOf<UserProfile*>*& array, int32_t index) const
{
    Vaxo::CheckNotNull(array);
    // Valid places run from 0 to length - 1: with three places, index 3 is logged and dropped. The
    // test comes before the conversion, so a rejected record creates no profile.
    if (index < 0 || index >= Vaxo::ArrayLengthOrZero(array))
    {
        LogString("Social: a user profile came for a place outside its list and was left out.");
        return;
    }
    Vaxo::ArrayAt<UserProfile*>(array, index) = ToUserProfile();
}

AchievementDescription* GcAchievementDescriptionData::ToAchievementDescription() const
{
    return AchievementDescription::New(identifier, title, image, achievedDescription, unachievedDescription, hidden != 0, points);
}

// The completed flag is taken from the record and not worked out from percentCompleted, so the two
// are passed on independently.
Achievement* GcAchievementData::ToAchievement() const
{
    return Achievement::New(identifier, percentCompleted, completed != 0, hidden != 0, DateFromUnixSeconds(lastReportedDate));
}

int64_t GcScoreData::Value() const
{
    // Both halves go through uint32_t so that a negative low half is not sign-extended over the
    // high one. With valueHigh 1 and valueLow -1 the result is 0x1FFFFFFFF, or 8589934591;
    // widening -1 directly would set all the upper bits and give -1.
    return static_cast<int64_t>((static_cast<uint64_t>(static_cast<uint32_t>(valueHigh)) << 32) | static_cast<uint32_t>(valueLow));
}

void GcScoreData::SetValue(int64_t value)
{
    // The inverse of Value(): 5000000000 splits into valueLow 705032704 and valueHigh 1. For -2
    // the halves are -2 and -1, as the right shift keeps the sign.
    valueLow = static_cast<int32_t>(static_cast<uint32_t>(value));
    valueHigh = static_cast<int32_t>(value >> 32);
}

Score* GcScoreData::ToScore() const
{
    return Score::New(category, Value(), playerID, DateFromUnixSeconds(date), formattedValue, rank);
}

void RegisterGameCenterRecords(const char* image)
{
    constexpr const char* kNamespace = "QuorlEngine.SocialPlatforms.GameCenter";
    Vaxo::ValueType<GcUserProfileData>(image, kNamespace, "GcUserProfileData")
        .Field<&GcUserProfileData::userName>("userName").Field<&GcUserProfileData::userID>("userID")
        .Field<&GcUserProfileData::isFriend>("isFriend").Field<&GcUserProfileData::image>("image")
        .Method<kBoxed<&GcUserProfileData::ToUserProfile>>("ToUserProfile")
        .Method<kBoxed<&GcUserProfileData::AddToArray>>("AddToArray");
    Vaxo::ValueType<GcAchievementDescriptionData>(image, kNamespace, "GcAchievementDescriptionData")
        .Field<&GcAchievementDescriptionData::identifier>("identifier").Field<&GcAchievementDescriptionData::title>("title")
        .Field<&GcAchievementDescriptionData::image>("image")
        .Field<&GcAchievementDescriptionData::achievedDescription>("achievedDescription")
        .Field<&GcAchievementDescriptionData::unachievedDescription>("unachievedDescription")
        .Field<&GcAchievementDescriptionData::hidden>("hidden").Field<&GcAchievementDescriptionData::points>("points")
        .Method<kBoxed<&GcAchievementDescriptionData::ToAchievementDescription>>("ToAchievementDescription");
    Vaxo::ValueType<GcAchievementData>(image, kNamespace, "GcAchievementData")
        .Field<&GcAchievementData::identifier>("identifier").Field<&GcAchievementData::percentCompleted>("percentCompleted")
        .Field<&GcAchievementData::completed>("completed").Field<&GcAchievementData::hidden>("hidden")
        .Field<&GcAchievementData::lastReportedDate>("lastReportedDate")
        .Method<kBoxed<&GcAchievementData::ToAchievement>>("ToAchievement");
    // Scripts see the two halves as separate fields; Value and SetValue are not registered and
    // stay on the C++ side.
    Vaxo::ValueType<GcScoreData>(image, kNamespace, "GcScoreData")
        .Field<&GcScoreData::category>("category").Field<&GcScoreData::valueLow>("valueLow")
        .Field<&GcScoreData::valueHigh>("valueHigh").Field<&GcScoreData::date>("date")
        .Field<&GcScoreData::formattedValue>("formattedValue").Field<&GcScoreData::playerID>("playerID")
        .Field<&GcScoreData::rank>("rank")
        .Method<kBoxed<&GcScoreData::ToScore>>("ToScore");
}
}
