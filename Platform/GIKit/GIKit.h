#pragma once
// Everything the host of the realtime GI kit uses.
#include "Platform/GIKit/DataObjects.h"
#include "Platform/GIKit/Encoding.h"
#include "Platform/GIKit/GeoCore.h"
#include "Platform/GIKit/GeoRGBXTexture.h"
#include "Platform/GIKit/GeoStream.h"
#include "Platform/GIKit/Interfaces.h"
#include "Platform/GIKit/Materials.h"
#include "Platform/GIKit/UpdateManager.h"
