#pragma once
#include "Platform/Vaxo/VaxoSystemObject.h"

namespace QuorlEngine
{
// The finalizer of a managed object that owns a native record: the release call, then always the
// root finalizer; an exception of the release is raised again after the root finalizer has run.
template<class Release>
void FinalizeNativeBacked(VObject* self, Release release)
{
    try
    {
        release();
    }
    catch (...)
    {
        static_cast<VSystemObject*>(self)->Finalize();
        throw;
    }
    static_cast<VSystemObject*>(self)->Finalize();
}
}
