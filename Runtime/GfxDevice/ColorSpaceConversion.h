#pragma once

// sRGB transfer curves of colour-marked shader properties, in single precision with powf so
// every run stores the same bits. Values above 1 (HDR colours) use a plain 2.2 power.
float GammaToLinearSpace(float value);
float LinearToGammaSpace(float value);
// True when the project renders in linear colour space.
bool IsLinearColorSpace();
