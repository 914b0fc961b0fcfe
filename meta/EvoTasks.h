#pragma once
// The counting implementations of the game's task kinds (see EvoTaskFactory). Each listens to one
// relay event of the EvoTaskMaster it was started by.

#include "engine/core/Event.h"
#include "meta/ATaskImplementation.h"

namespace EVO {

class EvoTaskMaster;

// Shared start: finds the game's master ("Unable to cast Task Master to proper object type!" when the
// master is another kind) and subscribes while it lives.
class EvoTaskImplementation : public Lumo::ATaskImplementation {
public:
    using ATaskImplementation::ATaskImplementation;
    void BeginPlay(Lumo::ATaskMaster& Master) override;
    void ToggleSubscrptionToEvents(bool bSubscribe) override;

protected:
    virtual engine::Connection Subscribe(EvoTaskMaster& Master) = 0;
    EvoTaskMaster* evoMaster_ = nullptr;
    engine::Connection subscription_;
};

class ResReceiveTask final : public EvoTaskImplementation {
public:
    using EvoTaskImplementation::EvoTaskImplementation;

protected:
    engine::Connection Subscribe(EvoTaskMaster& Master) override;
};

class ResSpendTask final : public EvoTaskImplementation {
public:
    using EvoTaskImplementation::EvoTaskImplementation;

protected:
    engine::Connection Subscribe(EvoTaskMaster& Master) override;
};

class CombatResultTask final : public EvoTaskImplementation {
public:
    using EvoTaskImplementation::EvoTaskImplementation;

protected:
    engine::Connection Subscribe(EvoTaskMaster& Master) override;
};

class UpgradePartTask final : public EvoTaskImplementation {
public:
    using EvoTaskImplementation::EvoTaskImplementation;

protected:
    engine::Connection Subscribe(EvoTaskMaster& Master) override;
};

class OpenBoxTask final : public EvoTaskImplementation {
public:
    using EvoTaskImplementation::EvoTaskImplementation;

protected:
    engine::Connection Subscribe(EvoTaskMaster& Master) override;
};

} // namespace EVO
