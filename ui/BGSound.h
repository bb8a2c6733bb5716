#pragma once
// The sound keeper on "ForSound": one music source and one click source that
// serve every scene. One live keeper per run.
#include "engine/core/Behaviour.h"
#include "ui/BTPlay.h"

namespace engine {
class AudioSource;
class PreferenceStore;
} // namespace engine

class BGSound : public engine::Behaviour {
public:
  engine::AudioSource* BG_Sound = nullptr;
  engine::AudioSource* BT_Sound = nullptr;

  static BGSound* Instance() { return instance; }

  void awake() override;
  void onDestroy() override;

  void Play_BG_Sound();
  void Stop_BG_Sound();
  /// The click, only while sound effects are on ("SoundImage1" reads 1).
  void BT_Sound_Effect();

  /// Hands the stored music and effects volumes to the mixer.
  static void applyVolumes(const engine::PreferenceStore& prefs);

  static void registerBindings();

private:
  static BGSound* instance;
};
