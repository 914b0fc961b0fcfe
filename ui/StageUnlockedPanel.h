#pragma once
// The arcade's stage track, shown on the way back to the supply point: a row of stage markers
// (cleared ones ticked, the current one waving its flag, a boss marker for a boss finale) under the
// title of the stage that comes next. It fades out by itself.

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/routine/Routine.h"

#include <string>
#include <vector>

namespace engine {
class CanvasGroup;
class GameObject;
class Text;
} // namespace engine

namespace Orb {

struct ArcadeChapter;

// One marker of the track.
struct FStageMarker {
    std::string Label; // "STAGE n" or "BOSS"
    bool bCleared = false;
    bool bJustCleared = false;
    bool bCurrent = false;
    bool bBoss = false;
};

class UIStagesView : public engine::Component {
public:
    engine::Ref<engine::GameObject> Row;
    // The markers of a chapter with NextIndex stages won (the next one to play is NextIndex).
    static std::vector<FStageMarker> MarkersFor(const ArcadeChapter& Chapter, int NextIndex);
    void Draw(const std::vector<FStageMarker>& Markers);
};

class StageUnlockedPanel : public engine::Component {
public:
    static constexpr const char* Sound = "LocationComplete";
    static constexpr float HoldSeconds = 1.5f;
    static constexpr float FadeSeconds = 0.8f;

    engine::Ref<engine::CanvasGroup> Group;
    engine::Ref<engine::Text> Title;
    engine::Ref<UIStagesView> Stages;

    void Show(const ArcadeChapter& Chapter, int NextIndex);
    static std::string TitleText(int StageNumber);
    static StageUnlockedPanel* Build(engine::GameObject* Parent);

private:
    engine::Routine ShowRoutine();
    engine::RoutineId routine_ = 0;
};

} // namespace Orb
