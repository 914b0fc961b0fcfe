/*
 * Builds and runs two arcade screens: the chapter list and the message about newly opened content.
 * For each panel, Build creates the fixed widgets and stores references to them, then Init fills
 * in what depends on the config and progress, connects the clicks and shows the panel. Both draw
 * chapters through UIChapterView::Build, which turns a state and a ready-made label into one row.
 * Closing sets a flag first, so repeated clicks do nothing, then destroys the panel's object. The
 * play callback is copied out beforehand and runs last.
 */
#include "ui/UIArcadePanel.h"

#include "combat/modes/ArcadeConfigSO.h"
#include "combat/modes/ArcadeProgress.h"
#include "engine/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/ui/UI.h"
#include "services/Audio.h"
#include "services/Locale.h"

#include <algorithm>

namespace Orb {

namespace {

// Layout of the chapter screen and the new-chapter message (reference pixels of 1080 x 1920).
struct FArcadeLayout {
    engine::Color Dim{0.02f, 0.03f, 0.08f, 0.88f};
    engine::Vec2 Window{1000, 1560};
    engine::Color WindowColor{0.11f, 0.13f, 0.22f, 1};
    // The At values are fractions of the parent, with y growing upwards, and the Size values are
    // pixels.
    engine::Vec2 TitleAt{0.5f, 0.95f}, TitleSize{900, 100};
    int TitleFont = 72;
    engine::Vec2 IconsAt{0.5f, 0.83f}, IconsSize{900, 220};
    float IconSide = 110;
    int IconFont = 30;
    // Three chapters fill this height exactly: 3 * 290 + 2 * 30 = 930. A change to ChapterHeight
    // or ChapterGap has to be weighed against it.
    engine::Vec2 ChaptersAt{0.5f, 0.44f}, ChaptersSize{920, 930};
    float ChapterHeight = 290;
    float ChapterGap = 30;
    engine::Color ChapterColor{0.18f, 0.21f, 0.34f, 1};
    engine::Color CurrentColor{0.26f, 0.36f, 0.62f, 1};
    engine::Color OutlineColor{1, 0.8f, 0.3f, 1};
    float OutlineWidth = 8;
    engine::Color CompletedTextColor{0.5f, 0.95f, 0.55f, 1};
    engine::Color LockedTint{0.35f, 0.35f, 0.4f, 1};
    engine::Color Grey{0.4f, 0.4f, 0.45f, 1};
    engine::Vec2 PictureAt{0.19f, 0.5f}, PictureSize{280, 186};
    engine::Vec2 NameAt{0.64f, 0.68f}, NameSize{500, 80};
    int NameFont = 54;
    engine::Vec2 StateAt{0.64f, 0.32f}, StateSize{500, 70};
    int StateFont = 40;
    engine::Vec2 MarkAt{0.93f, 0.78f}, MarkSize{80, 80};
    engine::Vec2 CloseAt{0.5f, 0.045f}, CloseSize{420, 110};
    engine::Color CloseColor{0.78f, 0.82f, 0.93f, 1};
    // The new-chapter message.
    engine::Vec2 MessageWindow{940, 900};
    engine::Vec2 MessageTitleAt{0.5f, 0.88f};
    engine::Vec2 MessageSlotAt{0.5f, 0.5f}, MessageSlotSize{860, 330};
    engine::Vec2 MessageIconAt{0.5f, 0.52f}, MessageIconSize{260, 260};
    engine::Vec2 OkAt{0.5f, 0.1f}, OkSize{440, 120};
    engine::Color OkColor{0.3f, 0.75f, 0.4f, 1};
};
constexpr FArcadeLayout kLayout{};

// Replaces only the first "{0}". A text without the slot gets the value appended after a space, so
// "Finish {0}" and "Finish" both give "Finish Cave" for the value "Cave".
std::string Format(std::string Text, const std::string& Value) {
    if (const size_t Slot = Text.find("{0}"); Slot != std::string::npos) {
        return Text.replace(Slot, 3, Value);
    }
    return Text + " " + Value;
}

// Places a sprite at a fraction of its parent, keeping the sprite's proportions within Size. It
// takes no raycasts, so a picture lying on a button does not block the tap.
engine::Image* Picture(engine::GameObject* Parent, const char* Name, const std::string& Sprite,
                       engine::Vec2 At, engine::Vec2 Size) {
    engine::GameObject* G = engine::CreateUiObject(Name, Parent);
    G->GetComponent<engine::RectTransform>()->Place(At, Size);
    auto* I = G->AddComponent<engine::Image>();
    I->sprite = Sprite;
    I->preserveAspect = true;
    I->raycastTarget = false;
    return I;
}

} // namespace

// ---------------------------------------------------------------------------------- one chapter

std::string UIChapterView::ChapterName(const ArcadeChapter& Chapter) {
    // The sprite UID serves twice: it selects the picture through SpriteArt and, with "SID_" in
    // front, the name's text key. Changing a UID therefore needs a matching text entry as well.
    return Lumo::Locale::GetText("SID_" + Chapter.SpriteUID);
}

// Best and Stages matter only for CURRENT, and PreviousName only for LOCKED, so callers may pass
// dummies for the rest. A negative Best counts as 0: -1 with 10 stages ends in "0/10". LOCKED
// leaves the switch and gets its text from the last line.
std::string UIChapterView::StateText(EState State, int Best, int Stages, const std::string& PreviousName) {
    switch (State) {
    case EState::CURRENT:
        return Lumo::Locale::GetText("SID_BEST") + " " + std::to_string(std::max(Best, 0)) + "/" +
               std::to_string(Stages);
    case EState::COMPLETED:
        return Lumo::Locale::GetText("SID_COMPLETED");
    case EState::LOCKED:
        break;
    }
    return Format(Lumo::Locale::GetText("SID_COMPLETE_CH"), PreviousName);
}

UIChapterView* UIChapterView::Build(engine::GameObject* Parent, const ArcadeChapter& Chapter, EState State,
                                    const std::string& Label) {
    using namespace engine;
    const FArcadeLayout& L = kLayout;
    // Only the current chapter gets a button and an outline. In the other states View->Button and
    // View->Outline stay unset, which is why callers test Button before they use it.
    const bool bCurrent = State == EState::CURRENT;
    Image* Back = CreateImage("UIChapterView", Parent, bCurrent ? L.CurrentColor : L.ChapterColor);
    GameObject* Root = &Back->gameObject();
    auto* View = Root->AddComponent<UIChapterView>();
    View->State = State;
    if (bCurrent) {
        // The current chapter is the one a tap plays.
        auto* B = Root->AddComponent<engine::Button>();
        B->targetGraphic = MakeRef(static_cast<Graphic*>(Back));
        View->Button = MakeRef(B);
        // The outline: four strips along the edges.
        GameObject* Frame = CreateUiObject("Outline", Root);
        Frame->GetComponent<RectTransform>()->Stretch();
        const float T = L.OutlineWidth;
        struct FEdge {
            Vec2 Min, Max, Pivot, Size;
        };
        // In order: top, bottom, left, right. The anchors span one edge, so the zero in Size means
        // the full length of that edge and T is the thickness across it. The pivot lies on the
        // same edge, which keeps the strip inside the row: the top one covers the uppermost 8
        // pixels.
        for (const FEdge& E :
             {FEdge{{0, 1}, {1, 1}, {0.5f, 1}, {0, T}}, FEdge{{0, 0}, {1, 0}, {0.5f, 0}, {0, T}},
              FEdge{{0, 0}, {0, 1}, {0, 0.5f}, {T, 0}}, FEdge{{1, 0}, {1, 1}, {1, 0.5f}, {T, 0}}}) {
            Image* Strip = CreateImage("Edge", Frame, L.OutlineColor);
            Strip->raycastTarget = false;
            RectTransform* R = Strip->gameObject().GetComponent<RectTransform>();
            R->anchorMin = E.Min;
            R->anchorMax = E.Max;
            R->pivot = E.Pivot;
            R->anchoredPosition = {};
            R->sizeDelta = E.Size;
        }
        // A fully transparent image that gives Outline something to refer to. The visible strips
        // are separate images below it with their own colour.
        View->Outline = MakeRef(Frame->AddComponent<Image>());
        View->Outline->color = Color{0, 0, 0, 0};
        View->Outline->raycastTarget = false;
    } else {
        // Completed and locked rows take no taps.
        Back->raycastTarget = false;
    }
    Image* Main =
        Picture(Root, "MainImage", ArcadeConfigSO::SpriteArt(Chapter.SpriteUID), L.PictureAt, L.PictureSize);
    if (State == EState::LOCKED) {
        Main->color = L.LockedTint;
    }
    View->MainImage = MakeRef(Main);
    Text* Name = CreateText("ChapterNameLabel", Root, ChapterName(Chapter), static_cast<float>(L.NameFont));
    Name->bold = true;
    Name->gameObject().GetComponent<RectTransform>()->Place(L.NameAt, L.NameSize);
    View->ChapterNameLabel = MakeRef(Name);
    // One label object serves all three states, but its name and the field that refers to it vary:
    // LockedText for a locked chapter, BestLabel for a current or completed one. The other field
    // stays unset.
    Text* StateLabel = CreateText(State == EState::LOCKED ? "LockedText" : "BestLabel", Root, Label,
                                  static_cast<float>(L.StateFont));
    StateLabel->gameObject().GetComponent<RectTransform>()->Place(L.StateAt, L.StateSize);
    if (State == EState::COMPLETED) {
        StateLabel->color = L.CompletedTextColor;
        View->Checkmark = MakeRef(Picture(Root, "Checkmark", "art/supply/tick.svg", L.MarkAt, L.MarkSize));
    }
    if (State == EState::LOCKED) {
        StateLabel->color = Color{0.8f, 0.82f, 0.9f, 1};
        View->LockedText = MakeRef(StateLabel);
        Picture(Root, "Lock", "art/arcade/lock.svg", L.MarkAt, L.MarkSize);
    } else {
        View->BestLabel = MakeRef(StateLabel);
    }
    return View;
}

// ---------------------------------------------------------------------------------- the screen

UIArcadePanel* UIArcadePanel::Build(engine::GameObject* Parent) {
    using namespace engine;
    const FArcadeLayout& L = kLayout;
    GameObject* Root = CreateUiObject("UIArcadePanel", Parent);
    Root->GetComponent<RectTransform>()->Stretch();
    auto* Panel = Root->AddComponent<UIArcadePanel>();
    CreateImage("Dim", Root, L.Dim);
    Image* Window = CreateImage("Window", Root, L.WindowColor);
    Window->gameObject().GetComponent<RectTransform>()->Place({0.5f, 0.5f}, L.Window);
    GameObject* W = &Window->gameObject();
    Text* Title =
        CreateText("Title", W, Lumo::Locale::GetText("SID_ARCADE"), static_cast<float>(L.TitleFont));
    Title->bold = true;
    Title->gameObject().GetComponent<RectTransform>()->Place(L.TitleAt, L.TitleSize);
    // This parent and AllChaptersParent below are left empty here; Init fills them once the config
    // and progress are known.
    GameObject* Icons = CreateUiObject("DifficultyIconsParent", W);
    Icons->GetComponent<RectTransform>()->Place(L.IconsAt, L.IconsSize);
    Panel->DifficultyIconsParent = MakeRef(Icons);
    GameObject* Chapters = CreateUiObject("AllChaptersParent", W);
    Chapters->GetComponent<RectTransform>()->Place(L.ChaptersAt, L.ChaptersSize);
    Panel->AllChaptersParent = MakeRef(Chapters);
    Button* Close =
        CreateButton("CloseButton", W, Lumo::Locale::GetText("SID_NO_THANKS"), L.CloseAt, L.CloseSize);
    Close->gameObject().GetComponent<Image>()->color = L.CloseColor;
    Close->answersBack = true;
    Panel->CloseButton = MakeRef(Close);
    return Panel;
}

// Expects a freshly built panel and a single call, because it adds icons, rows, Views and click
// connections without removing earlier ones. OnPlay is read at the moment of the tap, so it may be
// set before or after this call.
void UIArcadePanel::Init(const ArcadeConfigSO& Config, const ArcadeProgress& Progress, int Best) {
    using namespace engine;
    const FArcadeLayout& L = kLayout;
    const int Difficulties = static_cast<int>(Config.AllDifficulties.size());
    // Past the last difficulty everything shows as done on the last one.
    const bool bAllDone = Progress.DifficultyIndex >= Difficulties;
    // With 3 difficulties an index of 3 gives bAllDone and Current 2. With none, the inner max
    // keeps the upper bound at 0 so that clamp gets a valid range; Current is then not used as an
    // index, since the loop is empty and the chapter block is skipped.
    const int Current = std::clamp(Progress.DifficultyIndex, 0, std::max(Difficulties - 1, 0));
    if (GameObject* Icons = DifficultyIconsParent.Get()) {
        for (int i = 0; i < Difficulties; ++i) {
            const Arcade& D = Config.AllDifficulties[static_cast<size_t>(i)];
            // Centres each icon in its equal share of the row: three difficulties give 1/6, 1/2
            // and 5/6.
            const float X = (static_cast<float>(i) + 0.5f) / static_cast<float>(Difficulties);
            // The current icon grows from 110 to 165 pixels. Once everything is done no icon is
            // enlarged.
            const bool bThis = i == Current && !bAllDone;
            const float Side = L.IconSide * (bThis ? 1.5f : 1.f);
            Image* Icon = Picture(Icons, "DifficultyImage", ArcadeConfigSO::SpriteArt(D.SpriteUID),
                                  {X, 0.64f}, {Side, Side});
            if (i > Current) {
                Icon->color = L.Grey;
            }
            // The tick is a child of the icon, so its position is a fraction of the icon and stays
            // near the lower right corner at either size. Its own 56 pixels do not change.
            if (i < Current || bAllDone) {
                Picture(&Icon->gameObject(), "Done", "art/supply/tick.svg", {0.85f, 0.15f}, {56, 56});
            }
            Text* Name = CreateText("DifficultyName", Icons, Lumo::Locale::GetText("SID_" + D.SpriteUID),
                                    static_cast<float>(L.IconFont));
            Name->gameObject().GetComponent<RectTransform>()->Place({X, 0.1f}, {L.IconsSize.x / 2, 44});
        }
    }
    GameObject* Parent = AllChaptersParent.Get();
    if (Parent && Difficulties > 0) {
        const Arcade& D = Config.AllDifficulties[static_cast<size_t>(Current)];
        const int Count = static_cast<int>(D.Chapters.size());
        const float Step = L.ChapterHeight + L.ChapterGap;
        for (int i = 0; i < Count; ++i) {
            const ArcadeChapter& Chapter = D.Chapters[static_cast<size_t>(i)];
            UIChapterView::EState State = UIChapterView::EState::LOCKED;
            // Rows before ChapterIndex are completed, the one at it is current and later ones are
            // locked. An index of 1 with three chapters gives completed, current, locked. The
            // bAllDone test comes first, so ChapterIndex has no say once all difficulties are
            // finished.
            if (bAllDone || i < Progress.ChapterIndex) {
                State = UIChapterView::EState::COMPLETED;
            } else if (i == Progress.ChapterIndex) {
                State = UIChapterView::EState::CURRENT;
            }
            // The first chapter has no predecessor, and the test also keeps i - 1 from going below
            // zero.
            const std::string Previous =
                i > 0 ? UIChapterView::ChapterName(D.Chapters[static_cast<size_t>(i - 1)]) : "";
            UIChapterView* View = UIChapterView::Build(
                Parent, Chapter, State,
                UIChapterView::StateText(State, Best, static_cast<int>(Chapter.Combats.size()), Previous));
            // Rows hang from the top centre of the parent, each offset to its own centre: -145,
            // -465 and -785 for the first three, a step of 290 + 30.
            View->gameObject().GetComponent<RectTransform>()->Place(
                {0.5f, 1.f}, {L.ChaptersSize.x, L.ChapterHeight},
                {0, -L.ChapterHeight / 2 - Step * static_cast<float>(i)});
            Views.push_back(MakeRef(View));
            if (View->Button) {
                // The handler keeps a reference it can test instead of a bare this, so a click
                // arriving after the panel is gone does nothing.
                const auto Self = SelfRef<UIArcadePanel>();
                clicks_.push_back(View->Button->onClick.Add([Self] {
                    // Without an OnPlay the tap is ignored and the panel stays open.
                    if (Self && !Self->bClosed && Self->OnPlay) {
                        Lumo::Audio::PlaySound("ButtonClick");
                        // Copied to a local because OnCloseClick destroys the panel's object, and
                        // OnPlay is a member of that panel. The battle thus starts after the panel
                        // has closed, and nothing reads Self afterwards.
                        const auto Play = Self->OnPlay;
                        Self->OnCloseClick();
                        Play();
                    }
                }));
            }
        }
    }
    if (CloseButton) {
        const auto Self = SelfRef<UIArcadePanel>();
        clicks_.push_back(CloseButton->onClick.Add([Self] {
            if (Self) {
                Self->OnCloseClick();
            }
        }));
    }
    Show();
    OnShowFinish();
}

void UIArcadePanel::OnCloseClick() {
    if (bClosed) {
        return;
    }
    // Set before any closing step, so a second call, from either button, returns above and the
    // object is destroyed once.
    bClosed = true;
    Close();
    OnCloseFinish();
    engine::GameObject::Destroy(&gameObject());
}

void UIArcadePanel::OnDestroy() {
    clicks_.clear();
}

// ---------------------------------------------------------------------------------- the message

NewChapterPanel* NewChapterPanel::Build(engine::GameObject* Parent) {
    using namespace engine;
    const FArcadeLayout& L = kLayout;
    GameObject* Root = CreateUiObject("NewChapterPanel", Parent);
    Root->GetComponent<RectTransform>()->Stretch();
    auto* Panel = Root->AddComponent<NewChapterPanel>();
    CreateImage("Background", Root, L.Dim);
    Image* Window = CreateImage("Window", Root, L.WindowColor);
    Window->gameObject().GetComponent<RectTransform>()->Place({0.5f, 0.5f}, L.MessageWindow);
    GameObject* W = &Window->gameObject();
    // Left empty because the wording depends on the result given to Init.
    Text* Title = CreateText("TitleText", W, "", static_cast<float>(L.TitleFont));
    Title->bold = true;
    Title->color = Color{1, 0.85f, 0.3f, 1};
    Title->gameObject().GetComponent<RectTransform>()->Place(L.MessageTitleAt, L.TitleSize);
    Panel->TitleText = MakeRef(Title);
    // The slot and the icon below share the middle of the window, and Init uses at most one of
    // them. The slot stays empty unless a chapter opened; the icon starts hidden and is switched
    // on only for a new difficulty.
    GameObject* Slot = CreateUiObject("ArcadeChapter", W);
    Slot->GetComponent<RectTransform>()->Place(L.MessageSlotAt, L.MessageSlotSize);
    Panel->ChapterSlot = MakeRef(Slot);
    Image* Icon = Picture(W, "DifficultyIcon", "", L.MessageIconAt, L.MessageIconSize);
    Icon->gameObject().SetActive(false);
    Panel->DifficultyIcon = MakeRef(Icon);
    Button* Ok = CreateButton("OkButton", W, Lumo::Locale::GetText("SID_PLAY"), L.OkAt, L.OkSize);
    Ok->gameObject().GetComponent<Image>()->color = L.OkColor;
    Panel->OkButton = MakeRef(Ok);
    return Panel;
}

// Progress must already point at the newly opened chapter or difficulty, since its indices are
// used for the lookup as they are. A title is set for each result: whatever is neither a new
// chapter nor a new difficulty reads "SID_ALL_COMPLETE".
void NewChapterPanel::Init(int ArcadeResult, const ArcadeConfigSO& Config, const ArcadeProgress& Progress) {
    const char* Title = ArcadeResult == ArcadeProgress::NEW_CHAPTER      ? "SID_NEW_CHAPTER"
                        : ArcadeResult == ArcadeProgress::NEW_DIFFICULTY ? "SID_NEW_DIFF"
                                                                         : "SID_ALL_COMPLETE";
    if (TitleText) {
        TitleText->text = Lumo::Locale::GetText(Title);
    }
    if (ArcadeResult == ArcadeProgress::NEW_CHAPTER && ChapterSlot) {
        // If the lookup finds no chapter the slot stays empty, while the title and the button
        // still work.
        if (const ArcadeChapter* Chapter =
                Config.GetCurrentChapter(Progress.DifficultyIndex, Progress.ChapterIndex)) {
            const auto Stages = static_cast<int>(Chapter->Combats.size());
            // A new chapter starts with a best of 0, so 10 stages show as "0/10". The previous
            // name is unused for CURRENT.
            UIChapterView* View =
                UIChapterView::Build(ChapterSlot.Get(), *Chapter, UIChapterView::EState::CURRENT,
                                     UIChapterView::StateText(UIChapterView::EState::CURRENT, 0, Stages, ""));
            View->gameObject().GetComponent<engine::RectTransform>()->Stretch();
            if (View->Button) {
                View->Button->interactable = false; // the message's own button plays
            }
        }
    } else if (ArcadeResult == ArcadeProgress::NEW_DIFFICULTY && DifficultyIcon) {
        if (const Arcade* D = Config.GetCurrentArcade(Progress.DifficultyIndex)) {
            DifficultyIcon->sprite = ArcadeConfigSO::SpriteArt(D->SpriteUID);
            DifficultyIcon->gameObject().SetActive(true);
        }
    }
    if (OkButton) {
        if (ArcadeResult == ArcadeProgress::ALL_DONE) {
            // Build labelled the button "SID_PLAY"; when everything is done that text is swapped.
            // The label is found by its object name, so renaming that child would leave the old
            // text in place.
            if (engine::GameObject* Label = OkButton->gameObject().transform().Find("Label")) {
                Label->GetComponent<engine::Text>()->text = Lumo::Locale::GetText("SID_NO_THANKS");
            }
        }
        const auto Self = SelfRef<NewChapterPanel>();
        clicks_.push_back(OkButton->onClick.Add([Self] {
            if (Self) {
                Self->OnButtonClick();
            }
        }));
    }
    Lumo::Audio::PlaySound("LocationComplete");
    Show();
    OnShowFinish();
}

// Closes the message whether or not OnPlay is set, and runs the callback only if there is one.
void NewChapterPanel::OnButtonClick() {
    if (bDone) {
        return;
    }
    bDone = true;
    // Copied before Destroy, for the call at the end must not depend on a member of the destroyed
    // panel.
    const auto Play = OnPlay;
    Close();
    OnCloseFinish();
    engine::GameObject::Destroy(&gameObject());
    if (Play) {
        Play();
    }
}

void NewChapterPanel::OnDestroy() {
    clicks_.clear();
}

} // namespace Orb
