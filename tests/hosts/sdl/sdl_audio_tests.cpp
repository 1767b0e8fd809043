// The speaker's thread on SDL's disk audio driver writing into a FIFO: a device that is slow to
// open delays no caller, its tune keeps step with the tune's time, and a stuck one is left behind.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "core/synth.hpp"
#include "hosts/sdl/sdl_audio.hpp"

namespace novalik {
namespace {

class SdlAudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fifo_ = ::testing::TempDir() + "novalik_audio_" + std::to_string(getpid());
    unlink(fifo_.c_str());
    ASSERT_EQ(mkfifo(fifo_.c_str(), 0600), 0);
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", fifo_.c_str(), 1);
  }
  void TearDown() override { unlink(fifo_.c_str()); }

  // Everything the device writes until it closes; the count of samples that sound.
  long sounding_samples() const {
    const int fd = open(fifo_.c_str(), O_RDONLY);
    long sounding = 0;
    std::int16_t buffer[4096];
    for (ssize_t got; (got = read(fd, buffer, sizeof buffer)) > 0;) {
      for (ssize_t i = 0; i < got / 2; ++i) sounding += buffer[i] != 0;
    }
    close(fd);
    return sounding;
  }

  std::string fifo_;
};

const std::vector<Tone> one_second = {{440, 1.0, 0.875}};

TEST_F(SdlAudioTest, ADeviceThatOpensLateSkipsWhatItMissed) {
  SdlAudio audio(false);
  audio.queue(one_second, 0);  // returns with nobody reading the FIFO: the device is not open yet
  EXPECT_DOUBLE_EQ(audio.close_due_s(), 1.15);
  std::this_thread::sleep_for(std::chrono::milliseconds(400));
  std::thread closer([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    audio.settle(audio.close_due_s());
  });
  const double sounding_s = static_cast<double>(sounding_samples()) / synth_sample_rate_hz;
  closer.join();
  // 0.875 s of sound, less the 0.4 s before anyone read (give or take the FIFO's start).
  EXPECT_NEAR(sounding_s, 0.475, 0.06);
  EXPECT_TRUE(audio.shut_down());
}

TEST_F(SdlAudioTest, ADeviceStuckOpeningIsLeftBehindAtTheEnd) {
  SdlAudio audio(false);
  audio.queue(one_second, 0);
  audio.queue(one_second, 0.5);  // a second tune queues behind the first while the open hangs
  EXPECT_DOUBLE_EQ(audio.close_due_s(), 2.15);
  EXPECT_FALSE(audio.shut_down());
  // Once the open ends, the device closes at once, as the end asked, its tunes unplayed; and
  // nothing of SDL's audio runs on into the next test.
  EXPECT_LT(sounding_samples(), synth_sample_rate_hz / 4);
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
}

}  // namespace
}  // namespace novalik
