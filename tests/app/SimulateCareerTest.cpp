// The career of the balance lab: the simulated player's lobby visit between battles through the game's
// own rules, the clock it moves, the fields of its lines, and the folders it refuses.

#include "app/SimulateCareer.h"

#include "app/HeadlessBattle.h"
#include "core/game/OrbGameInstance.h"
#include "engine/Engine.h"
#include "items/Inventory.h"
#include "items/ItemTypes.h"
#include "items/User.h"
#include "meta/AProgress.h"
#include "meta/LootBoxController.h"
#include "tests/app/RunOrbBinary.h"
#include "tests/support/TempDir.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

using app::test::RunResult;

// The shipped content with every box drawing one gem per reward, so what a visit gains is known, and
// a new player owning the first wolf alone.
fs::path GemBoxContent(const fs::path& into) {
    // The edits go into a copy, so the shipped configs stay as they are. The copy has no overwrite
    // option and fails on files that already exist, so each target folder can be filled once.
    const fs::path content = into / "content";
    fs::copy(engine::Engine::FindContentDir({}), content, fs::copy_options::recursive);
    const fs::path gachaFile = content / "configs" / "LootBoxGacha.json";
    // ordered_json keeps the keys in the order of the file, so the rewritten config keeps the
    // layout of its objects.
    nlohmann::ordered_json gacha = nlohmann::ordered_json::parse(std::ifstream(gachaFile));
    for (nlohmann::ordered_json& box : gacha["Boxes"]) {
        // A list with a single reward leaves the weights nothing to decide, and Amount equal to
        // MaxAmount leaves no range, so each draw gives exactly one HARD.
        box["RewardsList"] = nlohmann::ordered_json::array(
            {{{"Item", {{"Type", "Resource"}, {"UID", "HARD"}, {"Amount", 1}, {"MaxAmount", 1}}},
              {"Weight", 1}}});
    }
    // The temporary stream closes at the end of the statement, so the whole file is on disk before
    // a battle reads it.
    std::ofstream(gachaFile) << gacha.dump(2);
    const fs::path registryFile = content / "configs" / "Configs.json";
    nlohmann::ordered_json registry = nlohmann::ordered_json::parse(std::ifstream(registryFile));
    nlohmann::ordered_json start = nlohmann::ordered_json::array();
    for (const nlohmann::ordered_json& item : registry["InitialInventory"]) {
        // Items of other types stay. Of the EvoForm items only WOLF_1 does, so the tests know
        // which branch the player starts with.
        if (item["Type"] != "EvoForm" || item["UID"] == "WOLF_1") {
            start.push_back(item);
        }
    }
    registry["InitialInventory"] = start;
    std::ofstream(registryFile) << registry.dump(2);
    return content;
}

// A missing item counts as 0, so the tests can compare balances without asking first whether the
// player ever held the currency.
int Amount(const Orb::User& user, std::string_view type, std::string_view uid) {
    const Lumo::Item* item = user.Inv->AllItems.Get(type, uid);
    return item ? item->Amount : 0;
}

// What the player holds right after a lobby visit, before the test acts. A claimed value of -1
// means that the user has no RatingProgress, which keeps it apart from a real count of 0.
struct Visit {
    app::LobbyActions done;
    int soft = 0, hard = 0, formLevel = 0, cards = 0, claimed = -1;
    bool commonBoxInSlots = false;
};

// Each Boot makes a new HeadlessBattle on the same saves folder, so what the player did in one
// boot reaches the next through the save at its end. A test is therefore a chain of boots, where
// the visit of one shows the effect of the actions in the one before.
class CareerLobbyTest : public testing::Test {
protected:
    // Boots the career's next battle (which visits the lobby), lets `then` act as the player, saves.
    template <class F> Visit Boot(int gapMinutes, F then) {
        app::BattleSetup setup;
        setup.seed = 5;
        setup.settings = "QM_Easy";
        setup.dataDir = tmp_.path() / "saves";
        setup.contentDir = content_;
        setup.careerGapMinutes = gapMinutes;
        app::HeadlessBattle battle(setup);
        EXPECT_TRUE(battle.Boot()) << battle.Report().error;
        Orb::OrbGameInstance* game = Orb::OrbGameInstance::I();
        Orb::User& user = *game->Usr.Get();
        Lumo::LootBoxController& boxes = *game->LBController.Get();
        // The snapshot is filled before `then` runs, so it holds the result of the visit alone.
        // Whatever `then` changes can only be seen in the Visit of a later Boot.
        Visit v;
        v.done = battle.Report().lobby;
        v.soft = Amount(user, Lumo::ItemType::Resource, "SOFT");
        v.hard = Amount(user, Lumo::ItemType::Resource, "HARD");
        const Lumo::Item* wolf = user.Inv->AllItems.Get(Lumo::ItemType::EvoForm, "WOLF_1");
        // For this item MaxAmount is read as the upgrade level and Amount as the cards in hand.
        v.formLevel = wolf ? wolf->MaxAmount : 0;
        v.cards = wolf ? wolf->Amount : 0;
        v.claimed = user.RatingProgress ? user.RatingProgress->ClaimedReward : -1;
        for (int slot = 0; slot < boxes.SlotCount(); ++slot) {
            // An empty slot gives null, which is tested before the UID is read. The |= keeps a
            // match from an earlier slot when later ones hold something else.
            v.commonBoxInSlots |= boxes.GetMyBox(slot) && boxes.GetMyBox(slot)->UID == "CommonBox";
        }
        // The player's actions must come before Save, or the next Boot would start without them.
        then(user, boxes);
        Orb::OrbGameInstance::Save();
        return v;
    }

    // Must stay above content_, whose initializer uses its path: members are initialized in the
    // order they are declared.
    Orb::test::TempDir tmp_{"orb-career"};
    fs::path content_ = GemBoxContent(tmp_.path());
};

TEST_F(CareerLobbyTest, AReadyBoxIsOpenedAPrizeClaimedOnceAndAnUpgradePaidOnce) {
    const Visit first = Boot(20, [](Orb::User& user, Lumo::LootBoxController& boxes) {
        // The player won a box, started its three-hour timer, reached the road's first prize and
        // holds the two cards of one upgrade.
        const int slot = user.Inv->Add(Lumo::Item{"LootBox", "CommonBox", 1, 0}, true).MaxAmount;
        // Add gives back the item with its slot number in MaxAmount. A failed ASSERT leaves only
        // this lambda, so Boot still saves and the test goes on.
        ASSERT_GE(slot, 0);
        // The same action is given twice, and the box has to be OPENING after the second, or the
        // wait before the next boot would prove nothing.
        boxes.BoxAction(slot, 0);
        boxes.BoxAction(slot, 0);
        ASSERT_EQ(boxes.GetMyBox(slot)->State, Lumo::FLootBox::EState::OPENING);
        user.Inv->Add(Lumo::Item{"Resource", "RATING", 20, 0}, true);
        user.Inv->Add(Lumo::Item{"EvoForm", "WOLF_1", 2, 0}, true);
    });
    // The two cards were added after the snapshot and no upgrade has been paid yet, so this is the
    // level the second visit starts from.
    EXPECT_EQ(first.formLevel, 1);

    // Three hours on the box is ready; the road's prize (50 SOFT) is claimed, the upgrade costs 100.
    const Visit second = Boot(180, [](Orb::User&, Lumo::LootBoxController&) {});
    EXPECT_EQ(second.done.boxesOpened, 1);
    EXPECT_FALSE(second.commonBoxInSlots);
    EXPECT_EQ(second.hard, first.hard + 3) << "a common box draws three rewards of one gem";
    EXPECT_EQ(second.done.prizesClaimed, 1);
    EXPECT_EQ(second.claimed, 1);
    EXPECT_EQ(second.done.upgrades, 1);
    EXPECT_EQ(second.formLevel, 2);
    EXPECT_EQ(second.cards, 0);
    // The prize brings 50 and the upgrade takes 100, so the balance ends 50 lower. A prize claimed
    // twice or an upgrade paid twice would shift this sum.
    EXPECT_EQ(second.soft, first.soft + 50 - 100);

    // Nothing is claimed or paid twice, and no box opens before its time.
    const Visit third = Boot(1, [](Orb::User&, Lumo::LootBoxController&) {});
    EXPECT_EQ(third.done.boxesOpened, 0);
    EXPECT_EQ(third.done.prizesClaimed, 0);
    EXPECT_EQ(third.done.upgrades, 0);
    EXPECT_EQ(third.soft, second.soft);
    EXPECT_EQ(third.hard, second.hard);
    EXPECT_EQ(third.formLevel, 2);
}

// The first boot gives the player two bear forms against one wolf. The switch happens in the lobby
// visit of the second boot, before its lambda looks at the user, and the third boot shows that the
// visit leaves the branch alone once it is right.
TEST_F(CareerLobbyTest, ThePlayerTakesTheBranchItOwnsFurthest) {
    Boot(20, [](Orb::User& user, Lumo::LootBoxController&) {
        user.Inv->Add(Lumo::Item{"EvoForm", "BEAR_1", 0, 0}, true);
        user.Inv->Add(Lumo::Item{"EvoForm", "BEAR_2", 0, 0}, true);
    });
    Boot(20, [&](Orb::User& user, Lumo::LootBoxController&) {
        EXPECT_EQ(user.Data.CurrentActiveEvoBranch, 1);
        // The active unit is the first form of the branch, although BEAR_2 is owned as well.
        EXPECT_EQ(user.GetCurrentActiveUnit(), "BEAR_1");
    });
    const Visit again = Boot(20, [](Orb::User&, Lumo::LootBoxController&) {});
    EXPECT_EQ(again.done.branch, 1);
    EXPECT_FALSE(again.done.branchSwitched) << "the branch is switched once";
}

// Picks the battle lines out of a run's output and skips other types such as the summary. The
// parse throws on a line that is not JSON, a blank one included, so stray output fails the test.
std::vector<nlohmann::json> BattleLines(const std::string& out) {
    std::vector<nlohmann::json> lines;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) {
        nlohmann::json j = nlohmann::json::parse(line);
        if (j["type"] == "battle") {
            lines.push_back(std::move(j));
        }
    }
    return lines;
}

// Runs the built program itself. Runs that pass Saves() share one saves folder within a test and
// so play one career, while each test starts in a fresh temporary folder.
class CareerBinaryTest : public testing::Test {
protected:
    RunResult Run(const std::string& args) const { return app::test::RunOrbBinary(dir_, args); }
    // The quotes keep a path with spaces together as one argument.
    std::string Saves() const { return "--data-dir \"" + (dir_ / "saves").string() + "\""; }

    Orb::test::TempDir tmp_{"orb-career-bin"};
    fs::path dir_ = tmp_.path();
};

TEST_F(CareerBinaryTest, TheClockMovesByTheGapAndTheLinesSayWhatThePlayerHolds) {
    const RunResult first = Run("--simulate 3 --seed 4 --gap 90 " + Saves());
    ASSERT_EQ(first.code, 0) << first.err;
    const std::vector<nlohmann::json> lines = BattleLines(first.out);
    // Has to stop the test on failure, because the loop below uses the line's index to read the
    // three clocks.
    ASSERT_EQ(lines.size(), 3u);
    // With a gap of 90 minutes the battles stand at 12:00, 13:30 and 15:00: the first one starts
    // the clock, and the gap is added before each later one.
    const char* clocks[] = {"2026-01-01T12:00:00.0000000Z", "2026-01-01T13:30:00.0000000Z",
                            "2026-01-01T15:00:00.0000000Z"};
    for (size_t i = 0; i < lines.size(); ++i) {
        const nlohmann::json& j = lines[i];
        SCOPED_TRACE(j.dump());
        EXPECT_EQ(j["clock"], clocks[i]);
        // A fresh profile's first matches are the easy ones, and the line names them.
        EXPECT_EQ(j["settings"], "QM_Easy");
        EXPECT_EQ(j["tier"], "Easy");
        EXPECT_EQ(j["form"], "WOLF_1");
        EXPECT_GE(j["form_level"].get<int>(), 1);
        EXPECT_LE(j["form_level"].get<int>(), 3) << "the upgrade level, not the cards";
        EXPECT_NE(std::find(j["forms_owned"].begin(), j["forms_owned"].end(), "WOLF_1"),
                  j["forms_owned"].end());
        for (const char* currency : {"SOFT", "HARD", "RATING", "TASK_POINTS"}) {
            EXPECT_TRUE(j["currencies"].contains(currency)) << currency;
        }
        EXPECT_EQ(j["league"], "League_1");
        EXPECT_LE(j["boxes_lost"].get<int>(), j["boxes_won"].get<int>());
        EXPECT_TRUE(j["lobby"].contains("boxes_opened"));
    }
    // The rating after a battle is what the battle's reward added to the one before.
    int rating = 0;
    for (const nlohmann::json& j : lines) {
        for (const nlohmann::json& item : j["reward"]) {
            // A battle without a RATING reward adds 0. The sum can start at 0 and run across all
            // three lines because the saves were new.
            rating += item["uid"] == "RATING" ? item["amount"].get<int>() : 0;
        }
        EXPECT_EQ(j["currencies"]["RATING"], rating);
    }

    // A second run on the same saves goes on where the first stopped.
    const RunResult second = Run("--simulate 1 --seed 9 --gap 600 " + Saves());
    ASSERT_EQ(second.code, 0) << second.err;
    // The first run stopped at 15:00, and 600 minutes later it is 01:00 on the next day. The new
    // seed has no part in the clock.
    EXPECT_EQ(BattleLines(second.out).at(0)["clock"], "2026-01-02T01:00:00.0000000Z");
}

TEST_F(CareerBinaryTest, BadGapsAndFoldersAreRefusedAndTheSavesStayAsTheyWere) {
    // A good run comes first, so that there are real saves for the refused runs to leave alone.
    ASSERT_EQ(Run("--simulate 1 --seed 2 " + Saves()).code, 0);
    const fs::path store = dir_ / "saves" / "prefs.sqlite3";
    const std::string before = app::test::Slurp(store);
    fs::create_directories(dir_ / "foreign");
    std::ofstream(dir_ / "foreign" / "thesis.tex") << "\\begin{document}";
    fs::create_directories(dir_ / "damaged");
    // The file has the database's name but not the header of a SQLite file, so this folder must be
    // refused as unreadable and not as one that belongs to something else.
    std::ofstream(dir_ / "damaged" / "prefs.sqlite3") << std::string(3000, 'x');
    struct Case {
        std::string args;
        const char* mentions;
    } cases[] = {
        {"--gap 0 " + Saves(), "--gap expects"},
        {"--gap -30 " + Saves(), "--gap expects"},
        {"--gap 100000000 " + Saves(), "--gap expects"},
        {"--gap 20", "give --data-dir"},
        {"--data-dir \"" + (dir_ / "foreign").string() + "\"", "no saves of this game"},
        {"--data-dir \"" + (dir_ / "damaged").string() + "\"", "cannot be read"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        const RunResult r = Run("--simulate 2 --seed 3 " + c.args);
        EXPECT_EQ(r.code, 2);
        // Empty output means that the request was refused before a battle line was printed.
        EXPECT_EQ(r.out, "");
        EXPECT_NE(r.err.find(c.mentions), std::string::npos) << r.err;
    }
    // Compares the bytes of the files, so even a harmless-looking write by a refused run would
    // show.
    EXPECT_EQ(app::test::Slurp(store), before);
    EXPECT_EQ(app::test::Slurp(dir_ / "damaged" / "prefs.sqlite3"), std::string(3000, 'x'));
    EXPECT_FALSE(fs::exists(dir_ / "foreign" / "prefs.sqlite3"));
    // The refused runs left the saves readable: the career goes on.
    EXPECT_EQ(Run("--simulate 1 --seed 4 " + Saves()).code, 0);
}

} // namespace
