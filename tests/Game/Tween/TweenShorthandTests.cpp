/*
 * Proves that each listed shorthand starter registers the same argument table as the call that
 * spells out its keys. ShorthandCases pairs the two ways of starting a tween, the test runs both
 * on separate but equally prepared objects, and ExpectSameEntries compares the tables. No frame is
 * stepped, so the tables are compared as registered and no tween gets to move anything. The newest
 * table sits at index 0 of the shared registry, which is why each one is fetched before the next
 * start.
 */
#include <functional>

#include "TweenTestWorld.h"

#include "Platform/Vaxo/VaxoArray.h"
#include "Platform/Vaxo/VaxoString.h"
#include "Platform/Vaxo/VaxoSystemObject.h"
#include "ScriptingAPI/AudioSource.h"

namespace tweentests
{
namespace
{
using Starter = std::function<void(GameObject*)>;

// One starter in both spellings. The target is a parameter so that each spelling can run on an
// object of its own, and the name only labels failures.
struct ShorthandCase
{
    const char* name;
    Starter shorthand;
    Starter full;
};

// The two tables hold the same entries apart from the launch's own id and target.
void ExpectSameEntries(TweenArgs* shorthand, TweenArgs* full, const char* name)
{
    // The walk below goes through the full table only; the equal count is what exposes an extra
    // entry in the shorthand table.
    EXPECT_EQ(shorthand->get_Count(), full->get_Count()) << name;
    full->ForEachEntry([shorthand, name](VObject* key, VObject* value) {
        const std::string text = Vaxo::StringToUtf8(static_cast<VString*>(key));
        if (text == "id" || text == "target")
            return;
        // Inside the lambda a failed ASSERT leaves only this entry's call, so the lookup below is
        // skipped and the comparison goes on with the next key.
        ASSERT_TRUE(shorthand->ContainsKey(key)) << name << " lacks " << text;
        VObject* other = shorthand->get_Item(key);
        // Each table boxes its own values, so equal numbers are different objects and need
        // ObjectEquals. The identity test comes first and also accepts two nulls, as with the null
        // clip of TweenOneShot.
        EXPECT_TRUE(value == other || (value != nullptr && other != nullptr && Vaxo::ObjectEquals(value, other))) << name << ": " << text;
    });
}

const Vector3 kVector {1, 2, 3};
const Color kColour {0.5f, 0.25f, 1.0f, 0.75f};

// Covers the starters that take a vector and a duration; only the key of the vector differs
// between them. The starter's name is turned into the label, so label and call cannot drift apart.
#define QUORL_VECTOR_FORM(starter, key)                                                                                                        \
    ShorthandCase { #starter, [](GameObject* target) { TweenRunner::starter(target, kVector, 2.0f); },                                          \
                    [](GameObject* target) { TweenRunner::starter(target, Game::MakeArgsFrom({Text(key), Boxed(kVector), Text("duration"), Boxed(2.0f)})); } }

// Starters with other parameters are written out by hand. For TweenOneShot the number is stored as
// a delay, not as a duration.
std::vector<ShorthandCase> ShorthandCases()
{
    return {
        QUORL_VECTOR_FORM(TweenPositionTo, "location"),
        QUORL_VECTOR_FORM(TweenPositionFrom, "location"),
        QUORL_VECTOR_FORM(TweenPositionOffset, "amount"),
        QUORL_VECTOR_FORM(TweenPositionRelative, "amount"),
        QUORL_VECTOR_FORM(TweenScaleTo, "scale"),
        QUORL_VECTOR_FORM(TweenScaleFrom, "scale"),
        QUORL_VECTOR_FORM(TweenScaleOffset, "amount"),
        QUORL_VECTOR_FORM(TweenScaleRelative, "amount"),
        QUORL_VECTOR_FORM(TweenRotationTo, "angles"),
        QUORL_VECTOR_FORM(TweenRotationFrom, "angles"),
        QUORL_VECTOR_FORM(TweenRotationOffset, "amount"),
        QUORL_VECTOR_FORM(TweenRotationRelative, "amount"),
        QUORL_VECTOR_FORM(TweenFacingTo, "lookat"),
        QUORL_VECTOR_FORM(TweenFacingFrom, "lookat"),
        QUORL_VECTOR_FORM(TweenShakeLocation, "amount"),
        QUORL_VECTOR_FORM(TweenShakeScale, "amount"),
        QUORL_VECTOR_FORM(TweenShakeAngles, "amount"),
        QUORL_VECTOR_FORM(TweenPunchLocation, "amount"),
        QUORL_VECTOR_FORM(TweenPunchAngles, "amount"),
        QUORL_VECTOR_FORM(TweenPunchScale, "amount"),
        {"TweenColourTo", [](GameObject* target) { TweenRunner::TweenColourTo(target, kColour, 2.0f); },
         [](GameObject* target) { TweenRunner::TweenColourTo(target, Game::MakeArgsFrom({Text("colour"), Boxed(kColour), Text("duration"), Boxed(2.0f)})); }},
        {"TweenColourFrom", [](GameObject* target) { TweenRunner::TweenColourFrom(target, kColour, 2.0f); },
         [](GameObject* target) { TweenRunner::TweenColourFrom(target, Game::MakeArgsFrom({Text("colour"), Boxed(kColour), Text("duration"), Boxed(2.0f)})); }},
        {"TweenOpacityTo", [](GameObject* target) { TweenRunner::TweenOpacityTo(target, 0.5f, 2.0f); },
         [](GameObject* target) { TweenRunner::TweenOpacityTo(target, Game::MakeArgsFrom({Text("opacity"), Boxed(0.5f), Text("duration"), Boxed(2.0f)})); }},
        {"TweenOpacityFrom", [](GameObject* target) { TweenRunner::TweenOpacityFrom(target, 0.5f, 2.0f); },
         [](GameObject* target) { TweenRunner::TweenOpacityFrom(target, Game::MakeArgsFrom({Text("opacity"), Boxed(0.5f), Text("duration"), Boxed(2.0f)})); }},
        {"TweenSoundTo", [](GameObject* target) { TweenRunner::TweenSoundTo(target, 0.5f, 1.5f, 2.0f); },
         [](GameObject* target) {
             TweenRunner::TweenSoundTo(target, Game::MakeArgsFrom({Text("volume"), Boxed(0.5f), Text("pitch"), Boxed(1.5f), Text("duration"), Boxed(2.0f)}));
         }},
        {"TweenSoundFrom", [](GameObject* target) { TweenRunner::TweenSoundFrom(target, 0.5f, 1.5f, 2.0f); },
         [](GameObject* target) {
             TweenRunner::TweenSoundFrom(target, Game::MakeArgsFrom({Text("volume"), Boxed(0.5f), Text("pitch"), Boxed(1.5f), Text("duration"), Boxed(2.0f)}));
         }},
        {"TweenOneShot", [](GameObject* target) { TweenRunner::TweenOneShot(target, nullptr, 0.5f); },
         [](GameObject* target) { TweenRunner::TweenOneShot(target, Game::MakeArgsFrom({Text("clip"), nullptr, Text("delay"), Boxed(0.5f)})); }},
    };
}
#undef QUORL_VECTOR_FORM

TEST(TweenShorthand, EveryFormRegistersTheTableOfItsFullForm)
{
    TweenLogCapture log;
    for (const ShorthandCase& form : ShorthandCases())
    {
        GameObject* byShorthand = NewRecordedObject("ByShorthand");
        GameObject* byFull = NewRecordedObject("ByFull");
        // TweenSoundFrom needs an AudioSource and stores the volume it finds there, so both
        // objects get the same one; different volumes would make the tables differ for no fault of
        // the shorthand.
        for (GameObject* object : {byShorthand, byFull})
            object->AddComponent<QuorlEngine::AudioSource>()->set_volume(0.25f);
        form.shorthand(byShorthand);
        // Stops the test before index 0 is read from an empty registry.
        ASSERT_GE(TweenRunner::Count(), 1) << form.name;
        auto* shorthandTable = static_cast<TweenArgs*>(TweenRunner::registry->get_Item(0));
        form.full(byFull);
        auto* fullTable = static_cast<TweenArgs*>(TweenRunner::registry->get_Item(0));
        // Had the full form registered nothing, index 0 would still be the shorthand's table, and
        // comparing it with itself would pass.
        ASSERT_NE(shorthandTable, fullTable) << form.name;
        ExpectSameEntries(shorthandTable, fullTable, form.name);
        // Ends both tweens so that they do not run on into the next pair.
        TweenRunner::Stop();
    }
    EXPECT_EQ(log.CountContaining("odd number"), 0);
}
}
}
