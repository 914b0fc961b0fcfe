#pragma once
// No window, no audio: the reference screen size, no input of its own (the autopilot or a test submits
// it), and a fixed frame time.

#include "app/FrontEnd.h"

namespace app {

class NullFrontEnd final : public FrontEnd {
public:
    explicit NullFrontEnd(float dt = 1.f / 60.f) : dt_(dt) {}
    bool Poll(engine::Engine& engine, engine::InputFrame& frame) override;
    bool Present(engine::Engine& engine, const std::filesystem::path& screenshot = {}) override;
    float NextFrameDelta() override { return dt_; }

private:
    float dt_;
};

} // namespace app
