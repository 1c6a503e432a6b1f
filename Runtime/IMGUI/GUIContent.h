#pragma once
#include <string>

#include "Runtime/Objects/ObjectTypes.h"

// What a control shows: text, tooltip and image (0: none).
struct GUIContent
{
    std::u16string text;
    std::u16string tooltip;
    InstanceID image = kInstanceIDNone;
};

// The one content every internal call that takes a managed content converts its argument into.
GUIContent& GetTemporaryGUIContent();
// The prefix label's own content, so that a label drawn while the shared one still holds another
// control's content leaves that content alone.
GUIContent& GetTemporaryPrefixLabelContent();
// For a null managed content: warns and empties the given content.
GUIContent& EmptyGUIContentForNull(GUIContent& content);
