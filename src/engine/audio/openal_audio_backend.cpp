// OpenAL Soft voices: one source per voice, one buffer per short clip (the clip's only copy), long
// clips streamed; device or loopback output.
#include "engine/audio/openal_audio_backend.h"

#include "engine/core/log_once.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#if __has_include(<AL/efx.h>)
#include <AL/efx.h>
#endif

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

namespace engine {

// Plays voices through OpenAL, each with its own source, in one of three modes. Device plays in
// real time; Loopback is mixed when Render asks; Silent mixes into a scratch buffer at the pace of
// game time, so voices still end. Clips reach a source through AttachClip, as a shared buffer or
// as a stream that FeedStreams must keep supplied. OpenAL works on the current context, so the
// entry points call MakeCurrent and the helpers rely on it. Advance moves a backend from Device to
// Silent when its device is lost.
struct OpenAlAudioBackend::Handles {
  ALCdevice* device = nullptr;
  ALCcontext* context = nullptr;
  LPALCRENDERSAMPLESSOFT renderSamples = nullptr;
};

namespace {

constexpr int kDeviceFallbackRate = 44100;
constexpr int kSilentRate = 44100;
constexpr int kRenderChunkFrames = 4096;
// The game uses no effects, so its voices need no auxiliary sends: OpenAL Soft 1.19 makes room for
// 256 voices whatever is asked, and without sends each takes about 3 KB less (0.75 MiB in all).
// Where the OpenAL has no effects extension (the browser's), there is nothing to ask.
#ifdef ALC_MAX_AUXILIARY_SENDS
#define NO_AUXILIARY_SENDS ALC_MAX_AUXILIARY_SENDS, 0,
#else
#define NO_AUXILIARY_SENDS
#endif
// Clips of this many samples or more (23.8 s at 44.1 kHz) are streamed.
constexpr std::int64_t kStreamedClipSamples = 1 << 20;

// While alive, standard error goes nowhere: probing for a sound card makes the system's sound
// libraries print pages of errors on machines without one, and the game says so in one line itself.
class QuietStandardError {
 public:
  QuietStandardError() {
    // Text buffered so far still belongs on the real standard error, so it is flushed before the
    // switch.
    std::fflush(stderr);
    saved_ = dup(STDERR_FILENO);
    const int nowhere = open("/dev/null", O_WRONLY);
    // Without a saved descriptor there would be no way back, so standard error is then left as it
    // is.
    if (saved_ >= 0 && nowhere >= 0) dup2(nowhere, STDERR_FILENO);
    if (nowhere >= 0) close(nowhere);
  }
  ~QuietStandardError() {
    std::fflush(stderr);
    if (saved_ < 0) return;
    dup2(saved_, STDERR_FILENO);
    close(saved_);
  }
  QuietStandardError(const QuietStandardError&) = delete;
  QuietStandardError& operator=(const QuietStandardError&) = delete;

 private:
  int saved_ = -1;
};

ALCdevice* OpenDefaultDevice() {
  const QuietStandardError quiet;
  return alcOpenDevice(nullptr);
}

}  // namespace

std::unique_ptr<OpenAlAudioBackend> OpenAlAudioBackend::Open() {
  if (ALCdevice* device = OpenDefaultDevice()) {
    const ALCint attributes[] = {NO_AUXILIARY_SENDS 0};
    if (ALCcontext* context = alcCreateContext(device, attributes)) {
      ALCint rate = kDeviceFallbackRate;
      alcGetIntegerv(device, ALC_FREQUENCY, 1, &rate);
      auto handles = std::make_unique<Handles>();
      handles->device = device;
      handles->context = context;
      std::unique_ptr<OpenAlAudioBackend> backend(new OpenAlAudioBackend(std::move(handles), Mode::Device, rate));
      if (alcIsExtensionPresent(device, "ALC_EXT_disconnect") == ALC_TRUE) {
        // The probe holds the bare device pointer, so it must be dropped before the device is
        // closed, as LeaveLostDevice does.
        backend->SetConnectionProbe([device] {
          ALCint connected = ALC_TRUE;
          alcGetIntegerv(device, ALC_CONNECTED, 1, &connected);
          return connected != ALC_FALSE;
        });
      }
      return backend;
    }
    alcCloseDevice(device);
  }
  // OpenAL Soft picks its driver once per process, so its own null driver cannot be chosen after the
  // default one failed; a loopback device mixed in game time behaves like it.
  LogOnce::Process().Info("No sound device was found; the game goes on without sound.");
  return OpenMixer(kSilentRate, Mode::Silent);
}

std::unique_ptr<OpenAlAudioBackend> OpenAlAudioBackend::OpenLoopback(int sampleRate) {
  return OpenMixer(sampleRate, Mode::Loopback);
}

// A loopback device plays nothing by itself: samples come out only when renderSamples is called.
// Returns null, with a warning, if a step fails.
std::unique_ptr<OpenAlAudioBackend> OpenAlAudioBackend::OpenMixer(int sampleRate, Mode mode) {
  const char* failure =
      "OpenAL Soft cannot open a loopback device, so sound is switched off; check that the installed "
      "OpenAL is OpenAL Soft with ALC_SOFT_loopback.";
  if (alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback") != ALC_TRUE) {
    LogOnce::Process().WarningFor("openal loopback", failure);
    return nullptr;
  }
  auto openLoopback =
      reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
  auto handles = std::make_unique<Handles>();
  handles->renderSamples = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
  handles->device = openLoopback != nullptr ? openLoopback(nullptr) : nullptr;
  if (handles->device == nullptr || handles->renderSamples == nullptr) {
    LogOnce::Process().WarningFor("openal loopback", failure);
    return nullptr;
  }
  // Mono floats make one frame one float, which is what RenderInto counts on; the list ends with
  // 0.
  const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_MONO_SOFT, ALC_FORMAT_TYPE_SOFT,
                               ALC_FLOAT_SOFT,           ALC_FREQUENCY, sampleRate,
                               NO_AUXILIARY_SENDS 0};
  handles->context = alcCreateContext(handles->device, attributes);
  if (handles->context == nullptr) {
    alcCloseDevice(handles->device);
    LogOnce::Process().WarningFor("openal loopback", failure);
    return nullptr;
  }
  return std::unique_ptr<OpenAlAudioBackend>(new OpenAlAudioBackend(std::move(handles), mode, sampleRate));
}

OpenAlAudioBackend::OpenAlAudioBackend(std::unique_ptr<Handles> handles, Mode mode, int sampleRate)
    : al_(std::move(handles)), mode_(mode), sampleRate_(sampleRate) {
  MakeCurrent();
}

OpenAlAudioBackend::~OpenAlAudioBackend() {
  if (al_->context == nullptr) return;  // a stand-in whose device went to the backend it stood in for
  MakeCurrent();
  voices_.ForEach([](Voice& voice) {
    // The stream works on the source, so it goes before the source does.
    voice.stream.reset();
    alSourceStop(voice.source);
    alDeleteSources(1, &voice.source);
  });
  // OpenAL will not delete a buffer still attached to a source, so the buffers follow the sources.
  for (auto& [clip, buffer] : buffers_) alDeleteBuffers(1, &buffer.buffer);
  // A context must not be current when it is destroyed, and a device closes only after its
  // contexts are gone.
  alcMakeContextCurrent(nullptr);
  alcDestroyContext(al_->context);
  alcCloseDevice(al_->device);
}

// The current context is shared by the whole process, and another backend may have set its own;
// the comparison saves a needless switch.
void OpenAlAudioBackend::MakeCurrent() const {
  if (alcGetCurrentContext() != al_->context) alcMakeContextCurrent(al_->context);
}

// Gives the clip's one buffer, filled at first use and shared by its voices. 0 is OpenAL's name
// for no buffer and stands here for no clip, no samples or a refusal.
unsigned OpenAlAudioBackend::BufferFor(const std::shared_ptr<const AudioClip>& clip) {
  if (clip == nullptr || clip->sampleCount() == 0) return 0;
  if (auto found = buffers_.find(clip.get()); found != buffers_.end()) return found->second.buffer;
  // OpenAL copies the samples into its buffer, which then is the clip's only copy.
  const AudioClip::Samples samples = clip->TakeSamples();
  if (samples.empty()) return 0;
  ALuint buffer = 0;
  // Clears an older error, so that the check below speaks only of these calls.
  alGetError();
  alGenBuffers(1, &buffer);
  alBufferData(buffer, AL_FORMAT_MONO16, samples.data(), static_cast<ALsizei>(samples.size() * sizeof(samples.front())),
               clip->sampleRate());
  if (alGetError() != AL_NO_ERROR) {
    alDeleteBuffers(1, &buffer);
    LogOnce::Process().Warning(
        "OpenAL refused a sound clip of 16-bit mono samples, so that clip stays silent; the device may be out "
        "of memory.");
    return 0;
  }
  buffers_.emplace(clip.get(), Buffer{clip, buffer});
  return buffer;
}

// Only a clip that can make its samples again is streamed; with that given, 1,048,576 samples
// stream and 1,048,575 go into a buffer.
bool OpenAlAudioBackend::IsStreamed(const AudioClip& clip) {
  return clip.CanMakeAgain() && clip.sampleCount() >= kStreamedClipSamples;
}

// Voices of one clip share a single set of samples, taken at first use and kept in streams_ until
// ReleaseIfUnused finds no voice on the clip. Null when there are no samples, and AttachClip then
// takes the buffer path.
std::shared_ptr<const AudioClip::Samples> OpenAlAudioBackend::StreamedSamplesOf(
    const std::shared_ptr<const AudioClip>& clip) {
  if (auto found = streams_.find(clip.get()); found != streams_.end()) return found->second.samples;
  auto samples = std::make_shared<const AudioClip::Samples>(clip->TakeSamples());
  if (samples->empty()) return nullptr;
  streams_.emplace(clip.get(), StreamedClip{clip, samples});
  return samples;
}

// Call it after the voice has been removed or given its new clip, or that voice still counts as a
// player. Only streamed samples are dropped here; buffers stay for the next voice.
void OpenAlAudioBackend::ReleaseIfUnused(const AudioClip* clip) {
  const auto found = streams_.find(clip);
  if (found == streams_.end()) return;
  bool played = false;
  voices_.ForEach([&](Voice& voice) { played = played || voice.clip.get() == clip; });
  if (!played) streams_.erase(found);
}

void OpenAlAudioBackend::FeedStreams() {
  voices_.ForEach([](Voice& voice) {
    if (voice.stream) voice.stream->Feed();
  });
}

VoiceId OpenAlAudioBackend::CreateVoice(std::shared_ptr<const AudioClip> clip) {
  MakeCurrent();
  alGetError();
  ALuint source = 0;
  alGenSources(1, &source);
  if (alGetError() != AL_NO_ERROR) {
    said_.Warning(
        "OpenAL has no free source for another sound, so that sound is skipped; too many sounds are alive at "
        "once.");
    return {};
  }
  Voice voice;
  voice.source = source;
  voice.clip = std::move(clip);
  SetUpSource(voice);
  return voices_.Add(std::move(voice));
}

// Sets a fresh source from what the voice holds, both for a new voice and when LeaveLostDevice
// rebuilds them.
void OpenAlAudioBackend::SetUpSource(Voice& voice) {
  // Every voice is heard as it is: no position, no distance attenuation.
  alSourcei(voice.source, AL_SOURCE_RELATIVE, AL_TRUE);
  alSource3f(voice.source, AL_POSITION, 0.0f, 0.0f, 0.0f);
  alSourcef(voice.source, AL_ROLLOFF_FACTOR, 0.0f);
  alSourcef(voice.source, AL_GAIN, voice.volume);
  AttachClip(voice);
}

void OpenAlAudioBackend::AttachClip(Voice& voice) {
  // The old stream must let go of the source before the source gets anything else.
  voice.stream.reset();
  std::shared_ptr<const AudioClip::Samples> streamed;
  if (voice.clip != nullptr && IsStreamed(*voice.clip)) streamed = StreamedSamplesOf(voice.clip);
  // AL_LOOPING on a source with queued buffers would repeat just the queue, so a stream is told to
  // loop by itself.
  alSourcei(voice.source, AL_LOOPING, voice.loop && streamed == nullptr ? AL_TRUE : AL_FALSE);
  if (streamed != nullptr) {
    alSourcei(voice.source, AL_BUFFER, 0);
    voice.stream =
        std::make_unique<OpenAlStream>(voice.source, std::move(streamed), voice.clip->sampleRate(), voice.loop);
  } else {
    alSourcei(voice.source, AL_BUFFER, static_cast<ALint>(BufferFor(voice.clip)));
  }
}

void OpenAlAudioBackend::DestroyVoice(VoiceId id) {
  auto voice = voices_.Remove(id);
  if (!voice) return;
  MakeCurrent();
  voice->stream.reset();
  alSourceStop(voice->source);
  alDeleteSources(1, &voice->source);
  ReleaseIfUnused(voice->clip.get());
}

void OpenAlAudioBackend::SetClip(VoiceId id, std::shared_ptr<const AudioClip> clip) {
  Voice* voice = voices_.Find(id);
  if (voice == nullptr) return;
  MakeCurrent();
  // A source that is playing refuses a new buffer.
  alSourceStop(voice->source);
  const std::shared_ptr<const AudioClip> previous = std::exchange(voice->clip, std::move(clip));
  AttachClip(*voice);
  voice->started = false;
  // Released only after the new clip is attached: setting the same long clip again finds its
  // samples in streams_ instead of making them anew.
  ReleaseIfUnused(previous.get());
}

void OpenAlAudioBackend::SetVolume(VoiceId id, float volume) {
  Voice* voice = voices_.Find(id);
  if (voice == nullptr) return;
  MakeCurrent();
  voice->volume = std::clamp(volume, 0.0f, 1.0f);
  alSourcef(voice->source, AL_GAIN, voice->volume);
}

void OpenAlAudioBackend::SetLoop(VoiceId id, bool loop) {
  Voice* voice = voices_.Find(id);
  if (voice == nullptr) return;
  MakeCurrent();
  voice->loop = loop;
  if (voice->stream) {
    voice->stream->SetLoop(loop);
  } else {
    alSourcei(voice->source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
  }
}

void OpenAlAudioBackend::Play(VoiceId id) {
  Voice* voice = voices_.Find(id);
  if (voice == nullptr) return;
  MakeCurrent();
  if (voice->stream) {
    voice->stream->Start();
  } else if (BufferFor(voice->clip) != 0) {
    alSourcePlay(voice->source);
  } else {
    return;
  }
  voice->started = true;
}

void OpenAlAudioBackend::Stop(VoiceId id) {
  Voice* voice = voices_.Find(id);
  if (voice == nullptr) return;
  MakeCurrent();
  voice->started = false;
  if (voice->stream) {
    voice->stream->Stop();
  } else {
    alSourceStop(voice->source);
  }
}

bool OpenAlAudioBackend::IsPlaying(VoiceId id) const {
  const Voice* voice = voices_.Find(id);
  if (voice == nullptr) return false;
  MakeCurrent();
  if (voice->stream) return voice->stream->IsPlaying();
  ALint state = AL_STOPPED;
  alGetSourcei(voice->source, AL_SOURCE_STATE, &state);
  return state == AL_PLAYING;
}

void OpenAlAudioBackend::Advance(double deltaSeconds) {
  if (mode_ == Mode::Device && connected_ && !connected_()) LeaveLostDevice();
  if (mode_ == Mode::Device) {
    MakeCurrent();
    FeedStreams();
  }
  // Written so that NaN is turned away along with zero and negative times.
  if (mode_ != Mode::Silent || !(deltaSeconds > 0.0)) return;
  playedMicroseconds_ += static_cast<std::int64_t>(std::llround(deltaSeconds * 1e6));
  // Frames are derived from the running total, so rounding does not pile up: at 44100 Hz a step of
  // 1/60 s is 16667 microseconds and 735 frames, and 60 such steps make 1000020 microseconds and
  // 44100 frames.
  const std::int64_t due = playedMicroseconds_ * sampleRate_ / 1'000'000;
  scratch_.resize(kRenderChunkFrames);
  // A step of 0.25 s at 44100 Hz is 11025 frames, mixed as 4096, 4096 and 2833; RenderInto raises
  // renderedFrames_, which ends the loop.
  while (renderedFrames_ < due) {
    const int frames = static_cast<int>(std::min<std::int64_t>(due - renderedFrames_, kRenderChunkFrames));
    RenderInto(scratch_.data(), frames);
  }
}

void OpenAlAudioBackend::SetPaused(bool paused) {
  // Only a real device runs by its own clock; the mixers stand still unless rendered.
  if (mode_ != Mode::Device) return;
  if (alcIsExtensionPresent(al_->device, "ALC_SOFT_pause_device") != ALC_TRUE) {
    said_.Warning("the sound device cannot pause, so sounds play on while the game is paused");
    return;
  }
  const auto pause = reinterpret_cast<LPALCDEVICEPAUSESOFT>(alcGetProcAddress(al_->device, "alcDevicePauseSOFT"));
  const auto resume = reinterpret_cast<LPALCDEVICERESUMESOFT>(alcGetProcAddress(al_->device, "alcDeviceResumeSOFT"));
  if (pause == nullptr || resume == nullptr) return;
  (paused ? pause : resume)(al_->device);
}

void OpenAlAudioBackend::LeaveLostDevice() {
  connected_ = nullptr;
  std::unique_ptr<OpenAlAudioBackend> standIn = OpenMixer(kSilentRate, Mode::Silent);
  if (standIn == nullptr) {
    // Without a stand-in the lost device's sources stay: OpenAL has stopped them, and keeps them stopped.
    said_.Warning("The sound device was lost; the game goes on without sound.");
    return;
  }
  MakeCurrent();
  voices_.ForEach([](Voice& voice) {
    voice.stream.reset();
    alDeleteSources(1, &voice.source);
  });
  for (auto& [clip, buffer] : buffers_) alDeleteBuffers(1, &buffer.buffer);
  // Buffer names mean nothing in the new context; BufferFor fills new ones as voices ask. The
  // samples in streams_ are plain memory and stay.
  buffers_.clear();
  alcMakeContextCurrent(nullptr);
  alcDestroyContext(al_->context);
  alcCloseDevice(al_->device);

  // The stand-in's device becomes this backend's; the closed handles of the lost one go with the
  // stand-in, emptied so that it closes nothing.
  std::swap(al_, standIn->al_);
  standIn->al_->device = nullptr;
  standIn->al_->context = nullptr;
  mode_ = Mode::Silent;
  sampleRate_ = kSilentRate;
  // The new device has rendered nothing yet, so both counts start again together.
  playedMicroseconds_ = 0;
  renderedFrames_ = 0;
  MakeCurrent();
  voices_.ForEach([this](Voice& voice) {
    voice.source = 0;
    alGenSources(1, &voice.source);
    SetUpSource(voice);
    // A looping voice that was started begins again from the start of its clip; a one-shot sound
    // is not replayed and counts as ended.
    voice.started = voice.started && voice.loop;
    if (!voice.started) return;
    if (voice.stream) {
      voice.stream->Start();
    } else {
      alSourcePlay(voice.source);
    }
  });
  said_.Warning("The sound device was lost; the game goes on without sound.");
}

std::vector<float> OpenAlAudioBackend::Render(int frames) {
  if (mode_ != Mode::Loopback || frames <= 0) return {};
  std::vector<float> samples(static_cast<std::size_t>(frames));
  RenderInto(samples.data(), frames);
  return samples;
}

void OpenAlAudioBackend::RenderInto(float* samples, int frames) {
  MakeCurrent();
  constexpr int kPiece = static_cast<int>(OpenAlStream::kBufferSamples);
  // Pieces are at most one stream buffer long, with a feed before each, so that streams can refill
  // during a long render.
  for (int done = 0; done < frames; done += kPiece) {
    FeedStreams();
    al_->renderSamples(al_->device, samples + done, std::min(kPiece, frames - done));
  }
  renderedFrames_ += frames;
}

}  // namespace engine
