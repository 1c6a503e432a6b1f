/*
 * Keeps the one installed provider as a plain pointer, null until one is set.
 */
#include "Runtime/Objects/PersistentObjectProvider.h"

static PersistentObjectProvider* s_Provider = nullptr;

void SetPersistentObjectProvider(PersistentObjectProvider* provider)
{
    s_Provider = provider;
}

PersistentObjectProvider* GetPersistentObjectProvider()
{
    return s_Provider;
}
