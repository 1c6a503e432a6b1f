#pragma once
#include <cstdint>

#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/Core/Math/Vector3f.h"

class Camera;
struct SceneNode;

constexpr int kMaximumLODLevels = 8;

// Fade parameter words of a level besides a positive band width.
constexpr uint32_t kLODFadePercentage = 0x80000000u;
constexpr uint32_t kLODFadeAnimatedCoarser = 0x80000001u;
constexpr uint32_t kLODFadeAnimatedBoth = 0x80000003u;

// The switching data of one LOD group.
struct LODGroupRecord
{
    Vector3f referencePosition;
    float startValue = 0.0f;
    float cullValue = 0.0f;
    int32_t lodCount = 0;
    float switchValues[kMaximumLODLevels] = {};
    // A positive float (band width) or one of the kLODFade words, stored as its bit pattern.
    uint32_t fadeParameters[kMaximumLODLevels] = {};
    int32_t forcedMask = 0;
};

// What culling reads of one camera's state in one manager.
struct LODCameraResult
{
    const uint8_t* masks = nullptr;
    const float* fades = nullptr;
    int32_t groupCount = 0;
};

// What the LOD decision needs of a camera.
struct LODParameters
{
    bool orthographic = false;
    Vector3f cameraPosition;
    float fieldOfView = 60.0f;
    float orthographicSize = 5.0f;
};

// The LOD groups' switching data and, per camera that culled recently, the level mask and fade of
// every group. Group 0 is a placeholder that renderers outside any group point at.
class LODGroupManager
{
public:
    static constexpr float kFadeTime = 0.5f;
    // Updates closer together than this keep the masks of the first.
    static constexpr double kMinimumUpdateInterval = 0.001;

    explicit LODGroupManager(int managerIndex);
    ~LODGroupManager();
    LODGroupManager(const LODGroupManager&) = delete;
    LODGroupManager& operator=(const LODGroupManager&) = delete;

    int GetManagerIndex() const { return m_ManagerIndex; }
    // The group's index; camera states grow to it at their next update.
    int AddGroup(const LODGroupRecord& record);
    LODGroupRecord& GetGroup(int index) { return m_Groups[index]; }
    int GetGroupCount() const { return static_cast<int>(m_Groups.size()); }

    float GetLODBias() const { return m_LODBias; }
    int32_t GetMaximumLODLevel() const { return m_MaximumLODLevel; }
    void SetLODBias(float bias) { m_LODBias = bias; }
    void SetMaximumLODLevel(int32_t level) { m_MaximumLODLevel = level; }

    LODCameraResult UpdateCamera(const LODParameters& parameters, const Camera* camera, float deltaTime);
    void RemoveCamera(const Camera* camera);
    // Drops the states of cameras that did not update for longer than the fade time.
    void ExpireCameraStates();
    int GetCameraStateCount() const { return static_cast<int>(m_CameraStates.size()); }

private:
    struct CameraState
    {
        CameraState(const Camera* forCamera, double updated, dynamic_array<uint8_t> fadeMasks, dynamic_array<float> fadeValues)
            : camera(forCamera), lastUpdate(updated), masks(std::move(fadeMasks)), fades(std::move(fadeValues)) {}

        const Camera* camera;
        double lastUpdate;
        dynamic_array<uint8_t> masks;
        dynamic_array<float> fades;
    };

    CameraState& FindOrMakeState(const Camera* camera);
    void RemoveStateAt(size_t index);

    int m_ManagerIndex;
    dynamic_array<LODGroupRecord> m_Groups;
    float m_LODBias = 1.0f;
    int32_t m_MaximumLODLevel = 0;
    dynamic_array<CameraState*> m_CameraStates;
};

// One group's level selection for a value: updates its current mask and fade.
void SelectLODLevel(const LODGroupRecord& group, float value, int maximumLevel, uint32_t startBit, float step, uint8_t& mask,
                    float& fade);
// The fade a renderer node draws with: 0 outside any group, -F for a single shown level (F >= 0),
// and for two shown levels a value in (0, 0.5) or (0.5, 1) telling which of the two it is.
float GetLODFade(const LODCameraResult* lodData, const SceneNode& node);

// The engine's manager (index 0), alive from runtime initialisation to cleanup; null outside.
LODGroupManager* GetLODGroupManager();
void CreateLODGroupManager();
void DestroyLODGroupManager();
// One result slot per manager index, filled for the engine's manager.
int CollectLODManagers(LODGroupManager** managers, int capacity);
