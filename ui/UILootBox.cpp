/*
 * Draws one loot box slot from the box it is handed and builds the objects it draws on. Draw keeps
 * no state of the box: each call sets the markers, colours, picture and caption again, so it can
 * be repeated freely. Build leaves the buttons without handlers; UILootBoxes connects them and
 * supplies the box, the time left and the limit.
 */
#include "ui/UILootBox.h"

#include "core/TimerFormat.h"
#include "engine/object/GameObject.h"
#include "engine/ui/UI.h"
#include "meta/FLootBox.h"
#include "services/Locale.h"

namespace Orb {

using EState = Lumo::FLootBox::EState;

std::string UILootBox::BoxSprite(const std::string& BoxUID) {
    return "art/lootboxes/" + BoxUID + ".svg";
}

void UILootBox::Draw(const Lumo::FLootBox* Box, int SecondsLeft, bool bLimitReached) {
    // Index picks from BackgroundColors. The caption colour follows the same entry, so the two are
    // set together.
    auto Paint = [this](size_t Index) {
        if (Background) {
            Background->color = BackgroundColors[Index];
        }
        // The caption reads dark on a light slot and light on a dark one.
        if (Label) {
            const engine::Color& Back = BackgroundColors[Index];
            // Weighted brightness with the Rec. 709 factors. The ready colour gives about 0.73 and
            // the startable one about 0.52, both with dark text; the plain box colour gives about
            // 0.31, with white text.
            const float Light = 0.2126f * Back.r + 0.7152f * Back.g + 0.0722f * Back.b;
            Label->color = Light > 0.5f ? engine::Color{0.12f, 0.1f, 0.08f, 1} : engine::Color::White();
        }
    };
    if (ReadyMarker) {
        ReadyMarker->SetActive(Box && Box->State == EState::READY_TO_OPEN);
    }
    if (AdButton) {
        AdButton->gameObject().SetActive(Box && !Box->IsSupply() && Box->State == EState::OPENING);
    }
    // An empty slot is finished here, so the code below may use Box freely.
    if (!Box) {
        if (SlotButton) {
            SlotButton->interactable = false;
        }
        Paint(0);
        if (BoxImage) {
            BoxImage->gameObject().SetActive(false);
        }
        if (Label) {
            Label->text.clear();
        }
        return;
    }
    if (SlotButton) {
        SlotButton->interactable = true;
    }
    // The base colour for any box; the switch below paints over it for a startable or ready one.
    Paint(3);
    if (BoxImage) {
        BoxImage->sprite = BoxSprite(Box->UID);
        // A NEW box keeps its picture hidden until its state changes, which
        // UILootBoxes::ShowArrivals asks for.
        BoxImage->gameObject().SetActive(Box->State != EState::NEW);
    }
    std::string Text;
    switch (Box->State) {
    case EState::NONE:
    case EState::NEW:
    case EState::IDLE:
        Text = Lumo::Locale::GetText("SID_START");
        // The opening limit does not hold back supply boxes, so they keep the startable colour
        // when it is reached.
        if (!bLimitReached || Box->IsSupply()) {
            Paint(5);
        }
        break;
    case EState::OPENING:
        // The time can run out while the state is still OPENING; a word is shown then instead of a
        // zero time.
        Text = SecondsLeft > 0 ? Lumo::TimerFormat::ShortTime(SecondsLeft)
                               : Lumo::Locale::GetText("SID_OPENING");
        break;
    case EState::READY_TO_OPEN:
        Text = Lumo::Locale::GetText("SID_OPEN");
        Paint(4);
        break;
    }
    if (Label) {
        Label->text = Text;
    }
}

UILootBox* UILootBox::Build(engine::GameObject* Parent, int SlotNum, engine::Vec2 Anchor, engine::Vec2 Size) {
    using namespace engine;
    Button* Slot = CreateButton("LootBoxSlot" + std::to_string(SlotNum), Parent, "", Anchor, Size);
    GameObject* Root = &Slot->gameObject();
    // The centre pivot makes the arrival punch scale the slot around its middle.
    Root->GetComponent<RectTransform>()->pivot = {0.5f, 0.5f};
    auto* View = Root->AddComponent<UILootBox>();
    View->SlotNum = SlotNum;
    View->SlotButton = MakeRef(Slot);
    View->Background = MakeRef(Root->GetComponent<Image>());
    // The button's own label is hidden because the "State" caption made below takes its place.
    if (GameObject* Old = Root->transform().Find("Label")) {
        Old->SetActive(false);
    }

    GameObject* Picture = CreateUiObject("Box", Root);
    // Both sides come from the slot's width, so the picture area is square: a width of 200 gives
    // 144 by 144.
    Picture->GetComponent<RectTransform>()->Place({0.5f, 0.62f}, {Size.x * 0.72f, Size.x * 0.72f});
    Image* Chest = Picture->AddComponent<Image>();
    Chest->preserveAspect = true;
    Chest->raycastTarget = false;
    View->BoxImage = MakeRef(Chest);

    Text* Caption = CreateText("State", Root, "", 30);
    Caption->bold = true;
    Caption->gameObject().GetComponent<RectTransform>()->Place({0.5f, 0.13f}, {Size.x - 8, 44});
    View->Label = MakeRef(Caption);

    Image* Ready = CreateImage("ReadyMarker", Root, Color{1, 0.95f, 0.5f, 1});
    Ready->raycastTarget = false;
    Ready->gameObject().GetComponent<RectTransform>()->Place({0.5f, 0.97f}, {Size.x * 0.6f, 8});
    View->ReadyMarker = MakeRef(&Ready->gameObject());

    Button* Ad = CreateButton("AdButton", Root, "AD", {0.84f, 0.88f}, {64, 52});
    Ad->gameObject().GetComponent<Image>()->color = Color{0.3f, 0.75f, 1, 1};
    View->AdButton = MakeRef(Ad);
    return View;
}

} // namespace Orb
