/*
 * Shows a purchase dialog and passes the player's choice to a callback. Create lays out the card
 * from the Layout and Texts tables and wires both buttons to OnAnswer, which hands over true for
 * buy and false for cancel, once at most. Answering does not remove the panel: it stays on screen
 * until Close is called.
 */
#include "app/TestStorePanel.h"

#include "engine/object/GameObject.h"
#include "engine/ui/UI.h"

namespace app {

namespace {

// Positions are fractions of the parent, sizes are in canvas units. The banner has the card's
// width, 960, so the two should change together.
struct Layout {
    engine::Color backdrop{0.02f, 0.02f, 0.05f, 0.82f};
    engine::Color card{0.95f, 0.95f, 0.97f, 1};
    engine::Color banner{0.98f, 0.62f, 0.16f, 1};
    engine::Color ink{0.1f, 0.1f, 0.14f, 1};
    engine::Color note{0.75f, 0.2f, 0.15f, 1};
    engine::Color buy{0.18f, 0.62f, 0.3f, 1};
    engine::Color cancel{0.55f, 0.56f, 0.62f, 1};
    engine::Vec2 cardCentre{0.5f, 0.5f};
    engine::Vec2 cardSize{960, 900};
    engine::Vec2 bannerAt{0.5f, 0.92f};
    engine::Vec2 bannerSize{960, 130};
    engine::Vec2 titleAt{0.5f, 0.68f};
    engine::Vec2 titleSize{880, 200};
    engine::Vec2 priceAt{0.5f, 0.47f};
    engine::Vec2 priceSize{880, 150};
    engine::Vec2 noteAt{0.5f, 0.33f};
    engine::Vec2 noteSize{880, 110};
    engine::Vec2 buttonsAt{0.5f, 0.13f};
    // With 380 wide buttons, centres 215 either side of the middle leave a gap of 50, and the
    // outer edges at 405 stay inside the card's half width of 480.
    float buttonOffset = 215; // each button's centre from the card's middle
    engine::Vec2 buttonSize{380, 140};
    int bannerFont = 46;
    int titleFont = 60;
    int priceFont = 110;
    int noteFont = 36;
    int buttonFont = 52;
};
constexpr Layout kLayout{};

// Both language tables fill these by position, so a new or moved field needs the same change in
// each of them.
struct Texts {
    const char* banner;
    const char* buy;
    const char* cancel;
    const char* fail;
    const char* pending;
};
constexpr Texts kEnglish{"TEST STORE - NO REAL MONEY", "BUY", "CANCEL", "This store declines every payment",
                         "This store leaves every payment pending"};
constexpr Texts kRussian{"ТЕСТОВЫЙ МАГАЗИН - БЕЗ ДЕНЕГ", "КУПИТЬ", "ОТМЕНА",
                         "Этот магазин отклоняет все платежи", "Этот магазин оставляет платежи в ожидании"};

// Returns null when the button has no such child or the child has no text, so callers must check.
engine::Text* Label(engine::Button* button) {
    engine::GameObject* label = button->gameObject().transform().Find("Label");
    return label ? label->GetComponent<engine::Text>() : nullptr;
}

} // namespace

TestStorePanel* TestStorePanel::Create(const std::string& title, const std::string& price,
                                       TestStoreOutcome outcome, bool russian,
                                       std::function<void(bool)> onAnswer) {
    using namespace engine;
    const Layout& L = kLayout;
    const Texts& T = russian ? kRussian : kEnglish;
    Canvas* canvas = CreateCanvas("TestStore", kSortingOrder);
    GameObject* root = &canvas->gameObject();
    DontDestroyOnLoad(root);
    CreateImage("Backdrop", root, L.backdrop); // takes every touch meant for the game below

    Image* card = CreateImage("Card", root, L.card);
    card->gameObject().GetComponent<RectTransform>()->Place(L.cardCentre, L.cardSize);
    GameObject* c = &card->gameObject();
    Image* banner = CreateImage("Banner", c, L.banner);
    banner->gameObject().GetComponent<RectTransform>()->Place(L.bannerAt, L.bannerSize);
    Text* tag = CreateText("Label", &banner->gameObject(), T.banner, L.bannerFont);
    tag->bold = true;
    tag->color = L.ink;

    Text* name = CreateText("Title", c, title, L.titleFont);
    name->color = L.ink;
    name->bold = true;
    name->gameObject().GetComponent<RectTransform>()->Place(L.titleAt, L.titleSize);
    Text* cost = CreateText("Price", c, price, L.priceFont);
    cost->color = L.ink;
    cost->bold = true;
    cost->gameObject().GetComponent<RectTransform>()->Place(L.priceAt, L.priceSize);
    // The outcome only picks this note. Buy still answers true in a store that declines or leaves
    // payments pending, so the receiver of the answer has to apply the outcome. Any other outcome
    // leaves the note blank.
    const char* noteText = outcome == TestStoreOutcome::Fail      ? T.fail
                           : outcome == TestStoreOutcome::Pending ? T.pending
                                                                  : "";
    Text* note = CreateText("Note", c, noteText, L.noteFont);
    note->color = L.note;
    note->gameObject().GetComponent<RectTransform>()->Place(L.noteAt, L.noteSize);

    Button* buy = CreateButton("BuyButton", c, T.buy, L.buttonsAt, L.buttonSize);
    // Both buttons are created at the same point; this second placement shifts buy to the right
    // and the one below shifts cancel to the left. Without the offsets they would cover each
    // other.
    buy->gameObject().GetComponent<RectTransform>()->Place(L.buttonsAt, L.buttonSize, {L.buttonOffset, 0});
    buy->gameObject().GetComponent<Image>()->color = L.buy;
    Button* cancel = CreateButton("CancelButton", c, T.cancel, L.buttonsAt, L.buttonSize);
    cancel->gameObject().GetComponent<RectTransform>()->Place(L.buttonsAt, L.buttonSize,
                                                              {-L.buttonOffset, 0});
    cancel->gameObject().GetComponent<Image>()->color = L.cancel;
    for (Button* b : {buy, cancel}) {
        if (Text* t = Label(b)) {
            t->fontSize = L.buttonFont;
            t->bold = true;
        }
    }

    auto* panel = root->AddComponent<TestStorePanel>();
    panel->onAnswer_ = std::move(onAnswer);
    panel->BuyButton = MakeRef(buy);
    panel->CancelButton = MakeRef(cancel);
    panel->PriceText = MakeRef(cost);
    panel->TitleText = MakeRef(name);
    // Both handlers check this reference first, so a click after the panel is destroyed is
    // ignored.
    auto self = panel->SelfRef<TestStorePanel>();
    panel->buy_ = buy->onClick.Add([self] {
        if (self) {
            self->OnAnswer(true);
        }
    });
    panel->cancel_ = cancel->onClick.Add([self] {
        if (self) {
            self->OnAnswer(false);
        }
    });
    return panel;
}

void TestStorePanel::OnAnswer(bool buy) {
    // Taken out and cleared before the call, so a second click on either button finds nothing to
    // call. The local copy also lets the callback call Close, which empties the member, while it
    // is still running. The explicit clear matters because a moved-from std::function is not
    // guaranteed to be empty.
    auto answer = std::move(onAnswer_);
    onAnswer_ = {};
    if (answer) {
        answer(buy);
    }
}

void TestStorePanel::Close() {
    // Drops the callback without calling it: closing an unanswered panel sends no answer, so an
    // owner that needs one must handle that itself. The buttons are disconnected before the object
    // is destroyed, so no later click reaches it.
    onAnswer_ = {};
    buy_.Disconnect();
    cancel_.Disconnect();
    engine::GameObject::Destroy(&gameObject());
}

} // namespace app
