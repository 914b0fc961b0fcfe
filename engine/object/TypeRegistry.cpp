/*
 * Files each component under its exact runtime type and keeps every list in creation order through
 * removals. The component itself stores its bucket and index, so Remove needs no search; Compact
 * must rewrite those indices whenever it closes holes.
 */
#include "engine/object/TypeRegistry.h"

#include <algorithm>

namespace engine {

Component* TypeRegistry::Bucket::AnyLive() const {
    for (Component* c : items) {
        if (c) {
            return c;
        }
    }
    return nullptr;
}

void TypeRegistry::Add(Component* c) {
    // The dynamic type is read here, so the component must be fully constructed; during a base
    // constructor typeid would name the base.
    const std::type_index type(typeid(*c));
    auto it = bucketOf_.find(type);
    if (it == bucketOf_.end()) {
        it = bucketOf_.emplace(type, static_cast<uint32_t>(buckets_.size())).first;
        // Buckets are held by pointer because queries keep their addresses while this vector
        // grows.
        buckets_.push_back(std::make_unique<Bucket>());
    }
    Bucket& b = *buckets_[it->second];
    c->registryBucket_ = it->second;
    c->registryIndex_ = static_cast<uint32_t>(b.items.size());
    b.items.push_back(c);
}

void TypeRegistry::Remove(Component* c) {
    if (c->registryBucket_ >= buckets_.size()) {
        return;
    }
    Bucket& b = *buckets_[c->registryBucket_];
    if (c->registryIndex_ >= b.items.size() || b.items[c->registryIndex_] != c) {
        return;
    }
    // Nulling the slot keeps the order and the indices of the others valid.
    b.items[c->registryIndex_] = nullptr;
    c->registryBucket_ = Component::kNotRegistered;
    ++b.holes;
    // Half holes: one pass over the bucket pays for the removals that made them.
    if (b.holes * 2 >= b.items.size()) {
        Compact(b);
    }
}

void TypeRegistry::Compact(Bucket& b) {
    size_t out = 0;
    // Writes never overtake reads, so the list is packed in place with its order kept.
    for (Component* c : b.items) {
        if (c) {
            c->registryIndex_ = static_cast<uint32_t>(out);
            b.items[out++] = c;
        }
    }
    b.items.resize(out);
    b.holes = 0;
}

void TypeRegistry::SortBySequence(std::vector<Component*>& list) {
    std::sort(list.begin(), list.end(),
              [](const Component* a, const Component* b) { return a->seq_ < b->seq_; });
}

size_t TypeRegistry::CountOf(std::type_index type) const {
    auto it = bucketOf_.find(type);
    if (it == bucketOf_.end()) {
        return 0;
    }
    const Bucket& b = *buckets_[it->second];
    return b.items.size() - b.holes;
}

} // namespace engine
