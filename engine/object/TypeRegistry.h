#pragma once
// Live components by type, so a look-up by type costs what the matching components cost, never a walk
// of the world. Components sit in one list per concrete type, in creation order; a query for T (a
// concrete type, a base or an interface) learns once per concrete type whether it matches, from any
// live component of that type. A removed component leaves a hole that a later compaction drops.

#include "engine/object/Component.h"
#include "engine/object/GameObject.h"

#include <cstdint>
#include <map>
#include <memory>
#include <typeindex>
#include <vector>

namespace engine {

class TypeRegistry {
public:
    void Add(Component* c);
    void Remove(Component* c);

    // The first live component matching T in creation order; inactive objects only when asked.
    template <class T> T* First(bool includeInactive) const {
        Component* best = nullptr;
        for (const Bucket* b : Matching<T>()) {
            for (Component* c : b->items) {
                if (Eligible(c, includeInactive)) {
                    if (!best || c->seq_ < best->seq_) {
                        best = c;
                    }
                    break;
                }
            }
        }
        return best ? dynamic_cast<T*>(best) : nullptr;
    }

    // Every live component matching T in creation order.
    template <class T> std::vector<T*> All(bool includeInactive) const {
        std::vector<Component*> found;
        const auto& buckets = Matching<T>();
        for (const Bucket* b : buckets) {
            for (Component* c : b->items) {
                if (Eligible(c, includeInactive)) {
                    found.push_back(c);
                }
            }
        }
        if (buckets.size() > 1) {
            SortBySequence(found);
        }
        std::vector<T*> out;
        out.reserve(found.size());
        for (Component* c : found) {
            out.push_back(dynamic_cast<T*>(c));
        }
        return out;
    }

    // Live components of exactly this concrete type (holes included), for tests.
    size_t CountOf(std::type_index type) const;

private:
    struct Bucket {
        std::vector<Component*> items;
        size_t holes = 0;
        Component* AnyLive() const;
    };
    struct Query {
        std::vector<const Bucket*> matches;
        std::vector<size_t> unknown; // buckets without a live component to test yet
        size_t seen = 0;
    };

    static bool Eligible(const Component* c, bool includeInactive) {
        return c && !c->destroyPending_ && !c->owner_->IsDestroyPending() &&
               (includeInactive || c->owner_->ActiveInHierarchy());
    }
    static void SortBySequence(std::vector<Component*>& list);
    void Compact(Bucket& b);

    template <class T> const std::vector<const Bucket*>& Matching() const {
        Query& q = queries_[std::type_index(typeid(T))];
        for (; q.seen < buckets_.size(); ++q.seen) {
            q.unknown.push_back(q.seen);
        }
        if (!q.unknown.empty()) {
            std::erase_if(q.unknown, [&](size_t i) {
                const Bucket* b = buckets_[i].get();
                Component* sample = b->AnyLive();
                if (!sample) {
                    return false;
                }
                if (dynamic_cast<T*>(sample)) {
                    q.matches.push_back(b);
                }
                return true;
            });
        }
        return q.matches;
    }

    std::map<std::type_index, uint32_t> bucketOf_;
    std::vector<std::unique_ptr<Bucket>> buckets_;
    mutable std::map<std::type_index, Query> queries_;
};

} // namespace engine
