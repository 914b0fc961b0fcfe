#pragma once
// One check for any screen drawn offscreen: every drawn widget inside the screen, no two reachable
// interactive widgets overlapping, no label wider or taller than its box (measured with the front
// end's font), no raw locale key ("SID_...") on screen, and every label readable against what is drawn
// behind it (WCAG AA contrast), and a modal panel opaque under its labels. Returns one line per problem, so a test
// can print them all:  EXPECT_THAT(app::test::CheckScreen(Eng, *Front), testing::IsEmpty());

#include "app/SdlFrontEnd.h"

#include <filesystem>
#include <string>
#include <vector>

namespace engine {
class Engine;
}

namespace app::test {

struct ScreenCheckOptions {
    // Widgets (by object name) allowed to reach past the screen's edge, such as a scrolling strip.
    std::vector<std::string> MayLeaveScreen;
    // Pixels of slack for rounding.
    float Slack = 1.5f;
    // The least contrast of a label against its background (WCAG AA), and of a large title.
    float TextContrast = 4.5f;
    float LargeTextContrast = 3.0f;
    // The most of the screen below that may show through a modal panel under its labels.
    float ModalSeeThrough = 0.1f;
};

std::vector<std::string> CheckScreen(engine::Engine& Eng, const SdlFrontEnd& Front,
                                     const ScreenCheckOptions& Options = {});

// A window size a screen is checked at.
struct ScreenShape {
    const char* Name;
    int Width, Height;
};

// Draws Frames frames of the engine's screen offscreen at the shape (stepping the engine, sprites from
// its content folder), keeps the last picture as Shot when one is named, and checks it.
std::vector<std::string> DrawAndCheckScreen(engine::Engine& Eng, const ScreenShape& Shape,
                                            const std::filesystem::path& Shot, int Frames = 30,
                                            const ScreenCheckOptions& Options = {});

// Where a test keeps its screenshots: the folder named by the environment variable when it is set (to
// look at them), else Fallback. Created either way.
std::filesystem::path ShotFolder(const char* EnvironmentVariable, const std::filesystem::path& Fallback);

} // namespace app::test
