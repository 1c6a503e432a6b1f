/*
 * Builds the listing by formatting a node's numbers into a fixed buffer and appending them after
 * its indented type and name.
 */
#include "Runtime/Serialize/TypeTree/TypeTreeDump.h"

#include <cstdio>

EngineString DumpTypeTree(const TypeTree& tree)
{
    EngineString text;
    for (size_t i = 0; i < tree.GetNodeCount(); ++i)
    {
        const TypeTreeEntry& node = tree.GetNode(i);
        // The fixed text and the longest possible numbers stay under 100 characters, so nothing is
        // cut.
        char numbers[128];
        std::snprintf(numbers, sizeof(numbers), " // ByteSize{%d}, Index{%d}, Version{%d}, IsArray{%d}, MetaFlag{%x}\n",
                      node.m_ByteSize, node.m_Index, node.m_Version, node.m_IsArray, node.m_MetaFlag);
        text.append(static_cast<size_t>(node.m_Depth) * 2, ' ');
        text += tree.GetTypeText(i);
        text += ' ';
        text += tree.GetNameText(i);
        text += numbers;
    }
    return text;
}
