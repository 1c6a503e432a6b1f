// Loading 2D textures: after reading, the image is uploaded; a texture whose pixels lie in a
// resource file streams them through the asynchronous upload (or, without one, reads them here)
// and keeps no CPU data afterwards.
#include <string>

#include "Runtime/Core/Files/FileFunctions.h"
#include "Runtime/Core/Files/PathUtilities.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Graphics/Texture/Texture2D.h"
#include "Runtime/Serialize/PersistentManager/PersistentManager.h"

namespace
{
// After-load mode bit: the object is not uploaded yet.
constexpr int kPostLoadSkipUpload = 32;

// A relative resource path names a file beside the serialized file the object came from.
std::string ResolveStreamPath(const Object& object, const std::string& path)
{
    if (IsAbsoluteFilePath(path))
        return path;
    GlobalObjectRef ref;
    PersistentManager& manager = GetPersistentManager();
    if (!manager.InstanceIDToGlobalRef(object.GetInstanceID(), ref))
        return path;
    return JoinPath(GetParentPath(ToAbsolutePath(manager.GetPathName(ref.serializedFileIndex))), path);
}
}

void Texture2D::OnPostLoadThreaded()
{
    if (m_StreamData.path.empty())
        return;
    if (!SubmitAsyncUpload(ResolveStreamPath(*this, std::string(m_StreamData.path.c_str()))))
        LoadStreamedImage();
}

void Texture2D::OnPostLoad(int mode)
{
    Super::OnPostLoad(mode);
    if ((mode & kPostLoadSkipUpload) != 0)
        return;
    if (!m_StreamData.path.empty())
    {
        // A streamed texture keeps only its GPU image, even when readable.
        if (m_AsyncUpload.request != nullptr)
            WaitForAsyncUpload();
        else if (m_TexData != nullptr && m_TexData->HasBuffer())
            UploadTexture(false);
        ReleaseCPUData();
        return;
    }
    if (m_TexData != nullptr)
        UploadTexture(false);
}

// Reads the image bytes from the resource file into a CPU buffer; the after-load hook uploads them.
bool Texture2D::LoadStreamedImage()
{
    if (m_TexData == nullptr)
        return false;
    const int64_t expected = m_TexData->GetDataSize();
    if (int64_t(m_StreamData.size) != expected)
    {
        ErrorStringObject(std::string("Texture '") + GetName() + "' has streamed data of the wrong size", GetInstanceID());
        ReleaseCPUData();
        return false;
    }
    const std::string path = ResolveStreamPath(*this, std::string(m_StreamData.path.c_str()));
    auto refuse = [this, &path](const std::string& reason) {
        ErrorStringObject("Could not read the texture data of '" + std::string(GetName()) + "' from " + path + reason, GetInstanceID());
        ReleaseCPUData();
        return false;
    };
    // The sizes come from the serialized file: the resource file must hold the whole range before
    // a buffer is made for it.
    const uint64_t fileLength = GetFileLength(path.c_str());
    const uint64_t end = uint64_t(m_StreamData.offset) + m_StreamData.size;
    if (end > fileLength)
        return refuse(": the file holds " + std::to_string(fileLength) + " bytes, the data ends at " + std::to_string(end));
    if (!m_TexData->HasBuffer())
    {
        SharedTextureData* withBuffer = QUORL_NEW(SharedTextureData, kMemTexture, kMemTexture, m_TexData->GetWidth(),
                                                  m_TexData->GetHeight(), m_TexData->GetFormat(), m_TexData->GetImageSize(),
                                                  m_TexData->GetImageCount(), m_TexData->GetMipCount(), true, false);
        ReleaseCPUData();
        m_TexData = withBuffer;
    }
    if (!ReadFileRange(path.c_str(), m_TexData->GetData(), m_StreamData.offset, m_StreamData.size))
        return refuse("");
    return true;
}
