/*
 * Turns string addresses into shared templates, texts and sprites, with loading put off to the end
 * of a later frame. A request counts a reference on the entry for its address and kind and joins a
 * pending list; the frame-end step then takes the entry's cached asset or loads it, settles the
 * shared state and runs the callback. Handles and template instances hold counts on the same
 * entries, and an entry with its cached asset goes when its count reaches zero. Addresses are
 * looked up when the load runs, so registration may follow the request as long as it comes before
 * that frame end.
 */
#include "engine/assets/AssetLoader.h"

#include "engine/assets/ContentPath.h"
#include "engine/assets/ImageSize.h"
#include "engine/core/Log.h"
#include "engine/object/GameObject.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>

namespace engine {

namespace {

bool IsPictureFile(const std::filesystem::path& p) {
    std::string ext = p.extension().string();
    // Lower-casing lets "A.PNG" pass as ".png". The unsigned char parameter matters, as tolower is
    // undefined for negative char values.
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    return ext == ".png" || ext == ".svg";
}

// The error_code overload makes a missing or unreadable path answer false instead of throwing.
bool IsRegularFile(const std::filesystem::path& p) {
    std::error_code ec;
    return std::filesystem::is_regular_file(p, ec);
}

} // namespace

AssetLoader::~AssetLoader() = default;

void AssetLoader::RegisterTemplate(std::string address, ObjectTemplate::Factory factory) {
    if (!factory) {
        Log::Error("Object template '" + address + "' registered without a factory", address);
        return;
    }
    templates_[std::move(address)] = std::move(factory);
}

// The path is resolved here against an empty root only for the verdict, so a bad one is reported
// at registration; the stored path stays relative and is resolved against the content folder at
// load. A refusal leaves an earlier registration of the address in place. Registering again
// replaces the path, but an asset already cached is still served until its references are gone.
bool AssetLoader::RegisterText(std::string address, std::string relativePath) {
    std::string error;
    if (!ResolveContentPath({}, relativePath, error)) {
        Log::Error("Text asset '" + address + "' not registered: '" + relativePath + "': " + error, address);
        return false;
    }
    texts_[std::move(address)] = std::move(relativePath);
    return true;
}

bool AssetLoader::RegisterSprite(std::string address, std::string relativePath) {
    std::string error;
    if (!ResolveContentPath({}, relativePath, error)) {
        Log::Error("Sprite '" + address + "' not registered: '" + relativePath + "': " + error, address);
        return false;
    }
    sprites_[std::move(address)] = std::move(relativePath);
    return true;
}

bool AssetLoader::IsRegistered(const std::string& address) const {
    return templates_.count(address) || texts_.count(address) || sprites_.count(address);
}

// An address can sit in more than one table, since each kind has its own; the first match in the
// order template, sprite, text is the one named.
const char* AssetLoader::RegisteredKind(const std::string& address) const {
    if (templates_.count(address)) {
        return AssetKindName(AssetKind::Template);
    }
    if (sprites_.count(address)) {
        return AssetKindName(AssetKind::Sprite);
    }
    if (texts_.count(address)) {
        return AssetKindName(AssetKind::Text);
    }
    return nullptr;
}

AssetLoader::StatePtr AssetLoader::Request(std::string address, AssetKind kind, ErasedCallback onDone,
                                           const Object* owner) {
    auto state = std::make_shared<asset_detail::LoadState>();
    state->address = std::move(address);
    state->kind = kind;
    state->onDone = std::move(onDone);
    if (owner) {
        state->hasOwner = true;
        state->owner = MakeRef(owner);
    }
    // This stamp decides when the request falls due: made in frame 10, it is passed over at the
    // end of frame 10 and completed at the end of frame 11.
    state->requestFrame = Engine::HasCurrent() ? Engine::Current().time().frameCount : 0;
    // Counted at once, not on completion, so the entry exists while the load is pending and
    // Complete has a place to cache the result.
    entries_[{state->address, kind}].refs++;
    pending_.push_back(state);
    return state;
}

void AssetLoader::ReleaseState(const StatePtr& state) {
    if (!state) {
        return;
    }
    if (state->released) {
        Log::Warning("Asset handle released twice: " + state->address, state->address);
        return;
    }
    // Set before the count drops, so a second release only warns and cannot take away a reference
    // held by someone else.
    state->released = true;
    auto it = entries_.find({state->address, state->kind});
    if (it != entries_.end() && --it->second.refs <= 0) {
        entries_.erase(it); // drops the cached asset; handles still hold their own results
    }
    // A state already moved into OnFrameEnd's batch is no longer in pending_, but it is still
    // Pending and gets failed here too; the batch then skips it by its released flag. The callback
    // is dropped without being called.
    if (state->status == asset_detail::Status::Pending) {
        std::erase(pending_, state);
        state->status = asset_detail::Status::Failed;
        state->error = "released before it finished loading";
        state->onDone = nullptr;
    }
}

// Entries are kept per address and kind, so the counts are summed: two text requests and one
// sprite request for the same address give 3. Pending requests and live template instances count
// as well.
int AssetLoader::RefCount(const std::string& address) const {
    int n = 0;
    for (const auto& [key, entry] : entries_) {
        if (key.first == address) {
            n += entry.refs;
        }
    }
    return n;
}

bool AssetLoader::IsCached(const std::string& address) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const auto& e) { return e.first.first == address && e.second.cached; });
}

GameObject* AssetLoader::Instantiate(const AssetHandle<ObjectTemplate>& handle, GameObject* parent) {
    const ObjectTemplate* t = handle.Result();
    if (!t) {
        Log::Error("Cannot instantiate '" + handle.Address() + "': no template has loaded", handle.Address());
        return nullptr;
    }
    Engine& engine = parent ? parent->engine() : Engine::Current();
    GameObject* made = t->Instantiate(engine, parent);
    if (made) {
        // Each instance holds its own reference, so the cached template outlives the release of
        // the handle. A released handle still yields its result, in which case this line may
        // create the entry anew, with nothing cached.
        entries_[{t->Address(), AssetKind::Template}].refs++;
        instances_.push_back({MakeRef(made), t->Address()});
    }
    return made;
}

// Gives back only the template reference and leaves the object itself alone. False means null, not
// made by Instantiate here, or already given back.
bool AssetLoader::ReleaseInstance(const GameObject* instance) {
    if (!instance) {
        return false;
    }
    auto it = std::find_if(instances_.begin(), instances_.end(),
                           [instance](const Instance& i) { return i.object.Get() == instance; });
    if (it == instances_.end()) {
        return false;
    }
    DropReference({it->address, AssetKind::Template});
    instances_.erase(it);
    return true;
}

void AssetLoader::DropReference(const Key& key) {
    auto it = entries_.find(key);
    if (it != entries_.end() && --it->second.refs <= 0) {
        entries_.erase(it);
    }
}

void AssetLoader::OnFrameEnd(Engine& engine) {
    // Instances destroyed some other way (a scene unload) give their reference back here.
    std::erase_if(instances_, [this](const Instance& i) {
        // The predicate runs once per element, so each dead instance drops exactly one reference;
        // DropReference touches entries_ only, never the list being filtered.
        if (i.object) {
            return false;
        }
        DropReference({i.address, AssetKind::Template});
        return true;
    });
    if (pending_.empty()) {
        return;
    }
    // Only requests from earlier frames; callbacks may add new requests, which wait for the next frame.
    int64_t frame = engine.time().frameCount;
    // Due requests are moved out first because callbacks may add to or erase from pending_ while
    // the batch runs.
    std::vector<StatePtr> due;
    std::erase_if(pending_, [&](const StatePtr& s) {
        if (s->requestFrame < frame) {
            due.push_back(s);
            return true;
        }
        return false;
    });
    for (const StatePtr& s : due) {
        if (s->released) {
            continue; // released by an earlier callback of this batch
        }
        Complete(engine, *s);
        // Taken out of the state before the call, so it runs at most once and whatever it
        // captured, perhaps a handle to this same state, is not kept alive by the state. When the
        // owner is gone the callback is skipped, yet the handle still has its result.
        auto cb = std::exchange(s->onDone, nullptr);
        if (cb && (!s->hasOwner || s->owner.IsAlive())) {
            cb(s);
        }
    }
}

void AssetLoader::Complete(Engine& engine, asset_detail::LoadState& state) {
    auto it = entries_.find({state.address, state.kind});
    std::shared_ptr<const void> result;
    std::string error;
    // Two requests for one address and kind in the same batch load once: the first fills the cache
    // and the second shares the same object. Failures are not cached, so a later request tries
    // again.
    if (it != entries_.end() && it->second.cached) {
        result = it->second.cached;
    } else {
        result = Load(engine, state.address, state.kind, error);
    }
    if (!result) {
        state.status = asset_detail::Status::Failed;
        state.error =
            "Unable to load " + std::string(AssetKindName(state.kind)) + " '" + state.address + "': " + error;
        Log::Error(state.error, state.address);
        return;
    }
    state.status = asset_detail::Status::Succeeded;
    state.result = result;
    it = entries_.find({state.address, state.kind}); // loading may not touch entries_, but stay safe
    if (it != entries_.end() && !it->second.cached) {
        it->second.cached = std::move(result);
    }
}

std::shared_ptr<const void> AssetLoader::Load(Engine& engine, const std::string& address, AssetKind kind,
                                              std::string& error) {
    switch (kind) {
    case AssetKind::Template:
        if (auto t = templates_.find(address); t != templates_.end()) {
            return std::make_shared<const ObjectTemplate>(address, t->second);
        }
        break;
    case AssetKind::Text:
        if (auto t = texts_.find(address); t != texts_.end()) {
            return LoadText(engine, address, t->second, error);
        }
        break;
    case AssetKind::Sprite:
        if (auto s = sprites_.find(address); s != sprites_.end()) {
            return LoadSprite(engine, address, s->second, error);
        }
        break;
    }
    // Reached when the address is not registered under the requested kind. A name registered as
    // another kind fails here and is never tried as a file path.
    if (const char* other = RegisteredKind(address)) {
        error = std::string("the address names a ") + other;
        return nullptr;
    }
    if (kind == AssetKind::Template) {
        error = "unknown address";
        return nullptr;
    }
    // The address itself may be a path of a content file.
    auto path = ResolveContentPath(engine.contentDir(), address, error);
    if (!path) {
        return nullptr;
    }
    // An unregistered address can load any regular file as text, but as a sprite only a .png or
    // .svg.
    if (!IsRegularFile(*path) || (kind == AssetKind::Sprite && !IsPictureFile(*path))) {
        error = "unknown address";
        return nullptr;
    }
    return kind == AssetKind::Text ? LoadText(engine, address, address, error)
                                   : LoadSprite(engine, address, address, error);
}

std::shared_ptr<const void> AssetLoader::LoadText(Engine& engine, const std::string& address,
                                                  const std::string& relativePath, std::string& error) {
    auto path = ResolveContentPath(engine.contentDir(), relativePath, error);
    if (!path) {
        return nullptr;
    }
    std::ifstream in(*path, std::ios::binary);
    // Opening a directory as a stream can succeed on some platforms, hence the separate file
    // check.
    if (!in || !IsRegularFile(*path)) {
        error = "cannot read " + relativePath;
        return nullptr;
    }
    std::ostringstream text;
    // An empty file sets the fail bit on the output stream, not on the input, so it loads as an
    // empty text.
    text << in.rdbuf();
    if (in.bad()) {
        error = "cannot read " + relativePath;
        return nullptr;
    }
    auto asset = std::make_shared<TextAsset>();
    asset->address = address;
    asset->text = std::move(text).str();
    return asset;
}

std::shared_ptr<const void> AssetLoader::LoadSprite(Engine& engine, const std::string& address,
                                                    const std::string& relativePath, std::string& error) {
    auto path = ResolveContentPath(engine.contentDir(), relativePath, error);
    if (!path) {
        return nullptr;
    }
    ImageSize size;
    std::string why;
    // Only the dimensions are read; the asset carries the path, not pixels. For a path that is not
    // a regular file the size reader is not called, so the message has no reason in brackets.
    if (!IsRegularFile(*path) || !ReadImageSize(*path, size, why)) {
        error = "cannot read " + relativePath + (why.empty() ? "" : " (" + why + ")");
        return nullptr;
    }
    // A size of zero or less only warns: the load still succeeds, so users of the sprite must cope
    // with such dimensions.
    if (size.width <= 0 || size.height <= 0) {
        Log::Warning("Sprite '" + address + "' gives no size", address);
    }
    auto asset = std::make_shared<SpriteAsset>();
    asset->address = address;
    asset->path = *path;
    asset->width = size.width;
    asset->height = size.height;
    return asset;
}

} // namespace engine
