/*
 * Pairs each graph name with its hash in a table that is filled on first use and kept for the life
 * of the program. An entry's position in the name list is its public index, so lookups by index
 * need no search.
 */
#include "Runtime/Kinemo/GraphPlugNames.h"

#include <array>

#include "Runtime/Kinemo/NameHash.h"

namespace kinemo
{
namespace
{
// GraphPlugIndex relies on these positions: each full row holds ten names, so GravityWeight,
// fourth in the fifth row, is 43, and ScaleX, last in the tenth, is 99. Inserting or moving a name
// shifts the indices behind it. A list shorter than the count would still compile and leave null
// names for NameHash.
constexpr const char* kGraphPlugNames[kGraphPlugNameCount] = {
    "T", "Q", "S", "A", "B", "C", "D", "E", "X", "Y",
    "Z", "W", "Result", "Min", "Max", "Value", "MinMin", "MinMax", "MaxMin", "MaxMax",
    "In", "Out", "RangeA", "RangeB", "RangeC", "RangeD", "RangeE", "WeightA", "WeightB", "WeightC",
    "WeightD", "WeightE", "OutA", "OutB", "OutC", "OutD", "OutE", "Num", "Den", "Rem",
    "DampTime", "DeltaTime", "PreviousValue", "GravityWeight", "SrcRefX", "DstRefX", "SrcPivotX", "DstPivotX", "RefWeight", "PivotWeight",
    "XI", "XO", "Condition", "StateTime", "StateSpeed", "StateExitTime", "DoTransition", "NextStateStartTime", "TransitionDuration", "TransitionOffset",
    "TransitionStartTime", "StateMachineWeight", "TransitionTime", "BlendWeight", "StateWeight", "StabilizeFeet", "RootX", "LeftFoot.WeightT", "LeftFoot.WeightR", "RightFoot.WeightT",
    "RightFoot.WeightR", "ComputeSource", "LookAt", "LeftFootX", "RightFootX", "LeftFootSpeedT", "LeftFootSpeedQ", "RightFootSpeedT", "RightFootSpeedQ", "LeftFootStableT",
    "LeftFootStableQ", "RightFootStableT", "RightFootStableQ", "RootSpeedT", "RootSpeedQ", "RootStableT", "RootStableQ", "LeftFootProjX", "RightFootProjX", "PlantFeet",
    "LeftFootSafeX", "RightFootSafeX", "PositionX", "PositionY", "PositionZ", "QuaternionX", "QuaternionY", "QuaternionZ", "QuaternionW", "ScaleX",
    "ScaleY", "ScaleZ", "DynamicCurve",
};

std::array<GraphPlugName, kGraphPlugNameCount> BuildGraphPlugNameTable()
{
    std::array<GraphPlugName, kGraphPlugNameCount> table{};
    // The entry keeps the literal's own pointer, which stays valid for the whole run.
    for (uint32_t i = 0; i < kGraphPlugNameCount; ++i)
        table[i] = GraphPlugName{NameHash(kGraphPlugNames[i]), kGraphPlugNames[i]};
    return table;
}
}

const GraphPlugName* GetGraphPlugNameTable()
{
    // A function-local static: concurrent first callers wait until the table is complete.
    static const std::array<GraphPlugName, kGraphPlugNameCount> table = BuildGraphPlugNameTable();
    return table.data();
}

uint32_t PlugValueId(uint32_t index)
{
    // An index must be below kGraphPlugNameCount, 103; the GraphPlugIndex values all are.
    return GetGraphPlugNameTable()[index].id;
}
}
