/*
 * Moves the audio listener between the sound keeper and a camera by removing it from one object
 * and adding it to the other. Both directions share one helper.
 */
#include "ui/ListenerHandOver.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"

namespace {

void take(engine::GameObject& from, engine::GameObject& to) {
  // Without this check a listener would be removed and recreated on the same object for nothing.
  if (&from == &to) return;
  // Removal comes before adding, so the two objects never hold a listener at the same time. A
  // target that already has one keeps it.
  if (auto* l = from.getComponent<engine::AudioListener>()) from.removeComponent(*l);
  if (!to.getComponent<engine::AudioListener>()) to.addComponent<engine::AudioListener>();
}

} // namespace

void moveListenerToCamera(engine::Engine& engine, engine::GameObject& camera) {
  if (engine::GameObject* keeper = engine.find("ForSound")) take(*keeper, camera);
}

void moveListenerBack(engine::Engine& engine, engine::GameObject* camera) {
  engine::GameObject* keeper = engine.find("ForSound");
  if (!keeper) return;
  if (camera) {
    take(*camera, *keeper);
  } else if (!keeper->getComponent<engine::AudioListener>()) {
    keeper->addComponent<engine::AudioListener>();
  }
}
