/*
 * Fills the shared modifiers array, declares the modifier classes to the script runtime and
 * applies the modifiers. The slot number ties a modifier to its flag in modifierEnabled and also
 * sets its turn, since the slots are walked upwards. A modifier whose flag is false is still
 * called and receives that false.
 */
#include "Game/Match/GameModifiers.h"

#include "Game/Core/GameState.h"
#include "Game/Match/PaceModifiers.h"
#include "Game/Match/SeatModifiers.h"
#include "Platform/Vaxo/VaxoArray.h"
#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoObjectOps.h"

namespace Game
{
namespace
{
template<class T>
void CreateInSlot(int32_t slot)
{
    VObject* modifier = Vaxo::New<T>();
    Vaxo::ArrayAt<IGameModifier*>(GameState::modifiers, slot) = Vaxo::AsInterface<IGameModifier>(modifier);
}

template<class T>
void DeclareModifier(const char* image, const char* name)
{
    Vaxo::Class<T>(image, "Game", name)
        .template Implements<IGameModifier>()
        VAXO_METHODS(T, Apply, Configure);
}
}

void GameState::CreateModifiers()
{
    // The slot, not the order of these calls, decides the turn: they are made as 3, 1, 2, 0 but
    // applied as 0, 1, 2, 3, so base pace runs before full pace.
    CreateInSlot<PlayerCountModifier>(3);
    CreateInSlot<FullPaceModifier>(1);
    CreateInSlot<SeatFillModifier>(2);
    CreateInSlot<BasePaceModifier>(0);
}

// A slot stays empty until the game state's start has made its modifier.
void GameState::ApplyModifiers()
{
    for (int32_t slot = 0; slot < Vaxo::ArrayLength(modifiers); ++slot)
        if (IGameModifier* modifier = Vaxo::ArrayAt<IGameModifier*>(modifiers, slot))
            modifier->Apply(Vaxo::ArrayAt<bool>(modifierEnabled, slot));
}

void RegisterGameModifierClasses(const char* image)
{
    Vaxo::Interface<IGameModifier>(image, "Game", "IGameModifier")
        .Abstract<&IGameModifier::ApplySlot>("Apply")
        .Abstract<&IGameModifier::ConfigureSlot>("Configure");
    DeclareModifier<BasePaceModifier>(image, "BasePaceModifier");
    DeclareModifier<FullPaceModifier>(image, "FullPaceModifier");
    DeclareModifier<SeatFillModifier>(image, "SeatFillModifier");
    DeclareModifier<PlayerCountModifier>(image, "PlayerCountModifier");
}
}
