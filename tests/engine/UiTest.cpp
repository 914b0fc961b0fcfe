/*
 * Exercises the UI layer of the engine: canvas scaling, anchored layout, pointer hits, buttons,
 * sliders and the list of draw commands. The fixture owns an engine with a UISystem, and its
 * helpers submit one frame of pointer events and run one tick, so input takes the same path as in
 * a running program. Clicks are recorded by button name, and most tests compare those names,
 * screen rectangles or draw commands with hand-computed values. Layout offsets count upwards from
 * the bottom, while screen rectangles count downwards from the top. Tests that set no screen size
 * expect coordinates for 1080 by 1920.
 */
#include "engine/ui/UI.h"

#include "engine/Engine.h"
#include "engine/render/DrawList.h"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using namespace engine;

class UiTest : public testing::Test {
protected:
    UiTest() { eng.AddSystem<UISystem>(); }

    void SetScreen(float w, float h) { eng.input().screenSize = {w, h}; }

    // Puts all the events into a single input frame and runs one tick, so they are handled in
    // order within that tick. Events meant for separate frames need separate calls.
    void Pointer(std::vector<PointerEvent> events) {
        InputFrame f;
        f.pointer = std::move(events);
        eng.input().Submit(std::move(f));
        eng.Tick(1.f / 60.f);
    }
    // Press and release share one frame, which must still count as a click.
    void Click(Vec2 p) { Pointer({{PointerEvent::Kind::Down, p}, {PointerEvent::Kind::Up, p}}); }

    // A button that appends its name to `clicks` when clicked.
    Button* MakeButton(const std::string& name, GameObject* parent, Vec2 anchor, Vec2 size) {
        Button* b = CreateButton(name, parent, name, anchor, size);
        // The connection is kept in the fixture so that it outlives this call, and the name is
        // captured by value because the parameter does not.
        connections.push_back(b->onClick.Add([this, name] { clicks.push_back(name); }));
        return b;
    }

    static void ExpectRect(const std::optional<Rect>& r, Rect want) {
        // A fatal check returns from this helper only. That is enough to avoid reading an empty
        // optional, but the calling test goes on.
        ASSERT_TRUE(r.has_value());
        EXPECT_FLOAT_EQ(r->x, want.x);
        EXPECT_FLOAT_EQ(r->y, want.y);
        EXPECT_FLOAT_EQ(r->width, want.width);
        EXPECT_FLOAT_EQ(r->height, want.height);
    }

    // Members are destroyed in reverse order, so the connections go before the click list their
    // handlers append to, and the engine goes last.
    Engine eng{EngineConfig{}};
    std::vector<std::string> clicks;
    std::vector<Connection> connections;
};

TEST_F(UiTest, ScaleFactorMatchesWidthAndHeightHalfway) {
    struct Case {
        Vec2 screen;
        float want;
    } cases[] = {{{1080, 1920}, 1},
                 {{540, 960}, 0.5f},
                 {{2160, 3840}, 2},
                 {{1920, 1080}, 1},
                 {{1080, 960}, 0.70710678f}};
    for (const Case& c : cases) {
        // The blend at 0.5 is the geometric mean of the two ratios. For 1080x960 they are 1 and
        // 0.5, giving the square root of 0.5, about 0.7071; for 1920x1080 they are 16/9 and 9/16,
        // which cancel to 1.
        EXPECT_NEAR(Canvas::ScaleFactorFor(c.screen, {1080, 1920}, 0.5f), c.want, 1e-5f) << c.screen.x;
    }
    // A window without a size falls back to scale 1 instead of 0.
    EXPECT_FLOAT_EQ(Canvas::ScaleFactorFor({0, 0}, {1080, 1920}, 0.5f), 1);
}

// By default the reference rectangle always fits: the smaller ratio decides.
TEST_F(UiTest, ExpandKeepsTheReferenceRectangleOnScreen) {
    const std::pair<Vec2, float> cases[] = {
        {{540, 960}, 0.5f}, {{540, 1200}, 0.5f}, {{960, 600}, 0.3125f}, {{2160, 3840}, 2}, {{0, 0}, 1}};
    for (const auto& [screen, want] : cases) {
        // For 960x600 the ratios are about 0.889 and 0.3125, so the height decides; for 540x1200
        // they are 0.5 and 0.625, so the width does.
        EXPECT_FLOAT_EQ(Canvas::ExpandScaleFor(screen, {1080, 1920}), want) << screen.x << "x" << screen.y;
    }
    Canvas* canvas = CreateCanvas("Canvas");
    eng.input().screenSize = {540, 1200};
    EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 0.5f);
    // The same window gives 0.5 when expanding and about 0.559 when blending, so the flag is seen
    // to take effect on a live canvas.
    canvas->expand = false;
    EXPECT_NEAR(canvas->ScaleFactor(), std::sqrt(0.5f * 0.625f), 1e-5f);
}

TEST_F(UiTest, AnchorsHoldAcrossScreenSizes) {
    Canvas* canvas = CreateCanvas("Canvas");
    canvas->expand = false; // the blended match: landscape keeps scale 1 and round numbers
    GameObject* corner = CreateUiObject("Corner", &canvas->gameObject());
    // Anchored to the top right. At 1080 wide the right edge is 1080 - 20 = 1060 and the left edge
    // 1060 - 200 = 860; the offset of -30 puts the top 30 below the screen's top.
    corner->GetComponent<RectTransform>()->Place({1, 1}, {200, 100}, {-20, -30});
    GameObject* panel = CreateUiObject("Panel", &canvas->gameObject());
    // The margins are left, bottom, right and top: at 1080x1920 the panel is 1080 - 10 - 30 = 1040
    // wide and 1920 - 20 - 40 = 1860 high.
    panel->GetComponent<RectTransform>()->Stretch(10, 20, 30, 40);
    GameObject* inner = CreateUiObject("Inner", panel);
    // Anchored to the panel's bottom left and not the canvas's. The panel ends at y 1900, so the
    // top of this box is 1900 - 5 - 50 = 1845.
    inner->GetComponent<RectTransform>()->Place({0, 0}, {50, 50}, {5, 5});

    struct Case {
        Vec2 screen;
        Rect corner, panel, inner;
    } cases[] = {
        {{1080, 1920}, {860, 30, 200, 100}, {10, 40, 1040, 1860}, {15, 1845, 50, 50}},
        {{540, 960}, {430, 15, 100, 50}, {5, 20, 520, 930}, {7.5f, 922.5f, 25, 25}},
        // Landscape: scale 1, the canvas is as wide as the window.
        {{1920, 1080}, {1700, 30, 200, 100}, {10, 40, 1880, 1020}, {15, 1005, 50, 50}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen.x);
        // The same objects are measured again after each change of size, so no rectangle may be
        // left over from the previous screen.
        SetScreen(c.screen.x, c.screen.y);
        ExpectRect(ScreenRectOf(corner), c.corner);
        ExpectRect(ScreenRectOf(panel), c.panel);
        ExpectRect(ScreenRectOf(inner), c.inner);
        // The canvas covers the whole window in pixels, whatever its scale.
        ExpectRect(ScreenRectOf(&canvas->gameObject()), {0, 0, c.screen.x, c.screen.y});
    }
}

TEST_F(UiTest, LocalScaleGrowsAboutThePivotAndCarriesToChildren) {
    Canvas* canvas = CreateCanvas("Canvas");
    GameObject* box = CreateUiObject("Box", &canvas->gameObject()); // centred 100x100
    GameObject* child = CreateUiObject("Child", box);
    child->GetComponent<RectTransform>()->Place({0, 1}, {10, 10}); // in the box's top-left corner
    // The box spans 490 to 590 across and doubles about its centre at 540, giving 440 to 640. The
    // child has no scale of its own, yet its size doubles and it stays in the corner.
    box->transform().SetLocalScale({2, 2, 1});
    ExpectRect(ScreenRectOf(box), {440, 860, 200, 200});
    ExpectRect(ScreenRectOf(child), {440, 860, 20, 20});
}

TEST_F(UiTest, ScreenRectIsEmptyOffCanvasOrInactive) {
    Canvas* canvas = CreateCanvas("Canvas");
    GameObject* w = CreateUiObject("W", &canvas->gameObject());
    GameObject* loose = eng.CreateObject("Loose");
    // Has a RectTransform but no canvas above it. The plain object below is the reverse: under a
    // canvas, but without a RectTransform.
    loose->AddComponent<RectTransform>();
    EXPECT_TRUE(ScreenRectOf(w).has_value());
    EXPECT_FALSE(ScreenRectOf(loose).has_value());
    EXPECT_FALSE(ScreenRectOf(nullptr).has_value());
    EXPECT_FALSE(ScreenRectOf(eng.CreateObject("Plain", &canvas->gameObject())).has_value());
    canvas->gameObject().SetActive(false);
    EXPECT_FALSE(ScreenRectOf(w).has_value());
    canvas->gameObject().SetActive(true);
    // Disabling the Canvas component hides its widgets just as deactivating its object does, so
    // the two are checked separately.
    canvas->SetEnabled(false);
    EXPECT_FALSE(ScreenRectOf(w).has_value());
}

// Two overlapping buttons: A from x 340..640, B (a later sibling) from 440..740, both at y 900..1020.
TEST_F(UiTest, PointerGoesToTheTopMostWidget) {
    // Each setup changes the same two buttons before a single click. An empty want means that
    // something took the click without firing, which differs from the click falling through to A.
    struct Case {
        const char* name;
        std::function<void(Button& a, Button& b, Canvas& canvas)> setup;
        Vec2 at;
        std::vector<std::string> want;
    } cases[] = {
        {"later sibling on top", [](Button&, Button&, Canvas&) {}, {540, 960}, {"B"}},
        {"only A under pointer", [](Button&, Button&, Canvas&) {}, {360, 960}, {"A"}},
        {"outside both", [](Button&, Button&, Canvas&) {}, {100, 100}, {}},
        {"B's group passes raycasts",
         [](Button&, Button& b, Canvas&) {
             // Without raycasts B is no longer a target, so the click reaches A. Turning off
             // interactable instead leaves B in the way, and neither button fires.
             b.gameObject().AddComponent<CanvasGroup>()->blocksRaycasts = false;
         },
         {540, 960},
         {"A"}},
        {"B not interactable swallows the click",
         [](Button&, Button& b, Canvas&) { b.interactable = false; },
         {540, 960},
         {}},
        {"B's group not interactable",
         [](Button&, Button& b, Canvas&) {
             // A group that is not interactable acts on the button like its own flag: the click is
             // still swallowed.
             b.gameObject().AddComponent<CanvasGroup>()->interactable = false;
         },
         {540, 960},
         {}},
        {"B inactive",
         [](Button&, Button& b, Canvas&) { b.gameObject().SetActive(false); },
         {540, 960},
         {"A"}},
        {"B's button disabled, its image still blocks",
         [](Button&, Button& b, Canvas&) { b.SetEnabled(false); },
         {540, 960},
         {}},
        {"a panel above blocks",
         [](Button&, Button&, Canvas& c) { CreateImage("Panel", &c.gameObject(), Color::Black()); },
         {540, 960},
         {}},
        {"a label above does not block",
         [](Button&, Button&, Canvas& c) { CreateText("Caption", &c.gameObject(), "hello"); },
         {540, 960},
         {"B"}},
        {"a higher canvas above blocks",
         [](Button&, Button&, Canvas&) {
             // The higher order puts this canvas above the buttons, and its image fills the
             // screen, so it takes the click although it has no button.
             Canvas* top = CreateCanvas("Top", 5);
             CreateImage("Cover", &top->gameObject());
         },
         {540, 960},
         {}},
        {"a lower canvas made later stays below",
         [](Button&, Button&, Canvas&) {
             // Order decides before creation time: this image also fills the screen, but its
             // canvas lies below.
             Canvas* low = CreateCanvas("Low", -1);
             CreateImage("Back", &low->gameObject());
         },
         {540, 960},
         {"B"}},
        {"B moved first among siblings",
         [](Button&, Button& b, Canvas&) { b.transform().SetAsFirstSibling(); },
         {540, 960},
         {"A"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Loading an empty scene and ticking once clears out the widgets of the previous case,
        // which would otherwise still take clicks.
        eng.scenes().Register("s", [](Engine&) {});
        eng.scenes().LoadScene("s");
        eng.Tick(1.f / 60.f); // a fresh scene per case
        clicks.clear();
        connections.clear();
        Canvas* canvas = CreateCanvas("Canvas");
        Button* a = MakeButton("A", &canvas->gameObject(), {0.5f, 0.5f}, {300, 120});
        // The centre moves to 540 - 50 = 490, and half the width is 150, hence 340 to 640. B moves
        // the other way, so x 540 lies on both and x 360 only on A.
        a->gameObject().GetComponent<RectTransform>()->anchoredPosition = {-50, 0};
        Button* b = MakeButton("B", &canvas->gameObject(), {0.5f, 0.5f}, {300, 120});
        b->gameObject().GetComponent<RectTransform>()->anchoredPosition = {50, 0};
        c.setup(*a, *b, *canvas);
        Click(c.at);
        EXPECT_EQ(clicks, c.want);
    }
}

TEST_F(UiTest, ClickNeedsDownAndUpOnTheSameButton) {
    Canvas* canvas = CreateCanvas("Canvas");
    MakeButton("A", &canvas->gameObject(), {0.25f, 0.5f}, {200, 200}); // centred at x 270
    MakeButton("B", &canvas->gameObject(), {0.75f, 0.5f}, {200, 200}); // centred at x 810
    // The buttons span x 170 to 370 and 710 to 910 around y 960, so the third point touches
    // neither.
    Vec2 a{270, 960}, b{810, 960}, empty{540, 100};
    using K = PointerEvent::Kind;
    struct Case {
        const char* name;
        // Each inner list is one frame, so a press and its release can fall in the same tick or in
        // different ones.
        std::vector<std::vector<PointerEvent>> frames;
        std::vector<std::string> want;
    } cases[] = {
        {"down and up over A", {{{K::Down, a}}, {{K::Up, a}}}, {"A"}},
        {"down on A, up on B", {{{K::Down, a}}, {{K::Up, b}}}, {}},
        {"down on A, up on nothing", {{{K::Down, a}}, {{K::Up, empty}}}, {}},
        {"down on nothing, up on A", {{{K::Down, empty}}, {{K::Up, a}}}, {}},
        {"wander off and back", {{{K::Down, a}}, {{K::Move, b}}, {{K::Move, a}, {K::Up, a}}}, {"A"}},
        {"two clicks in a frame", {{{K::Down, a}, {K::Up, a}, {K::Down, b}, {K::Up, b}}}, {"A", "B"}},
        {"a move alone does nothing", {{{K::Move, a}}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clicks.clear();
        for (const auto& f : c.frames) {
            // Wandering off does not cancel a press: what counts is that the release lands on the
            // button that was pressed. Two full clicks in one frame must both be reported, in
            // order.
            Pointer(f);
        }
        EXPECT_EQ(clicks, c.want);
    }
}

TEST_F(UiTest, ButtonTintFollowsPressAndInteractable) {
    Canvas* canvas = CreateCanvas("Canvas");
    Button* b = MakeButton("A", &canvas->gameObject(), {0.5f, 0.5f}, {200, 200});
    auto* img = b->gameObject().GetComponent<Image>();
    // The tint is checked after a tick, since the button has to be processed before its image
    // takes the colour. The same holds after interactable is switched off below.
    eng.Tick(1.f / 60.f);
    EXPECT_EQ(img->tint, b->normalColor);
    Pointer({{PointerEvent::Kind::Down, {540, 960}}});
    EXPECT_EQ(img->tint, b->pressedColor);
    Pointer({{PointerEvent::Kind::Up, {540, 960}}});
    EXPECT_EQ(img->tint, b->normalColor);
    b->interactable = false;
    eng.Tick(1.f / 60.f);
    EXPECT_EQ(img->tint, b->disabledColor);
}

TEST_F(UiTest, SliderClampsAndNotifiesOnChange) {
    Canvas* canvas = CreateCanvas("Canvas");
    GameObject* g = CreateUiObject("Slider", &canvas->gameObject());
    // 540 plus or minus 500 gives the x range. It is 1000 pixels long for 10 units of value, so
    // 100 pixels make one unit.
    g->GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {1000, 50}); // x 40..1040
    Slider* s = g->AddComponent<Slider>();
    Image* fill = CreateImage("Fill", g);
    s->fillImage = MakeRef(fill);
    s->minValue = 10;
    s->maxValue = 20;
    // Starts at the minimum, so the first case is a real change.
    s->SetValueWithoutNotify(10);
    std::vector<float> seen;
    Connection conn = s->onValueChanged.Add([&](float v) { seen.push_back(v); });

    struct Case {
        float set;
        float want;
    } cases[] = {{15, 15}, {25, 20}, {-3, 10}, {12.5f, 12.5f}};
    for (const Case& c : cases) {
        s->SetValue(c.set);
        EXPECT_FLOAT_EQ(s->value(), c.want) << c.set;
        // The fill is the value's share of the range after clamping: 12.5 gives 0.25, and 25 is
        // clamped to 20 and gives 1.
        EXPECT_FLOAT_EQ(fill->fillAmount, (c.want - 10) / 10) << c.set;
    }
    // Listeners get the clamped values, not the requested 25 and -3.
    EXPECT_EQ(seen, (std::vector<float>{15, 20, 10, 12.5f}));
    s->SetValue(12.5f);
    EXPECT_EQ(seen.size(), 4u) << "no notification without a change";

    s->wholeNumbers = true;
    // Rounding halves away from zero would give 13 here.
    s->SetValue(12.5f); // ties to even
    EXPECT_FLOAT_EQ(s->value(), 12);

    // Dragging across the rect sets the value from the pointer.
    s->wholeNumbers = false;
    // x 540 is 500 of 1000 pixels along, half of the range from 10 to 20, so the press alone sets
    // 15 before any move.
    Pointer({{PointerEvent::Kind::Down, {540, 960}}});
    EXPECT_FLOAT_EQ(s->value(), 15);
    // The pointer leaves the slider at x 2000, but the drag that began on it goes on and stops at
    // the maximum.
    Pointer({{PointerEvent::Kind::Move, {2000, 960}}, {PointerEvent::Kind::Up, {2000, 960}}});
    EXPECT_FLOAT_EQ(s->value(), 20);
    s->interactable = false;
    // x 40 is the left end and would set 10 if the slider still took input.
    Pointer({{PointerEvent::Kind::Down, {40, 960}}, {PointerEvent::Kind::Up, {40, 960}}});
    EXPECT_FLOAT_EQ(s->value(), 20);
}

TEST_F(UiTest, DrawListFollowsLayersHierarchyAndAlpha) {
    Canvas* top = CreateCanvas("Top", 1); // made first but drawn last
    CreateImage("TopImage", &top->gameObject(), Color{1, 0, 0, 1});
    Canvas* base = CreateCanvas("Base", 0);
    Image* panel = CreateImage("Panel", &base->gameObject(), Color{0, 0, 1, 0.8f});
    // Group alpha multiplies down the tree: Panel draws at 0.8 * 0.5 = 0.4, First at 1 * 0.5 = 0.5
    // and Faded at 0.5 * 0.5 = 0.25. The panel's own colour alpha of 0.8 does not pass to its
    // children.
    panel->gameObject().AddComponent<CanvasGroup>()->alpha = 0.5f;
    Image* first = CreateImage("First", &panel->gameObject());
    first->sprite = "Icon_Coin";
    first->fillAmount = 0.25f;
    Image* faded = CreateImage("Faded", &panel->gameObject());
    faded->gameObject().AddComponent<CanvasGroup>()->alpha = 0.5f;
    Image* own = CreateImage("Own", &panel->gameObject());
    auto* ownGroup = own->gameObject().AddComponent<CanvasGroup>();
    ownGroup->alpha = 0.3f;
    // Cuts Own off from the panel's group, so its alpha stays 0.3 and does not become 0.15.
    ownGroup->ignoreParentGroups = true;
    // This object and the next two, like the blank text further down, have nothing to show and
    // must leave no command in the list.
    CreateImage("Hidden", &panel->gameObject())->gameObject().SetActive(false);
    CreateImage("Clear", &panel->gameObject(), Color::Clear());
    CreateImage("Empty", &panel->gameObject())->fillAmount = 0;
    Text* label = CreateText("Label", &base->gameObject(), "Play", 60);
    label->bold = true;
    CreateText("Blank", &base->gameObject(), "");

    SetScreen(540, 960);
    DrawList list = CollectUiDrawList(eng);
    std::vector<std::string> names;
    for (const auto& c : list) {
        names.push_back(c.object);
    }
    // Canvases go in rising order, so Base comes before Top although it was made later. Within a
    // canvas a parent comes before its children, and siblings follow in order.
    EXPECT_EQ(names, (std::vector<std::string>{"Panel", "First", "Faded", "Own", "Label", "TopImage"}));
    // A fatal check, because the lines below index the list directly.
    ASSERT_EQ(list.size(), 6u);
    EXPECT_FLOAT_EQ(list[0].color.a, 0.4f);
    EXPECT_FLOAT_EQ(list[1].color.a, 0.5f);
    EXPECT_EQ(list[1].sprite, "Icon_Coin");
    EXPECT_FLOAT_EQ(list[1].fillAmount, 0.25f);
    EXPECT_FLOAT_EQ(list[2].color.a, 0.25f);
    EXPECT_FLOAT_EQ(list[3].color.a, 0.3f);
    EXPECT_EQ(list[4].kind, DrawCommand::Kind::Text);
    EXPECT_EQ(list[4].text, "Play");
    // Half the reference size gives scale 0.5, so a font of 60 is drawn at 30 pixels.
    EXPECT_FLOAT_EQ(list[4].fontSize, 30);
    EXPECT_TRUE(list[4].bold);
    EXPECT_EQ(list[0].rect, (Rect{0, 0, 540, 960}));

    // One canvas is switched off by its component and the other by its object, and either way its
    // widgets leave the list.
    top->SetEnabled(false);
    base->gameObject().SetActive(false);
    EXPECT_TRUE(CollectUiDrawList(eng).empty());
}

TEST_F(UiTest, MaskClipsDrawingAndHits) {
    Canvas* canvas = CreateCanvas("Canvas");
    GameObject* view = CreateUiObject("View", &canvas->gameObject());
    view->GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {200, 200}); // 440..640
    view->AddComponent<RectMask2D>();
    Button* b = MakeButton("Inside", view, {0.5f, 0.5f}, {400, 100}); // wider than the view
    (void)b;
    DrawList list = CollectUiDrawList(eng);
    ASSERT_FALSE(list.empty());
    ASSERT_TRUE(list.front().clip.has_value());
    // The button spans x 340 to 740, but its command carries the view's rectangle as the clip.
    EXPECT_EQ(*list.front().clip, (Rect{440, 860, 200, 200}));
    // x 400 lies left of the view's edge at 440, so the hidden part of the button must not take
    // clicks. x 500 lies inside both.
    Click({400, 960}); // on the button's rect, outside the view
    EXPECT_TRUE(clicks.empty());
    Click({500, 960});
    EXPECT_EQ(clicks, (std::vector<std::string>{"Inside"}));
}

TEST_F(UiTest, ClickThatDestroysItsButtonIsSafe) {
    Canvas* canvas = CreateCanvas("Canvas");
    Button* b = MakeButton("A", &canvas->gameObject(), {0.5f, 0.5f}, {200, 200});
    // Runs after the recording handler that MakeButton added, and destroys the button while its
    // own click is still being delivered.
    Connection c = b->onClick.Add([b] { GameObject::DestroyImmediate(&b->gameObject()); });
    Click({540, 960});
    EXPECT_EQ(clicks, (std::vector<std::string>{"A"}));
    // The button is gone, so the same spot adds no second click.
    Click({540, 960});
    EXPECT_EQ(clicks.size(), 1u);
}

} // namespace
