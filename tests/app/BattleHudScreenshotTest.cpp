// The battle screen as the game builds it, drawn by the SDL front end at 540x960 in the middle of a
// quick match: every HUD widget is on screen, inside the safe margins and clear of the others, and no
// text on screen (HUD, badges, the open skill choice) is a raw "SID_" key. Runs offscreen, so it needs
// no display (set ORB_KEEP_SCREENSHOT_HUD to a folder to keep the PNGs).

#include "combat/actors/CombatPawn.h"
#include "combat/actors/CombatPawnController.h"
#include "engine/input/Input.h"
#include "engine/object/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "services/Locale.h"
#include "tests/app/OffscreenFrontEnd.h"
#include "tests/combat/BattleArena.h"
#include "ui/CombatUI.h"
#include "ui/UISkillSelect.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The HUD's widgets by object name, and whether each is on screen whenever the battle runs (the
// active skill slots show once a skill fills them).
struct HudWidget {
    const char* Name;
    bool bAlwaysShown;
};
const HudWidget kHud[] = {{"Joystick", true},       {"FireButton", true},    {"AutoFireToggle", true},
                          {"ActiveSkill1", false},  {"ActiveSkill2", false}, {"LvlProgress", true},
                          {"KillsStatLabel", true}, {"LeftStatLabel", true}, {"Timer", true},
                          {"MenuButton", true},     {"EmojiButton", true},   {"UICombatEvents", true}};

engine::GameObject* FindInTree(engine::GameObject* Root, const std::string& Name) {
    if (Root->Name() == Name) {
        return Root;
    }
    for (engine::GameObject* Child : Root->transform().Children()) {
        if (engine::GameObject* Found = FindInTree(Child, Name)) {
            return Found;
        }
    }
    return nullptr;
}

// Seen: active, and no fading group above it is fully transparent.
bool Visible(const engine::GameObject* Object) {
    if (!Object->ActiveInHierarchy()) {
        return false;
    }
    for (const engine::GameObject* At = Object; At; At = At->transform().Parent()) {
        if (auto* Group = At->GetComponent<engine::CanvasGroup>(); Group && Group->alpha <= 0.01f) {
            return false;
        }
    }
    return true;
}

std::string Describe(const engine::Rect& R) {
    return "(" + std::to_string(R.x) + ", " + std::to_string(R.y) + ", " + std::to_string(R.width) + " x " +
           std::to_string(R.height) + ")";
}

class BattleHudScreenshotTest : public Orb::test::BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        Loc = engine::GameObject::Create("Locale")->AddComponent<Lumo::Locale>();
        bool Ready = false;
        engine::Connection C = Loc->OnInitDone.Add([&](bool) { Ready = true; });
        Loc->Init();
        ASSERT_TRUE(world().StepUntil([&] { return Ready; }, 2.0));

        Front = app::test::OpenOffscreen(eng().contentDir()); // 540x960, the small phone
        ASSERT_TRUE(Front->Ok()) << Front->Error();
        auto* Floor = engine::GameObject::Create("Floor")->AddComponent<engine::SpriteRenderer>();
        Floor->sprite = "art/arenas/Arena_Forest/floor.svg";
        Floor->size = {24, 24};
        Floor->tileSize = {4, 4};
        Floor->sortingLayer = engine::SortingLayer::Floor;
    }

    void Frames(int N, const fs::path& Shot = {}) {
        for (int I = 0; I < N; ++I) {
            engine::InputFrame In;
            ASSERT_TRUE(Front->Poll(eng(), In));
            eng().input().Submit(In);
            world().Step();
            ASSERT_TRUE(Front->Present(eng(), I + 1 == N ? Shot : fs::path{}));
        }
    }
    void Keep(const fs::path& Shot) {
        if (const char* Dir = std::getenv("ORB_KEEP_SCREENSHOT_HUD")) {
            fs::create_directories(Dir);
            fs::copy_file(Shot, fs::path(Dir) / Shot.filename(), fs::copy_options::overwrite_existing);
        }
    }
    engine::GameObject* Widget(const std::string& Name) {
        return FindInTree(&B().Parts.UI->gameObject(), Name);
    }
    // Every text the player sees this frame: the screen's and the world's (badges, numbers).
    std::vector<std::string> ShownTexts() {
        std::vector<std::string> Texts;
        for (engine::Text* Text : eng().ObjectsOfType<engine::Text>()) {
            if (!Text->text.empty() && Visible(&Text->gameObject())) {
                Texts.push_back(Text->text);
            }
        }
        for (const auto& Command : Front->LastWorldList()) {
            if (Command.kind == engine::WorldDrawCommand::Kind::Text && !Command.text.empty()) {
                Texts.push_back(Command.text);
            }
        }
        return Texts;
    }
    void ExpectNoRawKeys() {
        for (const std::string& Text : ShownTexts()) {
            EXPECT_NE(Text.rfind("SID_", 0), 0u) << "a raw key on screen: " << Text;
        }
    }

    Lumo::Locale* Loc = nullptr;
    std::unique_ptr<app::SdlFrontEnd> Front;
    Orb::test::TempDir Tmp{"orb-hud-shot"};
};

TEST_F(BattleHudScreenshotTest, TheHudSitsInsideTheSafeMarginsMidBattle) {
    B().Start(Orb::test::QuickSettings(5, 5));
    ASSERT_TRUE(B().StepUntilRunning());
    const fs::path Mid = Tmp.path() / "hud_mid_battle.png";
    Frames(150, Mid); // a few seconds in: guns firing, badges over the fighters
    ASSERT_TRUE(fs::exists(Mid));
    Keep(Mid);
    ASSERT_NE(B().UserPawn(), nullptr);

    const engine::Vec2 Screen = eng().input().screenSize;
    ASSERT_EQ(Screen.x, 540);
    ASSERT_EQ(Screen.y, 960);
    const float Margin = 40.f * Screen.y / 1920.f - 1; // the safe margin, less rounding
    std::vector<std::pair<std::string, engine::Rect>> Placed;
    for (const auto& [Name, bAlwaysShown] : kHud) {
        engine::GameObject* Object = Widget(Name);
        ASSERT_NE(Object, nullptr) << Name << " is built";
        EXPECT_TRUE(!bAlwaysShown || Visible(Object)) << Name << " is shown mid-battle";
        if (!Visible(Object)) {
            continue;
        }
        const std::optional<engine::Rect> R = engine::ScreenRectOf(Object);
        ASSERT_TRUE(R && !R->Empty()) << Name;
        EXPECT_GE(R->x, Margin) << Name << " " << Describe(*R);
        EXPECT_GE(R->y, Margin) << Name << " " << Describe(*R);
        EXPECT_LE(R->x + R->width, Screen.x - Margin) << Name << " " << Describe(*R);
        EXPECT_LE(R->y + R->height, Screen.y - Margin) << Name << " " << Describe(*R);
        for (const auto& [Other, OtherRect] : Placed) {
            const bool Apart = R->x >= OtherRect.x + OtherRect.width || OtherRect.x >= R->x + R->width ||
                               R->y >= OtherRect.y + OtherRect.height || OtherRect.y >= R->y + R->height;
            EXPECT_TRUE(Apart) << Name << " " << Describe(*R) << " overlaps " << Other << " "
                               << Describe(OtherRect);
        }
        Placed.emplace_back(Name, *R);
    }
    // Hidden until the user's fighter leaves the safe area, but built in its spot.
    ASSERT_NE(Widget("DangerZoneAlert"), nullptr);
    EXPECT_FALSE(Widget("DangerZoneAlert")->ActiveSelf());
    ExpectNoRawKeys();

    // A level up opens the skill choice over the field; its cards read as skills, not keys.
    Orb::CombatPawn* User = B().UserPawn();
    ASSERT_TRUE(User->Controller);
    User->Controller->AddXP(100000, User->transform().Position());
    auto* Select = Widget("UISkillSelect")->GetComponent<Orb::UISkillSelect>();
    ASSERT_NE(Select, nullptr);
    const fs::path Choice = Tmp.path() / "hud_skill_choice.png";
    Frames(90, Choice);
    Keep(Choice);
    EXPECT_TRUE(Select->IsOpen());
    const std::optional<engine::Rect> Panel = engine::ScreenRectOf(&Select->gameObject());
    ASSERT_TRUE(Panel);
    EXPECT_GE(Panel->x, 0);
    EXPECT_LE(Panel->x + Panel->width, Screen.x);
    ExpectNoRawKeys();
}

} // namespace
