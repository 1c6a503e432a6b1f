#include <benchmark/benchmark.h>

#include <vector>

#include "Runtime/Core/Math/Matrix4x4f.h"
#include "Runtime/Objects/BuiltinComponentMessages.h"
#include "Runtime/Objects/ClassIDs.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/MessageDispatchTable.h"
#include "Runtime/Objects/ObjectClassDefinition.h"
#include "Runtime/Mono/RegisterMonoClasses.h"
#include "Runtime/Objects/RegisterObjectClasses.h"
#include "Runtime/Objects/Transform/Transform.h"
#include "BaselineRatio.h"

// World queries walk the flat store's parent indices; the baselines walk a chain of heap nodes, the
// world position by applying each node's scale, rotation and translation to the point, the matrix
// by multiplying 4x4 matrices. Change dispatch scans interest bits over a contiguous subtree; the
// baseline visits every node through child pointers and asks each game object. Both sides check
// they reach the same point, matrix or number of listeners told.
namespace
{
int s_Heard = 0;

class Listener : public Component
{
    QUORL_DECLARE_OBJECT_CLASS(Listener, Component, 20)
    explicit Listener(MemoryLabel label) : Component(label) {}
};
QUORL_IMPLEMENT_OBJECT_CLASS(Listener)

void Hear(Object*, int, MessageData*)
{
    ++s_Heard;
}

void SetUpClasses()
{
    static const bool done = [] {
        RegisterObjectClasses();
        RegisterMonoClasses();
        ClassRegistry::InitializeAllClasses();
        Listener::InitClassRecord();
        ClassRegistry::InitializeAllClasses();
        ClassRegistry::CallStaticInitializers();
        CreateMessageDispatchTable();
        GetMessageDispatchTable()->RegisterHandler(Listener::kClassID, kOnTransformChanged, &Hear, kMessageParameterInt);
        BuildMessageDispatchTable();
        return true;
    }();
    (void)done;
}

template<class T>
T* Make()
{
    return static_cast<T*>(Object::Produce(T::kClassID, kInstanceIDNone, kMemBaseObject, kCreateObjectDefault));
}

Transform& MakeNode(Transform* parent, bool listening)
{
    GameObject* gameObject = Make<GameObject>();
    Transform* transform = Make<Transform>();
    gameObject->AddComponentInternal(transform);
    if (listening)
        gameObject->AddComponentInternal(Make<Listener>());
    if (parent != nullptr)
        transform->SetParent(parent, false);
    return *transform;
}

Vector3f PositionAt(int depth)
{
    return Vector3f(0.1f * depth, 1.0f, -0.05f * depth);
}

Quaternionf RotationAt(int depth)
{
    return Normalize(Quaternionf(0.1f, 0.02f * depth, 0.05f, 1.0f));
}

Vector3f ScaleAt(int depth)
{
    return Vector3f(1.0f + 0.001f * depth, 1.0f, 1.0f);
}

constexpr int kChainDepth = 64;

Transform& ChainLeaf()
{
    SetUpClasses();
    static Transform* leaf = [] {
        Transform* node = nullptr;
        for (int depth = 0; depth < kChainDepth; ++depth)
        {
            node = &MakeNode(node, false);
            node->SetLocalTRS(PositionAt(depth), RotationAt(depth), ScaleAt(depth));
        }
        return node;
    }();
    return *leaf;
}

// The baseline: every node on the heap with its own local values and a parent pointer.
struct NaiveNode
{
    Vector3f position;
    Quaternionf rotation;
    Vector3f scale;
    NaiveNode* parent;
};

NaiveNode* NaiveChainLeaf()
{
    static std::vector<NaiveNode*> nodes = [] {
        std::vector<NaiveNode*> made;
        NaiveNode* parent = nullptr;
        for (int depth = 0; depth < kChainDepth; ++depth)
        {
            parent = new NaiveNode{PositionAt(depth), RotationAt(depth), ScaleAt(depth), parent};
            made.push_back(parent);
        }
        return made;
    }();
    return nodes.back();
}

Matrix4x4f NaiveLocalToWorld(const NaiveNode* node)
{
    Matrix4x4f world;
    world.SetTRS(node->position, node->rotation, node->scale);
    for (const NaiveNode* parent = node->parent; parent != nullptr; parent = parent->parent)
    {
        Matrix4x4f local;
        local.SetTRS(parent->position, parent->rotation, parent->scale);
        Matrix4x4f product;
        MultiplyMatrices4x4(&local, &world, &product);
        world = product;
    }
    return world;
}

// The point through each ancestor's scale, rotation (v + 2w(q x v) + 2 q x (q x v)) and
// translation: no matrix is built.
Vector3f NaiveWorldPosition(const NaiveNode* node)
{
    Vector3f point = node->position;
    for (const NaiveNode* parent = node->parent; parent != nullptr; parent = parent->parent)
    {
        const Vector3f scaled = Scale(point, parent->scale);
        const Quaternionf& q = parent->rotation;
        const Vector3f axis(q.x, q.y, q.z);
        const Vector3f twice = 2.0f * Cross(axis, scaled);
        point = scaled + q.w * twice + Cross(axis, twice) + parent->position;
    }
    return point;
}

// The two sides multiply the chain in their own orders.
constexpr float kChainTolerance = 1e-3f;

std::vector<float> ValuesOf(const Vector3f& point)
{
    return { point.x, point.y, point.z };
}

std::vector<float> ValuesOf(const Matrix4x4f& matrix)
{
    std::vector<float> values;
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            values.push_back(matrix.Get(row, column));
    return values;
}

void BM_WorldPositionOfChainLeaf(benchmark::State& state)
{
    Transform& leaf = ChainLeaf();
    for (auto _ : state)
        benchmark::DoNotOptimize(leaf.GetWorldPosition());
    QUORL_CHECK_CLOSE_RESULT(state, ValuesOf(leaf.GetWorldPosition()), kChainTolerance);
}
BENCHMARK(BM_WorldPositionOfChainLeaf);

void BM_WorldPositionOfChainLeafNaive(benchmark::State& state)
{
    const NaiveNode* leaf = NaiveChainLeaf();
    if (Magnitude(NaiveWorldPosition(leaf) - NaiveLocalToWorld(leaf).GetPosition()) > 1e-3f)
        return state.SkipWithError("the point walk and the matrix chain disagree");
    for (auto _ : state)
        benchmark::DoNotOptimize(NaiveWorldPosition(leaf));
    QUORL_CHECK_CLOSE_RESULT(state, ValuesOf(NaiveWorldPosition(leaf)), kChainTolerance);
}
BENCHMARK(BM_WorldPositionOfChainLeafNaive);

void BM_LocalToWorldOfChainLeaf(benchmark::State& state)
{
    Transform& leaf = ChainLeaf();
    for (auto _ : state)
        benchmark::DoNotOptimize(leaf.GetLocalToWorldMatrix());
    QUORL_CHECK_CLOSE_RESULT(state, ValuesOf(leaf.GetLocalToWorldMatrix()), kChainTolerance);
}
BENCHMARK(BM_LocalToWorldOfChainLeaf);

void BM_LocalToWorldOfChainLeafNaive(benchmark::State& state)
{
    const NaiveNode* leaf = NaiveChainLeaf();
    for (auto _ : state)
        benchmark::DoNotOptimize(NaiveLocalToWorld(leaf));
    QUORL_CHECK_CLOSE_RESULT(state, ValuesOf(NaiveLocalToWorld(leaf)), kChainTolerance);
}
BENCHMARK(BM_LocalToWorldOfChainLeafNaive);

// 100 children of 99 children each under one root: 10,000 entries, one in 16 listening.
Transform& WideSubtreeRoot()
{
    SetUpClasses();
    static Transform* root = [] {
        Transform* top = &MakeNode(nullptr, false);
        int made = 1;
        for (int branch = 0; branch < 100; ++branch)
        {
            Transform& middle = MakeNode(top, (made++ % 16) == 0);
            for (int leaf = 0; leaf < 99; ++leaf)
                MakeNode(&middle, (made++ % 16) == 0);
        }
        return top;
    }();
    return *root;
}

// How many listeners one dispatch reached: both ways must reach every listener once.
template<class Dispatch>
uint64_t HeardIn(Dispatch dispatch)
{
    const auto before = s_Heard;
    dispatch();
    return uint64_t(s_Heard - before);
}

void BM_DispatchChangeOver10kSubtree(benchmark::State& state)
{
    Transform& root = WideSubtreeRoot();
    for (auto _ : state)
        root.SendTransformChanged(kTransformPositionChanged);
    state.counters["heard"] = s_Heard;
    QUORL_CHECK_RESULT(state, HeardIn([&root] { root.SendTransformChanged(kTransformPositionChanged); }));
}
BENCHMARK(BM_DispatchChangeOver10kSubtree);

// Every node is visited through its children and its game object is asked to deliver.
void NaiveDispatch(Transform& transform, uint32_t bits)
{
    MessageData data = MessageData::ForInt(static_cast<int32_t>(bits));
    transform.GetGameObject().SendMessage(kOnTransformChanged, &data);
    const uint32_t inherited = bits | kTransformPositionChanged | kTransformChangedThroughParent;
    for (int i = 0; i < transform.GetChildCount(); ++i)
        NaiveDispatch(transform.GetChild(i), inherited);
}

void BM_DispatchChangeOver10kSubtreeNaive(benchmark::State& state)
{
    Transform& root = WideSubtreeRoot();
    for (auto _ : state)
        NaiveDispatch(root, kTransformPositionChanged);
    state.counters["heard"] = s_Heard;
    QUORL_CHECK_RESULT(state, HeardIn([&root] { NaiveDispatch(root, kTransformPositionChanged); }));
}
BENCHMARK(BM_DispatchChangeOver10kSubtreeNaive);
}

QUORL_BASELINE_RATIO(BM_WorldPositionOfChainLeaf, BM_WorldPositionOfChainLeafNaive);
QUORL_BASELINE_RATIO(BM_LocalToWorldOfChainLeaf, BM_LocalToWorldOfChainLeafNaive);
QUORL_BASELINE_RATIO(BM_DispatchChangeOver10kSubtree, BM_DispatchChangeOver10kSubtreeNaive);
