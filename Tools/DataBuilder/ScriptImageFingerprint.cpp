/*
 * Renders the classes of selected script images as text that can be compared between builds.
 * ScriptImageFingerprint walks the loaded images and their classes, and the helpers add a line for
 * each instance field and, for component classes, one with the default object's bytes. Order
 * counts: images, classes, fields and attributes appear as the runtime lists them, so a reordering
 * changes the text as well.
 */
#include "Tools/DataBuilder/ScriptImageFingerprint.h"

#include <algorithm>
#include <cstdio>

#include "Platform/Vaxo/VaxoClasses.h"
#include "Platform/Vaxo/VaxoMetadata.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/ScriptingLookup.h"
#include "Runtime/Serialize/TypeTree/TypeTree.h"
#include "Tools/DataBuilder/DataBuilder.h"

namespace
{
// "-" stands for no class, as with a class that has no parent. A class with an empty namespace
// keeps the leading dot, as in ".Player".
std::string FullName(const VClass* klass)
{
    return klass == nullptr ? std::string("-") : std::string(klass->nameSpace) + "." + klass->name;
}

std::string FieldLine(VField& field)
{
    char* typeName = Vaxo::GetTypeName(field.GetType());
    char flags[16];
    std::snprintf(flags, sizeof(flags), "%x", field.flags);
    std::string line = std::string("  ") + field.name + " " + (typeName != nullptr ? typeName : "?") + " " + flags;
    // The line already holds its own copy of the type name, so the block can be released here.
    Vaxo::FreeMemoryBlock(typeName);
    if (field.formerlySerializedAs != nullptr)
        line += std::string(" was ") + field.formerlySerializedAs;
    for (const VClass* attribute : field.attributes)
        line += " [" + FullName(attribute) + "]";
    return line + "\n";
}

// A class a scene may hold a component of: a concrete script component class.
bool IsComponentClass(const VClass* klass, const VClass* behaviour)
{
    // The null test covers the case where MonoBehaviour was not found in the loaded images. No
    // class then counts as a component, and the text has no default lines.
    return behaviour != nullptr && (klass->flags & kVTypeAttrAbstract) == 0 && klass->genericParameterCount == 0 && !klass->isInterface &&
           Vaxo::IsSubclassOf(klass, behaviour, false);
}

std::string DefaultBytesLine(VClass* klass)
{
    TypeTree tree;
    std::vector<uint8_t> bytes;
    if (!DataBuilder::DescribeDefaultObject(MonoBehaviour::kClassID, klass, tree, bytes))
        return "  no default\n";
    std::string line = "  default";
    char pair[4];
    for (uint8_t byte : bytes)
    {
        // Two digits for every byte keep the text unambiguous: 0x01 0x23 gives "0123", while
        // unpadded digits could run together. The buffer holds both digits and the terminator.
        std::snprintf(pair, sizeof(pair), "%02x", byte);
        line += pair;
    }
    return line + "\n";
}
}

std::string ScriptImageFingerprint(const std::vector<std::string>& imageNames)
{
    const VClass* behaviour = FindManagedClassInLoadedImages("QuorlEngine", "MonoBehaviour");
    std::string text;
    for (VImage* image : Vaxo::GetImages())
    {
        // An image that is named but not loaded adds nothing, and the order of `imageNames` has no
        // effect.
        if (std::find(imageNames.begin(), imageNames.end(), image->fileName) == imageNames.end())
            continue;
        text += "image " + image->fileName + "\n";
        for (VClass* klass : image->classes)
        {
            text += FullName(klass) + " : " + FullName(klass->parent) + "\n";
            // Static fields are left out, so adding or changing one does not alter the text
            // through this loop.
            for (VField* field : klass->fields)
                if (!field->IsStatic())
                    text += FieldLine(*field);
            for (const VEnumMember& member : klass->enumMembers)
                text += "  " + std::string(member.name) + " = " + std::to_string(member.value) + "\n";
            if (IsComponentClass(klass, behaviour))
                text += DefaultBytesLine(klass);
        }
    }
    return text;
}
