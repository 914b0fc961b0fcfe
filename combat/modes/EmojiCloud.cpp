/*
 * Builds the emoji picker and runs it from opening to choice. Create lays out the button, the tap
 * catcher and the closed cloud, and Init later adds one icon per emoji of the controller. The
 * cloud and the controller may start in either order; each tries to bring about the fill, and Init
 * lets only the first attempt through. A tapped icon goes through OnEmojiClick to the controller's
 * Show and then closes the cloud.
 */
#include "combat/modes/EmojiCloud.h"

#include "combat/actors/CombatPawn.h"
#include "combat/modes/CombatGameMode.h"
#include "combat/modes/PawnEmoji.h"
#include "engine/object/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenRunner.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"

namespace Orb {

namespace {
constexpr float IconSize = 120;
constexpr float IconGap = 16;
constexpr int Columns = 3;

// Any running tween on the transform is stopped first, so a quick open and close do not pull the
// scale in two directions. Without a tween system the final scale is set at once. The z scale
// stays 1.
void ScaleTo(engine::Engine& E, engine::GameObject& Object, float To) {
    engine::Transform& T = Object.transform();
    engine::tween::Kill(T);
    if (E.GetSystem<engine::TweenRunner>() == nullptr) {
        T.SetLocalScale({To, To, 1});
        return;
    }
    engine::tween::Scale(T, engine::Vec3{To, To, 1}, EmojiCloud::ScaleSeconds);
}
} // namespace

void EmojiCloud::Init(const std::map<EEmojiType, engine::Ref<PawnEmoji>>& EmojiData) {
    // Once: the template is gone after the first.
    if (!Parent || !EmojiIcon) {
        return;
    }
    int Slot = 0;
    // The map is ordered by type, so the icons follow the enum's order and a missing type leaves
    // no hole in the grid.
    for (const auto& [Type, Emoji] : EmojiData) {
        engine::GameObject* Icon = engine::CreateUiObject(PawnEmoji::TypeName(Type), Parent.Get());
        const int Row = Slot / Columns, Column = Slot % Columns;
        // Positions are icon centres measured from the top left corner, with y going down as
        // negative. Slot 4 is row 1, column 1: x = 16 + 60 + 136 = 212 and y = -212.
        Icon->GetComponent<engine::RectTransform>()->Place(
            {0, 1}, {IconSize, IconSize},
            {IconGap + IconSize / 2 + static_cast<float>(Column) * (IconSize + IconGap),
             -IconGap - IconSize / 2 - static_cast<float>(Row) * (IconSize + IconGap)});
        auto* Back = Icon->AddComponent<engine::Image>();
        Back->color = engine::Color{1, 1, 1, 0.08f};
        engine::Image* Face = engine::CreateImage("Face", Icon);
        const auto Index = static_cast<size_t>(Type);
        Face->sprite = Index < EmojiSprites.size() ? EmojiSprites[Index] : "";
        Face->preserveAspect = true;
        // The face covers the button's background, so it must not take the tap meant for the
        // button.
        Face->raycastTarget = false;
        auto* Button = Icon->AddComponent<engine::Button>();
        // The type is copied into the handler, which runs long after this loop step has ended.
        Connections.push_back(Button->onClick.Add([this, T = Type] { OnEmojiClick(T); }));
        Icons[Type] = engine::MakeRef(Button);
        ++Slot;
    }
    // Clearing the reference is what makes the guard at the top turn away a second call, which
    // would otherwise add every icon again.
    engine::GameObject::Destroy(EmojiIcon.Get());
    EmojiIcon = {};
}

// If the controller has already collected its emoji, the cloud fills itself here. If not, the map
// is still empty and the cloud just registers itself, so that the controller's own Start calls
// Init. A cloud that finds another one registered is left unfilled.
void EmojiCloud::Start() {
    if (!CombatGameMode::Exist()) {
        return;
    }
    EmojiController* Emo = CombatGameMode::I()->Emo.Get();
    if (!Emo) {
        return;
    }
    if (!Emo->EmojiCloudRef) {
        Emo->EmojiCloudRef = SelfRef<EmojiCloud>();
    }
    // The controller started first and had no cloud to fill then.
    if (Emo->EmojiCloudRef.Get() == this && !Emo->Emoji.empty()) {
        Init(Emo->Emoji);
    }
}

void EmojiCloud::ShowEmojiCloud() {
    bOpen = true;
    if (Cloud) {
        Cloud->SetActive(true);
        ScaleTo(engine(), *Cloud, 1);
    }
    if (Missclick) {
        Missclick->SetActive(true);
    }
}

// The open flag and the catcher go off at once, so the screen takes taps again while the cloud is
// still shrinking. The cloud object stays active at scale 0.
void EmojiCloud::HideEmojiCloud() {
    bOpen = false;
    if (Missclick) {
        Missclick->SetActive(false);
    }
    if (Cloud) {
        ScaleTo(engine(), *Cloud, 0);
    }
}

bool EmojiCloud::IsOpen() const {
    return bOpen;
}

void EmojiCloud::OnEmojiClick(EEmojiType Type) {
    if (CombatGameMode::Exist()) {
        CombatGameMode* Mode = CombatGameMode::I();
        CombatPawn* Hero = Mode->CState.GetPlayerHero();
        if (Hero && Mode->Emo) {
            Mode->Emo->Show(Type, &Hero->transform());
        }
    }
    // Closes in every case, also when the controller dropped the request because that emoji was in
    // use.
    HideEmojiCloud();
}

EmojiCloud* EmojiCloud::Create(engine::GameObject* ParentObject) {
    engine::GameObject* Root = engine::CreateUiObject("EmojiCloud", ParentObject);
    auto* RootRect = Root->GetComponent<engine::RectTransform>();
    RootRect->anchorMin = {0, 0};
    RootRect->anchorMax = {1, 1};
    RootRect->sizeDelta = {0, 0};

    // Under the cloud, over the rest of the screen: a tap beside the cloud closes it.
    engine::GameObject* Catcher = engine::CreateUiObject("Missclick", Root);
    auto* CatcherRect = Catcher->GetComponent<engine::RectTransform>();
    CatcherRect->anchorMin = {0, 0};
    CatcherRect->anchorMax = {1, 1};
    CatcherRect->sizeDelta = {0, 0};
    // Nearly transparent, so the catcher covers the screen for taps without visibly dimming it.
    Catcher->AddComponent<engine::Image>()->color = engine::Color{0, 0, 0, 0.01f};
    auto* CatcherButton = Catcher->AddComponent<engine::Button>();
    Catcher->SetActive(false);

    // Second row, right, inside the margin.
    engine::GameObject* Open = engine::CreateUiObject("EmojiButton", Root);
    auto* OpenRect = Open->GetComponent<engine::RectTransform>();
    OpenRect->anchorMin = OpenRect->anchorMax = {1, 0.905f};
    OpenRect->pivot = {1, 0.5f};
    OpenRect->anchoredPosition = {-40, 0};
    OpenRect->sizeDelta = {96, 96};
    auto* OpenImage = Open->AddComponent<engine::Image>();
    OpenImage->sprite = "art/hud/emoji_button.svg";
    OpenImage->preserveAspect = true;
    auto* OpenButton = Open->AddComponent<engine::Button>();

    // Room for two rows of three: 16 + 3 * 136 = 424 wide and 16 + 2 * 136 = 288 high. The six
    // emoji types fill it exactly, so a seventh needs a third row here.
    const float CloudW = IconGap + Columns * (IconSize + IconGap);
    const float CloudH = IconGap + 2 * (IconSize + IconGap);
    engine::GameObject* CloudObject = engine::CreateUiObject("Cloud", Root);
    auto* CloudRect = CloudObject->GetComponent<engine::RectTransform>();
    CloudRect->anchorMin = CloudRect->anchorMax = {1, 0.905f};
    CloudRect->pivot = {1, 1};
    // Measured from the same anchor as the button's centre. The button reaches 48 down, so the
    // cloud's top edge at 60 leaves a gap of 12.
    CloudRect->anchoredPosition = {-40, -60};
    CloudRect->sizeDelta = {CloudW, CloudH};
    CloudObject->AddComponent<engine::Image>()->color = engine::Color{0.06f, 0.07f, 0.16f, 0.92f};
    // Closed means scaled to nothing, not inactive; ShowEmojiCloud grows it from here.
    CloudObject->transform().SetLocalScale({0, 0, 1});
    engine::GameObject* Icons = engine::CreateUiObject("Icons", CloudObject);
    auto* IconsRect = Icons->GetComponent<engine::RectTransform>();
    IconsRect->anchorMin = {0, 0};
    IconsRect->anchorMax = {1, 1};
    IconsRect->sizeDelta = {0, 0};
    // Init builds its icons from new objects; the template serves as the mark that the cloud has
    // not been filled yet.
    engine::GameObject* Template = engine::CreateUiObject("EmojiIcon", Icons);
    Template->SetActive(false);

    auto* Picker = Root->AddComponent<EmojiCloud>();
    Picker->Parent = engine::MakeRef(Icons);
    Picker->Cloud = engine::MakeRef(CloudObject);
    Picker->Missclick = engine::MakeRef(Catcher);
    Picker->MissclickButton = engine::MakeRef(CatcherButton);
    Picker->OpenButton = engine::MakeRef(OpenButton);
    Picker->EmojiIcon = engine::MakeRef(Template);
    // Pushed in enum order, so a type's number is its index in EmojiSprites. The loop relies on
    // EmojiShocked being the last type and on the values having no gaps.
    for (int T = 0; T <= static_cast<int>(EEmojiType::EmojiShocked); ++T) {
        Picker->EmojiSprites.push_back(std::string("art/emoji/") +
                                       PawnEmoji::TypeName(static_cast<EEmojiType>(T)) + ".svg");
    }
    Picker->Connections.push_back(OpenButton->onClick.Add([Picker] { Picker->ShowEmojiCloud(); }));
    Picker->Connections.push_back(CatcherButton->onClick.Add([Picker] { Picker->HideEmojiCloud(); }));
    return Picker;
}

} // namespace Orb
