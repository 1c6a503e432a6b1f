#pragma once
#include "Runtime/Core/Strings/EngineString.h"
#include "Runtime/Serialize/TypeTree/TypeTree.h"

// A readable listing of a tree, one node per line in pre-order, indented by depth:
// "<type> <name> // ByteSize{n}, Index{n}, Version{n}, IsArray{n}, MetaFlag{hex}".
EngineString DumpTypeTree(const TypeTree& tree);
