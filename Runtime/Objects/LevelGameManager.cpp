/*
 * Implements LevelGameManager as an abstract object class through the engine's macro.
 */
#include "Runtime/Objects/LevelGameManager.h"

QUORL_IMPLEMENT_ABSTRACT_OBJECT_CLASS(LevelGameManager)
