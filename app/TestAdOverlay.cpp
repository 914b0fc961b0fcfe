/*
 * Shows a fake ad and reports its course through the caller's callbacks. Create builds the widgets
 * and attaches the component to the canvas root, Update counts left_ down, and Refresh derives the
 * texts and the button from left_ and the ad's kind. A rewarded ad gives its reward when the
 * countdown runs out, not on the click; the click only closes the overlay and reports it hidden.
 */
#include "app/TestAdOverlay.h"

#include "engine/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/ui/UI.h"

#include <cmath>
#include <string>

namespace app {

namespace {
const engine::Color kBackdrop{0.03f, 0.03f, 0.06f, 1};
const engine::Color kBanner{0.98f, 0.62f, 0.16f, 1};
const engine::Color kCard{0.22f, 0.16f, 0.45f, 1};
const engine::Color kCloseReady{0.3f, 0.78f, 0.42f, 1};
const engine::Color kSkip{0.35f, 0.35f, 0.42f, 1};
} // namespace

TestAdOverlay* TestAdOverlay::Create(engine::AdKind kind, float seconds, engine::AdShowCallbacks callbacks) {
    using namespace engine;
    Canvas* canvas = CreateCanvas("TestAd", kSortingOrder);
    GameObject* root = &canvas->gameObject();
    DontDestroyOnLoad(root);
    CreateImage("Backdrop", root, kBackdrop); // takes every touch meant for the game below

    Text* tag = CreateText("Tag", root, "TEST AD", 56);
    tag->bold = true;
    tag->color = kBanner;
    tag->gameObject().GetComponent<RectTransform>()->Place({0.5f, 0.93f}, {900, 90});

    Image* card = CreateImage("Card", root, kCard);
    card->gameObject().GetComponent<RectTransform>()->Place({0.5f, 0.55f}, {900, 900});
    Text* headline = CreateText("Headline", &card->gameObject(), "ORB ARENA", 120);
    headline->bold = true;
    headline->gameObject().GetComponent<RectTransform>()->Place({0.5f, 0.75f}, {860, 180});
    Text* pitch = CreateText("Pitch", &card->gameObject(),
                             kind == AdKind::Rewarded ? "Watch to the end to get your reward!"
                                                      : "Grow your orb. Beat them all.",
                             56);
    pitch->gameObject().GetComponent<RectTransform>()->Place({0.5f, 0.42f}, {820, 240});
    Image* banner = CreateImage("PlayNow", &card->gameObject(), kBanner);
    banner->gameObject().GetComponent<RectTransform>()->Place({0.5f, 0.14f}, {560, 130});
    Text* play = CreateText("Label", &banner->gameObject(), "PLAY NOW", 60);
    play->bold = true;
    play->color = Color::Black();

    Text* countdown = CreateText("Countdown", root, "", 60);
    countdown->gameObject().GetComponent<RectTransform>()->Place({0.5f, 0.16f}, {1000, 100});

    Button* close = CreateButton("CloseButton", root, "SKIP", {0.88f, 0.93f}, {200, 110});
    GameObject* label = close->gameObject().transform().Find("Label");

    auto* overlay = root->AddComponent<TestAdOverlay>();
    overlay->kind_ = kind;
    overlay->left_ = seconds;
    overlay->callbacks_ = std::move(callbacks);
    overlay->Countdown = MakeRef(countdown);
    overlay->CloseButton = MakeRef(close);
    // A button without a label leaves this reference empty, and Refresh then skips it.
    overlay->CloseLabel = MakeRef(label ? label->GetComponent<Text>() : nullptr);
    // The handler holds a checked reference, so a click that arrives after the component is gone
    // does nothing.
    auto self = overlay->SelfRef<TestAdOverlay>();
    overlay->closeClick_ = close->onClick.Add([self] {
        if (self) {
            self->OnCloseClick();
        }
    });
    // Sets texts and button before the first Update. It reads the kind, the time and the
    // references, so it has to follow their assignment.
    overlay->Refresh();
    return overlay;
}

void TestAdOverlay::Update() {
    if (closed_ || left_ <= 0) {
        return;
    }
    left_ -= engine().time().unscaledDeltaTime;
    if (left_ <= 0) {
        // Clamped so that SecondsLeft does not report a negative time after a long frame.
        left_ = 0;
        if (kind_ == engine::AdKind::Rewarded && !rewarded_) {
            // Set before the call, so RewardGiven is already true inside the callback.
            rewarded_ = true;
            if (callbacks_.onRewardReceived) {
                callbacks_.onRewardReceived();
            }
        }
    }
    Refresh();
}

void TestAdOverlay::Refresh() {
    // Rounds up: 4.2 shows 5 and 0.3 shows 1, so 0 is not shown while time is left.
    const int seconds = static_cast<int>(std::ceil(left_));
    const bool over = left_ <= 0;
    if (Countdown) {
        if (kind_ == engine::AdKind::Rewarded) {
            Countdown->text = over ? "Reward granted!" : "Reward in " + std::to_string(seconds) + " s";
        } else {
            Countdown->text = over ? "" : "You can close the ad in " + std::to_string(seconds) + " s";
        }
    }
    if (CloseButton) {
        // An interstitial can only be closed once its time is up; a rewarded video can be skipped.
        CloseButton->gameObject().SetActive(over || kind_ == engine::AdKind::Rewarded);
        if (auto* image = CloseButton->gameObject().GetComponent<engine::Image>()) {
            image->color = over ? kCloseReady : kSkip;
        }
    }
    if (CloseLabel) {
        CloseLabel->text = over ? "CLOSE" : "SKIP";
        CloseLabel->color = over ? engine::Color::Black() : engine::Color::White(); // on green, on slate
    }
}

void TestAdOverlay::OnCloseClick() {
    if (closed_) {
        return;
    }
    // A second click returns above, so onHidden runs at most once. It also stops Update, so
    // skipping a rewarded ad early gives no reward.
    closed_ = true;
    // Moved to a local because it is called last, after Destroy, and must not depend on this
    // object's members. Clearing the rest releases whatever the reward callback captured.
    auto hidden = std::move(callbacks_.onHidden);
    callbacks_ = {};
    engine::GameObject::Destroy(&gameObject());
    if (hidden) {
        hidden();
    }
}

} // namespace app
