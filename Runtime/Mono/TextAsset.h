#pragma once
#include "Runtime/Core/Strings/EngineString.h"
#include "Runtime/Objects/NamedObject.h"
#include "Runtime/Objects/ObjectClassDefinition.h"

// A named asset holding one text or byte blob as loaded from the project (script source, data
// files scripts read). The contents are any bytes, zeros included.
class TextAsset : public NamedObject
{
    QUORL_DECLARE_OBJECT_CLASS(TextAsset, NamedObject, 49)
    QUORL_DECLARE_TRANSFER()

    explicit TextAsset(MemoryLabel label) : NamedObject(label) {}

    // Replaces the contents; true when they were taken.
    virtual bool SetScriptText(const EngineString& bytes);
    // The second way to set the text; a subclass that processes its text overrides this one.
    virtual bool SetScriptTextAndProcess(const EngineString& bytes) { return SetScriptText(bytes); }
    // The managed class name a script asset stands for; a plain text asset names none.
    virtual const EngineString& GetScriptClassName() const;

    // Stores the contents without the result, for subclasses that process their text afterwards.
    void StoreScriptText(const EngineString& bytes) { m_Script = bytes; }

    const EngineString& GetScriptText() const { return m_Script; }
    const EngineString& GetPathName() const { return m_PathName; }
    void SetPathName(const EngineString& path) { m_PathName = path; }

private:
    EngineString m_Script;
    EngineString m_PathName;
};

template<class TransferVisitor>
void TextAsset::TransferFields(TransferVisitor& transfer)
{
    Super::TransferFields(transfer);
    transfer.Transfer(m_Script, "m_Script", 0x4000001);
    transfer.Align();
    transfer.Transfer(m_PathName, "m_PathName", 1);
    transfer.Align();
}
