/*
 * Keeps the scanner that callers reach through a pointer that is never null: with none installed,
 * a do-nothing default answers.
 */
#include "Runtime/Mono/ManagedReferenceScanner.h"

namespace
{
ManagedReferenceScanner s_NoScripts;
ManagedReferenceScanner* s_Scanner = &s_NoScripts;
}

ManagedReferenceScanner& GetManagedReferenceScanner()
{
    return *s_Scanner;
}

void InstallManagedReferenceScanner(ManagedReferenceScanner* scanner)
{
    s_Scanner = scanner != nullptr ? scanner : &s_NoScripts;
}
