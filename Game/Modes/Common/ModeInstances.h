#pragma once
#include "Game/Modes/Mode11/Family.h"
#include "Game/Modes/Mode12/Family.h"
#include "Game/Modes/Mode13/Family.h"
#include "Game/Modes/Mode14/Family.h"
#include "Game/Modes/Mode15/Family.h"
#include "Game/Modes/ModeDefault/Family.h"

// Applies a macro to each of the six families' traits: the mode templates' sources instantiate
// their class for every family with it.
#define QUORL_FOR_EACH_MODE_FAMILY(APPLY)                                                                                                  \
    APPLY(::Game::Mode11::Family)                                                                                                          \
    APPLY(::Game::Mode12::Family)                                                                                                          \
    APPLY(::Game::Mode13::Family)                                                                                                          \
    APPLY(::Game::Mode14::Family)                                                                                                          \
    APPLY(::Game::Mode15::Family)                                                                                                          \
    APPLY(::Game::ModeDefault::Family)
