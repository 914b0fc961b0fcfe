/*
 * Runs the asset loader inside an engine, against a temporary content folder. LoadAsync returns a
 * pending handle; a later engine tick settles it with a result or an error and then runs the
 * callback, if there is one. Tests therefore call Frame() between asking and reading, as Result()
 * is null until then. They also cover the reference counts behind the text cache, registered
 * names, object templates and the sizes read from pictures.
 */
#include "engine/assets/AssetLoader.h"

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "tests/support/TempDir.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using engine::AssetLoader;
using engine::Engine;
using engine::GameObject;
using engine::LogCapture;
using engine::LogLevel;
using engine::ObjectTemplate;
using engine::SpriteAsset;
using engine::TextAsset;

// A fresh content folder per test, with a file just outside it that no address may reach.
class AssetLoaderTest : public ::testing::Test {
protected:
    AssetLoaderTest()
        : content(root.path() / "content"), eng(MakeEngine(content)), loader(eng.AddSystem<AssetLoader>()) {
        Write("locale/en.json", R"({"SID_OK": "OK"})");
        Write("../secret.txt", "outside");
    }
    // Static because it runs in the initializer list, before eng exists. It creates the folder
    // first so that the engine starts with a content directory in place.
    static Engine MakeEngine(const fs::path& c) {
        fs::create_directories(c);
        return Engine(engine::EngineConfig{.dataDir = {}, .contentDir = c, .seed = 1, .clock = nullptr});
    }
    // The temporary stream is closed at the end of its statement, so a load can read the file
    // straight away. Binary mode keeps the bytes as given, which the PNG data needs.
    void Write(const std::string& rel, const std::string& text) {
        fs::path p = content / rel;
        fs::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << text;
    }
    void Frame() { eng.Tick(1 / 60.f); }

    // The order of these fields matters: content is built from root, eng from content, and loader
    // refers to a system that eng owns. Members are initialized in declaration order whatever the
    // initializer list says, and destroyed in reverse.
    Orb::test::TempDir root{"orb-assets"};
    fs::path content;
    Engine eng;
    AssetLoader& loader;
};

// Starts a load from inside a frame, the way game code does.
class Requester : public engine::Component {
public:
    explicit Requester(std::string address) : address_(std::move(address)) {}
    engine::AssetHandle<TextAsset> handle;

protected:
    void Update() override {
        // Update runs on each frame; the handle becomes valid with the first request, which keeps
        // this to one load.
        if (!handle.IsValid()) {
            handle = engine().GetSystem<AssetLoader>()->LoadAsync<TextAsset>(address_);
        }
    }

private:
    std::string address_;
};

TEST_F(AssetLoaderTest, TextCompletesAtTheEndOfALaterFrame) {
    int calls = 0;
    auto h = loader.LoadAsync<TextAsset>("locale/en.json", [&](const engine::AssetHandle<TextAsset>& done) {
        ++calls;
        EXPECT_TRUE(done.Succeeded());
        // The callback runs inside the first tick, not within LoadAsync.
        EXPECT_EQ(eng.time().frameCount, 1);
    });
    EXPECT_FALSE(h.IsDone());
    EXPECT_EQ(h.Result(), nullptr);
    Frame();
    ASSERT_TRUE(h.Succeeded());
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(h.Result()->text, R"({"SID_OK": "OK"})");
    EXPECT_EQ(h.Result()->address, "locale/en.json");
    // A further frame shows that a finished load does not call back again.
    Frame();
    EXPECT_EQ(calls, 1);

    // Asked for during a frame: not done at that frame's end, done at the next one's.
    auto* r = eng.CreateObject("Requester")->AddComponent<Requester>("locale/en.json");
    // Update starts the load during this tick, so the handle is valid but still pending when it
    // ends.
    Frame();
    ASSERT_TRUE(r->handle.IsValid());
    EXPECT_FALSE(r->handle.IsDone());
    Frame();
    EXPECT_TRUE(r->handle.Succeeded());
}

TEST_F(AssetLoaderTest, LoadsStartedFromCallbacksWaitForTheNextFrame) {
    engine::AssetHandle<TextAsset> second;
    loader.LoadAsync<TextAsset>("locale/en.json", [&](const engine::AssetHandle<TextAsset>&) {
        // This request is made while finished loads are being reported. If it completed in the
        // same pass, a callback that keeps loading could stop the frame from ending.
        second = loader.LoadAsync<TextAsset>("locale/en.json");
    });
    Frame();
    ASSERT_TRUE(second.IsValid());
    EXPECT_FALSE(second.IsDone());
    Frame();
    EXPECT_TRUE(second.Succeeded());
}

TEST_F(AssetLoaderTest, FailuresAreReportedAndLogged) {
    // Registered so that the row asking for this name as text fails for its kind, not as an
    // unknown address.
    loader.RegisterTemplate("BP_Pawn",
                            [](Engine& e, GameObject* parent) { return e.CreateObject("Pawn", parent); });
    fs::create_directories(content / "folder");
    struct Case {
        std::string address;
        bool asTemplate;
        std::string reason;
    };
    // The rows that climb out aim at a file that does exist, so only the path check can give the
    // expected reason. One starts inside a real folder and climbs two levels, and one uses
    // backslashes, which are ordinary characters in POSIX file names.
    const Case cases[] = {
        {"BP_Missing", true, "unknown address"},
        {"missing.json", false, "unknown address"},
        {"BP_Pawn", false, "names a object template"},
        {"folder", false, "unknown address"},
        {"../secret.txt", false, "leaves the content folder"},
        {"locale/../../secret.txt", false, "leaves the content folder"},
        {"..\\secret.txt", false, "leaves the content folder"},
        {(root.path() / "secret.txt").string(), false, "absolute"},
        {"", false, "empty"},
    };
    for (const Case& c : cases) {
        // A new capture for each row starts the error count at zero.
        LogCapture log;
        std::string error;
        bool failed = false;
        // The asset type is a template argument, fixed at compile time, so a flag in the table has
        // to choose between two calls.
        if (c.asTemplate) {
            auto h = loader.LoadAsync<ObjectTemplate>(c.address);
            Frame();
            failed = h.Failed() && h.Result() == nullptr;
            error = h.Error();
        } else {
            auto h = loader.LoadAsync<TextAsset>(c.address);
            Frame();
            failed = h.Failed() && h.Result() == nullptr;
            error = h.Error();
        }
        EXPECT_TRUE(failed) << c.address;
        // The quotes make the check work for the empty address too, which shows up as ''.
        EXPECT_NE(error.find("'" + c.address + "'"), std::string::npos) << error;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        EXPECT_EQ(log.Count(LogLevel::Error, "'" + c.address + "'"), 1u) << c.address;
    }
}

TEST_F(AssetLoaderTest, UnsafeRegisteredPathsAreRefused) {
    LogCapture log;
    EXPECT_FALSE(loader.RegisterText("Secret", "../secret.txt"));
    EXPECT_FALSE(loader.RegisterSprite("Icon", "/etc/hostname"));
    // Registration refuses these paths itself and logs one error for each, without waiting for a
    // load.
    EXPECT_EQ(log.CountAt(LogLevel::Error), 2u);
    EXPECT_FALSE(loader.IsRegistered("Secret"));
    EXPECT_TRUE(loader.RegisterText("English", "locale/en.json"));
    auto h = loader.LoadAsync<TextAsset>("English");
    Frame();
    ASSERT_TRUE(h.Succeeded());
    // The result carries the address that was asked for, not the file behind it.
    EXPECT_EQ(h.Result()->address, "English");
}

TEST_F(AssetLoaderTest, ReferencesAreCountedPerAddressAndTextIsCachedWhileHeld) {
    auto a = loader.LoadAsync<TextAsset>("locale/en.json");
    auto b = loader.LoadAsync<TextAsset>("locale/en.json");
    // References count from the request, before either load has finished.
    EXPECT_EQ(loader.RefCount("locale/en.json"), 2);
    Frame();
    EXPECT_TRUE(loader.IsCached("locale/en.json"));

    // Changing the file on disk shows where later text comes from: the old text can only be the
    // cached copy.
    Write("locale/en.json", "changed");
    loader.Release(a);
    auto c = loader.LoadAsync<TextAsset>("locale/en.json");
    Frame();
    EXPECT_EQ(c.Result()->text, R"({"SID_OK": "OK"})"); // still referenced: served from the cache
    EXPECT_EQ(c.Result(), b.Result());

    {
        LogCapture log;
        // The handle a was already released. The second release must only warn; lowering the count
        // would take away a reference held by b or c.
        loader.Release(a);
        EXPECT_EQ(log.Count(LogLevel::Warning, "released twice"), 1u);
    }
    EXPECT_EQ(loader.RefCount("locale/en.json"), 2);
    loader.Release(b);
    loader.Release(c);
    EXPECT_EQ(loader.RefCount("locale/en.json"), 0);
    EXPECT_FALSE(loader.IsCached("locale/en.json"));
    EXPECT_EQ(c.Result()->text, R"({"SID_OK": "OK"})"); // a handle keeps its own result alive

    // The count reached zero and the cached text was dropped, so this load reads the new file.
    auto d = loader.LoadAsync<TextAsset>("locale/en.json");
    Frame();
    EXPECT_EQ(d.Result()->text, "changed");
}

TEST_F(AssetLoaderTest, ReleasingAPendingLoadCancelsItQuietly) {
    LogCapture log;
    bool called = false;
    auto h = loader.LoadAsync<TextAsset>("locale/en.json", [&](const auto&) { called = true; });
    loader.Release(h);
    // Release takes the request off the queue at once, without waiting for a frame.
    EXPECT_EQ(loader.PendingCount(), 0u);
    Frame();
    EXPECT_FALSE(called);
    // A cancelled handle counts as failed, but it is neither logged as an error nor reported to
    // the callback.
    EXPECT_TRUE(h.Failed());
    EXPECT_EQ(log.CountAt(LogLevel::Error), 0u);
    EXPECT_EQ(loader.RefCount("locale/en.json"), 0);
}

TEST_F(AssetLoaderTest, CallbackIsSkippedWhenItsOwnerIsGone) {
    GameObject* owner = eng.CreateObject("Owner");
    bool called = false;
    auto h = loader.LoadAsync<TextAsset>("locale/en.json", *owner, [&](const auto&) { called = true; });
    // The owner goes before the frame that would run the callback. The load itself still
    // completes; only the callback is dropped, since it might use the owner.
    eng.DestroyImmediate(owner);
    Frame();
    EXPECT_TRUE(h.Succeeded());
    EXPECT_FALSE(called);
}

TEST_F(AssetLoaderTest, TemplatesInstantiateFreshObjects) {
    loader.RegisterTemplate("BP_Pawn", [](Engine& e, GameObject* parent) {
        GameObject* pawn = e.CreateObject("Pawn", parent);
        e.CreateObject("Body", pawn);
        return pawn;
    });
    // The return type is written out because a bare nullptr would be deduced as std::nullptr_t,
    // not GameObject*.
    loader.RegisterTemplate("BP_Broken", [](Engine&, GameObject*) -> GameObject* { return nullptr; });
    auto h = loader.LoadAsync<ObjectTemplate>("BP_Pawn");
    auto broken = loader.LoadAsync<ObjectTemplate>("BP_Broken");
    Frame();
    ASSERT_TRUE(h.Succeeded());
    GameObject* arena = eng.CreateObject("Arena");
    GameObject* first = h.Result()->Instantiate(eng, arena);
    GameObject* second = h.Result()->Instantiate(eng);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // Each Instantiate call runs the registered function again, so the two pawns are separate
    // objects; without a parent argument the pawn has no parent.
    EXPECT_NE(first, second);
    EXPECT_EQ(first->transform().Parent(), arena);
    EXPECT_EQ(second->transform().Parent(), nullptr);
    EXPECT_NE(first->transform().Find("Body"), nullptr);

    LogCapture log;
    // Loading a template does not run its function, so a broken one still loads and fails only
    // when instantiated.
    ASSERT_TRUE(broken.Succeeded());
    EXPECT_EQ(broken.Result()->Instantiate(eng), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error, "BP_Broken"), 1u);

    // Asked for as the wrong kind, a template is a failure, not a null result.
    auto asSprite = loader.LoadAsync<SpriteAsset>("BP_Pawn");
    Frame();
    EXPECT_TRUE(asSprite.Failed());
}

TEST_F(AssetLoaderTest, SpritesReadTheirSize) {
    Write("art/sized.svg", R"(<?xml version="1.0"?><!-- <svg width="1"> in a comment is not the root -->
<svg xmlns="http://www.w3.org/2000/svg" width="120px" height="80"><rect stroke-width="3"/></svg>)");
    // "stroke-width" contains "width" but must not be taken for it; the size comes from the
    // viewBox, 64 by 32.
    Write("art/boxed.svg", R"(<svg stroke-width="3" viewBox="0 0 64 32"></svg>)");
    // Only the width is given, so the height follows the viewBox ratio: 50 * 40 / 100 = 20. Commas
    // separate the numbers here.
    Write("art/half.svg", R"(<svg width="50" viewBox="0,0,100,40"></svg>)");
    std::string png = "\x89PNG\r\n\x1a\n";
    // The length is passed because the literal begins with zero bytes, which would otherwise end
    // the string at once. 0x0d is 13, the size of the IHDR data.
    png += std::string("\0\0\0\x0dIHDR", 8);
    // Width and height are big-endian: 0x0100 is 256 and 0x40 is 64. These 8 bytes and the 5 below
    // make up the 13.
    png += std::string("\0\0\x01\x00\0\0\0\x40", 8); // 256 x 64
    png += std::string(5, '\0');
    Write("art/icon.png", png);
    Write("art/fake.png", "not a picture");
    ASSERT_TRUE(loader.RegisterSprite("LootBox/CommonBox.png", "art/icon.png"));
    ASSERT_TRUE(loader.RegisterSprite("Fake", "art/fake.png"));

    struct Case {
        std::string address;
        int width, height;
    };
    const Case cases[] = {{"art/sized.svg", 120, 80},
                          {"art/boxed.svg", 64, 32},
                          {"art/half.svg", 50, 20},
                          {"LootBox/CommonBox.png", 256, 64}};
    for (const Case& c : cases) {
        auto h = loader.LoadAsync<SpriteAsset>(c.address);
        Frame();
        ASSERT_TRUE(h.Succeeded()) << c.address << ": " << h.Error();
        EXPECT_EQ(h.Result()->width, c.width) << c.address;
        EXPECT_EQ(h.Result()->height, c.height) << c.address;
        // The registered sprite address is not itself a file under content, so path has to name
        // the file behind it.
        EXPECT_TRUE(fs::exists(h.Result()->path)) << c.address;
    }

    LogCapture log;
    auto fake = loader.LoadAsync<SpriteAsset>("Fake");
    auto text = loader.LoadAsync<SpriteAsset>("locale/en.json"); // a file, but not a picture
    Frame();
    // The .png ending is not enough: the bytes must carry a picture header.
    EXPECT_TRUE(fake.Failed());
    EXPECT_TRUE(text.Failed());
    EXPECT_EQ(log.CountAt(LogLevel::Error), 2u);
}

} // namespace
