/*
 * Checks that each Get returns the same record every time and that the arrays in these records
 * pass their event arguments on to the listeners.
 */
#include "Runtime/Core/Callbacks/GlobalCallbacks.h"

#include <gtest/gtest.h>

#include "Runtime/Core/Callbacks/ModuleLifecycleCallbacks.h"

namespace
{
bool g_Paused = false;
ModuleLifecycleCallbacks* g_StartedRecord = nullptr;

TEST(GlobalCallbacksTests, OneRecordWhoseArraysCarryTheirEventArguments)
{
    GlobalCallbacks& callbacks = GlobalCallbacks::Get();
    EXPECT_EQ(&callbacks, &GlobalCallbacks::Get());
    EXPECT_EQ(callbacks.applicationPause.GetCount(), 0u);

    // A lambda without captures converts to a plain function pointer, so the result has to leave
    // through a global.
    auto onPause = [](bool paused) { g_Paused = paused; };
    callbacks.applicationPause.Register(onPause);
    callbacks.applicationPause.Invoke(true);
    // The record outlives the test; a listener left here would break the zero count expected above
    // if the test ran again in the same process.
    callbacks.applicationPause.Unregister(onPause);
    EXPECT_TRUE(g_Paused);
}

TEST(GlobalCallbacksTests, ModuleLifecycleRecordIsCreatedOnceAndHandedToStartUpListeners)
{
    ModuleLifecycleCallbacks& record = ModuleLifecycleCallbacks::Get();
    EXPECT_EQ(&record, &ModuleLifecycleCallbacks::Get());
    EXPECT_EQ(record.initialize.GetCount(), 0u);
    EXPECT_EQ(record.secondInitialize.GetCount(), 0u);
    EXPECT_EQ(record.cleanup.GetCount(), 0u);

    auto onStartup = [](ModuleLifecycleCallbacks& started) { g_StartedRecord = &started; };
    record.moduleStartup.Register(onStartup);
    record.moduleStartup.Invoke(record);
    EXPECT_EQ(g_StartedRecord, &record);
}
}
