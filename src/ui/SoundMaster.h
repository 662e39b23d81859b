#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/AudioClip.h"
#include "platform/AudioSource.h"
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Math3D.h"
#include "platform/Object.h"
#include "platform/Routine.h"
#include "util/ISoundMaster.h"

namespace Norq {

enum class SoundMusic : std::int32_t { Sound = 0, Music = 1 };

// The game's one sound and music manager: a looping music channel that fades between tunes, and
// short-lived effect channels (at most audioSourcesMaxCount at once; more are dropped). The player's
// switches and volumes live in the settings store and are written on every change. Without a sound
// card everything runs the same, unheard.
class SoundMaster : public Component {
public:
    AudioClipPtr music;
    AudioClipPtr buttonClick;
    AudioClipPtr openWindow;
    AudioClipPtr closeWindow;
    unsigned int audioSourcesMaxCount = 10;
    bool saveSettings = true;
    std::string saveNameSound = "nq_soundon";
    std::string saveNameMusic = "nq_musicon";
    std::string saveNameVolume = "nq_volume";
    std::string saveNameVolumeMusic = "nq_volume_music";
    Weak<AudioSource> musicSource;
    AudioClipPtr currentMusic;
    WaitForEndOfFrame wff;
    WaitForSeconds wfs0_1{0.1};
    std::vector<Weak<AudioSource>> tempAudioSources;
    int musicVolumeTween = -1;
    float musicVolumeMult = 0.1f;
    // Off: the music follows Volume and VolumeMusic only mirrors it.
    bool useMusicVolumeControl = false;

    Event<float> ChangeVolumeEvent;
    Event<float> ChangeVolumeMusicEvent;
    Event<bool> VolumeOnEvent;
    Event<bool> VolumeMusicOnEvent;
    Event<bool> ChangeSoundOnEvent;
    Event<bool> ChangeMusicOnEvent;

    static SoundMaster* Instance() { return InstanceSlot().get(); }

    bool SoundOn() const { return soundOn_; }
    bool MusicOn() const { return musicOn_; }
    float Volume() const { return volume_; }
    float VolumeMusic() const { return volumeMusic_; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnValidate() override;
    // The manager is ready before the scene's sound buttons and music starters.
    int StartOrder() const override { return -50; }

    virtual void SetSound(bool on);
    virtual void SetMusic(bool on);
    void SetVolume(float volume);
    void SetVolumeMusic(float volume);

    void PlayClip(float delay, const AudioClipPtr& clip);
    void PlayClip(float delay, const AudioClipPtr& clip, std::function<void()> completeCallBack);
    void PlayClip(float delay, bool loop, const AudioClipPtr& clip);
    void PlayClip(float delay, const AudioClipPtr& clip, Vector3 position,
                  std::function<void()> completeCallBack);
    void SoundPlayClipAtPos(float playDelay, const AudioClipPtr& aC, Vector3 pos, float volumeMultiplier,
                            std::function<void()> callBack);
    void SoundPlayClick(float playDelay, std::function<void()> callBack);
    void SoundPlayOpenWindow(float playDelay, std::function<void()> callBack);
    void SoundPlayCloseWindow(float playDelay, std::function<void()> callBack);

    void SetMusicAndPlay(const AudioClipPtr& newMusic);
    void PlayCurrentMusic();
    void StopMusic();
    void ForceStopMusic();
    void StopAllClip(bool stopMusic);
    void StopClips(const AudioClipPtr& clip);
    void ApplyVolume();

    // Effect channels alive now (the music channel not counted).
    std::size_t ActiveEffects() const;

    // The clip of an asset name ("sounds/spin.wav"), loaded once and kept for the next play; null for
    // an empty name or a clip that cannot be read (reported once).
    AudioClipPtr Clip(const std::string& assetName);
    // The game's sound seam, which names its clips; served by this manager while it is the instance.
    ISoundMaster& NamedClips() { return seam_; }

private:
    class Seam final : public ISoundMaster {
    public:
        explicit Seam(SoundMaster& owner) : owner_(owner) {}
        void PlayClip(float delay, const std::string& clip) override;
        void PlayClip(float delay, bool loop, const std::string& clip) override;
        void StopAllClip(bool stopMusic) override;
        void StopClips(const std::string& clip) override;
        void PlayCurrentMusic() override;

    private:
        SoundMaster& owner_;
    };

    Routine PlayClipAtPoint(float playDelay, AudioClipPtr aC, Vector3 pos, float volumeMultiplier, bool loop,
                            std::function<void()> completeCallBack);
    float MusicLevel() const;
    void TweenMusicVolume(AudioSource& source, float from, float to, std::function<void()> end);

    // The running engine's one SoundMaster.
    static Weak<SoundMaster>& InstanceSlot();
    bool soundOn_ = true;
    bool musicOn_ = true;
    float volume_ = 1;
    float volumeMusic_ = 1;
    std::map<std::string, AudioClipPtr> clips_;
    Seam seam_{*this};
};

}  // namespace Norq
