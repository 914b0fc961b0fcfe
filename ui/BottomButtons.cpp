/*
 * Builds icon buttons in code and keeps them in a list whose order is their order on screen.
 * AddEntry and RemoveEntry finish with Layout, which places the entries from the strip's current
 * size and shows or hides the strip. Layout runs only from those two, so the strip needs its size
 * before entries are added. Badges are created hidden with their entry and are later reached by
 * name; an unknown name is ignored.
 */
#include "ui/BottomButtons.h"

#include "engine/object/GameObject.h"
#include "engine/ui/UI.h"
#include "services/LocaleText.h"
#include "ui/ButtonAnimation.h"

#include <algorithm>

namespace Orb {

namespace {

struct BarLayout {
    float EntryWidth;  // widest entry of the bottom row
    float EntryHeight; // one entry of the side column
    float IconSize;
    float IconLift; // icon centre above the entry's centre (row: leaves room for the label)
    float LabelHeight;
    float LabelFont;
    float BadgeSize;
    float BadgeFont;
    engine::Color Plate;
    engine::Color Badge;
};
constexpr BarLayout kBar{216, 150, 96, 22, 44, 27, 52, 32, {1, 1, 1, 1}, {1, 1, 1, 1}};

// Entries keep to the portrait width even when the strip is wider.
constexpr float kReferenceWidth = 1080;

} // namespace

engine::Button* BottomButtons::AddEntry(const std::string& Name, const std::string& IconSprite,
                                        const std::string& LabelSID, std::function<void()> OnClick) {
    using namespace engine;
    // Clears the old entry of this name first, so names stay unique and Find has one match at
    // most. The replacement goes to the end of the list, not to the old place.
    RemoveEntry(Name);
    GameObject* Holder = CreateUiObject(Name, &gameObject());
    Image* Plate = Holder->AddComponent<Image>();
    Plate->color = kBar.Plate;
    Plate->sprite = "art/lobby/Slot.svg";
    auto* Btn = Holder->AddComponent<Button>();
    Btn->targetGraphic = MakeRef<Graphic>(Plate);
    Holder->AddComponent<Lumo::ButtonAnimation>();

    // The side column never shows a label, even when a key is given; its icon then sits in the
    // centre, without the lift.
    const bool bLabel = !LabelSID.empty() && !bVertical;
    Image* Icon = CreateImage("Icon", Holder);
    Icon->sprite = IconSprite;
    Icon->preserveAspect = true;
    // The icon takes no raycasts, so it can't catch a press meant for the plate beneath it.
    Icon->raycastTarget = false;
    Icon->gameObject().GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {kBar.IconSize, kBar.IconSize},
                                                            {0, bLabel ? kBar.IconLift : 0.f});
    if (bLabel) {
        Text* Label = CreateText("Label", Holder, LabelSID, kBar.LabelFont);
        Label->bold = true;
        Label->wrap = false;
        auto* R = Label->gameObject().GetComponent<RectTransform>();
        R->anchorMin = {0, 0};
        R->anchorMax = {1, 0};
        R->pivot = {0.5f, 0};
        R->sizeDelta = {0, kBar.LabelHeight};
        R->anchoredPosition = {0, 6};
        Lumo::LocaleText::Attach(Label);
    }
    Image* Badge = CreateImage("Badge", Holder, kBar.Badge);
    Badge->raycastTarget = false;
    Badge->sprite = "art/lobby/Badge.svg";
    // Moved in from the top right corner by half its size, 26 on each axis.
    Badge->gameObject().GetComponent<RectTransform>()->Place(
        {1, 1}, {kBar.BadgeSize, kBar.BadgeSize}, {-kBar.BadgeSize * 0.5f, -kBar.BadgeSize * 0.5f});
    Text* BadgeText = CreateText("Count", &Badge->gameObject(), "", kBar.BadgeFont);
    BadgeText->bold = true;
    BadgeText->wrap = false;
    Badge->gameObject().SetActive(false);

    FEntry E{Name, MakeRef(Btn), MakeRef(&Badge->gameObject()), MakeRef(BadgeText), 0, {}};
    if (OnClick) {
        E.Click = Btn->onClick.Add(std::move(OnClick));
    }
    entries_.push_back(std::move(E));
    Layout();
    return Btn;
}

void BottomButtons::RemoveEntry(const std::string& Name) {
    const auto It =
        std::find_if(entries_.begin(), entries_.end(), [&](const FEntry& E) { return E.Name == Name; });
    if (It == entries_.end()) {
        return;
    }
    // The button may already have been destroyed elsewhere; the entry is still dropped from the
    // list.
    if (It->Button) {
        engine::GameObject::Destroy(&It->Button->gameObject());
    }
    entries_.erase(It);
    Layout();
}

// The result points into the vector, so it holds only until the next add or remove.
const BottomButtons::FEntry* BottomButtons::Find(const std::string& Name) const {
    const auto It =
        std::find_if(entries_.begin(), entries_.end(), [&](const FEntry& E) { return E.Name == Name; });
    return It == entries_.end() ? nullptr : &*It;
}

engine::Button* BottomButtons::Entry(const std::string& Name) const {
    const FEntry* E = Find(Name);
    return E ? E->Button.Get() : nullptr;
}

void BottomButtons::SetBadge(const std::string& Name, int Count) {
    // The cast is sound because this method isn't const, so the list itself can be changed.
    auto* E = const_cast<FEntry*>(Find(Name));
    if (!E) {
        return;
    }
    // The stored count never goes below 0, and a count of 0 or less hides the marker.
    E->BadgeCount = std::max(0, Count);
    if (E->BadgeText) {
        E->BadgeText->text = std::to_string(Count);
    }
    if (E->Badge) {
        E->Badge->SetActive(Count > 0);
    }
}

int BottomButtons::BadgeCount(const std::string& Name) const {
    const FEntry* E = Find(Name);
    return E ? E->BadgeCount : 0;
}

void BottomButtons::Layout() {
    const engine::Vec2 Size = gameObject().GetComponent<engine::RectTransform>()->RectSize();
    const auto N = static_cast<float>(entries_.size());
    for (size_t I = 0; I < entries_.size(); ++I) {
        // An entry whose button has gone is skipped but still counts in N, so its slot stays
        // empty.
        if (!entries_[I].Button) {
            continue;
        }
        auto* R = entries_[I].Button->gameObject().GetComponent<engine::RectTransform>();
        const auto At = static_cast<float>(I);
        if (bVertical) {
            const float Step = kBar.EntryHeight + 16;
            // Steps down from the top edge by 166, the entry's 150 plus a gap of 16: the offsets
            // run -75, -241, -407.
            R->Place({0.5f, 1}, {Size.x, kBar.EntryHeight}, {0, -At * Step - kBar.EntryHeight * 0.5f});
        } else {
            // The narrowest limit wins. On a strip 1400 wide, 4 entries get 216 each, but 6 get
            // 1080 / 6 = 180. N can't be 0 inside the loop.
            const float Width = std::min({kBar.EntryWidth, Size.x / N, kReferenceWidth / N});
            // Centres the row on the strip: 4 entries of width 216 sit at -324, -108, 108 and 324.
            // Taking 12 off the width leaves a gap between neighbours.
            R->Place({0.5f, 0.5f}, {Width - 12, Size.y - 12}, {(At - (N - 1) * 0.5f) * Width, 0});
        }
    }
    // Nothing to offer: no empty strip either.
    gameObject().SetActive(!entries_.empty());
}

BottomButtons* BottomButtons::Create(engine::GameObject* Parent, bool bVertical) {
    engine::GameObject* G = engine::CreateUiObject(bVertical ? "SideButtons" : "BottomButtons", Parent);
    auto* Bar = G->AddComponent<BottomButtons>();
    Bar->bVertical = bVertical;
    // Starts hidden; the first AddEntry shows it through Layout.
    G->SetActive(false);
    return Bar;
}

} // namespace Orb
