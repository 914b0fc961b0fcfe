/*
 * Lists colliders by layer and mirrors their fixture bounds in a tree for each layer that has one,
 * so a query limited to a few layers can skip the rest. Add and Remove take constant time in the
 * list and keep the occupied-layer bits and the total in step. Each collider stores its own layer,
 * slot and proxies.
 */
#include "engine/physics/LayerQueryIndex.h"

#include "engine/physics/Collider2D.h"

#include <box2d/box2d.h>

namespace engine {

void LayerQueryIndex::Add(Collider2D& c) {
    // Adding twice does nothing, nor does adding a collider without fixtures.
    if (c.indexedLayer_ >= 0 || c.fixtures_.empty() || c.builtLayer_ < 0 || c.builtLayer_ >= kLayers) {
        return;
    }
    Layer& layer = layers_[size_t(c.builtLayer_)];
    c.indexedLayer_ = c.builtLayer_;
    c.indexSlot_ = layer.members.size();
    layer.members.push_back(&c);
    occupied_ |= 1u << c.builtLayer_;
    ++total_;
    if (layer.tree) {
        Insert(layer, c);
    }
}

void LayerQueryIndex::Remove(Collider2D& c) {
    if (c.indexedLayer_ < 0) {
        return;
    }
    Layer& layer = layers_[size_t(c.indexedLayer_)];
    if (layer.tree) {
        // Uses the stored proxies and layer, not the current fixtures or built layer, which may
        // have changed since Add.
        for (int32 proxy : c.indexProxies_) {
            layer.tree->DestroyProxy(proxy);
        }
    }
    c.indexProxies_.clear();
    // The order of members is free: the trees' answers are ordered by their callers.
    Collider2D* last = layer.members.back();
    // The last member fills the gap and learns its new slot. If c is itself last, this changes
    // nothing.
    layer.members[c.indexSlot_] = last;
    last->indexSlot_ = c.indexSlot_;
    layer.members.pop_back();
    if (layer.members.empty()) {
        occupied_ &= ~(1u << c.indexedLayer_);
    }
    c.indexedLayer_ = -1;
    --total_;
}

bool LayerQueryIndex::Serves(uint32_t mask) const {
    size_t picked = 0;
    // Each round clears the lowest set bit, visiting only occupied layers in the mask.
    for (uint32_t left = mask & occupied_; left != 0; left &= left - 1) {
        picked += layers_[size_t(std::countr_zero(left))].members.size();
    }
    // True when the mask picks at most a quarter of the colliders: 25 of 100 passes, 26 doesn't.
    return picked * 4 <= total_;
}

void LayerQueryIndex::Insert(Layer& layer, Collider2D& c) {
    c.indexProxies_.clear();
    for (b2Fixture* f : c.fixtures_) {
        for (int32 child = 0; child < f->GetShape()->GetChildCount(); ++child) {
            c.indexProxies_.push_back(layer.tree->CreateProxy(f->GetAABB(child), f));
        }
    }
}

void LayerQueryIndex::Refresh(Layer& layer) {
    for (Collider2D* c : layer.members) {
        size_t proxy = 0;
        for (b2Fixture* f : c->fixtures_) {
            // Must walk fixtures and children in the same order as Insert, because proxies are
            // matched by position alone.
            for (int32 child = 0; child < f->GetShape()->GetChildCount(); ++child) {
                // Reinserted only when the bounds left the tree's margin around them.
                layer.tree->MoveProxy(c->indexProxies_[proxy++], f->GetAABB(child), b2Vec2_zero);
            }
        }
    }
    layer.version = version_;
}

} // namespace engine
