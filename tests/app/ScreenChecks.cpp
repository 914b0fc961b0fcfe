#include "tests/app/ScreenChecks.h"

#include "engine/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/render/DrawList.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/UiTree.h"

#include <SDL_ttf.h>
#include <algorithm>
#include <cmath>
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

// Fonts of the front end, opened once per size for measuring.
class Measure {
public:
    explicit Measure(const std::filesystem::path& Font, const std::filesystem::path& Bold)
        : font_(Font), bold_(Bold) {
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
        TTF_Font* F = Font(Px, C.bold);
        if (!F || C.text.empty()) {
            return std::nullopt;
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
    TTF_Font* Font(int Px, bool bBold) {
        if (!bInit_ || font_.empty()) {
            return nullptr;
        }
        const auto Key = std::make_pair(Px, bBold);
        if (auto It = fonts_.find(Key); It != fonts_.end()) {
            return It->second;
        }
        const std::filesystem::path& Path = bBold && !bold_.empty() ? bold_ : font_;
        return fonts_[Key] = TTF_OpenFont(Path.c_str(), Px);
    }
    std::filesystem::path font_, bold_;
    bool bInit_ = false;
    std::map<std::pair<int, bool>, TTF_Font*> fonts_;
};

std::filesystem::path BoldOf(const std::filesystem::path& Font) {
    std::filesystem::path Bold = Font;
    Bold.replace_filename(Font.stem().string() + "-Bold" + Font.extension().string());
    return std::filesystem::exists(Bold) ? Bold : Font;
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

    Measure Fonts(Front.FontPath(), BoldOf(Front.FontPath()));
    for (const engine::DrawCommand& C : engine::CollectUiDrawList(Eng)) {
        if (C.color.a <= 0.01f) {
            continue;
        }
        const engine::Rect R = Clipped(C.rect, C.clip);
        if (R.Empty()) {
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
        if (const std::optional<engine::Vec2> Size = Fonts.Size(C)) {
            // Glyph boxes carry some leading: a label may be a little taller than its box.
            if (Size->x > C.rect.width + Slack + 2 || Size->y > C.rect.height * 1.25f + Slack) {
                std::ostringstream S;
                S << "\"" << C.object << "\" text \"" << C.text << "\" needs " << Size->x << "x" << Size->y
                  << " in a box of " << C.rect.width << "x" << C.rect.height;
                Problems.push_back(S.str());
            }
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
        if (R.Empty()) {
            continue;
        }
        const engine::PointerHandler* Top = engine::UISystem::HandlerAt(Eng, R.Center());
        if (!Top) {
            continue;
        }
        const engine::GameObject* TopObject = &Top->gameObject();
        if (TopObject != N.object && !IsAncestor(N.object, TopObject) && !IsAncestor(TopObject, N.object)) {
            continue;
        }
        Reachable.push_back({N.object, R});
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

} // namespace app::test
