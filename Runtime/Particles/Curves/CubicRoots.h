#pragma once

// Real roots of A·x³ + B·x² + C·x + D = 0 (the cubic part in double precision), up to three,
// written to roots; returns their number. Near-zero leading coefficients fall back to the
// quadratic or linear equation.
int SolveCubic(float a, float b, float c, float d, float roots[3]);
