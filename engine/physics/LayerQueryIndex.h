#pragma once
// Area queries by layer. Box2D keeps one tree of every fixture, so a bullet's sweep for walls and
// fighters walked the thousand other bullets around it. Here each layer that such a query asks for gets
// a tree of its own fixtures, made on the first query that uses it and refreshed from Box2D's fixture
// bounds at most once per change of the world (a step, a teleport), so a query whose mask picks out a
// small part of the world walks only that part. Queries whose layers hold a good share of the
// colliders go to Box2D's tree as before.
//
// Candidates are fixtures whose bounds may overlap the box; callers test the shapes exactly and order
// what they keep, so the answer does not depend on which tree found them.

#include <array>
#include <bit>
#include <box2d/b2_dynamic_tree.h>
#include <cstdint>
#include <memory>
#include <type_traits>
#include <vector>

class b2Fixture;

namespace engine {

class Collider2D;

class LayerQueryIndex {
public:
    static constexpr int kLayers = 32;

    // A collider whose fixtures were just made (on its built layer), and one whose fixtures go now.
    void Add(Collider2D& collider);
    void Remove(Collider2D& collider);
    // Fixtures may have moved in Box2D (a step, SetTransform): trees refresh on their next query.
    void WorldMoved() { ++version_; }

    // Whether the mask's layers are few enough for their own trees to pay.
    bool Serves(uint32_t mask) const;
    // Calls report(b2Fixture*) for each fixture on the mask's layers whose bounds may overlap the box.
    template <class Report> void Query(const b2AABB& box, uint32_t mask, Report&& report);

    // Colliders with fixtures, in all and on a layer.
    size_t size() const { return total_; }
    size_t CountOn(int layer) const { return layers_[size_t(layer)].members.size(); }
    bool HasTree(int layer) const { return layers_[size_t(layer)].tree != nullptr; }

private:
    struct Layer {
        std::vector<Collider2D*> members;
        std::unique_ptr<b2DynamicTree> tree; // made on the first query of the layer
        uint64_t version = 0;                // of the world when the tree was last refreshed
    };
    void Insert(Layer& layer, Collider2D& collider);
    void Refresh(Layer& layer);

    std::array<Layer, kLayers> layers_;
    size_t total_ = 0;
    uint32_t occupied_ = 0; // the layers with members
    uint64_t version_ = 1;
};

template <class Report> void LayerQueryIndex::Query(const b2AABB& box, uint32_t mask, Report&& report) {
    struct Walker {
        const b2DynamicTree* tree;
        std::remove_reference_t<Report>* report;
        bool QueryCallback(int32 proxy) {
            (*report)(static_cast<b2Fixture*>(tree->GetUserData(proxy)));
            return true;
        }
    };
    for (uint32_t left = mask & occupied_; left != 0; left &= left - 1) {
        Layer& layer = layers_[size_t(std::countr_zero(left))];
        if (!layer.tree) {
            layer.tree = std::make_unique<b2DynamicTree>();
            for (Collider2D* c : layer.members) {
                Insert(layer, *c);
            }
            layer.version = version_;
        } else if (layer.version != version_) {
            Refresh(layer);
        }
        Walker walker{layer.tree.get(), &report};
        layer.tree->Query(&walker, box);
    }
}

} // namespace engine
