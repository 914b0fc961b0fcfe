// The level-up choice drawn by the SDL front end over a small fight: three cards with their icons,
// type colours and localised names, the active skill slots (one cooling down) and the level bar.
// Runs offscreen, so it needs no display (set ORB_KEEP_SCREENSHOT_SKILLS to a path to keep the PNG).

#include "app/SdlFrontEnd.h"
#include "combat/actors/CombatMovement2D.h"
#include "core/Configs.h"
#include "engine/input/Input.h"
#include "engine/object/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "services/Locale.h"
#include "services/TheObjectPool.h"
#include "tests/app/OffscreenFrontEnd.h"
#include "tests/combat/FighterArena.h"
#include "tests/support/TempDir.h"
#include "ui/UIActiveSkillButton.h"
#include "ui/UIActiveSkills.h"
#include "ui/UILvlProgress.h"
#include "ui/UISkillButton.h"
#include "ui/UISkillSelect.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

// Every test starts with a loaded text table, an open offscreen front end and three widgets on one
// canvas. Pixels, Width and Height hold the last picture only, so a test that compares two
// pictures must copy Pixels before it calls Frame again.
class SkillChoiceScreenshotTest : public Orb::test::FighterArena {
protected:
    void SetUp() override {
        FighterArena::SetUp();
        AddEffectPools();
        // The English table, as the game loads it.
        Loc = engine::GameObject::Create("Locale")->AddComponent<Lumo::Locale>();
        // The handler is connected before Init, so a load that finishes at once is still seen. The
        // world then has to be stepped until the flag turns true, with 2 seconds as the limit.
        bool Ready = false;
        engine::Connection C = Loc->OnInitDone.Add([&](bool) { Ready = true; });
        Loc->Init();
        ASSERT_TRUE(world().StepUntil([&] { return Ready; }, 2.0));

        Front = app::test::OpenOffscreen(eng().contentDir());
        ASSERT_TRUE(Front->Ok()) << Front->Error();
        auto* Floor = engine::GameObject::Create("Floor")->AddComponent<engine::SpriteRenderer>();
        Floor->sprite = "art/arenas/Arena_Forest/floor.svg";
        Floor->size = {14, 24};
        Floor->tileSize = {4, 4};
        Floor->sortingLayer = engine::SortingLayer::Floor;

        engine::Canvas* Canvas = engine::CreateCanvas("CombatCanvas");
        Bar = Orb::UIActiveSkills::Create(&Canvas->gameObject());
        Level = Orb::UILvlProgress::Create(&Canvas->gameObject());
        Select = Orb::UISkillSelect::Create(&Canvas->gameObject());
    }

    // Runs one turn of the game loop. Input goes in before the step, and the pixels are read after
    // Present, so they show the world as this step left it. A failed ASSERT leaves only this
    // method; the test goes on but is marked as failed.
    void Frame(const fs::path& Shot = {}) {
        engine::InputFrame In;
        ASSERT_TRUE(Front->Poll(eng(), In));
        eng().input().Submit(In);
        Step();
        ASSERT_TRUE(Front->Present(eng(), Shot));
        ASSERT_TRUE(Front->ReadPixels(Pixels, Width, Height));
    }
    // The product is cut to a whole number: 0.2 gives 12 frames and 2.5 gives 150.
    void Frames(double Seconds) {
        for (int I = 0; I < static_cast<int>(Seconds * 60); ++I) {
            Frame();
        }
    }
    // Pixels that differ between two frames of the same size.
    static size_t Changed(const std::vector<uint32_t>& A, const std::vector<uint32_t>& B) {
        // The whole 32-bit value is compared, so one changed channel is enough to count a pixel.
        // The count stops at the end of the shorter picture.
        size_t Count = 0;
        for (size_t I = 0; I < A.size() && I < B.size(); ++I) {
            Count += A[I] != B[I] ? 1 : 0;
        }
        return Count;
    }

    std::unique_ptr<app::SdlFrontEnd> Front;
    std::vector<uint32_t> Pixels;
    int Width = 0, Height = 0;
    Lumo::Locale* Loc = nullptr;
    Orb::UIActiveSkills* Bar = nullptr;
    Orb::UILvlProgress* Level = nullptr;
    Orb::UISkillSelect* Select = nullptr;
    Orb::test::TempDir Tmp{"orb-skill-shot"};
};

TEST_F(SkillChoiceScreenshotTest, TheChoiceShowsCardsWithIconsAndNamesOverTheFight) {
    Orb::PlayerController& Player = SpawnPlayer("WOLF_3", {0, -3, 0});
    SpawnBot(1, "BEAR_2", {2, 4, 0});
    // Two active skills taken before; the first one just used.
    for (const char* UID : {"DASH", "INVULNERABILITY"}) {
        // The count of open choices goes up before each pick, so both picks have one to use.
        Player.UnselectedSkills += 1;
        Player.OnSkillSelected(Orb::Configs::GetSkill(UID));
    }
    // Twelve frames pass between the picks and the lookup of the button in the bar.
    Frames(0.2);
    Orb::UIActiveSkillButton* Dash = Bar->GetSkillButton("DASH");
    ASSERT_NE(Dash, nullptr);
    Dash->OnClick();
    // One offer of the three type colours: a passive of each kind.
    Player.UnselectedSkills = 2;
    Select->Show({*Orb::Configs::GetSkill("DAMAGE_UP"), *Orb::Configs::GetSkill("SPEED_UP"),
                  *Orb::Configs::GetSkill("MINES")},
                 2);
    // The next 150 frames give the cards time to land. The dash must still be cooling down after
    // them, so its cooldown has to be longer than this wait.
    Player.AddXP(3, {});
    Frames(2.5);
    for (const engine::Ref<Orb::UISkillButton>& Card : Select->SkillButtons) {
        ASSERT_TRUE(Card->HasLanded());
        EXPECT_EQ(Card->SkillTitle->text, Lumo::Locale::GetText("SID_SKILL_" + Card->MyData.UID));
        // Without this check, a text missing from the table could pass the line above, with the
        // bare key on both sides.
        EXPECT_EQ(Card->SkillTitle->text.rfind("SID_", 0), std::string::npos) << Card->SkillTitle->text;
    }
    EXPECT_EQ(Select->SkillButtons[0]->SkillTitle->text, "DAMAGE UP");
    EXPECT_TRUE(Dash->IsCoolingDown());

    const fs::path Shot = Tmp.path() / "skills.png";
    Frame(Shot);
    ASSERT_TRUE(fs::exists(Shot));
    // Each card's icon is drawn: hiding it changes a good patch of the picture.
    for (const engine::Ref<Orb::UISkillButton>& Card : Select->SkillButtons) {
        // A shaking card would change pixels by itself, so all of them are stilled before the
        // first comparison.
        Card->StopShake();
    }
    for (const engine::Ref<Orb::UISkillButton>& Card : Select->SkillButtons) {
        // This frame draws the icon that the previous turn switched back on, so only the current
        // card's icon differs between the two pictures.
        Frame();
        const std::vector<uint32_t> With = Pixels;
        engine::GameObject& Icon = Card->SkillIcon->gameObject();
        Icon.SetActive(false);
        Frame();
        Icon.SetActive(true);
        // The icon is about 80 px across at this size.
        EXPECT_GT(Changed(With, Pixels), 1500u) << Card->MyData.UID;
    }
    if (const char* Keep = std::getenv("ORB_KEEP_SCREENSHOT_SKILLS")) {
        fs::copy_file(Shot, Keep, fs::copy_options::overwrite_existing);
    }
}

TEST_F(SkillChoiceScreenshotTest, InRussianTheCardsReadInRussian) {
    Loc->ChangeLanguage(Lumo::Lang::ru);
    // The new language is not assumed to be in force when ChangeLanguage returns. Showing the
    // cards before it is could fill them with English text.
    ASSERT_TRUE(world().StepUntil([&] { return Loc->CurrentLanguage == Lumo::Lang::ru; }, 2.0));
    Orb::PlayerController& Player = SpawnPlayer("WOLF_3", {0, -3, 0});
    Player.UnselectedSkills = 1;
    Select->Show({*Orb::Configs::GetSkill("DASH"), *Orb::Configs::GetSkill("REGENERATION"),
                  *Orb::Configs::GetSkill("EXTRA_CHOICE")},
                 1);
    Frames(2.5);
    EXPECT_EQ(Select->SkillButtons[0]->SkillTitle->text, "РЫВОК");
    EXPECT_EQ(Select->SkillButtons[0]->SkillDescription->text, Loc->Get("SID_SKILL_DESC_DASH"));
    // Guards the line above, which would also hold if the lookup gave back the key itself.
    EXPECT_NE(Loc->Get("SID_SKILL_DESC_DASH"), "SID_SKILL_DESC_DASH");
    const fs::path Shot = Tmp.path() / "skills_ru.png";
    Frame(Shot);
    ASSERT_TRUE(fs::exists(Shot));
    if (const char* Keep = std::getenv("ORB_KEEP_SCREENSHOT_SKILLS_RU")) {
        fs::copy_file(Shot, Keep, fs::copy_options::overwrite_existing);
    }
}

} // namespace
