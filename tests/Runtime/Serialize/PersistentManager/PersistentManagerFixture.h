/*
 * Gives a test its own persistent manager and temporary folder, and takes the manager down
 * afterwards. SetUp makes the folder the current directory, so a plain name passed to Write and
 * then to the manager means the same file. Probe goes through a PPtr and may load the object,
 * while IsRegistered only looks in the id map.
 */
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/Core/Files/VirtualFileSystem.h"
#include "Runtime/Objects/InstanceIDMap.h"
#include "Runtime/Objects/Object.h"
#include "Runtime/Serialize/Fixtures/FileFixtures.h"
#include "Runtime/Serialize/Fixtures/FileProbes.h"
#include "Runtime/Serialize/PersistentManager/PersistentManager.h"
#include "TestSupport/ConsoleCapture.h"

// A persistent manager over a temporary data folder that is the current directory; every probe
// object is destroyed before the manager goes.
class PersistentManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_SavedDirectory = GetVirtualFileSystem()->GetCurrentDirectory();
        GetVirtualFileSystem()->SetCurrentDirectory(m_Folder.path.c_str());
        CreatePersistentManager();
    }
    void TearDown() override
    {
        // Pending objects are integrated first so that the search by class below can find and
        // destroy them while the manager still exists.
        GetPersistentManager().IntegrateAllPending();
        std::vector<Object*> probes;
        Object::FindAllObjectsOfClass(fileprobes::FileProbe::kClassID, probes, false);
        for (Object* probe : probes)
            Object::DestroyAndFree(probe);
        DestroyPersistentManager();
        // An empty saved path means there is no directory to return to.
        if (!m_SavedDirectory.empty())
            GetVirtualFileSystem()->SetCurrentDirectory(m_SavedDirectory.c_str());
    }

    std::string Write(const std::string& name, const std::string& json)
    {
        return fileprobes::WriteFixture(m_Folder.path, name, json);
    }
    static fileprobes::FileProbe* Probe(InstanceID id) { return PPtr<fileprobes::FileProbe>(id).Get(); }
    static bool IsRegistered(InstanceID id) { return GetInstanceIDMap().Find(id) != nullptr; }
    static bool Logged(const ConsoleCapture& capture, const std::string& fragment)
    {
        for (const std::string& text : capture.Texts())
            if (text.find(fragment) != std::string::npos)
                return true;
        return false;
    }

    PersistentManager& Manager() { return GetPersistentManager(); }

    fileprobes::TemporaryFolder m_Folder;
    std::string m_SavedDirectory;
};
