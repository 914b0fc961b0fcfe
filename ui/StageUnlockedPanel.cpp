/*
 * Shows a chapter's stages as a row of markers under a title, holds them for a while, then fades
 * out and hides. Build creates the panel hidden; Show fills it and starts the timed routine.
 * MarkersFor works out each stage's state from the chapter and the index of the next stage, and
 * Draw turns those states into objects, so the rules and the drawing stay apart. Stage indices
 * count from 0, while the numbers the player reads count from 1.
 */
#include "ui/StageUnlockedPanel.h"

#include "combat/modes/ArcadeConfigSO.h"
#include "engine/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/ui/UI.h"
#include "services/Audio.h"
#include "services/Locale.h"

#include <algorithm>

namespace Orb {

namespace {

// Layout of the track (reference pixels of the 1080 x 1920 screen).
struct FStageTrackLayout {
    // Over the camp between the battle's top rows and the fighter.
    engine::Vec2 PanelAt{0.5f, 0.66f}, PanelSize{1000, 420};
    engine::Color PanelColor{0.06f, 0.07f, 0.13f, 0.86f};
    engine::Vec2 TitleAt{0.5f, 0.83f}, TitleSize{900, 110};
    int TitleFont = 76;
    engine::Vec2 RowAt{0.5f, 0.38f}, RowSize{960, 260};
    float MarkerSide = 130;
    // Two lines: "stage cleared" wraps in the narrow slots of a five-stage chapter.
    float LabelHeight = 84;
    int LabelFont = 28;
    engine::Color Cleared{0.35f, 0.85f, 0.45f, 1};
    engine::Color Current{1.f, 0.78f, 0.25f, 1};
    engine::Color Locked{0.62f, 0.66f, 0.78f, 1};
    engine::Color Boss{0.9f, 0.3f, 0.3f, 1};
};
constexpr FStageTrackLayout kLayout{};

} // namespace

// Stages before NextIndex are cleared, and the one right before it is also the one just cleared.
// With five stages and NextIndex 2, stages 0 and 1 are cleared, 1 is just cleared and 2 is
// current. At 0 nothing is cleared; at the stage count everything is, and no stage is current.
std::vector<FStageMarker> UIStagesView::MarkersFor(const ArcadeChapter& Chapter, int NextIndex) {
    std::vector<FStageMarker> Out;
    const int Count = static_cast<int>(Chapter.Combats.size());
    for (int i = 0; i < Count; ++i) {
        FStageMarker M;
        // Needs both the last place and the boss mode, so a boss fight earlier in the chapter gets
        // an ordinary numbered marker.
        M.bBoss = i == Count - 1 && Chapter.Combats[static_cast<size_t>(i)].SubMode == ECombatSubMode::BOSS;
        M.Label = M.bBoss ? Lumo::Locale::GetText("SID_BOSS")
                          : Lumo::Locale::GetText("SID_STAGE") + " " + std::to_string(i + 1);
        M.bCleared = i < NextIndex;
        M.bJustCleared = i == NextIndex - 1;
        M.bCurrent = i == NextIndex;
        Out.push_back(M);
    }
    return Out;
}

// Rebuilds the row from nothing on each call, so markers from an earlier showing do not pile up.
void UIStagesView::Draw(const std::vector<FStageMarker>& Markers) {
    using namespace engine;
    GameObject* Parent = Row.Get();
    if (!Parent) {
        return;
    }
    // Loops over a copy, because destroying objects may change the parent's own child list.
    for (GameObject* Child : std::vector<GameObject*>(Parent->transform().Children())) {
        GameObject::Destroy(Child);
    }
    const FStageTrackLayout& L = kLayout;
    // Used as a divisor, so it is kept at 1 or more.
    const size_t N = std::max<size_t>(Markers.size(), 1);
    for (size_t i = 0; i < Markers.size(); ++i) {
        const FStageMarker& M = Markers[i];
        // The middle of the stage's equal share of the row: five stages give 0.1, 0.3, 0.5, 0.7
        // and 0.9.
        const float X = (static_cast<float>(i) + 0.5f) / static_cast<float>(N);
        // Cleared wins over current, and current over boss. The sprite below tests boss first, so
        // a beaten boss keeps its boss badge in the cleared colour.
        const Color Tint = M.bCleared ? L.Cleared : M.bCurrent ? L.Current : M.bBoss ? L.Boss : L.Locked;
        GameObject* Marker = CreateUiObject("Stage" + std::to_string(i + 1), Parent);
        Marker->GetComponent<RectTransform>()->Place({X, 0.62f}, {L.MarkerSide, L.MarkerSide});
        Image* Badge = Marker->AddComponent<Image>();
        Badge->sprite = M.bBoss      ? "art/supply/stage_boss.svg"
                        : M.bCurrent ? "art/supply/stage_flag.svg"
                                     : "art/supply/stage.svg";
        Badge->color = Tint;
        Badge->preserveAspect = true;
        Badge->raycastTarget = false;
        if (M.bCleared) {
            GameObject* Tick = CreateUiObject("Tick", Marker);
            Tick->GetComponent<RectTransform>()->Place({0.5f, 0.5f},
                                                       {L.MarkerSide * 0.6f, L.MarkerSide * 0.6f});
            Image* TickImage = Tick->AddComponent<Image>();
            TickImage->sprite = "art/supply/tick.svg";
            TickImage->preserveAspect = true;
            TickImage->raycastTarget = false;
        }
        // A stage's share of the row less a gap of 8: five stages in 960 leave 184 for each label.
        const float Slot = L.RowSize.x / static_cast<float>(N) - 8;
        Text* Label =
            CreateText("Label", Parent, M.bCleared ? Lumo::Locale::GetText("SID_STAGE_CLEARED") : M.Label,
                       static_cast<float>(L.LabelFont));
        Label->gameObject().GetComponent<RectTransform>()->Place({X, 0.17f}, {Slot, L.LabelHeight});
        Label->color = Tint;
    }
}

// Puts the number in place of the first "{0}", whose length is the 3 below. A text without that
// slot gets the number appended after a space, so the title still shows it.
std::string StageUnlockedPanel::TitleText(int StageNumber) {
    std::string Format = Lumo::Locale::GetText("SID_STAGE_TITLE");
    if (const size_t Slot = Format.find("{0}"); Slot != std::string::npos) {
        return Format.replace(Slot, 3, std::to_string(StageNumber));
    }
    return Format + " " + std::to_string(StageNumber);
}

// NextIndex counts from 0, so a value of 2 is titled as stage 3. May be called while an earlier
// showing is still up.
void StageUnlockedPanel::Show(const ArcadeChapter& Chapter, int NextIndex) {
    if (Title) {
        Title->text = TitleText(NextIndex + 1);
    }
    if (Stages) {
        Stages->Draw(UIStagesView::MarkersFor(Chapter, NextIndex));
    }
    gameObject().SetActive(true);
    // The last fade left the group transparent, so a reused panel has to be made opaque again.
    if (Group) {
        Group->alpha = 1;
    }
    Lumo::Audio::PlaySound(Sound);
    // Otherwise the earlier routine would go on fading and would hide the panel in the middle of
    // the new showing.
    StopRoutine(routine_);
    routine_ = StartRoutine(ShowRoutine());
}

engine::Routine StageUnlockedPanel::ShowRoutine() {
    co_await engine::WaitForSeconds(HoldSeconds);
    float Elapsed = 0;
    while (Elapsed < FadeSeconds) {
        co_await engine::NextFrame();
        Elapsed += static_cast<float>(engine().time().deltaTime);
        if (Group) {
            // Clamped because the last frame usually overshoots the fade time, which would make
            // the value negative. With a fade time of 0 the loop is skipped, so there is no
            // division by zero.
            Group->alpha = std::clamp(1.f - Elapsed / FadeSeconds, 0.f, 1.f);
        }
    }
    gameObject().SetActive(false);
}

StageUnlockedPanel* StageUnlockedPanel::Build(engine::GameObject* Parent) {
    using namespace engine;
    const FStageTrackLayout& L = kLayout;
    GameObject* Root = CreateUiObject("StageUnlockedPanel", Parent);
    Root->GetComponent<RectTransform>()->Place(L.PanelAt, L.PanelSize);
    Root->SetActive(false);
    auto* Panel = Root->AddComponent<StageUnlockedPanel>();
    auto* Group = Root->AddComponent<CanvasGroup>();
    // The panel is only for looking at: pointer input passes through it to whatever lies beneath.
    Group->interactable = false;
    Group->blocksRaycasts = false;
    Panel->Group = MakeRef(Group);
    Image* Back = Root->AddComponent<Image>();
    Back->color = L.PanelColor;
    Back->raycastTarget = false;
    Text* TitleText = CreateText("Title", Root, "", static_cast<float>(L.TitleFont));
    TitleText->bold = true;
    TitleText->gameObject().GetComponent<RectTransform>()->Place(L.TitleAt, L.TitleSize);
    Panel->Title = MakeRef(TitleText);
    GameObject* Row = CreateUiObject("UIStagesView", Root);
    Row->GetComponent<RectTransform>()->Place(L.RowAt, L.RowSize);
    auto* View = Row->AddComponent<UIStagesView>();
    // The view draws into its own object and Draw destroys all children there, so nothing else
    // should be parented to this row.
    View->Row = MakeRef(Row);
    Panel->Stages = MakeRef(View);
    return Panel;
}

} // namespace Orb
