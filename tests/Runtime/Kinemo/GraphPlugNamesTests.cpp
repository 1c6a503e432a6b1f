/*
 * Checks the plug name table against zlib's CRC-32, an independent reference for the ids, and pins
 * the indices at which certain names must stay. One test passes ids from the table to the value
 * lookup, and the last one releases several threads together onto the table request and compares
 * what they read.
 */
#include <atomic>
#include <cstring>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <zlib.h>

#include "Runtime/Kinemo/GraphPlugNames.h"
#include "Runtime/Kinemo/ValueArrayConstant.h"

using namespace kinemo;

namespace
{
uint32_t ZlibCrc(const char* name)
{
    return uint32_t(crc32(0, reinterpret_cast<const Bytef*>(name), uInt(std::strlen(name))));
}

TEST(GraphPlugNames, EveryIdIsTheStandardCrcOfItsName)
{
    const GraphPlugName* table = GetGraphPlugNameTable();
    std::set<uint32_t> ids;
    for (uint32_t i = 0; i < kGraphPlugNameCount; ++i)
    {
        ASSERT_NE(table[i].name, nullptr) << i;
        EXPECT_EQ(table[i].id, ZlibCrc(table[i].name)) << table[i].name;
        EXPECT_EQ(PlugValueId(i), table[i].id) << table[i].name;
        // Indices 0 to 11 hold the one-letter names, so a longer name inserted among them fails
        // here.
        EXPECT_EQ(std::strlen(table[i].name) == 1, i < 12) << table[i].name;
        ids.insert(table[i].id);
    }
    // The set drops duplicates, so a full count means no two names share an id.
    EXPECT_EQ(ids.size(), size_t(kGraphPlugNameCount));
    // A repeated request must return the same table, not another copy.
    EXPECT_EQ(GetGraphPlugNameTable(), table);
}

TEST(GraphPlugNames, NamesKeepTheirIndices)
{
    const GraphPlugName* table = GetGraphPlugNameTable();
    const struct
    {
        uint32_t index;
        const char* name;
    } places[] = {{0, "T"}, {11, "W"}, {12, "Result"}, {kPlugGravityWeight, "GravityWeight"}, {67, "LeftFoot.WeightT"},
                  {kPlugPositionX, "PositionX"}, {kPlugQuaternionX, "QuaternionX"}, {kPlugScaleX, "ScaleX"}, {102, "DynamicCurve"}};
    for (const auto& place : places)
        EXPECT_STREQ(table[place.index].name, place.name) << place.index;
}

TEST(GraphPlugNames, FindsWellKnownValuesInAConstant)
{
    // The wanted value comes second, so the expected 1 can't be mistaken for a default of 0.
    ValueConstant values[2] = {{PlugValueId(kPlugPositionX), 0, kPositionValueType, 0}, {PlugValueId(kPlugGravityWeight), 0, kinemo::kFloatValueType, 0}};
    ValueArrayConstant constant;
    constant.m_Count = 2;
    constant.m_ValueArray = values;
    EXPECT_EQ(FindValueIndex(&constant, PlugValueId(kPlugGravityWeight)), 1);
}

TEST(GraphPlugNames, ThreadsRacingTheFirstRequestSeeOneCompleteTable)
{
    // Each test runs in a process of its own, so this is the first request.
    constexpr int kThreads = 4;
    std::atomic<int> ready{0};
    // Sized before the threads start, and each thread writes only to its own element, so no lock
    // is needed.
    std::vector<std::vector<std::string>> seen(kThreads);
    std::vector<const GraphPlugName*> tables(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            // A spin barrier: no thread goes on before all four have counted themselves in, which
            // makes their requests overlap.
            ready.fetch_add(1);
            while (ready.load() < kThreads)
                std::this_thread::yield();
            tables[t] = GetGraphPlugNameTable();
            // The entries are copied at once inside the thread; reading them after the join would
            // miss a table that was handed out half filled.
            for (uint32_t i = 0; i < kGraphPlugNameCount; ++i)
                seen[t].push_back(std::string(tables[t][i].name) + "=" + std::to_string(tables[t][i].id));
        });
    for (std::thread& thread : threads)
        thread.join();
    for (int t = 0; t < kThreads; ++t)
    {
        EXPECT_EQ(tables[t], tables[0]);
        ASSERT_EQ(seen[t].size(), size_t(kGraphPlugNameCount));
        // Agreement between threads alone would also hold for equally wrong tables, so one entry
        // is compared with a known value.
        EXPECT_EQ(seen[t][kPlugScaleX], "ScaleX=" + std::to_string(ZlibCrc("ScaleX")));
        EXPECT_EQ(seen[t], seen[0]);
    }
}
}
