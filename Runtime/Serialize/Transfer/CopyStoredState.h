#pragma once

class Object;

// Gives destination the stored state of source (same class) through a byte copy; references keep
// pointing at the same objects. Refused, leaving destination as it was, for different classes or
// script objects of different layouts. Then the destination checks its consistency and is told
// it was post-loaded (mode 0).
bool CopyStoredState(Object& source, Object& destination);
