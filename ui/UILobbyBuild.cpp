// The lobby screen's widget tree. Reference units of a 1080x1920 portrait screen, y up.

#include "engine/object/GameObject.h"
#include "engine/ui/UI.h"
#include "services/LocaleText.h"
#include "ui/BottomButtons.h"
#include "ui/ButtonAnimation.h"
#include "ui/ShowHideElement.h"
#include "ui/TapToModifyElement.h"
#include "ui/UIChooseModeButton.h"
#include "ui/UIGameModePanel.h"
#include "ui/UILobby.h"
#include "ui/UILobbyRess.h"
#include "ui/UILootBoxes.h"
#include "ui/UINameEditPanel.h"
#include "ui/UIStats.h"
#include "ui/UIUnitInfo.h"
#include "ui/UIUpgradePopup.h"
#include "ui/UIUserPanel.h"

namespace Orb {

namespace {

// Builds the lobby's widget tree and hands the pointers to it over to a UILobby component. A
// constant table holds the rectangles and slide distances. Build makes one branch after another
// under a single root, puts most widgets where the table says and stores Refs in the component's
// fields. The menu hangs in four full-screen groups that can slide out on their own, while the
// form picture and its tap hint sit directly on the root. The order of creation matters: it sets
// what draws on top, and the last panels need a layer made just before them.
struct Box {
    engine::Vec2 Anchor; // also the pivot
    engine::Vec2 Size;
    // Measured from the anchor point to the same point of the box, since anchor and pivot are one.
    // UserPanel has anchor {0, 1} and offset {24, -36}, so its top left corner lies 24 in from the
    // left edge and 36 below the top.
    engine::Vec2 Offset;
};

// kLobby fills these fields by position, so a Box added or moved here must move in the table too;
// two swapped boxes would still compile.
struct LobbyLayout {
    Box UserPanel;
    Box Ress;
    Box Side;
    Box Form;
    Box TapHint;
    Box UnitInfo;
    Box Boxes;
    Box Play;
    Box Mode;
    Box Bar;
    float PlayFont;
    // How far each group slides away while hidden.
    engine::Vec2 TopSlide;
    engine::Vec2 SideSlide;
    // Must exceed the top of the highest widget in the bottom group. Unit info ends at 610 + 330 =
    // 940, so a slide of 1100 clears the screen with 160 to spare.
    engine::Vec2 BottomSlide;
    engine::Color BarColor;
};
// The rows stack upwards from the bottom edge: bar 0 to 170, play and mode 200 to 370, box slots
// 400 to 580, unit info 610 to 940, form from 960. On a 1080 wide screen the mode button spans 80
// to 380 and the play button 400 to 960, so widening either one eats into a gap of 20.
constexpr LobbyLayout kLobby{{{0, 1}, {520, 170}, {24, -36}},
                             {{1, 1}, {624, 104}, {-24, -48}},
                             {{1, 1}, {150, 520}, {-24, -200}},
                             {{0.5f, 0}, {540, 540}, {0, 960}},
                             {{0.5f, 0}, {340, 170}, {260, 960}},
                             {{0.5f, 0}, {1000, 330}, {0, 610}},
                             {{0.5f, 0}, {1040, 180}, {0, 400}},
                             {{0.5f, 0}, {560, 170}, {140, 200}},
                             {{0.5f, 0}, {300, 170}, {-310, 200}},
                             {{0.5f, 0}, {1080, 170}, {0, 0}},
                             60,
                             {0, 320},
                             {320, 0},
                             {0, -1100},
                             {0.06f, 0.07f, 0.16f, 0.92f}};

// G must already have a RectTransform, as the result is used unchecked.
engine::RectTransform* Place(engine::GameObject* G, const Box& B) {
    auto* R = G->GetComponent<engine::RectTransform>();
    R->Place(B.Anchor, B.Size, B.Offset);
    return R;
}

// A direct child of the root that slides out by Slide when the lobby hides.
engine::GameObject* SlideGroup(engine::GameObject* Root, const char* Name, engine::Vec2 Slide) {
    engine::GameObject* G = engine::CreateUiObject(Name, Root);
    G->GetComponent<engine::RectTransform>()->Stretch();
    auto* She = G->AddComponent<Lumo::ShowHideElement>();
    She->ShownPosition = {0, 0};
    She->HiddenPosition = Slide;
    return G;
}

} // namespace

// Widgets that Build does not make, such as the form inventory, the shop and the settings panel,
// are left for other code to fill in.
UILobby* UILobby::Build(engine::GameObject* CanvasRoot) {
    using namespace engine;
    GameObject* Root = CreateUiObject("UILobby", CanvasRoot);
    Root->GetComponent<RectTransform>()->Stretch();
    auto* Lobby = Root->AddComponent<UILobby>();

    // The form in the middle: drag to turn it, tap to open the form inventory.
    GameObject* FormArea = CreateUiObject("FormArea", Root);
    Place(FormArea, kLobby.Form);
    auto* Picture = FormArea->AddComponent<Image>();
    Picture->color = Color::Clear(); // shown once the active form is known
    Picture->preserveAspect = true;
    Lobby->FormPicture = MakeRef(Picture);
    Orb::TapToModifyElement* Hint = TapToModifyElement::Build(Root);
    Place(&Hint->gameObject(), kLobby.TapHint);
    Lobby->TapToModifyElement = MakeRef(Hint);

    GameObject* Top = SlideGroup(Root, "TopGroup", kLobby.TopSlide);
    Orb::UIUserPanel* User = UIUserPanel::Build(Top);
    Place(&User->gameObject(), kLobby.UserPanel);
    Lobby->UIUserPanel = MakeRef(User);
    Lobby->RatingT = MakeRef(&User->RatingLabel->gameObject());

    // The resource bar slides on its own: a match search may keep it.
    GameObject* RessGroup = SlideGroup(Root, "RessGroup", kLobby.TopSlide);
    UILobbyRess* Ress = UILobbyRess::Build(RessGroup);
    Place(&Ress->gameObject(), kLobby.Ress);
    Lobby->LobbyRess = MakeRef(Ress);
    Lobby->SoftT = MakeRef(&Ress->SoftIcon->gameObject());
    Lobby->HardT = MakeRef(&Ress->HardIcon->gameObject());

    GameObject* Side = SlideGroup(Root, "SideGroup", kLobby.SideSlide);
    Orb::BottomButtons* Column = BottomButtons::Create(Side, true);
    Place(&Column->gameObject(), kLobby.Side);
    Lobby->SideButtons = MakeRef(Column);
    Button* AdsFree = Column->AddEntry("AdsFree", "art/lobby/NoAds.svg", "", {});
    Lobby->AdsFreeButton = MakeRef(AdsFree);
    Lobby->AdsFreeIcon = MakeRef(&AdsFree->gameObject());
    // The click holds a Ref and tests it, so it does nothing once the lobby is gone.
    Column->AddEntry("Stats", "art/lobby/Stats.svg", "", [Self = Lobby->SelfRef<UILobby>()] {
        if (Self) {
            Self->ShowStatsPanel();
        }
    });

    GameObject* Bottom = SlideGroup(Root, "BottomGroup", kLobby.BottomSlide);
    UIUnitInfo* Info = UIUnitInfo::Build(Bottom, kLobby.UnitInfo.Size);
    Place(&Info->gameObject(), kLobby.UnitInfo);
    Lobby->UnitInfo = MakeRef(Info);
    // No inventory entry is made here, so won cards get the form's name as their landing point.
    Lobby->FactoryT = MakeRef(&Info->FormName->gameObject());

    GameObject* Slots = CreateUiObject("UILootBoxes", Bottom);
    Place(Slots, kLobby.Boxes);
    Lobby->UIBoxes = MakeRef(Slots->AddComponent<UILootBoxes>());

    Button* Play = CreateButton("PlayButton", Bottom, "", {0.5f, 0}, kLobby.Play.Size);
    Place(&Play->gameObject(), kLobby.Play);
    Image* PlayImage = Play->gameObject().GetComponent<Image>();
    PlayImage->sprite = "art/lobby/PlayButton.svg";
    Play->gameObject().AddComponent<Lumo::ButtonAnimation>();
    Lobby->PlayButton = MakeRef(Play);
    // Without a child called "Label" PlayLabel stays null.
    if (GameObject* Label = Play->gameObject().transform().Find("Label")) {
        Lobby->PlayLabel = MakeRef(Label->GetComponent<Text>());
        Lobby->PlayLabel->fontSize = kLobby.PlayFont;
        Lobby->PlayLabel->bold = true;
        Lobby->PlayLabel->color = Color{0.18f, 0.1f, 0.02f, 1};
    }

    UIChooseModeButton* ModeButton = UIChooseModeButton::Build(Bottom, kLobby.Mode.Size);
    Place(&ModeButton->gameObject(), kLobby.Mode);
    Lobby->ChooseModeButton = MakeRef(ModeButton);

    Orb::BottomButtons* Bar = BottomButtons::Create(Bottom, false);
    // The strip spans the screen; its entries keep to the middle.
    auto* BarRect = Bar->gameObject().GetComponent<RectTransform>();
    BarRect->anchorMin = {0, 0};
    BarRect->anchorMax = {1, 0};
    BarRect->pivot = {0.5f, 0};
    // With the anchors at both sides, a width of 0 means exactly as wide as the parent. The
    // table's 1080 is therefore not read; its height of 170 is.
    BarRect->sizeDelta = {0, kLobby.Bar.Size.y};
    BarRect->anchoredPosition = kLobby.Bar.Offset;
    Image* BarBack = CreateImage("Back", &Bar->gameObject(), kLobby.BarColor);
    // The backing lets touches through instead of catching them.
    BarBack->raycastTarget = false;
    Lobby->BottomButtons = MakeRef(Bar);

    // Above the menu: panels made at run time, then the banners, then the flying rewards.
    for (auto [Name, Slot] :
         {std::pair{"UIPanels", &Lobby->UIPanels}, std::pair{"Banners", &Lobby->BannerLayer},
          std::pair{"FlyLayer", &Lobby->FlyLayer}}) {
        GameObject* Layer = CreateUiObject(Name, Root);
        Layer->GetComponent<RectTransform>()->Stretch();
        *Slot = MakeRef(Layer);
    }
    // These four panels go under UIPanels, which is null until the loop above has run.
    Lobby->GameModePanel = MakeRef(UIGameModePanel::Build(Lobby->UIPanels.Get(), Lobby));
    Lobby->NameEditPanel = MakeRef(UINameEditPanel::Build(Lobby->UIPanels.Get()));
    Lobby->StatsPanel = MakeRef(UIStatsPanel::Build(Lobby->UIPanels.Get()));
    Lobby->UpgradePopup = MakeRef(UIUpgradePopup::Build(Lobby->UIPanels.Get()));
    return Lobby;
}

} // namespace Orb
