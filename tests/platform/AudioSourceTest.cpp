/*
 * Checks clip playback at two levels: through AudioSource components on game objects, and directly
 * on the device with its effect channels and its music channel. The fixture collects each log line
 * above Info and fails a test that leaves any behind, so a test that provokes a message must check
 * it and clear the list. The last test opens no device at all and shows that a source still runs
 * for the length of its clip.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/AudioDevice.h"
#include "platform/AudioSource.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "support/EngineTest.h"

using namespace Norq;

namespace {

// Every test here runs on SDL's dummy driver: it mixes in real time into nothing.
class AudioTest : public Testing::EngineTest {
protected:
    void SetUp() override {
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        // SetSink hands back the previous sink, which TearDown puts back so that later tests do
        // not log into a destroyed fixture.
        old = Log::SetSink([this](LogLevel level, std::string_view line) {
            if (level != LogLevel::Info) problems.emplace_back(line);
        });
    }
    void TearDown() override {
        Log::SetSink(old);
        // The streamed message is evaluated only when the check fails, so front() is not called on
        // an empty list.
        EXPECT_TRUE(problems.empty()) << problems.front();
    }
    Log::Sink old;
    std::vector<std::string> problems;
};

TEST_F(AudioTest, DummyDevicePlaysAClipForItsLength) {
    AudioDevice::Options options;
    options.effectChannels = 2;
    auto device = AudioDevice::Open(options);
    EXPECT_FALSE(device->silent());
    EXPECT_EQ(device->driver(), "dummy");
    auto click = AudioClip::Load("sounds/button_click.wav");
    ASSERT_TRUE(click);
    EXPECT_NEAR(click->length(), 0.08f, 0.005f);

    GameObject* g = GameObject::Create("sound");
    auto* src = g->AddComponent<AudioSource>();
    src->clip = click;
    engine.Tick(0.01);
    src->Play();
    EXPECT_TRUE(src->isPlaying());
    // The wait may also end at its limit, which is why the state is checked again below.
    engine.RunUntil([&] { return !src->isPlaying(); }, 20);
    EXPECT_FALSE(src->isPlaying());
    // A clip that has run out leaves its source rewound to the start.
    EXPECT_NEAR(src->time(), 0, 1e-6);

    src->loop = true;
    src->Play();
    engine.RunFrames(12);
    EXPECT_TRUE(src->isPlaying()) << "a looping clip plays until stopped";
    g->SetActive(false);
    EXPECT_FALSE(src->isPlaying()) << "a disabled channel stops";
}

TEST_F(AudioTest, EffectPoolIsBoundedAndMusicHasItsOwnChannel) {
    AudioDevice::Options options;
    options.effectChannels = 2;
    auto device = AudioDevice::Open(options);
    auto music = AudioClip::Load("sounds/music_loop.wav");
    auto spin = AudioClip::Load("sounds/spin.wav");
    ASSERT_TRUE(music && spin);
    EXPECT_NEAR(music->length(), 8.0f, 0.01f);
    const auto m = device->PlayMusic(*music, 0.3f);
    // Both effects loop, so they hold the two channels until stopped and the third request cannot
    // succeed by waiting for one to end.
    const auto a = device->PlayEffect(*spin, 1, true);
    const auto b = device->PlayEffect(*spin, 1, true);
    EXPECT_TRUE(m.valid() && a.valid() && b.valid());
    EXPECT_FALSE(device->PlayEffect(*spin, 1, false).valid()) << "the third effect finds no channel";
    // Music is not part of this count, although it is playing as well.
    EXPECT_EQ(device->activeEffects(), 2);
    EXPECT_TRUE(device->IsPlaying(m));

    device->Stop(a);
    const auto c = device->PlayEffect(*spin, 1, true);
    ASSERT_TRUE(c.valid());
    // The freed channel is used again, so handles a and c share a channel number and yet must be
    // told apart.
    EXPECT_EQ(c.channel, a.channel);
    device->Stop(a);  // a stale handle: the new sound on that channel keeps playing
    EXPECT_TRUE(device->IsPlaying(c));
    device->StopAllEffects();
    EXPECT_EQ(device->activeEffects(), 0);
    EXPECT_TRUE(device->IsPlaying(m));
    device->StopMusic();
    EXPECT_FALSE(device->IsPlaying(m));
}

TEST_F(AudioTest, WithoutAnyDeviceSourcesStillKeepTime) {
    auto clip = AudioClip::Load("sounds/coin.wav");
    ASSERT_TRUE(clip);
    // The length matters below: the clip must outlast the first 10 frames and be over after 40.
    EXPECT_GT(clip->length(), 0.4f);
    GameObject* g = GameObject::Create("sound");
    auto* src = g->AddComponent<AudioSource>();
    src->clip = clip;
    engine.Tick();
    src->Play();
    engine.RunFrames(10);
    EXPECT_TRUE(src->isPlaying());
    engine.RunFrames(30);
    EXPECT_FALSE(src->isPlaying());
    // A one-shot has no source to keep its time, and without a device it reports that nothing was
    // played.
    EXPECT_FALSE(AudioSource::PlayOneShot(*clip));
    EXPECT_EQ(AudioClip::Load("sounds/none.wav"), nullptr);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("Sound not found"), std::string::npos);
    // The message was expected; left in the list, it would fail TearDown.
    problems.clear();
}

}  // namespace
