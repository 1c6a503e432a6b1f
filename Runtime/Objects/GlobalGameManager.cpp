/*
 * Holds the object class implementation macro for the abstract GlobalGameManager.
 */
#include "Runtime/Objects/GlobalGameManager.h"

QUORL_IMPLEMENT_ABSTRACT_OBJECT_CLASS(GlobalGameManager)
