#include "Runtime/Core/Startup/InitCleanup.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

namespace
{
// Records which entry's init or cleanup ran, by name.
struct Recorder
{
    std::vector<std::string> calls;
};

struct Probe
{
    Recorder* recorder;
    std::string name;
};

void RecordInit(void* userData)
{
    Probe& probe = *static_cast<Probe*>(userData);
    probe.recorder->calls.push_back("init " + probe.name);
}

void RecordCleanup(void* userData)
{
    Probe& probe = *static_cast<Probe*>(userData);
    probe.recorder->calls.push_back("cleanup " + probe.name);
}

class InitCleanupTests : public ::testing::Test
{
protected:
    Probe* MakeProbe(const std::string& name)
    {
        m_Probes.push_back(Probe{&m_Recorder, name});
        return &m_Probes.back();
    }

    void Register(const std::string& name, int order)
    {
        m_Table.Register(&RecordInit, &RecordCleanup, order, MakeProbe(name));
    }

    std::vector<std::string> TakeCalls()
    {
        std::vector<std::string> calls;
        calls.swap(m_Recorder.calls);
        return calls;
    }

    Recorder m_Recorder;
    std::deque<Probe> m_Probes; // keeps the addresses handed out as user data
    InitCleanupTable m_Table;
};

TEST_F(InitCleanupTests, InitsRunByOrderAndCleanupsInReverse)
{
    Register("a0", 0);
    Register("b-1", -1);
    Register("c0", 0);
    Register("d1", 1);

    m_Table.RunInit();
    const std::vector<std::string> inits = TakeCalls();
    ASSERT_EQ(inits.size(), 4u);
    EXPECT_EQ(inits.front(), "init b-1");
    EXPECT_EQ(inits.back(), "init d1");

    m_Table.RunCleanup();
    const std::vector<std::string> cleanups = TakeCalls();
    ASSERT_EQ(cleanups.size(), 4u);
    for (size_t i = 0; i < cleanups.size(); ++i)
        EXPECT_EQ(cleanups[i], "cleanup " + inits[inits.size() - 1 - i].substr(5));
}

struct LateRegistration
{
    InitCleanupTable* table;
    Probe* registrar;
    Probe* late;
};

void RegisterLateEntry(void* userData)
{
    LateRegistration& registration = *static_cast<LateRegistration*>(userData);
    RecordInit(registration.registrar);
    registration.table->Register(&RecordInit, &RecordCleanup, -5, registration.late);
}

TEST_F(InitCleanupTests, EntryRegisteredByAnInitRunsLaterInTheSamePass)
{
    LateRegistration registration{&m_Table, MakeProbe("registrar"), MakeProbe("late")};
    m_Table.Register(&RegisterLateEntry, nullptr, 0, &registration);
    Register("next", 1);
    m_Table.RunInit();
    EXPECT_EQ(TakeCalls(), (std::vector<std::string>{"init registrar", "init next", "init late"}));
}

TEST_F(InitCleanupTests, EachInitRunsOnceAcrossRuns)
{
    Register("first", 0);
    m_Table.RunInit();
    Register("second", -1);
    m_Table.RunInit();
    m_Table.RunInit();
    EXPECT_EQ(TakeCalls(), (std::vector<std::string>{"init first", "init second"}));

    m_Table.RunCleanup();
    m_Table.RunCleanup(); // cleanups do not look at the done flags
    EXPECT_EQ(TakeCalls(), (std::vector<std::string>{"cleanup first", "cleanup second", "cleanup first", "cleanup second"}));
}

TEST_F(InitCleanupTests, AStartAfterAShutdownRunsEveryInitAgain)
{
    Register("first", 0);
    Register("second", 1);
    m_Table.RunInit();
    m_Table.RunCleanup();
    TakeCalls();

    m_Table.RunInit();
    m_Table.RunInit(); // the second start's own second pass must not repeat them
    EXPECT_EQ(TakeCalls(), (std::vector<std::string>{"init first", "init second"}));
}

TEST_F(InitCleanupTests, MissingFunctionsAreSkipped)
{
    m_Table.Register(nullptr, &RecordCleanup, 0, MakeProbe("cleanup only"));
    m_Table.Register(&RecordInit, nullptr, 0, MakeProbe("init only"));
    m_Table.RunInit();
    m_Table.RunCleanup();
    EXPECT_EQ(TakeCalls(), (std::vector<std::string>{"init init only", "cleanup cleanup only"}));
}

// The engine registers its modules each time it starts in the process; a module registered again
// must not run its init twice in the next start.
TEST_F(InitCleanupTests, RegisteringAnEqualEntryAgainAddsNothing)
{
    Probe* probe = MakeProbe("module");
    for (int start = 0; start < 3; ++start)
    {
        m_Table.Register(&RecordInit, &RecordCleanup, 0, probe);
        m_Table.RunInit();
        m_Table.RunCleanup();
    }
    m_Table.Register(&RecordInit, &RecordCleanup, 1, probe);
    EXPECT_EQ(m_Table.GetCount(), 2) << "another order is another entry";
    EXPECT_EQ(TakeCalls(), (std::vector<std::string>{"init module", "cleanup module", "init module", "cleanup module", "init module",
                                                     "cleanup module"}));
}

TEST(InitCleanupDeathTests, RegistrationBeyondCapacityEndsTheProcess)
{
    static InitCleanupTable table;
    static char userData[InitCleanupTable::kMaxEntries + 1];
    for (int i = 0; i < InitCleanupTable::kMaxEntries; ++i)
        table.Register(nullptr, nullptr, 0, &userData[i]);
    EXPECT_EQ(table.GetCount(), InitCleanupTable::kMaxEntries);
    EXPECT_EXIT(table.Register(nullptr, nullptr, 0, &userData[InitCleanupTable::kMaxEntries]), ::testing::ExitedWithCode(255), "");
}
}
