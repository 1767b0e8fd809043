// A sound device as the speaker's thread drives it: 16-bit mono at the synth's rate.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace novalik {

// Every call comes from the speaker's one thread, in order; any of them may block for good
// (a stuck driver), which the thread's rules allow for.
class SoundDevice {
 public:
  virtual ~SoundDevice() = default;

  // Opens the device; false with the reason in `reason` when it cannot.
  virtual bool open(std::string& reason) = 0;
  // Samples written and not yet heard.
  virtual std::size_t queued_samples() = 0;
  // Drops what is written and not yet heard.
  virtual void clear() = 0;
  // Writes `count` samples; it may wait until the device has room for them.
  virtual void write(const std::int16_t* samples, std::size_t count) = 0;
  // Closes the device, cutting what still sounds. The next tune opens it again.
  virtual void close() = 0;
};

using SoundDeviceMaker = std::unique_ptr<SoundDevice> (*)();

}  // namespace novalik
