/*
 * Plays effects on temporary child sources and music on one lasting, looping child source. Start
 * takes the switches and volumes from the settings, creates the music source and starts the music.
 * Each effect is a PlayClipAtPoint coroutine that creates its source, waits, plays and removes it.
 * Music changes go through volume tweens that share one id, so each change cancels the previous
 * tween first. The setters store a change, raise events and apply it to the live sources. Calls
 * that name a clip by string arrive through Seam, which finds the clip and forwards to the owner.
 */
#include "ui/SoundMaster.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/SettingsStore.h"
#include "platform/Time.h"
#include "util/SimpleTween.h"

namespace Norq {

namespace {
struct SoundMasterInstance {
    Weak<SoundMaster> instance;
};
}  // namespace

Weak<SoundMaster>& SoundMaster::InstanceSlot() {
    return Engine::Current().Service<SoundMasterInstance>().instance;
}

namespace {
constexpr float kMusicFadeTime = 1.0f;
}

void SoundMaster::Awake() {
    Log::Info("sound base awake");
    if (SoundMaster* other = InstanceSlot().get(); other && other != this) {
        Destroy(gameObject());
        return;
    }
    InstanceSlot() = Weak<SoundMaster>(this);
    // Reached only past the duplicate check, so a second manager does not replace the first one's
    // seam.
    ISoundMaster::SetInstance(&seam_);
    wff = WaitForEndOfFrame{};
    wfs0_1 = WaitForSeconds{0.1};
}

void SoundMaster::OnValidate() {
    musicVolumeMult = std::clamp(musicVolumeMult, 0.0f, 1.0f);
}

void SoundMaster::Start() {
    soundOn_ = musicOn_ = true;
    volume_ = volumeMusic_ = 1;
    if (saveSettings) {
        soundOn_ = SettingsStore::GetInt(saveNameSound, 1) > 0;
        musicOn_ = SettingsStore::GetInt(saveNameMusic, 1) > 0;
        // A hand-edited store may hold anything: the volumes stay within 0..1.
        volume_ = std::clamp(SettingsStore::GetFloat(saveNameVolume, 1.0f), 0.0f, 1.0f);
        // Without a control of its own, the music takes the effects volume, here and in SetVolume.
        volumeMusic_ = useMusicVolumeControl
                           ? std::clamp(SettingsStore::GetFloat(saveNameVolumeMusic, 1.0f), 0.0f, 1.0f)
                           : volume_;
        ChangeVolumeEvent(volume_);
        ChangeVolumeMusicEvent(volumeMusic_);
        ChangeMusicOnEvent(musicOn_);
        ChangeSoundOnEvent(soundOn_);
        VolumeMusicOnEvent(volumeMusic_ > 0);
        VolumeOnEvent(volume_ > 0);
    }

    GameObject* m = GameObject::Create("music", gameObject());
    m->transform.localPosition = Vector3::zero();
    auto* source = m->AddComponent<AudioSource>();
    source->music = true;
    source->loop = true;
    source->playOnAwake = false;
    musicSource = Weak<AudioSource>(source);

    tempAudioSources.clear();
    currentMusic = music;
    // Needs the music source made above; it sets the starting levels before the music begins.
    ApplyVolume();
    PlayCurrentMusic();
}

void SoundMaster::OnDestroy() {
    if (musicVolumeTween >= 0) SimpleTween::Cancel(musicVolumeTween, false);
    ISoundMaster::ClearInstance(&seam_);
    // A duplicate fails this test and leaves the first manager registered.
    if (InstanceSlot().Is(this)) InstanceSlot().reset();
}

// ---------------------------------------------------------------------------------------------------
// Effects

std::size_t SoundMaster::ActiveEffects() const {
    // Entries whose source has been destroyed stay in the list until the next clean-up, so only
    // live ones are counted.
    return static_cast<std::size_t>(std::count_if(tempAudioSources.begin(), tempAudioSources.end(),
                                                  [](const Weak<AudioSource>& s) { return bool(s); }));
}

Routine SoundMaster::PlayClipAtPoint(float playDelay, AudioClipPtr aC, Vector3 pos, float volumeMultiplier,
                                     bool loop, std::function<void()> completeCallBack) {
    // Dead entries go first, or they would use up places under the limit.
    std::erase_if(tempAudioSources, [](const Weak<AudioSource>& s) { return !s; });
    if (!soundOn_ || tempAudioSources.size() >= audioSourcesMaxCount) {
        // A refused effect still reports completion, so a caller that waits for the callback goes
        // on.
        if (completeCallBack) completeCallBack();
        co_return;
    }
    GameObject* g = GameObject::Create(aC ? "sound " + aC->name() : std::string("sound"), gameObject());
    g->transform.SetPosition(pos);
    auto* source = g->AddComponent<AudioSource>();
    // A multiplier of 2 at volume 0.7 gives 1.4, which is cut to 1.
    source->volume = std::clamp(volumeMultiplier * volume_, 0.0f, 1.0f);
    source->loop = loop;
    const Weak<AudioSource> channel(source);
    // Listed before the delay, so an effect that is still waiting already takes a place under the
    // limit.
    tempAudioSources.push_back(channel);

    float delay = 0;
    // Counts whole frames, so the wait may run over: a delay of 0.05 s at 0.02 s a frame ends
    // after three frames, at 0.06 s. A delay of 0 does not wait.
    while (delay < playDelay) {
        delay += Time::deltaTime();
        co_await wff;
    }
    // The source may have been destroyed during the delay. Without a clip nothing plays, and the
    // source is removed at once.
    if (aC && channel) {
        channel->clip = aC;
        channel->Play();
    }
    while (channel && channel->isPlaying()) co_await wff;

    // A looping clip gets here only after it has been stopped or its source destroyed.
    std::erase_if(tempAudioSources, [&](const Weak<AudioSource>& s) { return s == channel || !s; });
    if (AudioSource* s = channel.get()) Destroy(s->gameObject());
    if (completeCallBack) completeCallBack();
}

void SoundMaster::SoundPlayClipAtPos(float playDelay, const AudioClipPtr& aC, Vector3 pos,
                                     float volumeMultiplier, std::function<void()> callBack) {
    StartCoroutine(PlayClipAtPoint(playDelay, aC, pos, volumeMultiplier, false, std::move(callBack)));
}

void SoundMaster::PlayClip(float delay, const AudioClipPtr& clip) {
    SoundPlayClipAtPos(delay, clip, transform().position(), 1, nullptr);
}

void SoundMaster::PlayClip(float delay, const AudioClipPtr& clip, std::function<void()> completeCallBack) {
    SoundPlayClipAtPos(delay, clip, transform().position(), 1, std::move(completeCallBack));
}

void SoundMaster::PlayClip(float delay, bool loop, const AudioClipPtr& clip) {
    // Starts the coroutine itself because SoundPlayClipAtPos always passes loop as false.
    StartCoroutine(PlayClipAtPoint(delay, clip, transform().position(), 1, loop, nullptr));
}

void SoundMaster::PlayClip(float delay, const AudioClipPtr& clip, Vector3 position,
                           std::function<void()> completeCallBack) {
    SoundPlayClipAtPos(delay, clip, position, 1, std::move(completeCallBack));
}

void SoundMaster::SoundPlayClick(float playDelay, std::function<void()> callBack) {
    PlayClip(playDelay, buttonClick, std::move(callBack));
}

void SoundMaster::SoundPlayOpenWindow(float playDelay, std::function<void()> callBack) {
    PlayClip(playDelay, openWindow, std::move(callBack));
}

void SoundMaster::SoundPlayCloseWindow(float playDelay, std::function<void()> callBack) {
    PlayClip(playDelay, closeWindow, std::move(callBack));
}

void SoundMaster::StopAllClip(bool stopMusic) {
    AudioSource* m = musicSource.get();
    // The music fades out through StopMusic, so the loop below leaves its source alone instead of
    // cutting it off.
    if (m && stopMusic) StopMusic();
    for (AudioSource* s : gameObject()->GetComponentsInChildren<AudioSource>(true))
        if (s != m) s->Stop();
}

void SoundMaster::StopClips(const AudioClipPtr& clip) {
    // A null clip could otherwise match sources that are still in their delay and have no clip
    // yet.
    if (!clip) return;
    AudioSource* m = musicSource.get();
    for (AudioSource* s : gameObject()->GetComponentsInChildren<AudioSource>(true))
        if (s != m && s->clip == clip) s->Stop();
}

// ---------------------------------------------------------------------------------------------------
// Music

float SoundMaster::MusicLevel() const {
    // With its own control, a music volume of 0.8 and a multiplier of 0.5 give 0.4; without it,
    // volume_ takes the place of volumeMusic_.
    return (useMusicVolumeControl ? volumeMusic_ : volume_) * musicVolumeMult;
}

void SoundMaster::ApplyVolume() {
    AudioSource* m = musicSource.get();
    if (m) m->volume = MusicLevel();
    for (AudioSource* s : gameObject()->GetComponentsInChildren<AudioSource>(true))
        if (s != m) s->volume = volume_;
}

// Moves the source's volume over kMusicFadeTime and keeps the tween's id for a later cancel.
// Callers cancel the running tween first, or two would write the same volume. The callbacks hold
// the source weakly, since it may be destroyed during the fade.
void SoundMaster::TweenMusicVolume(AudioSource& source, float from, float to, std::function<void()> end) {
    auto* tween = SimpleTween::Value(gameObject(), from, to, kMusicFadeTime)
                      ->SetOnUpdate([s = Weak<AudioSource>(&source)](float v) {
                          if (s) s->volume = v;
                      })
                      ->AddCompleteCallBack([s = Weak<AudioSource>(&source), to, end = std::move(end)] {
                          // The exact target is set before end runs, so end finds the final
                          // volume.
                          if (s) s->volume = to;
                          if (end) end();
                      });
    musicVolumeTween = tween->ID;
}

void SoundMaster::PlayCurrentMusic() {
    AudioSource* m = musicSource.get();
    if (!m || !currentMusic) return;
    if (musicVolumeTween >= 0) SimpleTween::Cancel(musicVolumeTween, true);
    const float v = MusicLevel();
    // With the music switched off this call fades it out, which is how SetMusic(false) silences
    // it.
    if (!musicOn_) {
        StopMusic();
        return;
    }
    // The right clip is already playing: it is not restarted, only brought to the current level.
    if (m->isPlaying() && m->clip == currentMusic) {
        if (m->volume != v) TweenMusicVolume(*m, m->volume, v, nullptr);
    } else if (m->isPlaying()) {
        // Another clip is playing: the new one takes over at the volume the source has now, then
        // moves to the level.
        m->Stop();
        m->clip = currentMusic;
        m->Play();
        if (m->volume != v) TweenMusicVolume(*m, m->volume, v, nullptr);
    } else {
        m->clip = currentMusic;
        // Nothing is playing: start silent and fade in, for example from 0 to 0.4.
        m->volume = 0;
        m->Play();
        TweenMusicVolume(*m, 0, v, nullptr);
    }
}

void SoundMaster::SetMusicAndPlay(const AudioClipPtr& newMusic) {
    if (!newMusic) return;
    currentMusic = newMusic;
    PlayCurrentMusic();
}

void SoundMaster::StopMusic() {
    if (musicVolumeTween >= 0) SimpleTween::Cancel(musicVolumeTween, true);
    AudioSource* m = musicSource.get();
    if (!m || !m->isPlaying()) return;
    // The source is stopped only when the fade ends, so until then it still counts as playing.
    TweenMusicVolume(*m, MusicLevel(), 0, [s = Weak<AudioSource>(m)] {
        if (!s) return;
        s->Stop();
        s->volume = 0;
    });
}

void SoundMaster::ForceStopMusic() {
    // Cancelled first, or a running fade would write its volume over the 0 set below.
    if (musicVolumeTween >= 0) SimpleTween::Cancel(musicVolumeTween, false);
    AudioSource* m = musicSource.get();
    if (!m) return;
    if (m->isPlaying()) m->Stop();
    m->volume = 0;
}

// ---------------------------------------------------------------------------------------------------
// Named clips

AudioClipPtr SoundMaster::Clip(const std::string& assetName) {
    if (assetName.empty()) return nullptr;
    const auto it = clips_.find(assetName);
    // A name kept with a null clip failed to load before; it is not tried again.
    if (it != clips_.end() && !it->second) return nullptr;
    // The loader hands back the kept clip, or loads it again once the audio device has opened.
    AudioClipPtr clip = AudioClip::Load(assetName);
    clips_[assetName] = clip;
    return clip;
}

void SoundMaster::Seam::PlayClip(float delay, const std::string& clip) {
    // A name that gives no clip plays nothing.
    if (AudioClipPtr c = owner_.Clip(clip)) owner_.PlayClip(delay, c);
}

void SoundMaster::Seam::PlayClip(float delay, bool loop, const std::string& clip) {
    if (AudioClipPtr c = owner_.Clip(clip)) owner_.PlayClip(delay, loop, c);
}

void SoundMaster::Seam::StopAllClip(bool stopMusic) {
    owner_.StopAllClip(stopMusic);
}

void SoundMaster::Seam::StopClips(const std::string& clip) {
    // A clip never asked for cannot be playing.
    const auto it = owner_.clips_.find(clip);
    if (it != owner_.clips_.end() && it->second) owner_.StopClips(it->second);
}

void SoundMaster::Seam::PlayCurrentMusic() {
    owner_.PlayCurrentMusic();
}

// ---------------------------------------------------------------------------------------------------
// Switches and volumes

void SoundMaster::SetSound(bool on) {
    // Setting the same state again neither writes to the store nor raises the event.
    if (on == soundOn_) return;
    soundOn_ = on;
    if (saveSettings) SettingsStore::SetInt(saveNameSound, on ? 1 : 0);
    // Effects only: the music has its own switch.
    if (!on) StopAllClip(false);
    ChangeSoundOnEvent(on);
}

void SoundMaster::SetMusic(bool on) {
    if (on == musicOn_) return;
    musicOn_ = on;
    if (saveSettings) SettingsStore::SetInt(saveNameMusic, on ? 1 : 0);
    // Reads musicOn_, so the switch must be set before this call; it then starts the music or
    // fades it out.
    PlayCurrentMusic();
    ChangeMusicOnEvent(on);
}

void SoundMaster::SetVolume(float volume) {
    const float v = std::clamp(volume, 0.0f, 1.0f);
    const float old = volume_;
    // Stored before the events, so a listener that reads Volume() gets the new value.
    volume_ = v;
    if (v != old) ChangeVolumeEvent(v);
    // Raised only when the volume crosses zero: 0.3 to 0.5 raises nothing, 0.3 to 0 raises false.
    if ((old > 0) != (v > 0)) VolumeOnEvent(v > 0);
    if (!useMusicVolumeControl) {
        const float oldMusic = volumeMusic_;
        volumeMusic_ = v;
        // Compared with the music's own old value, which may differ from the old effects volume.
        if (v != oldMusic) ChangeVolumeMusicEvent(v);
        if ((oldMusic > 0) != (v > 0)) VolumeMusicOnEvent(v > 0);
    }
    // A slider drag sets the same value on many frames: only a change is a store write.
    if (saveSettings && v != old) SettingsStore::SetFloat(saveNameVolume, volume_);
    ApplyVolume();
}

void SoundMaster::SetVolumeMusic(float volume) {
    // The music follows volume_ in this mode, so a separate value is ignored.
    if (!useMusicVolumeControl) return;
    const float v = std::clamp(volume, 0.0f, 1.0f);
    const float old = volumeMusic_;
    volumeMusic_ = v;
    if (v != old) ChangeVolumeMusicEvent(v);
    if ((old > 0) != (v > 0)) VolumeMusicOnEvent(v > 0);
    if (saveSettings && v != old) SettingsStore::SetFloat(saveNameVolumeMusic, volumeMusic_);
    ApplyVolume();
}

}  // namespace Norq
