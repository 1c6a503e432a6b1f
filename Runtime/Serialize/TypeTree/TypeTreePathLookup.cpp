/*
 * Walks down one level per name, scanning siblings in order; an empty path returns start itself.
 */
#include "Runtime/Serialize/TypeTree/TypeTreePathLookup.h"

TypeTreeCursor FindTypeTreeNodeByPath(const TypeTreeCursor& start, std::string_view path)
{
    TypeTreeCursor node = start;
    while (node && !path.empty())
    {
        size_t dot = path.find('.');
        std::string_view name = path.substr(0, dot);
        // Without a dot the rest becomes empty, which ends the loop after this name.
        path = dot == std::string_view::npos ? std::string_view() : path.substr(dot + 1);
        TypeTreeCursor child = node.FirstChild();
        while (child && name != child.GetName())
            child = child.NextSibling();
        node = child;
    }
    return node;
}
