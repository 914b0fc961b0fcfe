#pragma once
// Screen effects over the world and under the UI: a profile of named entries. "Vignette" darkens
// towards the edges in its colour; "LensDistortion" bends the picture about the centre (positive
// bulges it out). The front end draws only active entries of enabled volumes, scaled by weight.

#include "engine/core/Math.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

class PostProcessEffect final : public Object {
public:
    static constexpr const char* kVignette = "Vignette";
    static constexpr const char* kLensDistortion = "LensDistortion";

    explicit PostProcessEffect(std::string name) : name_(std::move(name)) {}
    const std::string& Name() const { return name_; }

    bool active = false;
    float intensity = 0;          // vignette 0..1; lens distortion -1..1
    Color color = Color::Black(); // vignette
    float smoothness = 0.5f;      // vignette: width of the soft edge, 0..1
    Vec2 center{0.5f, 0.5f};      // viewport

private:
    std::string name_;
};

class PostProcessVolume final : public Component {
public:
    float weight = 1;

    // Adds an entry (or returns the one of that name).
    PostProcessEffect& AddEffect(const std::string& name);
    // The entry of that name, or an empty ref when the profile lacks it.
    Ref<PostProcessEffect> Find(const std::string& name) const;
    const std::vector<std::unique_ptr<PostProcessEffect>>& Profile() const { return profile_; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::vector<std::unique_ptr<PostProcessEffect>> profile_;
};

} // namespace engine
