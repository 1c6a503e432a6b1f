#include "Runtime/Objects/BuiltinComponentMessages.h"

// Each variable is named k + the message name; the name is the text without the k.
#define QUORL_DEFINE_COMPONENT_MESSAGE(variable, parameterType, scriptTypeName, options) \
    ComponentMessage variable = {#variable + 1, scriptTypeName, -1, parameterType, options};
QUORL_BUILTIN_COMPONENT_MESSAGES(QUORL_DEFINE_COMPONENT_MESSAGE)
#undef QUORL_DEFINE_COMPONENT_MESSAGE

const std::vector<ComponentMessage*>& GetBuiltinComponentMessages()
{
#define QUORL_MESSAGE_ADDRESS(variable, parameterType, scriptTypeName, options) &variable,
    static const std::vector<ComponentMessage*> messages = {QUORL_BUILTIN_COMPONENT_MESSAGES(QUORL_MESSAGE_ADDRESS)};
#undef QUORL_MESSAGE_ADDRESS
    return messages;
}
