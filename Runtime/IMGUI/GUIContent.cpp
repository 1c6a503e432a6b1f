/*
 * Hands out two process-wide contents by reference, so filling one overwrites what an earlier
 * caller left in it.
 */
#include "Runtime/IMGUI/GUIContent.h"

#include "Runtime/Core/Logging/LogAssert.h"

GUIContent& GetTemporaryGUIContent()
{
    static GUIContent s_Content;
    return s_Content;
}

GUIContent& GetTemporaryPrefixLabelContent()
{
    static GUIContent s_PrefixLabel;
    return s_PrefixLabel;
}

GUIContent& EmptyGUIContentForNull(GUIContent& content)
{
    WarningString("GUIContent is null. Use GUIContent.none.");
    content = GUIContent();
    return content;
}
