/*
 * Finds layout faults from the widgets' rectangles and components alone, without reading a drawn
 * picture. CheckScreen takes the screen size from the engine's input, so that has to be set for
 * the wanted shape beforehand. Walk then goes down the tree, narrowing the clip at each mask,
 * writing down problems and gathering pressable boxes; these are compared in pairs only once the
 * whole tree has been walked.
 */
#pragma once
// The screen check of the meta screens, on the live widget tree under a root: every shown widget is
// inside the screen (what a RectMask2D clips counts only where it is visible), no two pressable
// widgets overlap, and no label shows a raw "SID_" key. Returns the problems, one line each.

#include "engine/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

#include <optional>
#include <string>
#include <vector>

namespace Orb::test {

struct ScreenProblems {
    std::vector<std::string> Lines;
    bool Empty() const { return Lines.empty(); }
    std::string Text() const {
        std::string All;
        for (const std::string& L : Lines) {
            All += L + "\n";
        }
        return All;
    }
};

namespace screen_check_detail {

struct Pressable {
    std::string Name;
    engine::Rect Box;
    const engine::GameObject* Object;
};

// Puts each parent's name in front up to the topmost object, giving a path such as
// "Canvas/Panel/Button".
inline std::string Describe(const engine::GameObject& G) {
    std::string Path = G.Name();
    for (const engine::GameObject* P = G.transform().Parent(); P; P = P->transform().Parent()) {
        Path = P->Name() + "/" + Path;
    }
    return Path;
}

// Looks at the object's own graphic only; a plain container has none, so it may reach past the
// screen edge unreported.
inline bool Visible(const engine::GameObject& G) {
    const auto* Graphic = G.GetComponent<engine::Graphic>();
    return Graphic && Graphic->enabled() && Graphic->color.a > 0.01f;
}

// Clip is passed by value, so a mask narrows it for its own subtree while siblings keep the
// parent's; Out and Pressables are shared by the whole walk.
inline void Walk(const engine::GameObject& G, const engine::Rect& Screen, std::optional<engine::Rect> Clip,
                 ScreenProblems& Out, std::vector<Pressable>& Pressables) {
    if (!G.ActiveInHierarchy()) {
        return;
    }
    std::optional<engine::Rect> Box = engine::ScreenRectOf(&G);
    if (Box && !Box->Empty()) {
        engine::Rect Shown = Clip ? engine::Rect::Intersect(*Box, *Clip) : *Box;
        // An edge may pass the screen's by one unit: x = -0.8 is accepted, x = -1.5 is reported.
        constexpr float Slack = 1.f;
        if (!Shown.Empty() && Visible(G) &&
            (Shown.x < Screen.x - Slack || Shown.y < Screen.y - Slack ||
             Shown.xMax() > Screen.xMax() + Slack || Shown.yMax() > Screen.yMax() + Slack)) {
            Out.Lines.push_back("outside the screen: " + Describe(G));
        }
        if (const auto* Label = G.GetComponent<engine::Text>();
            Label && !Shown.Empty() && Label->text.find("SID_") != std::string::npos) {
            Out.Lines.push_back("raw key '" + Label->text + "': " + Describe(G));
        }
        if (const auto* Press = G.GetComponent<engine::Selectable>();
            Press && Press->enabled() && Press->IsInteractable() && !Shown.Empty()) {
            Pressables.push_back({Describe(G), Shown, &G});
        }
        // Done after the widget's own checks, so a mask clips its children and not itself. Nested
        // masks intersect: spans 0..100 and 60..200 leave 60..100.
        if (G.GetComponent<engine::RectMask2D>()) {
            Clip = Clip ? engine::Rect::Intersect(*Clip, *Box) : *Box;
        }
    }
    for (const engine::GameObject* Child : G.transform().Children()) {
        Walk(*Child, Screen, Clip, Out, Pressables);
    }
}

} // namespace screen_check_detail

inline ScreenProblems CheckScreen(engine::Engine& Engine, const engine::GameObject& Root) {
    using namespace screen_check_detail;
    const engine::Vec2 Size = Engine.input().screenSize;
    ScreenProblems Out;
    std::vector<Pressable> Pressables;
    Walk(Root, {0, 0, Size.x, Size.y}, std::nullopt, Out, Pressables);
    for (size_t i = 0; i < Pressables.size(); ++i) {
        for (size_t j = i + 1; j < Pressables.size(); ++j) {
            const engine::Rect Both = engine::Rect::Intersect(Pressables[i].Box, Pressables[j].Box);
            // Touching edges or a thin sliver do not count: boxes spanning 0..100 and 99.5..200
            // share only 0.5 in width.
            if (Both.width > 1 && Both.height > 1) {
                Out.Lines.push_back("pressable widgets overlap: " + Pressables[i].Name + " and " +
                                    Pressables[j].Name);
            }
        }
    }
    return Out;
}

} // namespace Orb::test
