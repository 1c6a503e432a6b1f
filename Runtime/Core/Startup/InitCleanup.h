#pragma once
#include <cstdint>

// Modules register a pair of functions at static-initialisation time; the runtime runs every init
// function once its allocators and file systems exist (lowest order first) and every cleanup
// function in reverse at shutdown.
using InitCleanupFunction = void (*)(void* userData);

class InitCleanupTable
{
public:
    static constexpr int kMaxEntries = 400;

    constexpr InitCleanupTable() = default;

    // A full table ends the process with status -1: registration happens during static
    // initialisation, before anything could report the failure. An entry equal to one already
    // registered is not added again: engine start-up registers its modules at every start.
    void Register(InitCleanupFunction init, InitCleanupFunction cleanup, int order, void* userData);
    // Sorts by order, then runs each init not yet run. Entries that an init function appends run
    // later in the same pass.
    void RunInit();
    // Runs every cleanup from the last entry to the first and marks every init as due again.
    void RunCleanup();

    int GetCount() const { return m_Count; }

private:
    struct Entry
    {
        int order = 0;
        void* userData = nullptr;
        InitCleanupFunction init = nullptr;
        InitCleanupFunction cleanup = nullptr;
        bool done = false;
    };

    Entry m_Entries[kMaxEntries] = {};
    int m_Count = 0;
};

// The process-wide table and its entry points.
InitCleanupTable& GetInitCleanupTable();
void RegisterInitAndCleanup(InitCleanupFunction init, InitCleanupFunction cleanup, int order = 0, void* userData = nullptr);
void RunInitCallbacks();
void RunCleanupCallbacks();

// Define one at namespace scope to register a module's init and cleanup functions.
struct InitCleanupRegistration
{
    InitCleanupRegistration(InitCleanupFunction init, InitCleanupFunction cleanup, int order = 0, void* userData = nullptr)
    {
        RegisterInitAndCleanup(init, cleanup, order, userData);
    }
};
