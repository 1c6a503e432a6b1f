/*
 * Supplies the class definition behind EditorExtension's declaration, with no further behaviour.
 */
#include "Runtime/Objects/EditorExtension.h"

QUORL_IMPLEMENT_OBJECT_CLASS(EditorExtension)
