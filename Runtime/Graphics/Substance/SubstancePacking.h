#pragma once
// Links queued procedural materials together into one block of linked data and one engine handle.
#include <cstdint>
#include <vector>

#include "Runtime/Graphics/Substance/ProceduralMaterialData.h"

namespace ProceduralKit
{
struct EngineContext;
struct LinkerHandle;
}

void PackSubstances(const std::vector<ProceduralMaterialData*>& materials, ProceduralKit::EngineContext* engineContext);
int ShuffleOutputs(ProceduralKit::LinkerHandle* linker, std::vector<SubstanceTextureDesc>& outputs, std::vector<SubstanceInput>& inputs);
void OnLinkerUIDRenumbered(uint32_t kind, uint32_t oldUid, uint32_t newUid);
void MarkSubstancesFailed(const std::vector<ProceduralMaterialData*>& materials);
// The kit's pixel-format code asked for a texture format.
uint32_t SubstancePixelFormatFor(int32_t textureFormat);
