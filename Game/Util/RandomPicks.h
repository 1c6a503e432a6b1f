#pragma once
#include <cstdint>
#include <utility>

#include "Platform/Vaxo/VaxoArray.h"
#include "Platform/Vaxo/VaxoList.h"
#include "ScriptingAPI/Random.h"

// Random choice and shuffling on the engine's one generator, so a fixed seed reproduces every
// choice. Every container kind is shuffled by the same swaps in the same order, so one seed gives
// one permutation whatever holds the elements.
namespace Game
{
struct RandomPicks
{
    template<class T>
    static VList<T>* ShuffleInPlace(VList<T>* list)
    {
        Vaxo::CheckNotNull(list);
        SwapFromTheEnd(list->get_Count(), [list](int32_t a, int32_t b) {
            T kept = list->get_Item(a);
            list->set_Item(a, list->get_Item(b));
            list->set_Item(b, kept);
        });
        return list;
    }

    template<class T>
    static VArrayOf<T>* ShuffleInPlace(VArrayOf<T>* array)
    {
        SwapFromTheEnd(Vaxo::ArrayLength(array), [array](int32_t a, int32_t b) {
            std::swap(Vaxo::ArrayAt<T>(array, a), Vaxo::ArrayAt<T>(array, b));
        });
        return array;
    }

    // The shuffle under a seed of its own: the generator goes on afterwards as if it had not run.
    template<class Collection>
    static Collection* CallWithSeed(Collection* collection, int32_t seed)
    {
        const SeededScope seeded(seed);
        return ShuffleInPlace(collection);
    }

    // T's default, without drawing, for a null or empty collection.
    template<class T>
    static T PickRandom(VArrayOf<T>* array)
    {
        if (array == nullptr || array->length == 0)
            return T {};
        return Vaxo::ArrayAt<T>(array, QuorlEngine::Random::RangeInt(0, array->length));
    }

    template<class T>
    static T PickRandom(VList<T>* list)
    {
        if (list == nullptr || list->get_Count() == 0)
            return T {};
        return list->get_Item(QuorlEngine::Random::RangeInt(0, list->get_Count()));
    }

    // An empty or null array is the caller's error: index out of range, or a null reference.
    template<class T>
    static T PickRandomUnchecked(VArrayOf<T>* array)
    {
        return Vaxo::ArrayAt<T>(array, QuorlEngine::Random::RangeInt(0, Vaxo::ArrayLength(array)));
    }

private:
    // Fisher-Yates from the end; nothing is drawn for fewer than two elements.
    template<class Swap>
    static void SwapFromTheEnd(int32_t count, Swap swap)
    {
        for (int32_t n = count; n > 1;)
        {
            const int32_t k = QuorlEngine::Random::RangeInt(0, n);
            n -= 1;
            swap(k, n);
        }
    }

    // Saves the generator's state, seeds it, and puts the saved state back on leaving, also when
    // the seeded operation raises.
    struct SeededScope
    {
        explicit SeededScope(int32_t seed) : saved(QuorlEngine::Random::get_state()) { QuorlEngine::Random::InitState(seed); }
        ~SeededScope() { QuorlEngine::Random::set_state(saved); }
        SeededScope(const SeededScope&) = delete;
        SeededScope& operator=(const SeededScope&) = delete;
        QuorlEngine::Random::State saved;
    };
};
}
