#pragma once

// What kind of scale a transform's matrix carries; the non-uniform bit changes how boxes in its
// local space are tested against world-space shapes.
enum TransformScaleKind : int
{
    kNoScaleTransform = 0,
    kUniformScaleTransform = 1 << 0,
    kNonUniformScaleTransform = 1 << 1,
};
