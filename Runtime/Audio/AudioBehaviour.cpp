/*
 * Supplies the object-class definitions that the abstract AudioBehaviour declares in its header.
 */
#include "Runtime/Audio/AudioBehaviour.h"

QUORL_IMPLEMENT_ABSTRACT_OBJECT_CLASS(AudioBehaviour)
