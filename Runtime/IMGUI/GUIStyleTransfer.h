/*
 * Describes the style once for reading and writing alike: each member is passed by reference to
 * the transfer object, which may take its value or replace it. Members whose stored form differs
 * from their native one go through a temporary that is filled before the transfer and copied back
 * after it. The order of the calls and the name literals make up the layout, so a change to either
 * changes the stored data.
 */
#pragma once
// The stored layout of a GUI style ("GUIStyle"), shared by every transfer backend: script fields
// holding styles are stored through it.
#include "Runtime/Core/Strings/EngineString.h"
#include "Runtime/Graphics/Texture/Texture2D.h"
#include "Runtime/IMGUI/GUIStyle.h"
#include "Runtime/Objects/PPtr.h"
#include "Runtime/ScriptSerialization/ScriptValueLayouts.h"
#include "Runtime/Text/Font.h"

namespace GUIStyleTransfer
{
// The native side keeps a bare id; the pointee type only matters for the typed pointer that is
// transferred.
template<class Pointee, class TransferVisitor>
void TransferReference(TransferVisitor& transfer, InstanceID& id, const char* name)
{
    PPtr<Pointee> pointer(id);
    transfer.Transfer(pointer, name);
    // Needed when reading; when writing, the id just gets its own value back.
    id = pointer.GetInstanceID();
}

// "ColorRGBA" in its float form, members flagged hidden like every stored colour.
template<class TransferVisitor>
void TransferColor(TransferVisitor& transfer, ColorRGBAf& color, const char* name)
{
    ScriptColorRGBAf stored { color.r, color.g, color.b, color.a };
    transfer.Transfer(stored, name);
    color = ColorRGBAf(stored.r, stored.g, stored.b, stored.a);
}

// Holds a reference, so values read through it land directly in the style's state and need no
// copying back.
struct StoredState
{
    GUIStyleState& state;

    static const char* GetTypeString() { return "GUIStyleState"; }
    template<class TransferVisitor>
    void TransferFields(TransferVisitor& transfer)
    {
        TransferReference<Texture2D>(transfer, state.background, "m_Background");
        TransferColor(transfer, state.textColor, "m_TextColor");
    }
};

template<class TransferVisitor>
void TransferState(TransferVisitor& transfer, GUIStyleState& state, const char* name)
{
    StoredState stored { state };
    transfer.Transfer(stored, name);
}
}

// The members in stored order; the name is padded, and the stream aligned after the two boolean pairs.
template<class TransferVisitor>
void GUIStyle::TransferFields(TransferVisitor& transfer)
{
    using namespace GUIStyleTransfer;
    // Built from a C string, so a name with an embedded null is cut at that point.
    TempString storedName(name.c_str());
    transfer.Transfer(storedName, "m_Name");
    transfer.Align();
    name.assign(storedName.c_str());
    // All eight states have the same shape, so two swapped lines would exchange looks in data read
    // by position without any mismatch to reveal it.
    TransferState(transfer, normal, "m_Normal");
    TransferState(transfer, hover, "m_Hover");
    TransferState(transfer, active, "m_Active");
    TransferState(transfer, focused, "m_Focused");
    TransferState(transfer, onNormal, "m_OnNormal");
    TransferState(transfer, onHover, "m_OnHover");
    TransferState(transfer, onActive, "m_OnActive");
    TransferState(transfer, onFocused, "m_OnFocused");
    transfer.Transfer(border, "m_Border");
    transfer.Transfer(margin, "m_Margin");
    transfer.Transfer(padding, "m_Padding");
    transfer.Transfer(overflow, "m_Overflow");
    TransferReference<Font>(transfer, font, "m_Font");
    transfer.Transfer(fontSize, "m_FontSize");
    transfer.Transfer(fontStyle, "m_FontStyle");
    transfer.Transfer(alignment, "m_Alignment");
    transfer.Transfer(wordWrap, "m_WordWrap");
    transfer.Transfer(richText, "m_RichText");
    // Two single booleans precede a 32-bit value here, hence the padding.
    transfer.Align();
    transfer.Transfer(clipping, "m_TextClipping");
    transfer.Transfer(imagePosition, "m_ImagePosition");
    transfer.Transfer(contentOffset, "m_ContentOffset");
    transfer.Transfer(fixedWidth, "m_FixedWidth");
    transfer.Transfer(fixedHeight, "m_FixedHeight");
    transfer.Transfer(stretchWidth, "m_StretchWidth");
    transfer.Transfer(stretchHeight, "m_StretchHeight");
    transfer.Align();
}
