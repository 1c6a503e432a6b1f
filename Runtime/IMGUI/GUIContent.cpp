#include "Runtime/IMGUI/GUIContent.h"

#include "Runtime/Core/Logging/LogAssert.h"

GUIContent& GetTemporaryGUIContent()
{
    static GUIContent s_Content;
    return s_Content;
}

GUIContent& GetTemporaryGUIContentForNull()
{
    WarningString("GUIContent is null. Use GUIContent.none.");
    GUIContent& content = GetTemporaryGUIContent();
    content = GUIContent();
    return content;
}
