// Binding the 300 curves of an animator's clips over a hierarchy of 100 transforms: each curve's
// path looked up below the root, then its property resolved by the binding cache (an active
// state, a behaviour's enabled flag, a legacy animation's bool field per node), against the 300
// path lookups alone. The binding should stay within 3x of the lookups.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "AnimationBenchScene.h"
#include "BaselineRatio.h"
#include "Runtime/Animation/Animation.h"
#include "Runtime/Animation/AnimationBindingCache.h"

namespace
{
constexpr int kBranches = 11;
constexpr int kNodesPerBranch = 9;
const char* const kAttributes[] = { "m_IsActive", "m_Enabled", "m_PlayAutomatically" };
const int kAttributeClassIDs[] = { 1, Animation::kClassID, Animation::kClassID };

struct Curve
{
    std::string path;
    GenericBinding binding;
};

// A root with eleven chains of nine nodes (100 transforms), a legacy Animation on each, and three
// curves per transform.
struct BindingScene
{
    Transform* root = nullptr;
    std::vector<Curve> curves;

    BindingScene()
    {
        animationbench::StartAnimationClasses();
        root = &animationbench::MakeNode("Root", nullptr);
        AddNode(*root, "");
        for (int branch = 0; branch < kBranches; ++branch)
        {
            Transform* parent = root;
            std::string path;
            for (int depth = 0; depth < kNodesPerBranch; ++depth)
            {
                const std::string name = depth == 0 ? "b" + std::to_string(branch) : "d" + std::to_string(depth);
                path += (path.empty() ? "" : "/") + name;
                parent = &animationbench::MakeNode(name, parent);
                AddNode(*parent, path);
            }
        }
    }
    ~BindingScene() { Object::DestroyAndFree(&root->GetGameObject()); }

    void AddNode(Transform& node, const std::string& path)
    {
        node.GetGameObject().AddComponentInternal(animationbench::Produce<Animation>());
        for (size_t i = 0; i < std::size(kAttributes); ++i)
            curves.push_back({ path, AnimationBindingCache::Get()->CreateGenericBinding(path, kAttributeClassIDs[i], 0, kAttributes[i], false) });
    }
};

void BM_BindCurves(benchmark::State& state)
{
    BindingScene scene;
    AnimationBindingCache& cache = *AnimationBindingCache::Get();
    std::vector<BoundProperty> bound(scene.curves.size());
    int bindings = 0;
    for (auto _ : state)
    {
        bindings = 0;
        for (size_t i = 0; i < scene.curves.size(); ++i)
        {
            bound[i] = BoundProperty();
            if (Transform* target = scene.root->FindRelativeTransformWithPath(scene.curves[i].path.c_str(), false))
                bindings += cache.BindCurve(scene.curves[i].binding, *target, bound[i]) >= 0 ? 1 : 0;
        }
        benchmark::DoNotOptimize(bindings);
    }
    state.SetItemsProcessed(state.iterations() * int64_t(scene.curves.size()));
    // Every curve but the root's own active state binds.
    state.counters["bound"] = bindings;
}
BENCHMARK(BM_BindCurves)->Unit(benchmark::kMicrosecond);

void BM_PathLookupsBaseline(benchmark::State& state)
{
    BindingScene scene;
    for (auto _ : state)
    {
        int found = 0;
        for (const Curve& curve : scene.curves)
            found += scene.root->FindRelativeTransformWithPath(curve.path.c_str(), false) != nullptr ? 1 : 0;
        benchmark::DoNotOptimize(found);
    }
    state.SetItemsProcessed(state.iterations() * int64_t(scene.curves.size()));
}
BENCHMARK(BM_PathLookupsBaseline)->Unit(benchmark::kMicrosecond);
}

// A budget, not a baseline: the binding against the same binding without its property resolution,
// the path lookups alone.
QUORL_BUDGET_RATIO(BM_BindCurves, BM_PathLookupsBaseline);
