#pragma once
#include <cstdint>

#include "Platform/App/UIViewController.h"

// A root view controller of the shell; orientation 0 follows the device (auto-rotation), 1-4
// keep one interface orientation.
class QuorlViewControllerBase : public UIViewController
{
public:
    explicit QuorlViewControllerBase(int64_t orientation) : m_Orientation(orientation) {}

    int64_t GetOrientation() const { return m_Orientation; }

private:
    int64_t m_Orientation;
};
