#pragma once
// Everything the host of the procedural-texture kit uses.
#include "Platform/ProceduralKit/Engine.h"
#include "Platform/ProceduralKit/Linker.h"
#include "Platform/ProceduralKit/PackageFormat.h"
#include "Platform/ProceduralKit/ProceduralKitTypes.h"
