#include <gtest/gtest.h>

#include <set>
#include <string>

#include "CameraFixture.h"
#include "Runtime/Camera/Cameras/CameraBindings.h"

using cameratest::CameraTest;

// The bodies that take a camera run through the managed Camera class in the script-scene suite;
// the list and the bodies without a camera are checked here.
TEST_F(CameraTest, TheCallListNamesEveryBodyOnce)
{
    const InternalCallModule calls = CameraBindings::GetInternalCalls();
    std::set<std::string> names;
    for (size_t i = 0; i < calls.count; ++i)
        EXPECT_TRUE(names.insert(calls.calls[i].name).second) << calls.calls[i].name;
    EXPECT_TRUE(names.count("QuorlEngine.Camera::get_main"));
    EXPECT_TRUE(names.count("QuorlEngine.Camera::GetAllCameras"));
}

TEST_F(CameraTest, TheCameraCountIsBothListsTogether)
{
    MakeCamera(0.0f);
    MakeCamera(1.0f);
    EXPECT_EQ(CameraBindings::GetAllCamerasCount(), 2);
}
