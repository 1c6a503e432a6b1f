/*
 * Hands the internal call modules of bundles and of their requests to the scripting registration
 * in one single call.
 */
#include "Runtime/AssetBundles/AssetBundlesModule.h"

#include "Runtime/AssetBundles/AssetBundleBindings.h"
#include "Runtime/AssetBundles/AssetBundleRequestBindings.h"
#include "Runtime/Mono/InternalCallRegistration.h"

void RegisterAssetBundlesModule()
{
    AddInternalCallModules({
        AssetBundleBindings::GetInternalCalls(),
        AssetBundleRequestBindings::GetInternalCalls(),
    });
}
