#pragma once

class Object;

// The execution order of a script behaviour's script (0 when it has none). The scripting layer
// installs the query when script components exist; until then every behaviour has order 0.
using BehaviourExecutionOrderQuery = int (*)(Object& behaviour);

void SetBehaviourExecutionOrderQuery(BehaviourExecutionOrderQuery query);
// Applies the installed query to objects derived from MonoBehaviour; 0 for everything else.
int GetBehaviourExecutionOrder(Object& object);
