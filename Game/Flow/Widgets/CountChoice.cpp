/*
 * Chooses among values the caller passes in by comparing a count with one and, in PickWithZero,
 * with zero.
 */
#include "Game/Flow/Widgets/CountChoice.h"

#include "Platform/Vaxo/VaxoClassBuilder.h"

namespace Game
{
// Zero and negative counts get the plural here.
VObject* CountChoice::Pick(int32_t count, VObject* singular, VObject* plural) { return count == 1 ? singular : plural; }

VObject* CountChoice::PickWithZero(int32_t count, VObject* singular, VObject* plural, VObject* zero)
{
    if (count == 1)
        return singular;
    // Negative counts share the zero value: -3 gives zero, 2 gives plural.
    return count <= 0 ? zero : plural;
}

void RegisterCountChoice(const char* image)
{
    Vaxo::Class<CountChoice>(image, "Game", "CountChoice").Method<&CountChoice::Pick>("Pick").Method<&CountChoice::PickWithZero>("PickWithZero");
}
}
