/*
 * Builds and fills a list of battle statistics, and wraps it in a pop-up dialog. The kRows table
 * ties a text id to the label member that will hold its value, so Build creates the rows in one
 * loop and stores each value label through that table. Refresh then writes the numbers, reading
 * them through StatOf whenever the component is enabled. StatOf has to be set from outside before
 * that, or zeros are shown.
 */
#include "ui/UIStats.h"

#include "engine/object/GameObject.h"
#include "engine/ui/UI.h"
#include "items/FUser.h"
#include "services/Locale.h"
#include "services/LocaleText.h"
#include "ui/PopupFrame.h"
#include "ui/WidgetParts.h"

#include <string>

namespace Orb {

namespace {
constexpr struct {
    engine::Vec2 Window{860, 760};
    // Rows from the top of the window, below its title.
    float FirstRowY = -170;
    // The step is 16 more than the row height of 88, which leaves that gap between rows. The five
    // rows get y -170, -274, -378, -482 and -586.
    float RowStep = 104;
    engine::Vec2 RowSize{740, 88};
    float NameWidth = 520;
    float ValueWidth = 200;
    float Font = 40;
    engine::Color RowColor{1, 1, 1, 0.07f};
    engine::Color NameColor{0.85f, 0.88f, 1, 1};
    engine::Color ValueColor{1, 0.85f, 0.3f, 1};
} kStats;

// Label is a pointer to member, so one constant table can serve whichever UIStats instance is
// being built.
struct Row {
    const char* Sid;
    engine::Ref<engine::Text> UIStats::*Label;
};
// The order here is the order on screen, from the top down.
constexpr Row kRows[] = {{"SID_STAT_BATTLES", &UIStats::TotatBattles},
                         {"SID_STAT_WINS", &UIStats::TotalWins},
                         {"SID_STAT_KILLS", &UIStats::TotalKills},
                         {"SID_STAT_DOUBLE_KILLS", &UIStats::DoubleKills},
                         {"SID_STAT_TRIPLE_KILLS", &UIStats::TrippleKills}};

} // namespace

void UIStats::Refresh() {
    const auto Show = [this](const engine::Ref<engine::Text>& Label, const char* UID) {
        if (Label) {
            // Calling an empty std::function would throw, so a missing StatOf is read as 0.
            Label->text = std::to_string(engine::math::RoundToEven(StatOf ? StatOf(UID) : 0.f));
        }
    };
    Show(TotatBattles, StatUID::QMTotalBattles);
    Show(TotalWins, StatUID::QMTotalWins);
    Show(TotalKills, StatUID::QMTotalKills);
    Show(DoubleKills, StatUID::DoubleKills);
    Show(TrippleKills, StatUID::TrippleKills);
}

UIStats* UIStats::Build(engine::GameObject* Parent) {
    using namespace engine;
    GameObject* Root = CreateUiObject("UIStats", Parent);
    Root->GetComponent<RectTransform>()->Stretch();
    auto* Stats = Root->AddComponent<UIStats>();
    float Y = kStats.FirstRowY;
    for (const Row& R : kRows) {
        Image* Back =
            PlaceImage(Root, R.Sid, "", kStats.RowColor, {{0.5f, 1}, kStats.RowSize, {0, Y}}, false);
        GameObject* Line = &Back->gameObject();
        // The text starts as the bare text id, and LocaleText is attached only after it is in
        // place.
        Text* Name = PlaceText(Line, "Name", R.Sid, kStats.Font,
                               {{0, 0.5f}, {kStats.NameWidth, kStats.RowSize.y}, {24, 0}});
        Name->alignment = TextAnchor::MiddleLeft;
        Name->color = kStats.NameColor;
        Lumo::LocaleText::Attach(Name);
        Text* Value = PlaceText(Line, "Value", "0", kStats.Font,
                                {{1, 0.5f}, {kStats.ValueWidth, kStats.RowSize.y}, {-24, 0}}, true);
        Value->alignment = TextAnchor::MiddleRight;
        Value->color = kStats.ValueColor;
        Stats->*R.Label = MakeRef(Value);
        Y -= kStats.RowStep;
    }
    return Stats;
}

UIStatsPanel* UIStatsPanel::Build(engine::GameObject* Parent) {
    Lumo::PopupFrame Frame =
        Lumo::BuildPopupFrame(Parent, "UIStatsPanel", kStats.Window, Lumo::Locale::GetText("SID_STATS"));
    auto* Panel = Frame.Root->AddComponent<UIStatsPanel>();
    Lumo::WirePopup(*Panel, Frame);
    // The panel outlives its closing; its numbers stay current because UIStats refreshes each time
    // it is enabled.
    Panel->DeleteOnClose = false;
    Panel->Stats = engine::MakeRef(UIStats::Build(Frame.Window));
    if (Frame.Title) {
        // The title was built from translated text, so its id is handed over separately here.
        Lumo::LocaleText::Attach(Frame.Title)->SetText(Lumo::Locale::GetText("SID_STATS"), "SID_STATS");
    }
    return Panel;
}

} // namespace Orb
