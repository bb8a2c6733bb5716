/*
 * Turns the state of the sound sources into OpenAL voices. The constructor registers the game's
 * clips, then takes a context from the recorder, from a device opened ahead, or by opening one
 * now; a null context in m_al means a silent system. lateUpdate() advances the sources, gives
 * playing ones a voice, copies their settings to it, removes voices whose source was not met this
 * frame, places the listener and lastly lets the recorder mix. Voices are keyed by source id,
 * buffers by clip name.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SoundRecorder.h"
#include "engine/core/Ahead.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"

#include <AL/al.h>
#include <AL/alc.h>
#if __has_include(<AL/efx.h>)
#include <AL/efx.h>
#endif

#include <future>
#include <mutex>

namespace engine {
namespace {
// A voice stays with its source after the sound ends, until the source itself goes away, so the
// cap counts sources that have been given a voice, not sounds being heard. A playing source beyond
// it tries again each frame.
constexpr size_t kMaxVoices = 32;
}

// Defined here so that the header needs no OpenAL includes.
struct AudioSystem::Al {
  ALCdevice* device = nullptr;
  ALCcontext* context = nullptr;
};

namespace {

// The default device with its context, or the reason there is none.
struct Opened {
  ALCdevice* device = nullptr;
  ALCcontext* context = nullptr;
  // Set exactly when opening failed; device and context are then both null.
  const char* warning = nullptr;
};

// Touches no shared state and reports failure in its result instead of logging, so it can run on
// another thread.
Opened openDefault() {
  Opened o;
  o.device = alcOpenDevice(nullptr);
  if (!o.device) {
    o.warning = "audio: no sound device; the game stays silent";
    return o;
  }
  // No effect sends: the game uses no reverb or other effect slots, and each
  // send costs every one of the library's voices its own filter state.
#ifdef ALC_MAX_AUXILIARY_SENDS
  const ALCint attributes[] = {ALC_MAX_AUXILIARY_SENDS, 0, 0};
#else
  const ALCint attributes[] = {0}; // Web Audio underneath: no effects extension to turn off
#endif
  o.context = alcCreateContext(o.device, attributes);
  if (!o.context) {
    o.warning = "audio: cannot start the sound device; the game stays silent";
    alcCloseDevice(o.device);
    o.device = nullptr;
  }
  return o;
}

// The device opened ahead (openDefaultDeviceAhead) until an audio system takes it.
struct Ahead {
  std::mutex mutex;
  // Valid from the start of the opening until a system takes the result.
  std::future<Opened> opening;
};

Ahead& ahead() {
  static Ahead a;
  return a;
}

Opened takeAheadOrOpen() {
  {
    std::lock_guard lock(ahead().mutex);
    // get() waits for an unfinished opening and leaves the future invalid, so one result goes to
    // one system and the next system opens a device of its own.
    if (ahead().opening.valid()) return ahead().opening.get();
  }
  return openDefault();
}

} // namespace

void AudioSystem::openDefaultDeviceAhead() {
  std::lock_guard lock(ahead().mutex);
  // A second call does nothing while an earlier result is still waiting to be taken.
  if (!ahead().opening.valid()) ahead().opening = runAhead(openDefault);
}

AudioSystem::AudioSystem(Device device, const std::string& recordPath) : m_al(std::make_unique<Al>()) {
  // Comes before the return for Device::None: without a device the clip lengths are still needed
  // for sounds to reach their end.
  AudioClips::addGameSounds();
  if (device == Device::None) return;
  Opened o;
  if (device == Device::Record) {
    std::string error;
    m_recorder = SoundRecorder::open(recordPath, error);
    if (m_recorder) {
      o.device = m_recorder->device();
      o.context = m_recorder->context();
    } else {
      logWarn("audio: not recording the sound: {}", error);
      return;
    }
  } else {
    o = takeAheadOrOpen();
  }
  if (o.warning) {
    logWarn("{}", o.warning);
    return;
  }
  if (!alcMakeContextCurrent(o.context)) {
    logWarn("audio: cannot start the sound device; the game stays silent");
    // The recorder owns its device and context and closes them itself; closing them here as well
    // would free them twice.
    if (m_recorder) {
      m_recorder.reset();
    } else {
      alcDestroyContext(o.context);
      alcCloseDevice(o.device);
    }
    return;
  }
  // Stored only once the context is current, so after any failure above hasDevice() stays false
  // and the destructor has nothing to release.
  m_al->device = o.device;
  m_al->context = o.context;
  alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
  logInfo("audio: playing on {}", alcGetString(m_al->device, ALC_DEVICE_SPECIFIER));
}

AudioSystem::~AudioSystem() {
  // The order matters: sources go before buffers, as OpenAL refuses to delete a buffer still
  // attached to a source, and the context is released before it is destroyed.
  if (!hasDevice()) return;
  for (auto& [id, v] : m_voices) {
    alSourceStop(v.source);
    alDeleteSources(1, &v.source);
  }
  for (auto& [name, b] : m_buffers)
    if (b) alDeleteBuffers(1, &b);
  alcMakeContextCurrent(nullptr);
  if (m_recorder) return; // it closes its own device
  alcDestroyContext(m_al->context);
  alcCloseDevice(m_al->device);
}

bool AudioSystem::hasDevice() const { return m_al->context != nullptr; }

void AudioSystem::applicationPaused(Engine&, bool paused) {
  if (!hasDevice() || paused == m_suspended || !alcIsExtensionPresent(m_al->device, "ALC_SOFT_pause_device")) return;
  using PauseDevice = void (*)(ALCdevice*);
  auto* call = reinterpret_cast<PauseDevice>(
      alcGetProcAddress(m_al->device, paused ? "alcDevicePauseSOFT" : "alcDeviceResumeSOFT"));
  if (!call) return;
  call(m_al->device);
  // Changed only after the call was made, so a failed lookup does not count as a change of state.
  m_suspended = paused;
}

// Returns the OpenAL buffer for a clip, uploading it on first request. A missing or empty clip
// gives 0, OpenAL's "no buffer", and that answer is cached as well.
unsigned AudioSystem::buffer(const std::string& clip) {
  auto it = m_buffers.find(clip);
  if (it != m_buffers.end()) return it->second;
  unsigned b = 0;
  if (const AudioClip* c = AudioClips::find(clip); c && !c->samples.empty()) {
    alGenBuffers(1, &b);
    alBufferData(b, AL_FORMAT_MONO16, c->samples.data(), static_cast<ALsizei>(c->samples.size() * sizeof(std::int16_t)),
                 c->sampleRate);
  } else if (m_missing.insert(clip).second) {
    logWarn("audio: no clip named \"{}\"; that source stays silent", clip);
  }
  m_buffers[clip] = b;
  return b;
}

namespace {
// A listener or source of this engine (tests run several engines side by side).
bool ofEngine(const Component& c, const Engine& engine) { return c.attached() && &c.engine() == &engine; }
} // namespace

int AudioSystem::listenerCount(const Engine& engine) {
  int n = 0;
  for (const AudioListener* l : AudioListener::all())
    if (ofEngine(*l, engine) && !l->gameObject().isDestroyed() && l->gameObject().activeInHierarchy()) ++n;
  return n;
}

void AudioSystem::lateUpdate(Engine& engine) {
  // Real time, so sounds keep their pace when game time is scaled.
  const float dt = engine.time().unscaledDeltaTime();
  const bool device = hasDevice();
  const AudioListener* listener = nullptr;
  int listeners = 0;
  for (const AudioListener* l : AudioListener::all()) {
    if (!ofEngine(*l, engine) || l->gameObject().isDestroyed() || !l->gameObject().activeInHierarchy()) continue;
    // With several listeners the first one created wins; the rest are only counted for the
    // warning.
    if (!listener) listener = l;
    ++listeners;
  }
  ++m_frame;
  for (AudioSource* s : AudioSource::all()) {
    if (!ofEngine(*s, engine)) continue;
    const GameObject& o = s->gameObject();
    if (o.isDestroyed()) continue;
    if (!o.activeInHierarchy() && s->isPlaying()) s->stop(); // a switched-off object falls silent
    // Runs before the device check so that playback ends at the same moment with or without one.
    // It may finish the clip, and the code below then sees a source that no longer plays.
    s->advance(dt);
    if (!device) continue;
    auto it = m_voices.find(s->id());
    if (it == m_voices.end()) {
      if (!s->isPlaying() || m_voices.size() >= kMaxVoices) continue;
      Voice v;
      alGenSources(1, &v.source);
      it = m_voices.emplace(s->id(), v).first;
    }
    Voice& v = it->second;
    v.seenFrame = m_frame;
    // The master volume is left out here because it is applied once, as the listener's gain.
    alSourcef(v.source, AL_GAIN, s->heardVolume());
    alSourcef(v.source, AL_PITCH, s->pitch());
    alSourcei(v.source, AL_LOOPING, s->loop() ? AL_TRUE : AL_FALSE);
    if (s->spatial) {
      const glm::vec3 p = o.transform().position();
      alSourcei(v.source, AL_SOURCE_RELATIVE, AL_FALSE);
      alSource3f(v.source, AL_POSITION, p.x, p.y, p.z);
    } else {
      // Position zero relative to the listener puts the sound at the listener itself, so neither
      // distance nor direction alters it.
      alSourcei(v.source, AL_SOURCE_RELATIVE, AL_TRUE);
      alSource3f(v.source, AL_POSITION, 0.0f, 0.0f, 0.0f);
    }
    // A new voice holds -1, which differs from a first play() count of 1, so it starts. Another
    // play() makes the count 2 and restarts it; two calls within one frame give a single restart.
    // The voice is stopped first because OpenAL rejects a buffer change on a playing source.
    if (s->isPlaying() && v.restarts != s->restartCount()) {
      v.restarts = s->restartCount();
      alSourceStop(v.source);
      alSourcei(v.source, AL_BUFFER, static_cast<ALint>(buffer(s->clip())));
      alSourcePlay(v.source);
    } else if (!s->isPlaying()) {
      ALint state = 0;
      alGetSourcei(v.source, AL_SOURCE_STATE, &state);
      if (state == AL_PLAYING) alSourceStop(v.source);
    }
  }
  // Warns when the count changes, not on each frame it stays wrong.
  if (listeners != m_lastListenerCount && listeners != 1)
    logWarn("audio: {} audio listeners in the scene (one is expected)", listeners);
  m_lastListenerCount = listeners;
  if (!device) return;
  // Voices whose sources went away.
  for (auto it = m_voices.begin(); it != m_voices.end();) {
    // A voice without this frame's stamp belongs to a source that is destroyed, detached or on a
    // destroyed object.
    if (it->second.seenFrame == m_frame) {
      ++it;
      continue;
    }
    alSourceStop(it->second.source);
    alDeleteSources(1, &it->second.source);
    it = m_voices.erase(it);
  }
  if (listener) {
    // The listener stays with its owner (the game's sound keeper, which lives through every scene) and hears
    // from where the camera on the screen stands: nothing is handed between cameras, so there is never none or two.
    const Camera* eye = Camera::active(engine);
    const Transform& t = eye ? eye->transform() : listener->transform();
    const glm::vec3 p = t.position(), f = t.forward(), u = t.up();
    // OpenAL expects the forward vector first, then up.
    const float orientation[6] = {f.x, f.y, f.z, u.x, u.y, u.z};
    alListener3f(AL_POSITION, p.x, p.y, p.z);
    alListenerfv(AL_ORIENTATION, orientation);
  }
  // Nothing is heard without a listener.
  alListenerf(AL_GAIN, listener ? AudioListener::volume() : 0.0f);
  // Last, so that the mixed stretch already has this frame's voices, listener and gain.
  if (m_recorder) m_recorder->mixUntil(engine.time().unscaledTime());
}

} // namespace engine
