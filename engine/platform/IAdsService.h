#pragma once
// The ad mediation SDK: rewarded and interstitial ads with load, readiness and show, and the
// outcome of each. Callbacks arrive on the main thread.

#include <functional>
#include <string>

namespace engine {

enum class AdKind { Rewarded, Interstitial };

// The SDK's error code and its name (the name is what analytics reports).
struct AdError {
    int code = 0;
    std::string name;
};

struct AdShowCallbacks {
    std::function<void()> onDisplayed;
    std::function<void(const AdError&)> onDisplayFailed;
    std::function<void()> onRewardReceived; // rewarded ads only, before onHidden
    std::function<void()> onHidden;         // the player closed the ad (with or without the reward)
};

class IAdsService {
public:
    virtual ~IAdsService() = default;
    virtual void Initialize(std::function<void()> onInitialized) = 0;
    virtual void SetUserConsent(bool consent) = 0;
    virtual void SetVerboseLogging(bool verbose) = 0;
    virtual void Load(AdKind kind, std::function<void(bool loaded, const AdError& error)> onDone) = 0;
    virtual bool IsReady(AdKind kind) const = 0;
    virtual void Show(AdKind kind, AdShowCallbacks callbacks) = 0;
};

} // namespace engine
