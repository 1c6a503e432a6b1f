#pragma once
#include <cstdint>
#include <memory>

#include "Platform/App/UIView.h"

// The view the engine renders into: it covers the main screen at the screen's scale.
class QuorlView : public UIView
{
public:
    static std::unique_ptr<QuorlView> InitFromMainScreen();

    QuorlView(CGRect frame, float scale);

    // The screen orientation the content is laid out for: 1 portrait, 2 portrait upside down,
    // 3 landscape left, 4 landscape right; 0 until the surface was first sized.
    int32_t GetContentOrientation() const { return m_ContentOrientation; }
    void SetContentOrientation(int32_t orientation) { m_ContentOrientation = orientation; }

private:
    int32_t m_ContentOrientation = 0;
};
