/*
 * Runs the sound manager, its clips-by-name interface and the screens that drive it through engine
 * frames, then checks audio sources, events and stored settings. A manager is built and configured
 * first, and the first Tick loads its settings and starts the music, so a test that needs other
 * settings or early listeners puts them in place before that Tick. Later calls change switches and
 * volumes at once, while fades, delays and clean-up need further frames. Most tests share a
 * fixture with an in-memory store; the two plain tests make their own Engine to control the store
 * or the output device.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/AudioDevice.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/SettingsStore.h"
#include "platform/SqliteSettingsBackend.h"
#include "platform/UIButton.h"
#include "platform/UIImage.h"
#include "platform/UISlider.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"
#include "ui/ButtonClickSound.h"
#include "ui/GUIMusicSoundButtonBehavior.h"
#include "ui/SoundGUIController.h"
#include "ui/SoundMaster.h"
#include "ui/StartMusic.h"
#include "ui/VolumeController.h"
#include "util/ISoundMaster.h"

using namespace Norq;

namespace {

// Seconds of game time per frame: 0.5 s is 10 frames and 1.1 s is 22.
constexpr double kDt = 0.05;

// Creates the manager but runs no frame. The caller can still set fields, add listeners or fill
// the store, and the first Tick then acts on them.
SoundMaster* MakeSoundMaster(bool musicControl = false) {
    auto* s = GameObject::Create("SoundMaster")->AddComponent<SoundMaster>();
    s->music = AudioClip::Load("sounds/music_loop.wav");
    s->buttonClick = AudioClip::Load("sounds/button_click.wav");
    s->useMusicVolumeControl = musicControl;
    return s;
}

class SoundMasterTest : public ::testing::Test {
protected:
    // Gives the test an empty store in memory, so settings saved by another test cannot change the
    // starting state.
    void SetUp() override { SettingsStore::UseMemory(); }
    void Seconds(double s) {
        // Adding 0.5 rounds to the nearest frame count. In floating point 0.6 / 0.05 comes out
        // just under 12, and a plain cast would run 11 frames.
        for (int i = 0, n = static_cast<int>(s / kDt + 0.5); i < n; ++i) engine.Tick(kDt);
    }
    Engine engine;
};

}  // namespace

TEST_F(SoundMasterTest, FreshInstallationStartsWithEverythingOnAndFadesTheMusicIn) {
    Testing::LogCapture log;
    SoundMaster* s = MakeSoundMaster();
    std::vector<std::string> events;
    // The listeners go in before the first Tick, so they also hear the events sent while the
    // manager starts. std::to_string prints six decimals, hence "volume 1.000000" below.
    s->ChangeVolumeEvent.AddPermanent([&](float v) { events.push_back("volume " + std::to_string(v)); });
    s->ChangeSoundOnEvent.AddPermanent([&](bool on) { events.push_back(on ? "sound on" : "sound off"); });
    s->VolumeOnEvent.AddPermanent([&](bool on) { events.push_back(on ? "audible" : "silent"); });
    engine.Tick(kDt);
    EXPECT_EQ(log.All().at(0), "sound base awake");
    EXPECT_TRUE(log.Errors().empty());
    EXPECT_TRUE(s->SoundOn() && s->MusicOn());
    EXPECT_FLOAT_EQ(s->Volume(), 1);
    EXPECT_FLOAT_EQ(s->VolumeMusic(), 1);
    EXPECT_EQ(events, (std::vector<std::string>{"volume 1.000000", "sound on", "audible"}));

    AudioSource* m = s->musicSource.get();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->gameObject()->name, "music");
    EXPECT_TRUE(m->music && m->loop && m->isPlaying());
    EXPECT_EQ(m->clip, s->music);
    Seconds(0.5);
    // Halfway through the fade the volume must lie strictly between silence and the final 0.1. The
    // wide bounds leave room for a frame more or less.
    EXPECT_GT(m->volume, 0.02f);
    EXPECT_LT(m->volume, 0.08f);
    Seconds(0.6);
    EXPECT_FLOAT_EQ(m->volume, 0.1f) << "music plays at a tenth of the volume";
}

TEST(SoundMasterStoreTest, SwitchesAndVolumesSurviveReopeningTheStore) {
    Testing::TempDir dir;
    const std::string path = dir.File("settings.db");
    {
        Engine engine;
        // The backend is set before the manager's first Tick, because that is when the settings
        // are read. Each block has its own Engine, and leaving the block closes the file for the
        // next one.
        SettingsStore::SetBackend(SqliteSettingsBackend::Open(path));
        SoundMaster* s = MakeSoundMaster(true);
        engine.Tick(kDt);
        s->SetSound(false);
        s->SetMusic(false);
        s->SetVolume(0.4f);
        s->SetVolumeMusic(0.7f);
    }  // the engine closes the file
    {
        Engine engine;
        SettingsStore::SetBackend(SqliteSettingsBackend::Open(path));
        // The defaults passed here are 1, the opposite of what was saved, so a missing key would
        // fail the check instead of passing unnoticed.
        EXPECT_EQ(SettingsStore::GetInt("nq_soundon", 1), 0);
        EXPECT_EQ(SettingsStore::GetInt("nq_musicon", 1), 0);
        EXPECT_FLOAT_EQ(SettingsStore::GetFloat("nq_volume", 1), 0.4f);
        EXPECT_FLOAT_EQ(SettingsStore::GetFloat("nq_volume_music", 1), 0.7f);
        SoundMaster* s = MakeSoundMaster(true);
        engine.Tick(kDt);
        EXPECT_FALSE(s->SoundOn());
        EXPECT_FALSE(s->MusicOn());
        EXPECT_FLOAT_EQ(s->Volume(), 0.4f);
        EXPECT_FLOAT_EQ(s->VolumeMusic(), 0.7f);
        EXPECT_FALSE(s->musicSource->isPlaying()) << "music stays off";
    }
    {
        // Without its own music volume the music follows the effect volume, and its key is not read.
        Engine engine;
        SettingsStore::SetBackend(SqliteSettingsBackend::Open(path));
        SoundMaster* s = MakeSoundMaster(false);
        engine.Tick(kDt);
        // The file still holds 0.7 for the music and 0.4 for the effects, so 0.4 shows which of
        // the two was used.
        EXPECT_FLOAT_EQ(s->VolumeMusic(), 0.4f);
    }
}

TEST_F(SoundMasterTest, NothingIsStoredWhenSavingIsOff) {
    SoundMaster* s = MakeSoundMaster();
    // Set before the first Tick so that the start-up writes nothing either.
    s->saveSettings = false;
    engine.Tick(kDt);
    s->SetSound(false);
    s->SetVolume(0.3f);
    EXPECT_FALSE(SettingsStore::HasKey("nq_soundon"));
    EXPECT_FALSE(SettingsStore::HasKey("nq_volume"));
}

TEST_F(SoundMasterTest, EffectsAreDroppedWhenSoundIsOffOrTheTenChannelsAreBusy) {
    SoundMaster* s = MakeSoundMaster();
    engine.Tick(kDt);
    const auto spin = AudioClip::Load("sounds/spin.wav");
    ASSERT_TRUE(spin);

    s->SetSound(false);
    // Counts completion callbacks. A dropped clip still calls its callback, before PlayClip
    // returns, so a caller that waits for the end of a sound is not left hanging.
    int done = 0;
    s->PlayClip(0, spin, [&] { ++done; });
    EXPECT_EQ(done, 1) << "dropped at once";
    EXPECT_EQ(s->ActiveEffects(), 0u);

    s->SetSound(true);
    // All ten start without a frame in between, so none can finish and free its channel before the
    // 11th is tried.
    for (int i = 0; i < 10; ++i) s->PlayClip(0, true, spin);
    EXPECT_EQ(s->ActiveEffects(), 10u);
    s->PlayClip(0, spin, [&] { ++done; });
    EXPECT_EQ(done, 2) << "the 11th is dropped";
    EXPECT_EQ(s->ActiveEffects(), 10u);

    s->StopClips(spin);
    // Clean-up takes two steps: after one frame the stopped effects no longer count as active, and
    // after the next their child objects are gone too.
    engine.Tick(kDt);
    EXPECT_EQ(s->ActiveEffects(), 0u);
    engine.Tick(kDt);
    EXPECT_EQ(s->gameObject()->childCount(), 1u) << "only the music channel is left";
}

TEST_F(SoundMasterTest, TheGameAsksForClipsByNameThroughTheManager) {
    Testing::LogCapture log;
    SoundMaster* s = MakeSoundMaster();
    engine.Tick(kDt);
    ISoundMaster* named = ISoundMaster::Instance();
    // The shared interface pointer is the manager's NamedClips() object, not the manager itself.
    // It appears with the manager and is null again once the manager is destroyed.
    ASSERT_EQ(named, &s->NamedClips());

    named->PlayClip(0, true, "sounds/spin.wav");
    named->PlayClip(0, "");
    // Stopping a name that is not playing must leave the other clips alone, so spin.wav still
    // counts as active.
    named->StopClips("sounds/reel_stop.wav");
    EXPECT_EQ(s->ActiveEffects(), 1u) << "an empty name plays nothing";
    // Compares pointers: both calls must give the same loaded clip, not two clips with equal
    // content.
    EXPECT_EQ(s->Clip("sounds/spin.wav"), s->Clip("sounds/spin.wav")) << "kept for the next play";
    named->StopClips("sounds/spin.wav");
    engine.Tick(kDt);
    EXPECT_EQ(s->ActiveEffects(), 0u);

    named->PlayClip(0, "sounds/none.wav");
    // The second request for the same missing file must stay silent, otherwise a sound asked for
    // again and again would flood the log.
    named->PlayClip(0, "sounds/none.wav");
    EXPECT_EQ(s->ActiveEffects(), 0u);
    EXPECT_EQ(log.Errors(), std::vector<std::string>{"Sound not found: sounds/none.wav"}) << "reported once";

    s->SetSound(false);
    named->PlayClip(0, "sounds/coin.wav");
    EXPECT_EQ(s->ActiveEffects(), 0u) << "the switch holds for named clips too";

    Destroy(s->gameObject());
    // Destroy takes effect with the frame, so the instance is checked after a Tick.
    engine.Tick(kDt);
    EXPECT_EQ(ISoundMaster::Instance(), nullptr);
}

TEST_F(SoundMasterTest, AnEffectWaitsForItsDelayPlaysToItsEndAndCleansUp) {
    SoundMaster* s = MakeSoundMaster();
    engine.Tick(kDt);
    const auto coin = AudioClip::Load("sounds/coin.wav");
    ASSERT_TRUE(coin);
    ASSERT_GT(coin->length(), 0.05f);
    bool done = false;
    s->PlayClip(0.2f, coin, Vector3{3, 4, 0}, [&] { done = true; });
    // The effect's child object and source exist as soon as PlayClip returns, though the sound
    // waits for its delay. That gives two sources, the music and the effect.
    std::vector<AudioSource*> sources = s->gameObject()->GetComponentsInChildren<AudioSource>();
    ASSERT_EQ(sources.size(), 2u);
    // Picks whichever source is not the music, so the test does not depend on the order of the
    // children.
    AudioSource* effect = sources[0] == s->musicSource.get() ? sources[1] : sources[0];
    EXPECT_EQ(effect->transform().position(), (Vector3{3, 4, 0}));
    EXPECT_FALSE(effect->isPlaying());
    // Five frames: the 0.2 s delay takes four and the fifth leaves room for the start. The clip is
    // longer than one frame, as asserted above, so it cannot have ended yet.
    Seconds(0.25);
    EXPECT_TRUE(effect->isPlaying());
    EXPECT_FALSE(done);
    // The clip's length plus four spare frames, enough to reach the end, call back and clean up.
    // The effect pointer must not be used after this, since its object may be gone.
    Seconds(coin->length() + 0.2);
    EXPECT_TRUE(done);
    EXPECT_EQ(s->ActiveEffects(), 0u);

    // Switching the sound off stops what plays, and the channels clean up after themselves.
    s->PlayClip(0, true, coin);
    s->PlayClip(0, true, coin);
    s->SetSound(false);
    Seconds(0.1);
    EXPECT_EQ(s->ActiveEffects(), 0u);
    EXPECT_TRUE(s->musicSource->isPlaying()) << "the music is not an effect";
}

TEST_F(SoundMasterTest, VolumesAreClampedStoredAndReported) {
    SoundMaster* s = MakeSoundMaster();
    engine.Tick(kDt);
    std::vector<std::string> seen;
    // Keeps the first three characters, which cuts instead of rounding: 0.25 prints as "0.250000"
    // and is recorded as "v0.2".
    s->ChangeVolumeEvent.AddPermanent([&](float v) { seen.push_back("v" + std::to_string(v).substr(0, 3)); });
    s->VolumeOnEvent.AddPermanent([&](bool on) { seen.push_back(on ? "on" : "off"); });
    s->VolumeMusicOnEvent.AddPermanent([&](bool on) { seen.push_back(on ? "music on" : "music off"); });
    // Only a change is written (a slider drag sets the same value many times).
    struct Case {
        float set, stored;
        bool written;
        std::vector<std::string> events;
    };
    // The cases build on one another, starting from volume 1. 1.3 is clamped to 1, which is no
    // change, so nothing is written or sent. 0.5 is still audible and sends just the volume. -0.2
    // is clamped to 0 and also turns both audible flags off. A second 0 is silent again, and 0.25
    // turns both flags back on.
    const Case cases[] = {{1.3f, 1.0f, false, {}},
                          {0.5f, 0.5f, true, {"v0.5"}},
                          {-0.2f, 0.0f, true, {"v0.0", "off", "music off"}},
                          {0.0f, 0.0f, false, {}},
                          {0.25f, 0.25f, true, {"v0.2", "on", "music on"}}};
    for (const Case& c : cases) {
        seen.clear();
        // With the key removed first, finding it afterwards proves that this very call wrote it.
        SettingsStore::DeleteKey("nq_volume");
        s->SetVolume(c.set);
        EXPECT_FLOAT_EQ(s->Volume(), c.stored) << c.set;
        EXPECT_EQ(SettingsStore::HasKey("nq_volume"), c.written) << c.set;
        if (c.written) {
            // The default of -1 lies outside the volume range, so it cannot be taken for a stored
            // value.
            EXPECT_FLOAT_EQ(SettingsStore::GetFloat("nq_volume", -1), c.stored) << c.set;
        }
        EXPECT_FLOAT_EQ(s->VolumeMusic(), c.stored) << "the music follows";
        EXPECT_EQ(seen, c.events) << c.set;
    }
    s->SetVolumeMusic(0.9f);
    EXPECT_FLOAT_EQ(s->VolumeMusic(), 0.25f) << "ignored without its own music volume";
    EXPECT_FALSE(SettingsStore::HasKey("nq_volume_music"));
    // A tenth of 0.25. The volume change reaches the playing source directly, with no frame in
    // between.
    EXPECT_FLOAT_EQ(s->musicSource->volume, 0.025f);
}

TEST_F(SoundMasterTest, MusicFadesOutWhenSwitchedOffAndBackInFromSilence) {
    SoundMaster* s = MakeSoundMaster();
    engine.Tick(kDt);
    // 22 frames carry the volume past the end of the fade-in, so the fade-out below starts from
    // the full 0.1.
    Seconds(1.1);
    AudioSource* m = s->musicSource.get();
    ASSERT_FLOAT_EQ(m->volume, 0.1f);
    s->SetMusic(false);
    EXPECT_EQ(SettingsStore::GetInt("nq_musicon", 1), 0);
    Seconds(0.5);
    // The source keeps playing while it fades and stops when the volume reaches 0. Half a second
    // takes it from 0.1 to about 0.05, and 0.6 s more is past the end.
    EXPECT_TRUE(m->isPlaying());
    EXPECT_NEAR(m->volume, 0.05f, 0.01f);
    Seconds(0.6);
    EXPECT_FALSE(m->isPlaying());
    EXPECT_FLOAT_EQ(m->volume, 0);

    s->SetMusic(true);
    EXPECT_TRUE(m->isPlaying());
    EXPECT_FLOAT_EQ(m->volume, 0) << "starts from silence";
    Seconds(0.5);
    EXPECT_NEAR(m->volume, 0.05f, 0.01f);
    Seconds(0.6);
    EXPECT_FLOAT_EQ(m->volume, 0.1f);

    // Switched back on in the middle of the fade-out: the tune starts again from silence.
    s->SetMusic(false);
    // At 0.3 s the fade-out is still running. Switching back on must drop it, or it would go on to
    // stop the music that has just restarted; no Tick runs before the checks.
    Seconds(0.3);
    s->SetMusic(true);
    EXPECT_TRUE(m->isPlaying());
    EXPECT_FLOAT_EQ(m->volume, 0);
}

TEST_F(SoundMasterTest, NewMusicSwitchesAtOnceAndTheSameMusicOnlyRetunes) {
    SoundMaster* s = MakeSoundMaster();
    engine.Tick(kDt);
    Seconds(1.1);
    AudioSource* m = s->musicSource.get();
    const float before = m->time();
    s->SetMusicAndPlay(nullptr);
    EXPECT_EQ(m->clip, s->music) << "no clip changes nothing";
    s->SetMusicAndPlay(s->music);
    EXPECT_GE(m->time(), before) << "the same tune goes on";
    s->SetVolume(0.5f);
    s->SetMusicAndPlay(s->music);
    // Half volume times a tenth is 0.05, set at once without a fade.
    EXPECT_FLOAT_EQ(m->volume, 0.05f);

    const auto other = AudioClip::Load("sounds/win.wav");
    s->SetMusicAndPlay(other);
    EXPECT_EQ(m->clip, other);
    // No frame has run since the switch: the new clip is in place, playing and at its beginning as
    // soon as the call returns.
    EXPECT_TRUE(m->isPlaying());
    EXPECT_FLOAT_EQ(m->time(), 0);

    // A scene's own music, set as the scene starts.
    GameObject::Create("music starter")->AddComponent<StartMusic>()->startClip = s->music;
    // The starter acts during this frame. Its clip was assigned right after it was added, before
    // any Tick could use it.
    engine.Tick(kDt);
    EXPECT_EQ(m->clip, s->music);
    s->ForceStopMusic();
    EXPECT_FALSE(m->isPlaying());
}

TEST_F(SoundMasterTest, ASecondManagerRemovesItself) {
    SoundMaster* first = MakeSoundMaster();
    // The weak pointer becomes empty when its object is destroyed, so the test can see the second
    // manager vanish without touching a dead object.
    const Weak<SoundMaster> second(MakeSoundMaster());
    engine.Tick(kDt);
    EXPECT_FALSE(second);
    EXPECT_EQ(SoundMaster::Instance(), first);
}

TEST_F(SoundMasterTest, SoundButtonsWaitForTheManagerAndShowTheSwitch) {
    GameObject* b = GameObject::Create("sound button");
    auto* image = b->AddComponent<UIImage>();
    auto* button = b->AddComponent<UIButton>();
    auto* behaviour = b->AddComponent<GUIMusicSoundButtonBehavior>();
    behaviour->buttonSpriteOn = MakeSprite("on", "sprites/icon_sound_on.svg");
    behaviour->buttonSpriteOff = MakeSprite("off", "sprites/icon_sound_off.svg");
    GameObject* label = GameObject::Create("label", b);
    behaviour->textOnOff = label->AddComponent<UIText>();
    // The same UIButton now has two listeners, the sound switch and the click sound, and the order
    // in which they run matters for the counts below.
    auto* clicker = b->AddComponent<ButtonClickSound>();
    (void)clicker;
    auto* relay = GameObject::Create("settings")->AddComponent<SoundGUIController>();
    std::vector<std::string> relayed;
    relay->LoadSoundOnEvent.AddPermanent([&](bool on) { relayed.push_back(on ? "load on" : "load off"); });
    relay->SoundOnOffEvent.AddPermanent([&](bool on) { relayed.push_back(on ? "on" : "off"); });
    engine.RunFrames(3);
    // The manager may be created later than the screens. With none there the sprite stays null,
    // and the components pick the manager up once it appears.
    EXPECT_EQ(image->sprite, nullptr) << "nothing to show until a manager is there";

    SoundMaster* s = MakeSoundMaster();
    engine.RunFrames(2);
    EXPECT_EQ(image->sprite, behaviour->buttonSpriteOn);
    // The state found on connecting is relayed through the load event, once and without an on/off
    // event, so a listener can tell it from a switch by the player.
    EXPECT_EQ(relayed, std::vector<std::string>{"load on"});

    button->onClick();
    EXPECT_FALSE(s->SoundOn());
    EXPECT_EQ(image->sprite, behaviour->buttonSpriteOff);
    EXPECT_EQ(behaviour->textOnOff->text, "OFF");
    EXPECT_EQ(relayed.back(), "off");
    s->SetSound(true);
    EXPECT_EQ(behaviour->textOnOff->text, "ON");
    EXPECT_EQ(s->ActiveEffects(), 0u) << "the click sound was made while the sound was off";
    // The first click turns the sound off and its click sound is dropped. The second turns it on
    // again before the click sound is asked for, so exactly one effect is active. With the two
    // listeners in the other order the second click would have been silent.
    button->onClick();
    button->onClick();
    EXPECT_EQ(s->ActiveEffects(), 1u) << "one click sound per click, attached once";

    s->SetVolume(0);
    EXPECT_EQ(relayed.back(), "off") << "no volume reads as sound off";
    Destroy(b);
    engine.Tick(kDt);
    // Calls every listener still attached to the sound event, which would reach into the dead
    // button if it had stayed registered.
    s->SetSound(false);  // the destroyed button has left the events
}

TEST_F(SoundMasterTest, SoundAndMusicButtonsEachShowTheirOwnSwitch) {
    SoundMaster* s = MakeSoundMaster();
    auto makeSwitch = [](const std::string& name, SoundMusic which) {
        GameObject* b = GameObject::Create(name);
        b->AddComponent<UIButton>();
        auto* behaviour = b->AddComponent<GUIMusicSoundButtonBehavior>();
        behaviour->soundOrMusic = which;
        behaviour->textOnOff = GameObject::Create("label", b)->AddComponent<UIText>();
        return behaviour;
    };
    GUIMusicSoundButtonBehavior* sound = makeSwitch("sound", SoundMusic::Sound);
    GUIMusicSoundButtonBehavior* music = makeSwitch("music", SoundMusic::Music);
    engine.RunFrames(2);
    struct Step {
        bool soundOn, musicOn;
    };
    // With both switches on at the start, every step changes exactly one of them. A button that
    // listened to the wrong switch would show the wrong text in some step.
    const Step steps[] = {{true, false}, {false, false}, {false, true}, {true, true}};
    for (const Step& step : steps) {
        s->SetMusic(step.musicOn);
        s->SetSound(step.soundOn);
        EXPECT_EQ(sound->textOnOff->text, step.soundOn ? "ON" : "OFF") << step.soundOn << step.musicOn;
        EXPECT_EQ(music->textOnOff->text, step.musicOn ? "ON" : "OFF") << step.soundOn << step.musicOn;
    }
}

TEST_F(SoundMasterTest, VolumeScreenStepsByATenthAndKeepsItsGaugeInStep) {
    SoundMaster* s = MakeSoundMaster();
    GameObject* screen = GameObject::Create("volume");
    auto* controller = screen->AddComponent<VolumeController>();
    GameObject* gauge = GameObject::Create("gauge", screen);
    gauge->AddComponent<UIImage>();
    auto* fill = gauge->AddComponent<PSlider>();
    auto* slider = GameObject::Create("slider", screen)->AddComponent<UISlider>();
    controller->volumeSlider = fill;
    controller->volumeTouchSlider = slider;
    // Stored after the components are created but before their first frame, so manager, gauge and
    // slider all start from 0.5.
    SettingsStore::SetFloat("nq_volume", 0.5f);
    engine.RunFrames(2);
    EXPECT_FLOAT_EQ(fill->FillAmount(), 0.5f);
    EXPECT_FLOAT_EQ(slider->value, 0.5f);
    controller->VolumePlusButton_Click();
    EXPECT_NEAR(s->Volume(), 0.6f, 1e-6);
    EXPECT_NEAR(fill->FillAmount(), 0.6f, 1e-6);
    // Six steps of 0.1 bring 0.6 down to silence. The other four check that the volume stops at 0
    // and does not go negative.
    for (int i = 0; i < 10; ++i) controller->VolumeMinusButton_Click();
    EXPECT_FLOAT_EQ(s->Volume(), 0);
    controller->SetVolume(0.8f);
    EXPECT_FLOAT_EQ(fill->FillAmount(), 0.8f);
}

TEST(SoundMasterDeviceTest, PlaysOnTheDummyOutputWithoutErrors) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    Engine engine;
    Testing::LogCapture log;
    SettingsStore::UseMemory();
    // SDL reads the driver name when the audio is opened, so the variable has to be set before
    // this line. The device stays in a local variable and lives until the test ends.
    auto device = AudioDevice::Open();
    SoundMaster* s = MakeSoundMaster();
    engine.Tick(kDt);
    s->SoundPlayClick(0, nullptr);
    s->PlayClip(0, true, AudioClip::Load("sounds/spin.wav"));
    engine.RunFrames(5);
    EXPECT_TRUE(s->musicSource->isPlaying());
    s->StopAllClip(true);
    // Half a minute is not needed: 30 frames are plenty for the stopped effects to end and be
    // removed.
    engine.RunFrames(30);
    EXPECT_EQ(s->ActiveEffects(), 0u);
    // The message is built when the check fails, and then there is at least one error, so front()
    // is not called on an empty list.
    EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
}
