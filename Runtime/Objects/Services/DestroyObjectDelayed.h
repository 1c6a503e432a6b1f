#pragma once

class Object;

// Destroys the object through the engine's checked destruction `delay` seconds from now, or at the
// next delayed-call pass when the delay is not positive. Nothing for null.
void DestroyObjectDelayed(Object* object, float delay);
