/*
 * Builds the name editor and its on-screen keyboard, and edits the name as UTF-8 text. Build makes
 * the widgets once and leaves them hidden; Open fills in the current name and shows them. Key
 * clicks go to Type, Erase, SwitchAlphabet or Submit, which work on typed_, and Redraw copies
 * typed_ to the field after an edit. Submit closes the panel only if OnDone accepts the text. The
 * letter buttons are shared by both alphabets, and LayoutKeys relabels them.
 */
#include "ui/UINameEditPanel.h"

#include "engine/object/GameObject.h"
#include "engine/ui/UI.h"
#include "services/LocaleText.h"
#include "ui/ButtonAnimation.h"
#include "ui/WidgetBoxLayout.h"

#include <array>

namespace Orb {

namespace {

// The keyboard's grid: ten keys a row (the 33 Cyrillic letters take rows 1 to 4 above the last).
constexpr int kColumns = 10;

// The sizes depend on each other. Ten keys of 92 with nine gaps of 8 take 992 of the window's
// 1040, and the sixth row ends at 260 + 5 * 108 + 100 = 900 of its 1060. Larger keys need a larger
// window.
struct NameEditLayout {
    engine::Color Dim{0.02f, 0.03f, 0.08f, 0.85f};
    engine::Color Window{0.12f, 0.15f, 0.3f, 1};
    engine::Color Key{0.85f, 0.88f, 0.95f, 1};
    engine::Color Ok{1.f, 0.76f, 0.2f, 1};
    engine::Color FieldBack{0.04f, 0.05f, 0.12f, 1};
    engine::Vec2 WindowSize{1040, 1060};
    WidgetBox Title{{0.5f, 1}, {700, 90}, {0, -20}};
    float TitleFont = 52;
    WidgetBox Field{{0.5f, 1}, {900, 120}, {0, -120}};
    float FieldFont = 60;
    engine::Vec2 KeySize{92, 100};
    float KeyGap = 8;
    float KeyFont = 44;
    float AlphabetFont = 34;
    float KeysTop = 260; // from the window's top
    WidgetBox Close{{1, 1}, {100, 100}, {-70, -70}};
};
// The pointer argument is unused and only selects this overload by type. A field added to the
// struct must be listed here as well to be part of the record.
constexpr auto JsonFieldsOf(const NameEditLayout*) {
    using namespace ScreenLayout;
    using L = NameEditLayout;
    return Lumo::JsonFields::Record(
        "NameEdit", Colour("Dim", &L::Dim), Colour("Window", &L::Window), Colour("Key", &L::Key),
        Colour("Ok", &L::Ok), Colour("FieldBack", &L::FieldBack), Size("WindowSize", &L::WindowSize),
        Field("Title", &L::Title), Font("TitleFont", &L::TitleFont), Field("Field", &L::Field),
        Font("FieldFont", &L::FieldFont), Size("KeySize", &L::KeySize), Size("KeyGap", &L::KeyGap),
        Font("KeyFont", &L::KeyFont), Font("AlphabetFont", &L::AlphabetFont), Size("KeysTop", &L::KeysTop),
        Field("Close", &L::Close));
}
constexpr const char* kScreen = "NameEdit";

constexpr std::array<const char*, 26> kLatin{"Q", "W", "E", "R", "T", "Y", "U", "I", "O", "P", "A", "S", "D",
                                             "F", "G", "H", "J", "K", "L", "Z", "X", "C", "V", "B", "N", "M"};
// The longer of the two alphabets, so Build makes one letter button per entry here. An alphabet
// with more letters than this would lose its last ones.
constexpr std::array<const char*, 33> kCyrillic{"Й", "Ц", "У", "К", "Е", "Н", "Г", "Ш", "Щ", "З", "Х",
                                                "Ф", "Ы", "В", "А", "П", "Р", "О", "Л", "Д", "Ж", "Э",
                                                "Я", "Ч", "С", "М", "И", "Т", "Ь", "Б", "Ю", "Ъ", "Ё"};
constexpr std::array<const char*, 10> kDigits{"1", "2", "3", "4", "5", "6", "7", "8", "9", "0"};

engine::Text* LabelOf(engine::Button& B) {
    engine::GameObject* L = B.gameObject().transform().Find("Label");
    return L ? L->GetComponent<engine::Text>() : nullptr;
}

} // namespace

size_t Utf8Length(const std::string& Text) {
    size_t N = 0;
    for (const char C : Text) {
        // Continuation bytes have the form 10xxxxxx and are not counted. "Й" is D0 99: D0 masked
        // with C0 gives C0 and counts, 99 gives 80 and does not, so the length is 1.
        N += (static_cast<unsigned char>(C) & 0xC0) != 0x80;
    }
    return N;
}

void UINameEditPanel::Open(const std::string& Current) {
    // The name is taken whole even if it is longer than MaxCharacters; Type then adds nothing
    // until enough has been erased.
    typed_ = Current;
    gameObject().SetActive(true);
    transform().SetAsLastSibling();
    Redraw();
}

void UINameEditPanel::Close() {
    gameObject().SetActive(false);
}

void UINameEditPanel::Type(const std::string& Character) {
    // The limit is in characters, not bytes: fifteen Cyrillic letters fit although they take 30
    // bytes.
    if (Utf8Length(typed_) < MaxCharacters) {
        typed_ += Character;
        Redraw();
    }
}

void UINameEditPanel::Erase() {
    while (!typed_.empty()) {
        const auto Last = static_cast<unsigned char>(typed_.back());
        typed_.pop_back();
        // Bytes come off the end until a lead byte has gone. For "Й" that is 99, then D0, then
        // stop; an ASCII letter stops after one. Stopping earlier would leave a broken sequence.
        // An empty name falls straight through.
        if ((Last & 0xC0) != 0x80) {
            break;
        }
    }
    Redraw();
}

void UINameEditPanel::SwitchAlphabet() {
    bCyrillic = !bCyrillic;
    LayoutKeys();
}

void UINameEditPanel::Submit() {
    // Without a handler, or when it refuses the name, the panel stays open with the text kept for
    // correction.
    if (OnDone && OnDone(typed_)) {
        Close();
    }
}

void UINameEditPanel::Redraw() {
    if (Field) {
        // The underscore stands in for a cursor; it is only in the label and never reaches typed_
        // or OnDone.
        Field->text = typed_ + "_";
    }
}

void UINameEditPanel::LayoutKeys() {
    for (size_t I = 0; I < letterKeys_.size(); ++I) {
        engine::Button* B = letterKeys_[I].Get();
        if (!B) {
            continue;
        }
        const char* Letter = bCyrillic ? (I < kCyrillic.size() ? kCyrillic[I] : nullptr)
                                       : (I < kLatin.size() ? kLatin[I] : nullptr);
        // Buttons beyond the alphabet's end are hidden: with 26 Latin letters, buttons 26 to 32
        // go, and they come back when Cyrillic is chosen.
        B->gameObject().SetActive(Letter != nullptr);
        if (engine::Text* L = LabelOf(*B); L && Letter) {
            L->text = Letter;
        }
    }
}

ScreenLayout::Entry UINameEditPanel::LayoutFile() {
    return ScreenLayout::EntryOf<NameEditLayout>(kScreen);
}

UINameEditPanel* UINameEditPanel::Build(engine::GameObject* Parent) {
    using namespace engine;
    const NameEditLayout& Lay = ScreenLayout::Get<NameEditLayout>(kScreen);
    GameObject* Root = CreateUiObject("UINameEditPanel", Parent);
    Root->GetComponent<RectTransform>()->Stretch();
    auto* Panel = Root->AddComponent<UINameEditPanel>();
    // Created before the window, so it lies behind it and leaves the keys free to be pressed.
    CreateImage("Dim", Root, Lay.Dim); // takes every tap outside the window
    GameObject* Window = CreateUiObject("Window", Root);
    Window->GetComponent<RectTransform>()->Place({0.5f, 0.5f}, Lay.WindowSize);
    Image* WindowImage = Window->AddComponent<Image>();
    WindowImage->color = Lay.Window;
    WindowImage->sprite = "art/lobby/Slot.svg";

    Text* Title = CreateText("Title", Window, "SID_YOUR_NAME", Lay.TitleFont);
    Title->bold = true;
    Title->wrap = false;
    Title->gameObject().GetComponent<RectTransform>()->Place(Lay.Title.anchor, Lay.Title.size,
                                                             Lay.Title.offset);
    Lumo::LocaleText::Attach(Title);

    Image* FieldBack = CreateImage("FieldBack", Window, Lay.FieldBack);
    FieldBack->raycastTarget = false;
    FieldBack->gameObject().GetComponent<RectTransform>()->Place(Lay.Field.anchor, Lay.Field.size,
                                                                 Lay.Field.offset);
    Text* Field = CreateText("Field", &FieldBack->gameObject(), "", Lay.FieldFont);
    Field->bold = true;
    Field->wrap = false;
    Panel->Field = MakeRef(Field);

    // Column and Width count in keys, and a wide key also covers the gaps inside it. Space, at
    // column 3 with width 3, is 3 * 92 + 2 * 8 = 292 wide. Left is -496, so its x is -496 + 300 +
    // 146 = -50; in row 5 its y is -260 - 540 - 50 = -850, measured down from the window's top.
    auto Key = [&](const std::string& Name, const std::string& Label, int Row, float Column, float Width) {
        const float Step = Lay.KeySize.x + Lay.KeyGap;
        const float Left = -(static_cast<float>(kColumns) * Step - Lay.KeyGap) * 0.5f;
        const float W = Width * Lay.KeySize.x + (Width - 1) * Lay.KeyGap;
        Button* B = CreateButton(Name, Window, Label, {0.5f, 1}, {W, Lay.KeySize.y});
        B->gameObject().GetComponent<RectTransform>()->anchoredPosition = {
            Left + Column * Step + W * 0.5f,
            -Lay.KeysTop - static_cast<float>(Row) * (Lay.KeySize.y + Lay.KeyGap) - Lay.KeySize.y * 0.5f};
        B->gameObject().GetComponent<Image>()->color = Lay.Key;
        B->gameObject().AddComponent<Lumo::ButtonAnimation>();
        if (Text* L = LabelOf(*B)) {
            L->fontSize = Lay.KeyFont;
            L->bold = true;
            L->wrap = false;
        }
        return B;
    };
    const auto Self = MakeRef(Panel);
    for (size_t I = 0; I < kDigits.size(); ++I) {
        Button* B = Key(std::string("Key") + kDigits[I], kDigits[I], 0, static_cast<float>(I), 1);
        Panel->clicks_.push_back(B->onClick.Add([Self, D = std::string(kDigits[I])] {
            if (Self) {
                Self->Type(D);
            }
        }));
    }
    for (size_t I = 0; I < kCyrillic.size(); ++I) {
        // Row 0 holds the digits, so letters start at row 1: letter 10 opens row 2, and letter 32
        // lands in row 4, column 2.
        const int Row = 1 + static_cast<int>(I) / kColumns;
        Button* B = Key("Letter" + std::to_string(I), "", Row, static_cast<float>(I % kColumns), 1);
        const auto BRef = MakeRef(B);
        // The letter is read from the label at the moment of the click, so switching alphabets
        // needs new labels but no new connections.
        Panel->clicks_.push_back(B->onClick.Add([Self, BRef] {
            if (Self && BRef) {
                if (Text* L = LabelOf(*BRef)) {
                    Self->Type(L->text);
                }
            }
        }));
        // Added in index order, because LayoutKeys takes the position in this list as the letter's
        // position in the alphabet.
        Panel->letterKeys_.push_back(BRef);
    }
    // The last row: alphabet, space, delete, OK; close in the corner.
    const int Last = 5;
    // The widths 3 + 3 + 2 + 2 fill the ten columns exactly; widening one key means narrowing
    // another.
    Button* Alphabet = Key("Alphabet", "ABC/АБВ", Last, 0, 3);
    Button* Space = Key("Space", "", Last, 3, 3);
    Button* Delete = Key("Delete", "<", Last, 6, 2);
    Button* Ok = Key("OkButton", "OK", Last, 8, 2);
    Ok->gameObject().GetComponent<Image>()->color = Lay.Ok;
    if (Text* L = LabelOf(*Alphabet)) {
        L->fontSize = Lay.AlphabetFont;
    }
    Panel->clicks_.push_back(Alphabet->onClick.Add([Self] {
        if (Self) {
            Self->SwitchAlphabet();
        }
    }));
    Panel->clicks_.push_back(Space->onClick.Add([Self] {
        if (Self) {
            Self->Type(" ");
        }
    }));
    Panel->clicks_.push_back(Delete->onClick.Add([Self] {
        if (Self) {
            Self->Erase();
        }
    }));
    Panel->clicks_.push_back(Ok->onClick.Add([Self] {
        if (Self) {
            Self->Submit();
        }
    }));
    Panel->OkButton = MakeRef(Ok);

    Button* CloseB = CreateButton("CloseButton", Window, "", Lay.Close.anchor, Lay.Close.size);
    CloseB->gameObject().GetComponent<RectTransform>()->anchoredPosition = Lay.Close.offset;
    CloseB->gameObject().GetComponent<Image>()->sprite = "art/lobby/Close.svg";
    // The button shows only its icon, so the label child that came with it is removed.
    GameObject::Destroy(CloseB->gameObject().transform().Find("Label"));
    Panel->clicks_.push_back(CloseB->onClick.Add([Self] {
        if (Self) {
            Self->Close();
        }
    }));
    CloseB->answersBack = true;
    Panel->CloseButton = MakeRef(CloseB);
    // The letter buttons were made with empty labels; this gives them their first letters, Latin
    // because bCyrillic starts false.
    Panel->LayoutKeys();
    Root->SetActive(false);
    return Panel;
}

} // namespace Orb
