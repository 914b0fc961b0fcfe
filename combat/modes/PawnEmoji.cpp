/*
 * Shows an emoji over a fighter for a short while and then hides it for reuse. Create builds the
 * object inactive; Show takes a fighter, places and activates the emoji and starts a timed routine
 * that ends in Hide. In between, LateUpdate keeps it above the fighter by copying the position,
 * without making it the fighter's child.
 */
#include "combat/modes/PawnEmoji.h"

#include "engine/object/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenRunner.h"

#include <string>

namespace Orb {

using E = EEmojiType;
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
    // Reached only by a value outside the enumeration, since the switch returns for each named
    // type.
    return "EmojiCool";
}

void PawnEmoji::Show(engine::Transform* Parent) {
    if (!Parent) {
        return;
    }
    CurrentParent = engine::MakeRef(&Parent->Owner());
    // Placed before it is activated, so it does not appear at the spot of its last show.
    Follow();
    gameObject().SetActive(true);
    if (Face) {
        // The face pops in and rides along; the particles burst around it.
        engine::Transform& T = Face->transform();
        if (engine().GetSystem<engine::TweenRunner>() != nullptr) {
            // A scale tween left from an earlier show would work against the new one, so it is
            // stopped before the scale is reset.
            engine::tween::Kill(T);
            T.SetLocalScale({0.2f, 0.2f, 1});
            engine::tween::Scale(T, engine::Vec3{1, 1, 1}, 0.25f);
        } else {
            // With no tween system nothing would grow the face from 0.2, so it starts at full
            // size.
            T.SetLocalScale({1, 1, 1});
        }
    }
    // The stay lasts as long as the particle system's duration, 1.6 seconds as built by Create.
    const float Seconds = MainPS ? MainPS->duration : 1.f;
    // A fighter that went away frees the emoji early; its old hide must not cut the new show short.
    if (HideRoutine != 0) {
        StopRoutine(HideRoutine);
    }
    HideRoutine = StartRoutine(HideLater(Seconds));
}

void PawnEmoji::Hide() {
    // Cleared so that the next Show does not try to stop a routine that has already ended.
    HideRoutine = 0;
    CurrentParent = {};
    gameObject().SetActive(false);
}

engine::Routine PawnEmoji::HideLater(float Seconds) {
    co_await engine::WaitForSeconds(Seconds);
    Hide();
}

// Without a parent the emoji stays where it was.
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
    // A few small faces burst out and fade around the big one.
    PS->bursts = {engine::ParticleBurst{0, 5}};
    PS->maxParticles = 5;
    PS->startLifetime = {0.6f, 0.9f};
    PS->startSpeed = {1.2f, 1.8f};
    PS->startSize = {0.25f, 0.35f};
    PS->arc = 160;
    PS->drag = 2;
    PS->sizeOverLifeStart = 1;
    PS->sizeOverLifeEnd = 0.4f;
    PS->colorOverLifeStart = engine::Color::White();
    PS->colorOverLifeEnd = {1, 1, 1, 0};
    PS->sortingLayer = engine::SortingLayer::Overhead;
    PS->sortingOrder = 20;
    engine::GameObject* FaceObject = engine::GameObject::Create("Face", Root);
    auto* FaceSprite = FaceObject->AddComponent<engine::SpriteRenderer>();
    FaceSprite->sprite = PS->sprite;
    FaceSprite->size = {1, 1};
    FaceSprite->sortingLayer = engine::SortingLayer::Overhead;
    // One above the particles' order of 20 in the same layer, which keeps the face in front of the
    // burst.
    FaceSprite->sortingOrder = 21;
    auto* Emoji = Root->AddComponent<PawnEmoji>();
    Emoji->EType = Type;
    Emoji->Face = engine::MakeRef(FaceSprite);
    Emoji->MainPS = engine::MakeRef(PS);
    Root->SetActive(false);
    return Emoji;
}

} // namespace Orb
