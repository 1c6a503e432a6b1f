#pragma once
#include "Runtime/Core/Containers/IntrusiveList.h"

class GameObject;

// Membership of a game object in one of the active-object lists, and one such list: game objects
// in joining order, earliest first.
using ActiveGameObjectNode = IntrusiveListNode<GameObject>;
using ActiveGameObjectList = IntrusiveList<GameObject>;

// Every game object active in its hierarchy is in exactly one list: tagged ones in the first,
// untagged ones in the second. Created and freed by GameObject's class callbacks; null otherwise.
struct ActiveGameObjectLists
{
    ActiveGameObjectList tagged;
    ActiveGameObjectList untagged;
};

ActiveGameObjectLists* GetActiveGameObjectLists();
void CreateActiveGameObjectLists();
void DestroyActiveGameObjectLists();
