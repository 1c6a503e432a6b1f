/*
 * Forwards delegate creation and inspection to VSystemDelegate and keeps no state of its own.
 */
#include "ScriptingAPI/DelegateHelpers.h"

#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoMethodInfo.h"

namespace QuorlEngine
{
VDelegate* DelegateHelpers::CreateDelegate(VObject* type, VObject* target, VObject* method) { return VSystemDelegate::CreateDelegate(type, target, method); }

VObject* DelegateHelpers::GetMethod(VDelegate* delegate)
{
    // Must come before the cast, which checks nothing and would let get_Method run on a null
    // pointer.
    Vaxo::CheckNotNull(delegate);
    return static_cast<VSystemDelegate*>(delegate)->get_Method();
}

void RegisterDelegateHelpersClass(const char* image)
{
    // Abstract and sealed together are how type metadata marks a static class.
    Vaxo::Class<DelegateHelpers>(image, "QuorlEngineInternal", "DelegateHelpers")
        .Flags(kVTypeAttrPublic | kVTypeAttrAbstract | kVTypeAttrSealed)
        .Method<&DelegateHelpers::CreateDelegate>("CreateDelegate")
        .Method<&DelegateHelpers::GetMethod>("GetMethod");
}
}
