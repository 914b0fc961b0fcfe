#pragma once
// Moves the desktop HTTP client on once a frame, so request completions reach the game on the main
// thread, inside the frame, before routines that wait for them are resumed on the next one.

#include "app/CurlHttpClient.h"
#include "engine/Engine.h"

#include <memory>

namespace app {

class HttpPumpSystem final : public engine::EngineSystem {
public:
    explicit HttpPumpSystem(std::shared_ptr<CurlHttpClient> client) : client_(std::move(client)) {}
    void OnInput(engine::Engine&) override {
        if (client_) {
            client_->Poll();
        }
    }

private:
    std::shared_ptr<CurlHttpClient> client_;
};

} // namespace app
