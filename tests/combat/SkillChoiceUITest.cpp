// The level-up choice on the combat screen: the offer's cards, a tap that applies the skill, a
// second offer that waits for the first pick, the active skill bar's cooldown fill and keys, and
// the level bar.

#include "combat/actors/CombatMovement2D.h"
#include "core/Configs.h"
#include "engine/input/Input.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "services/Locale.h"
#include "services/TheObjectPool.h"
#include "tests/combat/FighterArena.h"
#include "ui/UIActiveSkillButton.h"
#include "ui/UIActiveSkills.h"
#include "ui/UILvlProgress.h"
#include "ui/UIRoulette.h"
#include "ui/UISkillButton.h"
#include "ui/UISkillSelect.h"

#include <gtest/gtest.h>
#include <set>
#include <string>

namespace Orb::test {
namespace {

// Builds the combat screen's skill widgets on a real canvas and checks them against a spawned
// fighter. Offers reach the panel either through experience gained by the fighter or by calling
// Show directly, and a pick travels back from the card to the fighter's skill table and the active
// skill bar. Opening, landing, hiding and cooling down all take simulated time, so the order of
// picks, waits and checks matters in each test.
class SkillChoiceUITest : public FighterArena {
protected:
    // The widgets must exist before a test spawns its player: nothing here links them by hand, yet
    // the tests expect the player to hold these same objects.
    void SetUp() override {
        FighterArena::SetUp();
        AddEffectPools();
        engine::Canvas* Canvas = engine::CreateCanvas("CombatCanvas");
        Bar = UIActiveSkills::Create(&Canvas->gameObject());
        Level = UILvlProgress::Create(&Canvas->gameObject());
        Select = UISkillSelect::Create(&Canvas->gameObject());
        Step();
    }

    // Lets the panel slide in and the strips land.
    void Settle() { StepSeconds(2.5); }

    // The index is not checked and must be below the number of cards, which is 3.
    UISkillButton& Card(int Index) { return *Select->SkillButtons[static_cast<size_t>(Index)]; }

    UIActiveSkills* Bar = nullptr;
    UILvlProgress* Level = nullptr;
    UISkillSelect* Select = nullptr;
};

TEST_F(SkillChoiceUITest, ALevelUpOpensTheChoiceAndATapAppliesTheSkill) {
    PlayerController& Player = SpawnPlayer();
    ASSERT_EQ(Player.SkillSelect.Get(), Select);
    ASSERT_EQ(Select->SkillButtons.size(), 3u);
    // AddXP returns the number of levels gained, and each level gives one choice to spend. Ten
    // points are enough for exactly one level here.
    ASSERT_EQ(Player.AddXP(10, {}), 1);
    EXPECT_EQ(Player.UnselectedSkills, 1);
    EXPECT_TRUE(Select->IsOpen());
    Settle();
    ASSERT_EQ(Select->VisibleCards(), 3);
    std::set<std::string> Offered;
    for (int I = 0; I < 3; ++I) {
        EXPECT_TRUE(Card(I).HasLanded());
        EXPECT_EQ(Card(I).SkillTitle->text, Lumo::Locale::GetText("SID_SKILL_" + Card(I).MyData.UID));
        EXPECT_EQ(Card(I).SkillIcon->sprite, UISkillButton::IconAddress(Card(I).MyData.Sprite));
        EXPECT_NEAR(Card(I).Roulette->RT->anchoredPosition.y, UIRoulette::ONE_SIZE, 1e-3f);
        Offered.insert(Card(I).MyData.UID);
    }
    // A set drops repeats, so a size of 3 means three different skills.
    EXPECT_EQ(Offered.size(), 3u);
    EXPECT_FALSE(Select->RemainedSkillsText->gameObject().ActiveSelf());

    // Copied before the tap, so the checks below do not depend on what the card holds afterwards.
    const std::string Chosen = Card(1).MyData.UID;
    ASSERT_TRUE(world().ClickButton(&Card(1).gameObject()));
    EXPECT_EQ(Player.UnselectedSkills, 0);
    EXPECT_EQ(Player.SkillsTable[Chosen], 1);
    // A second tap while it hides takes nothing more.
    Select->SelectCard(0);
    // Looks with count first, because the index operator would add a missing skill with 0. Card 0
    // should still be at 0, unless it carries the very skill that was chosen.
    EXPECT_EQ(Player.SkillsTable.count(Card(0).MyData.UID) ? Player.SkillsTable[Card(0).MyData.UID] : 0,
              Card(0).MyData.UID == Chosen ? 1 : 0);
    StepSeconds(0.6);
    EXPECT_FALSE(Select->IsOpen());
}

TEST_F(SkillChoiceUITest, ASecondOfferWaitsForThePickAndTheHide) {
    PlayerController& Player = SpawnPlayer();
    const int Gained = Player.AddXP(30, {});
    // The test works with the number actually gained, so it needs only two levels or more from 30
    // points, not an exact level table.
    ASSERT_GE(Gained, 2);
    EXPECT_EQ(Player.UnselectedSkills, Gained);
    Settle();
    EXPECT_TRUE(Select->RemainedSkillsText->gameObject().ActiveSelf());
    EXPECT_NE(Select->RemainedSkillsText->text.find(std::to_string(Gained)), std::string::npos);

    Select->SelectCard(0);
    // The pick is spent at once, while the panel is still on its way out.
    EXPECT_EQ(Player.UnselectedSkills, Gained - 1);
    // The next offer was drawn at once and waits until the screen has hidden.
    EXPECT_TRUE(Select->ListToShowAfter.has_value());
    // Two looks pin the length of the hide: after 0.3 seconds the offer still waits, after 0.6 it
    // has been shown.
    StepSeconds(0.3);
    EXPECT_TRUE(Select->ListToShowAfter.has_value());
    StepSeconds(0.3);
    EXPECT_FALSE(Select->ListToShowAfter.has_value());
    EXPECT_TRUE(Select->IsOpen());
    Settle();
    EXPECT_EQ(Select->VisibleCards(), 3);
}

TEST_F(SkillChoiceUITest, AShortOfferHidesTheSpareCardAndAnEmptyOneShowsNothing) {
    SpawnPlayer();
    const FSkill* Up = Configs::GetSkill("DAMAGE_UP");
    const FSkill* Heal = Configs::GetSkill("INSTANT_HEAL");
    // Show is called directly, with no level gained, to control exactly which skills are on offer.
    Select->Show({*Up, *Heal}, 1);
    Settle();
    EXPECT_EQ(Select->VisibleCards(), 2);
    EXPECT_FALSE(Card(2).gameObject().ActiveSelf());
    Select->SelectCard(0);
    // The first offer has to be gone before the empty one is shown, or the panel could still count
    // as open because of it.
    StepSeconds(0.6);

    Select->Show({}, 1);
    EXPECT_FALSE(Select->IsOpen());
    engine::LogCapture Log;
    // Four skills do not fit on three cards, and this is reported as an error.
    Select->Show({*Up, *Heal, *Up, *Heal}, 1);
    EXPECT_TRUE(Log.Contains(engine::LogLevel::Error, "Too many skills to show!"));
}

TEST_F(SkillChoiceUITest, AnActiveSkillTakesASlotWhoseTapStartsTheCooldownFill) {
    PlayerController& Player = SpawnPlayer();
    const FSkill* Dash = Configs::GetSkill("DASH");
    Player.UnselectedSkills = 1;
    Select->Show({*Dash}, 1);
    Settle();
    Select->SelectCard(0);
    ASSERT_TRUE(Player.HasActiveSkill("DASH"));
    UIActiveSkillButton* Slot = Bar->GetSkillButton("DASH");
    ASSERT_NE(Slot, nullptr);
    EXPECT_EQ(Slot, Bar->Buttons[0].Get());
    EXPECT_TRUE(Slot->gameObject().ActiveSelf());
    StepSeconds(0.6);
    EXPECT_EQ(Slot->SkillIcon->sprite, UISkillButton::IconAddress(Dash->Sprite));

    const float Speed = Player.Pawn->MoveComp->Speed;
    ASSERT_TRUE(world().ClickButton(&Slot->gameObject()));
    Step();
    EXPECT_GT(Player.Pawn->MoveComp->Speed, Speed);
    EXPECT_TRUE(Slot->IsCoolingDown());
    EXPECT_EQ(Slot->TimerText->text, std::to_string(static_cast<int>(Dash->Cooldown)));
    EXPECT_LT(Slot->BG->fillAmount, 0.05f);
    StepSeconds(Dash->Cooldown / 2);
    EXPECT_NEAR(Slot->BG->fillAmount, 0.5f, 0.05f);
    EXPECT_EQ(Slot->TimerText->text, std::to_string(static_cast<int>(Dash->Cooldown / 2)));
    // Pressed while cooling down: nothing.
    EXPECT_FALSE(world().ClickButton(&Slot->gameObject()) && !Slot->IsCoolingDown());
    StepSeconds(Dash->Cooldown / 2 + 0.1);
    EXPECT_FALSE(Slot->IsCoolingDown());
    EXPECT_FLOAT_EQ(Slot->BG->fillAmount, 1.f);
    EXPECT_FALSE(Slot->TimerText->gameObject().ActiveSelf());
    EXPECT_TRUE(Player.IsActiveSkillReadyToUse("DASH"));

    // The first skill key presses the first slot.
    engine::InputFrame Frame;
    Frame.keysDown = {"1"};
    eng().input().keyMap.Apply(Frame);
    eng().input().Submit(Frame);
    Step();
    EXPECT_TRUE(Slot->IsCoolingDown());
    EXPECT_FALSE(Player.IsActiveSkillReadyToUse("DASH"));

    // Switched off at a supply point: no more presses.
    StepSeconds(Dash->Cooldown + 0.1);
    Player.OnSupplyPointEnterRoutine({0, 0, 0});
    ASSERT_FALSE(Slot->IsCoolingDown());
    EXPECT_FALSE(world().ClickButton(&Slot->gameObject()) && Slot->IsCoolingDown());
    EXPECT_FALSE(Slot->IsCoolingDown());
    EXPECT_FALSE(Slot->enabled());
    EXPECT_EQ(Bar->OnNewSkill(*Configs::GetSkill("MINES")),
              Bar->Buttons[1]->gameObject().GetComponent<engine::RectTransform>());
    EXPECT_FALSE(Bar->Buttons[1]->enabled());
}

// The battle goes on under the choice (bots keep shooting), so it must not take the controls away:
// a tap outside the cards reaches the battle's widgets, before and right after the pick, and a
// finger already on the joystick keeps steering.
TEST_F(SkillChoiceUITest, TheChoiceLeavesTheBattlesControlsWorking) {
    // On the choice's canvas, under its backdrop, as on the battle screen.
    engine::GameObject* Canvas = Select->gameObject().transform().Parent();
    engine::Joystick* Stick = engine::CreateJoystick("Joystick", Canvas, {0.25f, 0.2f}, {300, 300});
    Stick->transform().SetAsFirstSibling();
    PlayerController& Player = SpawnPlayer();
    ASSERT_EQ(Player.JInput.Get(), Stick);
    const FSkill* Dash = Configs::GetSkill("DASH");
    Player.UnselectedSkills = 2;
    Select->Show({*Dash}, 2);
    Settle();
    Select->SelectCard(0);
    StepSeconds(0.6);
    UIActiveSkillButton* Slot = Bar->GetSkillButton("DASH");
    ASSERT_NE(Slot, nullptr);

    // A finger lands on the joystick, then the next choice opens over the field.
    const engine::Vec2 Center = engine::ScreenRectOf(&Stick->gameObject())->Center();
    engine::InputFrame Press;
    Press.pointer = {{engine::PointerEvent::Kind::Down, Center, 1}};
    eng().input().Submit(Press);
    Step();
    Select->Show({*Configs::GetSkill("DASH")}, 1);
    Settle();
    ASSERT_TRUE(Select->IsOpen());
    engine::InputFrame Drag;
    Drag.pointer = {{engine::PointerEvent::Kind::Move, Center + engine::Vec2{0, 140}, 1}}; // screen y down
    eng().input().Submit(Drag);
    Step();
    const engine::Vec3 Before = Player.Pawn->transform().Position();
    Step();
    EXPECT_LT(Player.Pawn->transform().Position().y, Before.y);

    // A tap on the skill slot while the cards are up uses the skill.
    EXPECT_TRUE(world().ClickButton(&Slot->gameObject()));
    Step();
    EXPECT_TRUE(Slot->IsCoolingDown());
}

// The keys 1-3 and a controller's X, Y, B pick the card under that number, and only the card: while
// the choice is up an active skill on the same key waits. The cards say what to do and show the keys.
TEST_F(SkillChoiceUITest, KeysAndTheControllerPickACard) {
    const struct {
        const char* how;
        engine::InputFrame press;
        int card;
    } cases[] = {
        {"key 2",
         [] {
             engine::InputFrame F;
             F.keysDown = {"2"};
             return F;
         }(),
         1},
        {"key 3",
         [] {
             engine::InputFrame F;
             F.keysDown = {"3"};
             return F;
         }(),
         2},
        {"controller's first skill button",
         [] {
             engine::InputFrame F;
             F.skills = {0};
             return F;
         }(),
         0},
    };
    PlayerController& Player = SpawnPlayer();
    const FSkill* Dash = Configs::GetSkill("DASH");
    Player.UnselectedSkills = 1;
    Select->Show({*Dash}, 1);
    Settle();
    Select->SelectCard(0);
    StepSeconds(0.6);
    UIActiveSkillButton* Slot = Bar->GetSkillButton("DASH");
    ASSERT_NE(Slot, nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        Player.UnselectedSkills = 1;
        Select->Show({*Configs::GetSkill("SPEED_UP"), *Configs::GetSkill("INSTANT_HEAL"), *Dash}, 1);
        Settle();
        ASSERT_TRUE(Select->IsOpen());
        engine::GameObject* Title = Select->gameObject().transform().Find("ChooseTitle");
        ASSERT_NE(Title, nullptr);
        EXPECT_EQ(Title->GetComponent<engine::Text>()->text, Lumo::Locale::GetText("SID_CHOOSE_SKILL"));
        EXPECT_EQ(Card(c.card)
                      .gameObject()
                      .transform()
                      .Find("Card")
                      ->transform()
                      .Find("KeyBadge")
                      ->transform()
                      .Find("Key")
                      ->GetComponent<engine::Text>()
                      ->text,
                  std::to_string(c.card + 1));
        const std::string Chosen = Card(c.card).MyData.UID;
        const int Before = Player.SkillsTable.count(Chosen) ? Player.SkillsTable[Chosen] : 0;
        engine::InputFrame Press = c.press;
        eng().input().keyMap.Apply(Press);
        eng().input().Submit(Press);
        Step();
        EXPECT_EQ(Player.UnselectedSkills, 0);
        EXPECT_EQ(Player.SkillsTable[Chosen], Before + 1);
        EXPECT_FALSE(Slot->IsCoolingDown()) << "the key picked a card, not the active skill";
        StepSeconds(0.6);
        EXPECT_FALSE(Select->IsOpen());
    }
}

TEST_F(SkillChoiceUITest, TheLevelBarFollowsTheFightersExperience) {
    PlayerController& Player = SpawnPlayer();
    ASSERT_EQ(Player.LvlProgress.Get(), Level);
    const std::string First = Level->LevelLabel->text;
    EXPECT_NE(First.find(Lumo::Locale::GetText("SID_LVL") + "  "), std::string::npos);
    Player.AddXP(3, {});
    StepSeconds(0.6);
    const engine::Slider& S = *Level->ProgressSlider;
    // The slider holds the raw amount of experience, not a share of the level; NormalizedValue
    // gives the share.
    EXPECT_FLOAT_EQ(S.value(), static_cast<float>(Player.Pawn->Levels->CurrentAmount));
    EXPECT_GT(S.NormalizedValue(), 0.f);
    // This makes 13 points in all. Ten already give a level in the first test, so the label has to
    // change.
    Player.AddXP(10, {});
    StepSeconds(0.6);
    EXPECT_NE(Level->LevelLabel->text, First);
}

} // namespace
} // namespace Orb::test
