#pragma once
#include "Platform/Vaxo/VaxoStackQueue.h"

// System.Collections.Stack: the non-generic stack, of objects; the layout of Stack<object>.
struct VSystemStack : VStack<VObject*>
{
};
