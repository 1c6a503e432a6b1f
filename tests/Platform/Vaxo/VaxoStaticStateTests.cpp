/*
 * Checks that static fields return to their declared values when the runtime shuts down, and that
 * class constructors run once more in the next runtime. The class is registered a single time, and
 * its VClass pointer is used on both sides of the restart.
 */
#include "VaxoTestRuntime.h"

#include "Platform/Vaxo/VaxoObjectOps.h"

namespace
{
// A class whose static fields a script changed: a runtime started again must not see those values.
struct RestartedStatics : VObject
{
    static inline int32_t s_Limit = 7;
    static inline VString* s_Name = nullptr;
    static inline int32_t s_SetByClassConstructor = 0;
    // Plain native state, not a static field: counts the class constructor's runs across runtimes.
    static inline int32_t s_ClassConstructorRuns = 0;
};

constexpr const char* kStaticStateImage = "StaticStateTests.dll";

VClass* RestartedStaticsClass()
{
    static VClass* klass = [] {
        Vaxo::Class<RestartedStatics>(kStaticStateImage, "Tests", "RestartedStatics")
            .StaticField<&RestartedStatics::s_Limit>("s_Limit")
            .StaticField<&RestartedStatics::s_Name>("s_Name")
            .StaticField<&RestartedStatics::s_SetByClassConstructor>("s_SetByClassConstructor")
            .ClassConstructor([] {
                // This counter is not registered as a static field, so shutdown leaves it alone.
                ++RestartedStatics::s_ClassConstructorRuns;
                RestartedStatics::s_SetByClassConstructor = 3;
            });
        Vaxo::FinishImage(kStaticStateImage);
        return VClassOf<RestartedStatics>::Get();
    }();
    return klass;
}

TEST_F(VaxoTest, ARuntimeStartedAgainHasTheDeclaredStaticValuesAndRunsClassConstructorsAgain)
{
    VClass* klass = RestartedStaticsClass();
    Vaxo::EnsureClassConstructed(klass);
    // Taken as a baseline because the count outlives a runtime; comparing with a fixed number
    // would fail when the test is repeated in one process.
    const int32_t runsBefore = RestartedStatics::s_ClassConstructorRuns;
    RestartedStatics::s_Limit = 99;
    RestartedStatics::s_Name = Utf8("left by the first runtime");

    Vaxo::ShutdownRuntime();
    EXPECT_EQ(RestartedStatics::s_Limit, 7);
    EXPECT_EQ(RestartedStatics::s_Name, nullptr);
    EXPECT_EQ(RestartedStatics::s_SetByClassConstructor, 0);

    // StartTestRuntime starts the runtime only once per process, so this test must leave one
    // running for the tests after it.
    Vaxo::StartRuntime(VRuntimeOptions {});
    Vaxo::EnsureClassConstructed(klass);
    EXPECT_EQ(RestartedStatics::s_ClassConstructorRuns, runsBefore + 1);
    EXPECT_EQ(RestartedStatics::s_SetByClassConstructor, 3);
    Vaxo::EnsureClassConstructed(klass);
    EXPECT_EQ(RestartedStatics::s_ClassConstructorRuns, runsBefore + 1) << "once per runtime";
}
}
