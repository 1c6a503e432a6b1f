/*
 * Fills the renamed-field registry with pairs of old and new field names, first two fixed ones,
 * then those declared on fields in the given images.
 */
#include "Runtime/ScriptSerialization/ScriptFormerFieldNames.h"

#include "Runtime/Mono/ScriptingGlue.h"
#include "Runtime/Serialize/TypeTree/RenamedFieldRegistry.h"

void RegisterScriptFormerFieldNames(const std::vector<ManagedImagePtr>& images)
{
    RenamedFieldRegistry& names = GetRenamedFieldRegistry();
    names.RegisterRenamedField("GUISkin", "customStyles", "m_CustomStyles");
    names.RegisterRenamedField("MonoBehaviour", "m_EditorClassIdentifier", "m_ScriptingClassIdentifier");
    for (ManagedImagePtr image : images)
    {
        if (image == nullptr)
            continue;
        for (ManagedClassPtr klass : image->classes)
        {
            std::vector<ManagedFieldPtr> fields;
            GetManagedClassFields(klass, fields);
            // Entries are registered under the class name alone, without its namespace; a field
            // with no former name adds nothing.
            for (ManagedFieldPtr field : fields)
                if (field->formerlySerializedAs != nullptr)
                    names.RegisterRenamedField(GetManagedClassName(klass), field->formerlySerializedAs, GetManagedFieldName(field));
        }
    }
}
