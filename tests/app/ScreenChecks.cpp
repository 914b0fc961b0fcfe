#include "tests/app/ScreenChecks.h"

#include "engine/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/render/DrawList.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/UiTree.h"
#include "tests/app/OffscreenFrontEnd.h"

#include <SDL_ttf.h>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <map>
#include <memory>
#include <sstream>

namespace app::test {

namespace {

std::string Describe(const engine::Rect& R) {
    std::ostringstream S;
    S << "(" << R.x << "," << R.y << " " << R.width << "x" << R.height << ")";
    return S.str();
}

engine::Rect Clipped(const engine::Rect& R, const std::optional<engine::Rect>& Clip) {
    if (!Clip) {
        return R;
    }
    const float X0 = std::max(R.x, Clip->x), Y0 = std::max(R.y, Clip->y);
    const float X1 = std::min(R.xMax(), Clip->xMax()), Y1 = std::min(R.yMax(), Clip->yMax());
    return {X0, Y0, std::max(0.f, X1 - X0), std::max(0.f, Y1 - Y0)};
}

float OverlapArea(const engine::Rect& A, const engine::Rect& B) {
    const float W = std::min(A.xMax(), B.xMax()) - std::max(A.x, B.x);
    const float H = std::min(A.yMax(), B.yMax()) - std::max(A.y, B.y);
    return W > 0 && H > 0 ? W * H : 0;
}

bool IsAncestor(const engine::GameObject* Maybe, const engine::GameObject* Of) {
    for (const engine::GameObject* P = Of ? Of->transform().Parent() : nullptr; P;
         P = P->transform().Parent()) {
        if (P == Maybe) {
            return true;
        }
    }
    return false;
}

std::filesystem::path BoldOf(const std::filesystem::path& Font) {
    std::filesystem::path Bold = Font;
    Bold.replace_filename(Font.stem().string() + "-Bold" + Font.extension().string());
    return std::filesystem::exists(Bold) ? Bold : Font;
}

// Fonts of the front end, opened once per size for measuring; a text with a character the font lacks
// is measured in the fallback font, as the front end draws it.
class Measure {
public:
    Measure(const std::filesystem::path& Font, const std::filesystem::path& Fallback)
        : font_(Font), bold_(BoldOf(Font)), fallback_(Fallback), fallbackBold_(BoldOf(Fallback)) {
        bInit_ = TTF_WasInit() || TTF_Init() == 0;
    }
    ~Measure() {
        for (auto& [Key, F] : fonts_) {
            if (F) {
                TTF_CloseFont(F);
            }
        }
    }
    Measure(const Measure&) = delete;
    Measure& operator=(const Measure&) = delete;

    // The drawn size of a label as the front end renders it; none without a font.
    std::optional<engine::Vec2> Size(const engine::DrawCommand& C) {
        const int Px = std::clamp(static_cast<int>(std::lround(C.fontSize)), 1, 512);
        TTF_Font* F = Font(Px, C.bold, false);
        if (!F || C.text.empty()) {
            return std::nullopt;
        }
        if (!SdlFrontEnd::HasGlyphs(F, C.text) && !fallback_.empty()) {
            F = Font(Px, C.bold, true);
            if (!F) {
                return std::nullopt;
            }
        }
        const auto Wrap = C.wrap ? static_cast<Uint32>(std::max(1L, std::lround(C.rect.width))) : 0u;
        SDL_Surface* S =
            TTF_RenderUTF8_Blended_Wrapped(F, C.text.c_str(), SDL_Color{255, 255, 255, 255}, Wrap);
        if (!S) {
            return std::nullopt;
        }
        const engine::Vec2 Out{static_cast<float>(S->w), static_cast<float>(S->h)};
        SDL_FreeSurface(S);
        return Out;
    }

private:
    TTF_Font* Font(int Px, bool bBold, bool bFallback) {
        if (!bInit_ || font_.empty()) {
            return nullptr;
        }
        const auto Key = std::make_tuple(Px, bBold, bFallback);
        if (auto It = fonts_.find(Key); It != fonts_.end()) {
            return It->second;
        }
        const std::filesystem::path& Path =
            bFallback ? (bBold ? fallbackBold_ : fallback_) : (bBold ? bold_ : font_);
        return fonts_[Key] = TTF_OpenFont(Path.c_str(), Px);
    }
    std::filesystem::path font_, bold_, fallback_, fallbackBold_;
    bool bInit_ = false;
    std::map<std::tuple<int, bool, bool>, TTF_Font*> fonts_;
};

// WCAG's relative luminance of an sRGB colour given as 0..1 channels.
float Luminance(float R, float G, float B) {
    const auto Linear = [](float C) {
        return C <= 0.03928f ? C / 12.92f : std::pow((C + 0.055f) / 1.055f, 2.4f);
    };
    return 0.2126f * Linear(R) + 0.7152f * Linear(G) + 0.0722f * Linear(B);
}

float ContrastRatio(float La, float Lb) {
    return (std::max(La, Lb) + 0.05f) / (std::min(La, Lb) + 0.05f);
}

// The contrast of a label against what is drawn behind it: the commonest colour of its box's pixels
// that are not the text's own. None when the box shows too little besides the glyphs to tell.
std::optional<float> TextContrast(const engine::DrawCommand& C, const engine::Rect& Box,
                                  const std::vector<uint32_t>& Pixels, int W, int H) {
    const int X0 = std::max(0, static_cast<int>(Box.x)), Y0 = std::max(0, static_cast<int>(Box.y));
    const int X1 = std::min(W, static_cast<int>(Box.xMax())), Y1 = std::min(H, static_cast<int>(Box.yMax()));
    if (X1 <= X0 || Y1 <= Y0) {
        return std::nullopt;
    }
    const float Tr = C.color.r * 255, Tg = C.color.g * 255, Tb = C.color.b * 255;
    std::map<uint32_t, std::pair<int, std::array<long, 3>>> Buckets; // 5 bits a channel
    int Total = 0;
    for (int Y = Y0; Y < Y1; ++Y) {
        for (int X = X0; X < X1; ++X) {
            const uint32_t P =
                Pixels[static_cast<size_t>(Y) * static_cast<size_t>(W) + static_cast<size_t>(X)];
            const int R = (P >> 16) & 0xff, G = (P >> 8) & 0xff, B = P & 0xff;
            ++Total;
            if (std::abs(R - Tr) + std::abs(G - Tg) + std::abs(B - Tb) < 90) {
                continue; // a glyph, or its edge
            }
            auto& Bucket = Buckets[static_cast<uint32_t>(((R >> 3) << 10) | ((G >> 3) << 5) | (B >> 3))];
            ++Bucket.first;
            Bucket.second[0] += R;
            Bucket.second[1] += G;
            Bucket.second[2] += B;
        }
    }
    const auto Most = std::max_element(Buckets.begin(), Buckets.end(), [](const auto& A, const auto& B) {
        return A.second.first < B.second.first;
    });
    if (Most == Buckets.end() || Most->second.first * 5 < Total) {
        return std::nullopt;
    }
    const float N = static_cast<float>(Most->second.first) * 255;
    const float Br = static_cast<float>(Most->second.second[0]) / N;
    const float Bg = static_cast<float>(Most->second.second[1]) / N;
    const float Bb = static_cast<float>(Most->second.second[2]) / N;
    // The glyphs as drawn: the text's colour over the background by its alpha.
    const float A = std::clamp(C.color.a, 0.f, 1.f);
    const float Fr = A * C.color.r + (1 - A) * Br, Fg = A * C.color.g + (1 - A) * Bg,
                Fb = A * C.color.b + (1 - A) * Bb;
    return ContrastRatio(Luminance(Fr, Fg, Fb), Luminance(Br, Bg, Bb));
}

} // namespace

std::vector<std::string> CheckScreen(engine::Engine& Eng, const SdlFrontEnd& Front,
                                     const ScreenCheckOptions& Options) {
    std::vector<std::string> Problems;
    std::vector<uint32_t> Pixels;
    int W = 0, H = 0;
    if (!Front.ReadPixels(Pixels, W, H) || W <= 0 || H <= 0) {
        return {"the screen could not be read"};
    }
    const engine::Rect Screen{0, 0, static_cast<float>(W), static_cast<float>(H)};
    const float Slack = Options.Slack;
    const auto MayLeave = [&](const std::string& Name) {
        return std::find(Options.MayLeaveScreen.begin(), Options.MayLeaveScreen.end(), Name) !=
               Options.MayLeaveScreen.end();
    };

    Measure Fonts(Front.FontPath(), Front.FallbackFontPath());
    const engine::DrawList List = engine::CollectUiDrawList(Eng);
    // A label under a later picture that covers it whole (a panel, a dimming blocker) is not meant to be
    // read now: its contrast is the cover's business.
    const auto Covered = [&List](size_t Index, const engine::Rect& Box) {
        for (size_t J = Index + 1; J < List.size(); ++J) {
            const engine::DrawCommand& Cover = List[J];
            const engine::Rect Over = Clipped(Cover.rect, Cover.clip);
            if (Cover.kind == engine::DrawCommand::Kind::Image && Cover.color.a >= 0.3f &&
                Cover.rotation == 0 && Over.x <= Box.x + 1 && Over.y <= Box.y + 1 &&
                Over.xMax() >= Box.xMax() - 1 && Over.yMax() >= Box.yMax() - 1) {
                return true;
            }
        }
        return false;
    };
    for (size_t Index = 0; Index < List.size(); ++Index) {
        const engine::DrawCommand& C = List[Index];
        if (C.color.a <= 0.01f) {
            continue;
        }
        const engine::Rect R = Clipped(C.rect, C.clip);
        // Nothing to see: empty, or wholly off screen (a panel slid away).
        if (R.Empty() || R.xMax() <= 0 || R.yMax() <= 0 || R.x >= Screen.xMax() || R.y >= Screen.yMax()) {
            continue;
        }
        if (!MayLeave(C.object) && (R.x < -Slack || R.y < -Slack || R.xMax() > Screen.xMax() + Slack ||
                                    R.yMax() > Screen.yMax() + Slack)) {
            Problems.push_back("\"" + C.object + "\" leaves the screen at " + Describe(R));
        }
        if (C.kind != engine::DrawCommand::Kind::Text || C.text.empty()) {
            continue;
        }
        if (C.text.find("SID_") != std::string::npos) {
            Problems.push_back("\"" + C.object + "\" shows the raw key \"" + C.text + "\"");
        }
        // Large titles may read at 3:1, the rest needs 4.5:1.
        const bool bLarge = C.fontSize >= 24 || (C.bold && C.fontSize >= 19);
        const float Needed = bLarge ? Options.LargeTextContrast : Options.TextContrast;
        if (const std::optional<float> Ratio =
                Covered(Index, R) ? std::nullopt : TextContrast(C, R, Pixels, W, H);
            Ratio && *Ratio < Needed) {
            std::ostringstream S;
            S.precision(2);
            S << std::fixed << "\"" << C.object << "\" text \"" << C.text << "\" has a contrast of " << *Ratio
              << ":1 against what is behind it (needs " << Needed << ":1)";
            Problems.push_back(S.str());
        }
        if (const std::optional<engine::Vec2> Size = Fonts.Size(C)) {
            // Glyph boxes carry some leading: a label may be a little taller than its box.
            // A single line is drawn smaller to fit, down to the front end's least scale.
            const float Shrink = C.wrap ? 1.f
                                        : std::max(SdlFrontEnd::kSingleLineMinScale,
                                                   std::min(1.f, (C.rect.width + Slack + 2) / Size->x));
            // A name may be any length: cut to "…", it fits by construction.
            const bool bTooWide = !(C.ellipsize && !C.wrap) && Size->x * Shrink > C.rect.width + Slack + 2;
            if (bTooWide || Size->y * Shrink > C.rect.height * 1.25f + Slack) {
                std::ostringstream S;
                S << "\"" << C.object << "\" text \"" << C.text << "\" needs " << Size->x << "x" << Size->y
                  << " in a box of " << C.rect.width << "x" << C.rect.height;
                Problems.push_back(S.str());
            }
        }
    }

    // A modal panel is opaque where its content is: a label above a dimming cover (a picture over most
    // of the screen, at least partly opaque) lies on the panel's own pictures, which together let no
    // more than a trace of the screen below show through.
    std::optional<size_t> Cover;
    for (size_t Index = 0; Index < List.size(); ++Index) {
        const engine::DrawCommand& C = List[Index];
        const engine::Rect R = Clipped(C.rect, C.clip);
        if (C.kind == engine::DrawCommand::Kind::Image && C.rotation == 0 && C.color.a >= 0.3f &&
            OverlapArea(R, Screen) >= 0.9f * Screen.width * Screen.height) {
            Cover = Index;
            continue;
        }
        if (!Cover || C.kind != engine::DrawCommand::Kind::Text || C.text.empty() || C.color.a <= 0.01f ||
            R.Empty() || Covered(Index, R)) {
            continue;
        }
        float Through = 1 - std::clamp(List[*Cover].color.a, 0.f, 1.f);
        for (size_t J = *Cover + 1; J < Index && Through > 0; ++J) {
            const engine::DrawCommand& Backing = List[J];
            const engine::Rect Under = Clipped(Backing.rect, Backing.clip);
            if (Backing.kind == engine::DrawCommand::Kind::Image && Backing.rotation == 0 &&
                Under.x <= R.x + 1 && Under.y <= R.y + 1 && Under.xMax() >= R.xMax() - 1 &&
                Under.yMax() >= R.yMax() - 1) {
                Through *= 1 - std::clamp(Backing.color.a, 0.f, 1.f);
            }
        }
        if (Through > Options.ModalSeeThrough) {
            std::ostringstream S;
            S << "\"" << C.object << "\" text \"" << C.text << "\" lies on a modal panel that lets "
              << std::lround(Through * 100) << " % of the screen below show through";
            Problems.push_back(S.str());
        }
    }

    // Interactive widgets a tap can reach (a modal's blocker hides what is under it).
    struct Hit {
        const engine::GameObject* Object;
        engine::Rect Rect;
    };
    std::vector<Hit> Reachable;
    for (const engine::UiNode& N : engine::CollectUiNodes(Eng)) {
        const auto* Sel = N.object->GetComponent<engine::Selectable>();
        if (!Sel || !Sel->enabled() || !Sel->IsInteractable() || !N.group.blocksRaycasts ||
            N.group.alpha <= 0.01f) {
            continue;
        }
        const engine::Rect R = Clipped(N.rect, N.clip);
        // A catcher under the whole screen (tap anywhere to skip) lies under every button by design.
        if (R.Empty() || R.width * R.height >= 0.9f * Screen.width * Screen.height) {
            continue;
        }
        // Reachable where any part of it takes a tap: a button half under another still counts.
        bool bReached = false;
        for (const float Fx : {0.5f, 1 / 6.f, 5 / 6.f}) {
            for (const float Fy : {0.5f, 1 / 6.f, 5 / 6.f}) {
                const engine::PointerHandler* Top =
                    engine::UISystem::HandlerAt(Eng, {R.x + Fx * R.width, R.y + Fy * R.height});
                const engine::GameObject* TopObject = Top ? &Top->gameObject() : nullptr;
                bReached =
                    bReached || (TopObject && (TopObject == N.object || IsAncestor(N.object, TopObject) ||
                                               IsAncestor(TopObject, N.object)));
            }
        }
        if (bReached) {
            Reachable.push_back({N.object, R});
        }
    }
    for (size_t I = 0; I < Reachable.size(); ++I) {
        for (size_t J = I + 1; J < Reachable.size(); ++J) {
            const Hit& A = Reachable[I];
            const Hit& B = Reachable[J];
            if (IsAncestor(A.Object, B.Object) || IsAncestor(B.Object, A.Object)) {
                continue;
            }
            if (OverlapArea(A.Rect, B.Rect) > 4) {
                Problems.push_back("\"" + A.Object->Name() + "\" " + Describe(A.Rect) + " overlaps \"" +
                                   B.Object->Name() + "\" " + Describe(B.Rect));
            }
        }
    }
    return Problems;
}

std::vector<std::string> DrawAndCheckScreen(engine::Engine& Eng, const ScreenShape& Shape,
                                            const std::filesystem::path& Shot, int Frames,
                                            const ScreenCheckOptions& Options) {
    SdlFrontEndConfig Config;
    Config.offscreen = true;
    Config.width = Shape.Width;
    Config.height = Shape.Height;
    SdlFrontEnd Front(Config);
    if (!Front.Ok()) {
        return {Front.Error()};
    }
    Front.resolveSprite = [Content = Eng.contentDir()](const std::string& Address) {
        return ContentSprite(Content, Address);
    };
    for (int I = 0; I < Frames; ++I) {
        engine::InputFrame Input;
        Front.Poll(Eng, Input);
        Eng.input().Submit(Input);
        Eng.Tick(1.f / 60.f);
        Front.Present(Eng, I + 1 == Frames ? Shot : std::filesystem::path());
    }
    return CheckScreen(Eng, Front, Options);
}

std::filesystem::path ShotFolder(const char* EnvironmentVariable, const std::filesystem::path& Fallback) {
    const char* Keep = std::getenv(EnvironmentVariable);
    const std::filesystem::path Folder = Keep ? std::filesystem::path(Keep) : Fallback;
    std::filesystem::create_directories(Folder);
    return Folder;
}

} // namespace app::test
