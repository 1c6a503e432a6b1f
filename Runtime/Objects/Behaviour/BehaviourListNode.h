#pragma once
#include "Runtime/Core/Containers/IntrusiveList.h"

class Behaviour;

// A behaviour's place in one update queue, and the queue itself.
using BehaviourListNode = IntrusiveListNode<Behaviour>;
using BehaviourList = IntrusiveList<Behaviour>;
