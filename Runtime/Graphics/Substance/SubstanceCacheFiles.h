#pragma once
// Generated output images kept on disk for materials with a cached loading behaviour: one LZ4 file
// per output in a folder per material, listed in the folder's "__info" file.
#include <set>
#include <string>
#include <vector>

#include "Runtime/Graphics/Substance/ProceduralMaterialData.h"
#include "Runtime/Graphics/Substance/SubstanceWorkState.h"

// The cache root the folders live in; empty turns cache files off.
void SetSubstanceCacheRoot(const std::string& root);
const std::string& GetSubstanceCacheRoot();

std::string GetSubstanceCacheFolder(const ProceduralMaterialData& record);
std::string GetSubstanceCacheFileName(const SubstanceTextureDesc& output);

// True when every output with a texture was read; the images read replace the produced outputs.
bool ReadSubstanceCaches(ProceduralMaterialData& record, std::set<uint32_t>& fromCache, SubstanceWorkState& state);
void WriteSubstanceCaches(ProceduralMaterialData& record, const SubstanceProducedOutputs& produced, const std::set<uint32_t>& fromCache);

bool ReadSubstanceCacheFile(const std::string& path, ProceduralKit::OutputImage& image);
bool WriteSubstanceCacheFile(const std::string& path, const SubstanceTextureDesc& output, const ProceduralKit::OutputImage& image);

// The folder's "__info" list: "-1", the time of last use, the count, then one path a line.
bool ReadSubstanceCacheInfo(const std::string& folder, std::vector<std::string>& paths);
bool WriteSubstanceCacheInfo(const std::string& folder, const std::vector<std::string>& paths, long long time);
