#include "combat/modes/PawnEmoji.h"

#include "engine/object/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"

#include <string>

namespace Orb {

using E = EEmojiType;
const std::vector<EEmojiType> PawnEmoji::PositiveEmoji = {E::EmojiCool, E::EmojiLaughCry, E::EmojiPoop};
const std::vector<EEmojiType> PawnEmoji::NeutralEmoji = {E::EmojiCool, E::EmojiShocked, E::EmojiPoop};
const std::vector<EEmojiType> PawnEmoji::NegativeEmoji = {E::EmojiAngry, E::EmojiCry, E::EmojiShocked,
                                                          E::EmojiPoop};

const char* PawnEmoji::TypeName(EEmojiType Type) {
    switch (Type) {
    case E::EmojiAngry:
        return "EmojiAngry";
    case E::EmojiCool:
        return "EmojiCool";
    case E::EmojiCry:
        return "EmojiCry";
    case E::EmojiLaughCry:
        return "EmojiLaughCry";
    case E::EmojiPoop:
        return "EmojiPoop";
    case E::EmojiShocked:
        return "EmojiShocked";
    }
    return "EmojiCool";
}

void PawnEmoji::Show(engine::Transform* Parent) {
    if (!Parent) {
        return;
    }
    CurrentParent = engine::MakeRef(&Parent->Owner());
    Follow();
    gameObject().SetActive(true);
    const float Seconds = MainPS ? MainPS->duration : 1.f;
    StartRoutine(HideLater(Seconds));
}

void PawnEmoji::Hide() {
    CurrentParent = {};
    gameObject().SetActive(false);
}

engine::Routine PawnEmoji::HideLater(float Seconds) {
    co_await engine::WaitForSeconds(Seconds);
    Hide();
}

void PawnEmoji::Follow() {
    if (CurrentParent) {
        transform().SetPosition(CurrentParent->transform().Position() + Offset);
    }
}

void PawnEmoji::LateUpdate() {
    Follow();
}

PawnEmoji* PawnEmoji::Create(engine::GameObject* Parent, EEmojiType Type) {
    engine::GameObject* Root = engine::GameObject::Create(TypeName(Type), Parent);
    auto* PS = Root->AddComponent<engine::ParticleSystem>();
    PS->sprite = std::string("art/emoji/") + TypeName(Type) + ".svg";
    PS->duration = 1.6f;
    PS->looping = false;
    PS->rateOverTime = 0;
    // One face that rises a little, grows in and fades at the end of the cycle.
    PS->bursts = {engine::ParticleBurst{0, 1}};
    PS->maxParticles = 1;
    PS->startLifetime = 1.6f;
    PS->startSpeed = 0.35f;
    PS->startSize = 1.1f;
    PS->arc = 0;
    PS->sizeOverLifeStart = 0.6f;
    PS->sizeOverLifeEnd = 1.1f;
    PS->colorOverLifeStart = engine::Color::White();
    PS->colorOverLifeEnd = {1, 1, 1, 0.2f};
    PS->sortingLayer = engine::SortingLayer::Overhead;
    PS->sortingOrder = 20;
    auto* Emoji = Root->AddComponent<PawnEmoji>();
    Emoji->EType = Type;
    Emoji->MainPS = engine::MakeRef(PS);
    Root->SetActive(false);
    return Emoji;
}

} // namespace Orb
