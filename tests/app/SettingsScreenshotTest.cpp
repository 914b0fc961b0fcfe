// The settings dialog and its controls, opened from the lobby's gear and drawn by the SDL front end
// (offscreen) in English and in Russian, with the checks every screen passes: each widget inside the
// screen, no two controls on top of each other, no text that is still a key. ORB_SETTINGS_SHOTS=<folder>
// keeps the pictures for a look.

#include "app/SdlFrontEnd.h"
#include "core/game/LobbyGameMode.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "services/Locale.h"
#include "tests/app/OffscreenFrontEnd.h"
#include "tests/support/FlowSteps.h"
#include "tests/support/TempDir.h"
#include "tests/support/WorldFixture.h"
#include "ui/BottomButtons.h"
#include "ui/KeyBindingsPanel.h"
#include "ui/SettingsPanel.h"
#include "ui/UILobby.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

// What a player must be able to read and touch on the screen under root.
void CheckScreen(const engine::GameObject& Root, engine::Vec2 Screen) {
    SCOPED_TRACE(Root.Name());
    std::vector<engine::RectTransform*> Rects;
    Root.GetComponentsInChildren(Rects);
    std::vector<std::pair<std::string, engine::Rect>> Controls;
    for (engine::RectTransform* R : Rects) {
        const engine::GameObject& G = R->gameObject();
        const auto Box = engine::ScreenRectOf(&G);
        ASSERT_TRUE(Box);
        constexpr float Slack = 0.5f; // pixels of rounding
        EXPECT_TRUE(Box->x >= -Slack && Box->y >= -Slack && Box->xMax() <= Screen.x + Slack &&
                    Box->yMax() <= Screen.y + Slack)
            << G.Name() << " leaves the screen";
        if (const auto* T = G.GetComponent<engine::Text>(); T && T->IsActiveAndEnabled()) {
            EXPECT_NE(T->text.rfind("SID_", 0), 0u) << G.Name() << " shows the key " << T->text;
        }
        if (G.GetComponent<engine::Button>() || G.GetComponent<engine::Slider>()) {
            Controls.emplace_back(G.Name(), *Box);
        }
    }
    for (size_t I = 0; I < Controls.size(); ++I) {
        for (size_t J = I + 1; J < Controls.size(); ++J) {
            const engine::Rect Both = engine::Rect::Intersect(Controls[I].second, Controls[J].second);
            EXPECT_TRUE(Both.width < 1 || Both.height < 1)
                << Controls[I].first << " overlaps " << Controls[J].first;
        }
    }
}

class SettingsScreenshotTest : public Orb::test::WorldFixture {};

TEST_F(SettingsScreenshotTest, TheDialogAndItsControlsInBothLanguages) {
    Orb::test::TempDir Tmp{"orb-settings-shots"};
    const char* Keep = std::getenv("ORB_SETTINGS_SHOTS");
    const fs::path Dir = Keep ? fs::path(Keep) : Tmp.path();
    fs::create_directories(Dir);

    world().StartGame();
    ASSERT_TRUE(Orb::test::ReachLobby(world()));
    Orb::UILobby& Lobby = *Orb::LobbyGameMode::I()->UILobby;
    ASSERT_TRUE(world().ClickButton(&Lobby.SideButtons->Entry("Settings")->gameObject()));
    world().StepSeconds(0.8);
    Orb::SettingsPanel& Settings = *Lobby.Settings;
    ASSERT_TRUE(Settings.IsPanelShown);

    auto Front = app::test::OpenOffscreen(eng().contentDir());
    ASSERT_TRUE(Front->Ok()) << Front->Error();
    auto Shot = [&](const std::string& Name, const engine::GameObject& Root) {
        engine::InputFrame Input;
        ASSERT_TRUE(Front->Poll(eng(), Input));
        eng().Tick(1.f / 60.f);
        ASSERT_TRUE(Front->Present(eng(), Dir / Name));
        EXPECT_GT(fs::file_size(Dir / Name), 1000u);
        CheckScreen(Root, eng().input().screenSize);
    };
    for (const Lumo::Lang L : {Lumo::Lang::en, Lumo::Lang::ru}) {
        const std::string Code = Lumo::LangName(L);
        SCOPED_TRACE(Code);
        ASSERT_TRUE(world().ClickButton(&Settings.LanguageButtons[static_cast<size_t>(L)]->gameObject()));
        ASSERT_TRUE(world().StepUntil([L] { return Lumo::Locale::I()->CurrentLanguage == L; }, 2));
        world().Step(2);
        Shot("settings_" + Code + ".png", Settings.gameObject());

        ASSERT_TRUE(world().ClickButton(&Settings.ControlsButton->gameObject()));
        world().StepSeconds(0.8);
        Orb::KeyBindingsPanel& Controls = *Settings.Bindings;
        ASSERT_TRUE(Controls.IsPanelShown);
        // Waiting for a controller that is not there says so.
        ASSERT_TRUE(world().ClickButton(&Controls.Rows.front().Pad->gameObject()));
        world().Step();
        Shot("controls_" + Code + ".png", Controls.gameObject());
        Controls.Close();
        world().StepSeconds(0.8);
    }
}

} // namespace
