#pragma once
#include <cstdint>
#include <vector>

namespace kinemo
{
struct AvatarConstant;
struct ControllerConstant;
}

// One byte per controller layer: 1 when the layer's skeleton mask lets the avatar's root-motion
// bone through (a layer without a mask lets everything through), so only such layers move the
// character. Without a root-motion bone the skeleton root's node ID (0) decides.
std::vector<uint8_t> LayerRootMotionFlags(const kinemo::ControllerConstant& controller, const kinemo::AvatarConstant& avatar);
