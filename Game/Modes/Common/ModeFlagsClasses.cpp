/*
 * Declares one ModeFlags script class per mode family, each with the shared modeFlag field, and
 * adds dragMultiplier for Mode11.
 */
#include "Game/Modes/Common/ModeFlagsClasses.h"

#include "Game/Modes/Mode11/ModeFlags.h"
#include "Game/Modes/Mode12/ModeFlags.h"
#include "Game/Modes/Mode13/ModeFlags.h"
#include "Game/Modes/Mode14/ModeFlags.h"
#include "Game/Modes/Mode15/ModeFlags.h"
#include "Game/Modes/ModeDefault/ModeFlags.h"
#include "Platform/Vaxo/VaxoClassBuilder.h"

namespace Game
{
namespace
{
template<class Flags>
Vaxo::ClassBuilder<Flags> DeclareModeFlags(const char* image, const char* family)
{
    // The family name is the script namespace, which lets six classes share the name ModeFlags.
    Vaxo::ClassBuilder<Flags> flags = Vaxo::Class<Flags>(image, family, "ModeFlags");
    flags.template StaticField<&Flags::modeFlag>("modeFlag");
    // Returning the builder lets the caller chain fields that only one family has, as Mode11 does
    // below.
    return flags;
}
}

void RegisterModeFlagsClasses(const char* image)
{
    DeclareModeFlags<Mode11::ModeFlags>(image, "Mode11").StaticField<&Mode11::ModeFlags::dragMultiplier>("dragMultiplier");
    DeclareModeFlags<Mode12::ModeFlags>(image, "Mode12");
    DeclareModeFlags<Mode13::ModeFlags>(image, "Mode13");
    DeclareModeFlags<Mode14::ModeFlags>(image, "Mode14");
    DeclareModeFlags<Mode15::ModeFlags>(image, "Mode15");
    DeclareModeFlags<ModeDefault::ModeFlags>(image, "ModeDefault");
}
}
