/*
 * Exercises the declaration side of the Vaxo runtime: plain C++ structs are registered as managed
 * classes in an image of their own, then used through lookups, Invoke and ordinary member calls.
 * The fixture's SetUp runs the base fixture's first and registers the image on its first run only,
 * so the tests share the class records and their statics. Objects come from New, which allocates
 * and then runs the default constructor, since the member initialisers supply values that the
 * tests count on.
 */
#include <string>

#include "Platform/Vaxo/VaxoClasses.h"
#include "Platform/Vaxo/VaxoText.h"
#include "Platform/Vaxo/VaxoVirtual.h"
#include "VaxoTestRuntime.h"

// What a script author writes: messages found without being listed, member calls that dispatch,
// literals and formatting without string calls, class constructors before first use, and every
// method's file and line.
namespace
{
using namespace Vaxo::Literals;

constexpr const char* kAuthoringImage = "Authoring.dll";

enum class AuthoredMood : int32_t
{
    Calm,
    Angry,
};

// Must stay out of RegisterAuthoringImage: the format test needs an enum without a class record,
// and its value 3 is what must be printed.
enum class UnregisteredMood : int32_t
{
    Bored = 3,
};

// The slots are declarations only; a call goes through Health or Hit, which VAXO_DISPATCH supplies
// and which pick the method of the object's own class.
struct IAuthoredCharacter
{
    int32_t HealthSlot();
    void HitSlot(int32_t damage);
    VAXO_DISPATCH(Health, HealthSlot)
    VAXO_DISPATCH(Hit, HitSlot)
};

struct AuthoredActor : VObject
{
    int32_t health = 10;
    int32_t updates = 0;

    void Update() { ++updates; }   // defined, never listed: a message all the same
    int32_t ScoreBody() { return 1; }
    VAXO_DISPATCH(Score, ScoreBody)
    int32_t Health() { return health; }
    void Hit(int32_t damage) { health -= damage; }
};

struct AuthoredHero : AuthoredActor
{
    // Calls the base body by its qualified name. Going through Score() instead would dispatch back
    // to this override and recurse without end. The result is 100 + 1 = 101.
    int32_t ScoreBody() { return 100 + AuthoredActor::ScoreBody(); }   // base.Score()
};

// Inherits Update: it is its base's message, not a second one of its own.
struct AuthoredExtra : AuthoredActor
{
};

// Next is a pre-increment, so its first result tells whether Initialize ran before it: 42 if it
// did, 1 if s_Start was still 0.
struct AuthoredCounter : VObject
{
    static inline int32_t s_Start = 0;
    static inline VString* s_Title = nullptr;
    static void Initialize()
    {
        s_Start = 41;
        s_Title = u"counter"_vs;
    }
    static int32_t Next() { return ++s_Start; }
};

// Each class constructor test has a class of its own, used by nothing else: its first use is the test's.
struct AuthoredSettings : VObject
{
    static inline int32_t s_Seed = 0;
    static void Initialize() { s_Seed = 7; }
};

// Each class is declared after the base and the interface it names. The override is registered
// under the base's name Score, not the C++ name ScoreBody, because that name selects the virtual
// to replace.
void RegisterAuthoringImage()
{
    Vaxo::Enum<AuthoredMood>(kAuthoringImage, "Authoring", "Mood").Value("Calm", AuthoredMood::Calm).Value("Angry", AuthoredMood::Angry);
    Vaxo::Interface<IAuthoredCharacter>(kAuthoringImage, "Authoring", "ICharacter")
        .Abstract<&IAuthoredCharacter::HealthSlot>("Health")
        .Abstract<&IAuthoredCharacter::HitSlot>("Hit");
    Vaxo::Class<AuthoredActor>(kAuthoringImage, "Authoring", "Actor")
        .Implements<IAuthoredCharacter>()
        .Field<&AuthoredActor::health>("health")
        .Field<&AuthoredActor::updates>("updates")
        .Virtual<&AuthoredActor::ScoreBody>("Score")
        .Method<&AuthoredActor::Health>("Health")
        .Method<&AuthoredActor::Hit>("Hit");
    Vaxo::Class<AuthoredHero, AuthoredActor>(kAuthoringImage, "Authoring", "Hero").Override<&AuthoredHero::ScoreBody>("Score");
    Vaxo::Class<AuthoredExtra, AuthoredActor>(kAuthoringImage, "Authoring", "Extra");
    Vaxo::Class<AuthoredCounter>(kAuthoringImage, "Authoring", "Counter")
        .StaticField<&AuthoredCounter::s_Start>("s_Start")
        .StaticField<&AuthoredCounter::s_Title>("s_Title")
        .ClassConstructor(&AuthoredCounter::Initialize)
        .Method<&AuthoredCounter::Next>("Next");
    Vaxo::Class<AuthoredSettings>(kAuthoringImage, "Authoring", "Settings")
        .StaticField<&AuthoredSettings::s_Seed>("s_Seed")
        .ClassConstructor(&AuthoredSettings::Initialize);
}

class AuthoringFormTest : public VaxoTest
{
protected:
    void SetUp() override
    {
        VaxoTest::SetUp();
        // SetUp runs before each test, but a function-local static is initialised once per
        // process, so the names are not declared a second time. A failed FinishImage is
        // remembered, and the assertion then stops each test of this fixture before its body.
        static const bool finished = [] {
            RegisterAuthoringImage();
            return Vaxo::FinishImage(kAuthoringImage);
        }();
        ASSERT_TRUE(finished);
    }

    template<class T>
    static T* New()
    {
        auto* object = static_cast<T*>(Vaxo::NewObject(VClassOf<T>::Get()));
        Vaxo::RunDefaultConstructor(object);
        return object;
    }
};

TEST_F(AuthoringFormTest, AMessageTheClassDefinesIsDeclaredWithoutBeingListed)
{
    VMethod* update = Vaxo::FindMethod(VClassOf<AuthoredActor>::Get(), "Update", 0);
    ASSERT_NE(update, nullptr);
    AuthoredActor* actor = New<AuthoredActor>();
    VObject* exception = nullptr;
    Vaxo::Invoke(update, actor, nullptr, &exception);
    EXPECT_EQ(exception, nullptr);
    EXPECT_EQ(actor->updates, 1);
    // The class declaration's line stands for the method's own.
    EXPECT_STREQ(update->sourceFile, "tests/Platform/Vaxo/VaxoAuthoringFormTests.cpp");
    EXPECT_EQ(update->sourceLine, VClassOf<AuthoredActor>::Get()->sourceLine);
    // A class that only inherits the message has none of its own: the base's is found.
    int32_t declaredByExtra = 0;
    for (const VMethod* method : VClassOf<AuthoredExtra>::Get()->methods)
        declaredByExtra += std::string(method->name) == "Update" ? 1 : 0;
    EXPECT_EQ(declaredByExtra, 0);
}

TEST_F(AuthoringFormTest, EveryDeclaredMethodRecordsItsFileAndLine)
{
    const VMethod* score = Vaxo::FindMethod(VClassOf<AuthoredActor>::Get(), "Score", 0);
    const VMethod* hit = Vaxo::FindMethod(VClassOf<AuthoredActor>::Get(), "Hit", 1);
    ASSERT_NE(score, nullptr);
    ASSERT_NE(hit, nullptr);
    EXPECT_STREQ(score->sourceFile, "tests/Platform/Vaxo/VaxoAuthoringFormTests.cpp");
    // Health stands between the two in the builder chain, hence 2. Adding, joining or moving lines
    // between Score and Hit in RegisterAuthoringImage changes the difference.
    EXPECT_EQ(hit->sourceLine, score->sourceLine + 2);   // one builder line each
}

TEST_F(AuthoringFormTest, AMemberCallOfAVirtualThroughTheBaseReachesTheOverride)
{
    AuthoredActor* hero = New<AuthoredHero>();
    AuthoredActor* actor = New<AuthoredActor>();
    EXPECT_EQ(hero->Score(), 101);
    EXPECT_EQ(actor->Score(), 1);
}

TEST_F(AuthoringFormTest, AMemberCallThroughAnInterfaceReachesTheImplementation)
{
    IAuthoredCharacter* character = Vaxo::AsInterface<IAuthoredCharacter>(New<AuthoredHero>());
    ASSERT_NE(character, nullptr);
    character->Hit(3);
    // The default constructor sets health to 10 and the hit takes 3 away. Hero itself declares
    // neither method, so the inherited ones are reached.
    EXPECT_EQ(character->Health(), 7);
    EXPECT_EQ(Vaxo::AsInterface<IAuthoredCharacter>(u"not a character"_vs), nullptr);
    EXPECT_EQ(Vaxo::AsInterface<IAuthoredCharacter>(nullptr), nullptr);
}

TEST_F(AuthoringFormTest, ALiteralIsOneInternedObjectPerText)
{
    VString* first = u"Round over"_vs;
    VString* again = u"Round over"_vs;
    VString* fromUtf8 = "Round over"_vs;
    EXPECT_EQ(first, again);
    // The UTF-8 and UTF-16 literals must come to the same object: these comparisons are of
    // addresses, not of characters.
    EXPECT_EQ(first, fromUtf8);
    EXPECT_EQ(Vaxo::StringToUtf8(first), "Round over");
    EXPECT_EQ(Vaxo::StringToUtf8("Grüße"_vs), "Grüße");
    EXPECT_NE(u"Round"_vs, first);
}

TEST_F(AuthoringFormTest, FormatTakesCppArgumentsAsStringFormatTakesObjects)
{
    VString* name = u"Ada"_vs;
    // 2.25 has an exact binary form, so F1 meets a true tie and must round away from zero to 2.3;
    // rounding to even would give 2.2.
    EXPECT_EQ(Vaxo::StringToUtf8(Vaxo::Format(u"{0} of {1}: {2:F1} {3} {4} {5}"_vs, 3, int64_t(7), 2.25, true, name, "text")),
              "3 of 7: 2.3 True Ada text");
    // A width of 4 right-aligns the three characters of 1.5 behind one space.
    EXPECT_EQ(Vaxo::StringToUtf8(Vaxo::Format(u"[{0,4}]"_vs, 1.5f)), "[ 1.5]");
    EXPECT_EQ(Vaxo::StringToUtf8(Vaxo::Format(u"no arguments"_vs)), "no arguments");
    // A managed enum is boxed as itself, to format as the class library formats enums; a C++ enum
    // the runtime does not know by its number.
    VArrayOf<VObject*>* boxed = Vaxo::BoxedArguments(AuthoredMood::Angry, UnregisteredMood::Bored);
    EXPECT_EQ(Vaxo::ArrayAt<VObject*>(boxed, 0)->klass, VClassOf<AuthoredMood>::Get());
    EXPECT_EQ(Vaxo::StringToUtf8(Vaxo::Format(u"{1}"_vs, AuthoredMood::Angry, UnregisteredMood::Bored)), "3");
}

TEST_F(AuthoringFormTest, AStaticMethodCallRunsTheClassConstructorFirst)
{
    VMethod* next = Vaxo::FindMethod(VClassOf<AuthoredCounter>::Get(), "Next", 0);
    ASSERT_NE(next, nullptr);
    VObject* exception = nullptr;
    VObject* result = Vaxo::Invoke(next, nullptr, nullptr, &exception);
    ASSERT_EQ(exception, nullptr);
    EXPECT_EQ(*static_cast<int32_t*>(Vaxo::Unbox(result)), 42);
    EXPECT_EQ(Vaxo::StringToUtf8(AuthoredCounter::s_Title), "counter");
    AuthoredCounter::s_Title = nullptr;   // other suites walk the statics and expect no objects there
}

TEST_F(AuthoringFormTest, AStaticFieldReadThroughStaticSeesTheClassConstructorsValue)
{
    // A plain C++ read bypasses the runtime and must still see 0, so it has to come before the
    // first Static call, which runs Initialize and returns a reference that can be assigned.
    EXPECT_EQ(AuthoredSettings::s_Seed, 0);
    EXPECT_EQ(Vaxo::Static<&AuthoredSettings::s_Seed>(), 7);
    Vaxo::Static<&AuthoredSettings::s_Seed>() = 8;
    EXPECT_EQ(Vaxo::Static<&AuthoredSettings::s_Seed>(), 8);   // run once
}
}
