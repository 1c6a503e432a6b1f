/*
 * Counts visits in the player preferences, then starts two timed jobs that run side by side: a
 * delayed call to Announce and a coroutine that makes clones. Start sets both going and returns
 * without waiting. The coroutine keeps the first clone in firstClone, so it can destroy it at the
 * end.
 */
#include "Tools/DemoBundle/PrefabSpawner.h"

#include <limits>

#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoText.h"
#include "ScriptingAPI/Debug.h"
#include "ScriptingAPI/PlayerPrefs.h"
#include "ScriptingAPI/Transform.h"
#include "ScriptingAPI/YieldInstructions.h"

using namespace Vaxo::Literals;

namespace
{
constexpr float kStepSeconds = 0.5f;
constexpr float kAnnounceSeconds = 1.0f;
}

void Demo::PrefabSpawner::Start()
{
    using QuorlEngine::PlayerPrefs;
    // The stored count is outside input: at the top of its range it stays there.
    const int32_t stored = PlayerPrefs::GetInt(u"GalleryVisits"_vs, 0);
    // Adding 1 to 2147483647 would be signed overflow, which is undefined in C++. With nothing
    // stored, the default 0 makes this visit 1.
    const int32_t visits = stored == std::numeric_limits<int32_t>::max() ? stored : stored + 1;
    PlayerPrefs::SetInt(u"GalleryVisits"_vs, visits);
    PlayerPrefs::Save();
    QuorlEngine::Debug::Log(Vaxo::Format(u"PrefabSpawner: visit {0}, as the preferences remember"_vs, visits));
    Invoke(u"Announce"_vs, kAnnounceSeconds);
    StartCoroutine(SpawnClones());
}

void Demo::PrefabSpawner::Announce()
{
    QuorlEngine::Debug::Log(Vaxo::Format(u"PrefabSpawner: invoked after {0} s"_vs, kAnnounceSeconds));
}

// With a count of 3, clones come at about 0.5, 1.0 and 1.5 s, and the first is destroyed at about
// 2.0 s.
VIterator Demo::PrefabSpawner::SpawnClones()
{
    for (int32_t made = 1; made <= count; ++made)
    {
        co_yield QuorlEngine::WaitForSeconds::New(kStepSeconds);
        QuorlEngine::GameObject* clone = QuorlEngine::Object::Instantiate(prefab);
        QuorlEngine::Vector3 position = prefab->get_transform()->get_position();
        // Measured from the prefab, not from the previous clone: with a spacing of 2, clone 3
        // stands 6 units to its right.
        position.x += spacing * static_cast<float>(made);
        clone->get_transform()->set_position(position);
        if (made == 1)
            firstClone = clone;
        QuorlEngine::Debug::Log(Vaxo::Format(u"PrefabSpawner: clone {0} of {1} made"_vs, made, count));
    }
    co_yield QuorlEngine::WaitForSeconds::New(kStepSeconds);
    QuorlEngine::Object::Destroy(firstClone);
    QuorlEngine::Debug::Log(u"PrefabSpawner: clone 1 destroyed"_vs);
}

void Demo::RegisterPrefabSpawner(const char* image)
{
    // Announce is registered under the same name that Start passes to Invoke.
    Vaxo::Class<PrefabSpawner, QuorlEngine::MonoBehaviour>(image, "Demo", "PrefabSpawner")
        .Field<&PrefabSpawner::prefab>("prefab")
        .Field<&PrefabSpawner::spacing>("spacing")
        .Field<&PrefabSpawner::count>("count")
        .Field<&PrefabSpawner::firstClone>("firstClone", kVFieldAttrPrivate)
        .NonSerialized()
        .Method<&PrefabSpawner::Announce>("Announce");
}
