/*
 * Stores the installed wrapper functions by value; until then all are null.
 */
#include "Runtime/Objects/ScriptingWrapperLink.h"

static ScriptingWrapperLink s_Link;

void SetScriptingWrapperLink(const ScriptingWrapperLink& link)
{
    s_Link = link;
}

const ScriptingWrapperLink& GetScriptingWrapperLink()
{
    return s_Link;
}
