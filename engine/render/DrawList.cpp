/*
 * Flattens the UI nodes into draw commands, one for each image or text graphic that would show.
 * CollectUiNodes supplies the order, geometry, clip and group alpha; the loops here only filter
 * and append, so the list keeps that order.
 */
#include "engine/render/DrawList.h"

#include "engine/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiTree.h"

namespace engine {

namespace {
// Group alpha scales opacity only: colour alpha 0.8, tint alpha 0.5 and group alpha 0.5 give 0.2.
Color Effective(const Graphic& g, float alpha) {
    return {g.color.r * g.tint.r, g.color.g * g.tint.g, g.color.b * g.tint.b, g.color.a * g.tint.a * alpha};
}
} // namespace

DrawList CollectUiDrawList(Engine& engine) {
    DrawList out;
    for (const UiNode& n : CollectUiNodes(engine)) {
        // No clip means unclipped; an empty clip hides the node.
        if (n.rect.Empty() || (n.clip && n.clip->Empty())) {
            continue;
        }
        for (const auto& c : n.object->Components()) {
            auto* g = dynamic_cast<const Graphic*>(c.get());
            if (!g || !g->IsActiveAndEnabled()) {
                continue;
            }
            DrawCommand cmd;
            cmd.rect = n.rect;
            cmd.color = Effective(*g, n.group.alpha);
            // Tested on the product, so a zero in any one factor drops the graphic.
            if (cmd.color.a <= 0) {
                continue;
            }
            cmd.clip = n.clip;
            cmd.rotation = n.rotation;
            cmd.object = n.object->Name();
            if (auto* img = dynamic_cast<const Image*>(g)) {
                cmd.kind = DrawCommand::Kind::Image;
                cmd.sprite = img->sprite;
                // Clamped before the test below: 1.5 draws full, -0.2 is skipped.
                cmd.fillAmount = math::Clamp01(img->fillAmount);
                cmd.fillFromRight = img->fillOrigin == Image::FillOrigin::Right;
                cmd.preserveAspect = img->preserveAspect;
                if (cmd.fillAmount <= 0) {
                    continue;
                }
            } else if (auto* txt = dynamic_cast<const Text*>(g)) {
                if (txt->text.empty()) {
                    continue;
                }
                cmd.kind = DrawCommand::Kind::Text;
                cmd.text = txt->text;
                // The rect is already in pixels, the font size is not: 20 at scale 1.5 becomes 30.
                cmd.fontSize = txt->fontSize * n.scale;
                cmd.alignment = txt->alignment;
                cmd.bold = txt->bold;
                cmd.wrap = txt->wrap;
                cmd.ellipsize = txt->ellipsize;
            } else {
                continue;
            }
            out.push_back(std::move(cmd));
        }
    }
    return out;
}

} // namespace engine
