/*
 * The interface through which a stack of windows shows and closes one, asks about its state and
 * hears, by two callbacks, when its closing starts and finishes.
 */
#pragma once
// What the panel stack needs of a window.

#include <functional>

namespace engine {
class GameObject;
}

namespace Lumo {

class IPanel {
public:
    using CloseStartCallback = std::function<void(IPanel*)>;
    using CloseFinishCallback = std::function<void(IPanel*, bool IsDeleteOnClose)>;

    // Virtual, so that deleting a window through an IPanel pointer runs the window's own
    // destructor.
    virtual ~IPanel() = default;
    virtual void Show() = 0;
    virtual void Close() = 0;
    virtual engine::GameObject* GetGameObject() = 0;
    virtual bool IsShowing() const = 0;
    virtual bool IsClosing() const = 0;
    virtual bool IsCanCloseByBack() const = 0;
    virtual void InitCloseCallbacksInUIManager(CloseStartCallback closeStart,
                                               CloseFinishCallback closeFinish) = 0;
};

} // namespace Lumo
