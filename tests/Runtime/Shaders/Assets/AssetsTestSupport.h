/*
 * Gives shader tests a fixture that sets up the global tables and a device, makes tracked objects,
 * and takes it all down in a fixed order. Tests build shader texts with ShaderText and OnePass,
 * turn them into objects with MakeShader and MakeMaterial, and inspect passes, log messages or
 * console lines. Objects go before the device, and the device before the name tables. The error
 * shader is kept until the others are gone.
 */
#pragma once
// Shader assets, materials and the script mapper on a recording device: objects made in a test are
// destroyed at its end, log messages and console lines are collected.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Callbacks/GlobalCallbacks.h"
#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/GfxDevice/MainGfxDevice.h"
#include "Runtime/Objects/ManagerTable.h"
#include "Runtime/GfxDevice/Properties/FastPropertyName.h"
#include "Runtime/Shaders/Glazework/ParsedShader.h"
#include "Runtime/Shaders/Glazework/Pass.h"
#include "Runtime/Shaders/Glazework/Program.h"
#include "Runtime/Shaders/Glazework/ShaderTagNames.h"
#include "Runtime/Shaders/Glazework/SubShader.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/ScriptMapper.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/ShaderKeywordMap.h"
#include "Runtime/Shaders/ShaderPassContext.h"
#include "TestSupport/ConsoleCapture.h"
#include "TestSupport/RecordingTestDevice.h"

namespace assettest
{
using namespace Glazework;

// Vertex and fragment programs the recording device accepts.
constexpr const char* kPrograms = "Program \"vp\" { SubProgram { \"vertex code\" } } "
                                  "Program \"fp\" { SubProgram { \"fragment code\" } }";

// A shader text named name whose body follows the name.
inline std::string ShaderText(const std::string& name, const std::string& body)
{
    return "Shader \"" + name + "\" {\n" + body + "\n}\n";
}

// One sub-shader with one pass holding the programs and the state given.
inline std::string OnePass(const std::string& passState, const std::string& subShaderState = "")
{
    // Sub-shader state stands before the pass and pass state before the programs; either may be
    // empty.
    return "SubShader { " + subShaderState + " Pass { " + passState + " " + kPrograms + " } }";
}

// Colours compare as their four components.
inline Vector4f Components(const ColorRGBAf& color)
{
    return Vector4f(color.r, color.g, color.b, color.a);
}

// One list for the whole test binary, because the function is inline and the list static. SetUp
// empties it, so a test sees only its own messages.
inline std::vector<std::string>& LoggedMessages()
{
    static std::vector<std::string> messages;
    return messages;
}

// A plain function has no fixture to write to, which is why the messages go into the shared list.
inline void CollectLogMessage(const char* message, const char*, LogType, bool)
{
    LoggedMessages().push_back(message);
}

class AssetTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        FastPropertyNameTable::Create();
        ShaderKeywordMap::Create();
        ShaderTagNames::RegisterBuiltins();
        // A copy is kept because tests may change the capabilities. It is taken before the device
        // is created and put back after the device is destroyed.
        savedCaps = GetDeviceCapabilities();
        SetMainGfxDevice(CreateDevice());
        LoggedMessages().clear();
        GlobalCallbacks::Get().logMessage.Register(&CollectLogMessage);
    }
    void TearDown() override
    {
        // From here on, messages logged while objects are destroyed are no longer collected.
        GlobalCallbacks::Get().logMessage.Unregister(&CollectLogMessage);
        // The slot is emptied first, as the mapper is destroyed along with the other objects and
        // the table would otherwise point to freed memory.
        GetManagerTable().Set(ScriptMapper::kManagerTableSlot, nullptr);
        DestroyObjects();
        // The pending lists belong to the Shader class, not to an object. Taking them after the
        // objects are destroyed keeps leftover ids from reaching the next test.
        dynamic_array<int32_t> drained(kMemShader);
        Shader::TakePendingSubShaderRechecks(drained);
        Shader::TakePendingErrorReplacements(drained);
        DestroyMainGfxDevice();
        GetDeviceCapabilities() = savedCaps;
        ShaderTagNames::Destroy();
        ShaderKeywordMap::Destroy();
        FastPropertyNameTable::Destroy();
    }
    // Called from SetUp, not from a constructor, so a derived fixture can override it to supply
    // another device.
    virtual GfxDevice* CreateDevice() { return QUORL_NEW(RecordingTestDevice, kMemGfxDevice, kGfxRendererOpenGLES3x); }

    static int32_t Id(const char* name) { return FastPropertyName::GetOrCreateID(name); }

    template<class T>
    T* Make()
    {
        // The cast relies on T::kClassID being the id of T itself.
        auto* object = static_cast<T*>(Object::Produce(T::kClassID, kInstanceIDNone, kMemBaseObject, kCreateObjectDefault));
        Track(object);
        return object;
    }
    // Keeps the id and not the pointer, so an object that is already gone can be recognised at the
    // end by a lookup that finds nothing.
    void Track(Object* object) { objects.push_back(object->GetInstanceID()); }

    Shader* MakeShader(const std::string& text)
    {
        Shader* shader = Make<Shader>();
        shader->SetScriptAndParse(EngineString(text.c_str()));
        return shader;
    }
    Material* MakeMaterial(Shader* shader)
    {
        Material* material = Material::CreateForShader(shader, 0);
        Track(material);
        return material;
    }
    // The shader every failing shader falls back to, made from the text; destroyed last.
    Shader* InstallErrorShader(const std::string& text)
    {
        errorShader = MakeShader(text);
        // The shared form is the parsed form of this shader, and other shaders may be using it, so
        // the shader has to outlive them.
        Shader::SetSharedErrorForm(errorShader->GetParsedForm());
        return errorShader;
    }
    ScriptMapper& InstallScriptMapper()
    {
        auto* mapper = Make<ScriptMapper>();
        GetManagerTable().Set(ScriptMapper::kManagerTableSlot, mapper);
        return *mapper;
    }
    void Destroy(Object* object)
    {
        // The id is dropped before the object is freed, so it is not looked up again at the end of
        // the test.
        objects.erase(std::remove(objects.begin(), objects.end(), object->GetInstanceID()), objects.end());
        Object::DestroyAndFree(object);
    }

    static bool WasLogged(const std::string& message)
    {
        // The whole message must match; a part of it does not count.
        return std::count(LoggedMessages().begin(), LoggedMessages().end(), message) > 0;
    }
    bool WasPrinted(const std::string& text) const
    {
        for (const ConsoleCapture::Print& print : console.Prints())
            if (print.text == text)
                return true;
        return false;
    }

    static const Pass& PassOf(const Shader& shader, size_t subShader = 0, size_t pass = 0)
    {
        // The shader must have been parsed and both indices must exist, as nothing is checked
        // here.
        return *shader.GetParsedForm()->subShaders[subShader]->passes[pass];
    }

    // As a member it captures from before SetUp until after TearDown, so lines printed during
    // setup are included.
    ConsoleCapture console;
    DeviceCapabilities savedCaps;
    std::vector<InstanceID> objects;
    Shader* errorShader = nullptr;

private:
    void DestroyObjects()
    {
        const InstanceID errorShaderId = errorShader != nullptr ? errorShader->GetInstanceID() : 0;
        // Goes from newest to oldest, so a material is destroyed before the shader it was made
        // for. The error shader is passed over.
        for (auto it = objects.rbegin(); it != objects.rend(); ++it)
            if (*it != errorShaderId)
                if (Object* object = PPtr<Object>(*it).Get())
                    Object::DestroyAndFree(object);
        objects.clear();
        // Cleared before the error shader is freed, since the shared form came from that shader.
        Shader::SetSharedErrorForm(nullptr);
        if (errorShader != nullptr)
            Object::DestroyAndFree(errorShader);
        errorShader = nullptr;
    }
};
}
