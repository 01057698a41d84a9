// SPDX-License-Identifier: MIT
// Offline General MIDI rendering through FluidSynth.
#include "gm_renderer.h"

#include <fluidsynth.h>

#include <algorithm>
#include <cmath>

#include "dsp.h"

namespace sg {

// Drives a FluidSynth synthesizer to render note lists offline into sample buffers. GmRenderer
// owns the settings and the synth through the hidden State. load must succeed before render or
// renderMono is called, because render uses the synth pointer without a check. Each render resets
// the synth and runs off two seconds of output. It then applies each part's instrument and
// controllers, turns the notes into note-on and note-off events sorted by frame, and writes audio
// between events. renderMono averages the two channels that render returns.
struct GmRenderer::State {
  fluid_settings_t* settings = nullptr;
  fluid_synth_t* synth = nullptr;
};

namespace {

// Discards every message; load installs it for each log level.
void quietLog(int, const char*, void*) {}

struct Event {
  size_t frame;
  int order;  // note offs before note ons at the same frame
  int channel;
  int key;
  int velocity;
};

// Writes frames [from, to) into the interleaved buffer: left at even offsets and right at odd
// offsets, each with stride 2, so frame f fills out[2f] and out[2f+1].
void renderInto(fluid_synth_t* synth, std::vector<float>& out, size_t from, size_t to) {
  if (to <= from) return;
  int n = static_cast<int>(to - from);
  fluid_synth_write_float(synth, n, out.data(), static_cast<int>(from * 2), 2, out.data(),
                          static_cast<int>(from * 2 + 1), 2);
}

}  // namespace

GmRenderer::GmRenderer() : state_(std::make_unique<State>()) {}

GmRenderer::~GmRenderer() {
  // The synth is deleted before the settings it was created from.
  if (state_->synth) delete_fluid_synth(state_->synth);
  if (state_->settings) delete_fluid_settings(state_->settings);
}

bool GmRenderer::load(const std::string& soundFont) {
  // Logging is silenced at every level from FLUID_PANIC to FLUID_DBG before anything is created.
  for (int level = FLUID_PANIC; level <= FLUID_DBG; ++level)
    fluid_set_log_function(level, quietLog, nullptr);
  state_->settings = new_fluid_settings();
  // The synth rate equals kRate, so frame counts computed from seconds × kRate here line up with
  // the audio.
  fluid_settings_setnum(state_->settings, "synth.sample-rate", kRate);
  fluid_settings_setint(state_->settings, "synth.cpu-cores", 1);
  fluid_settings_setint(state_->settings, "synth.polyphony", 256);
  fluid_settings_setnum(state_->settings, "synth.gain", 0.4);
  fluid_settings_setint(state_->settings, "synth.reverb.active", 1);
  fluid_settings_setint(state_->settings, "synth.chorus.active", 1);
  fluid_settings_setnum(state_->settings, "synth.reverb.room-size", 0.72);
  fluid_settings_setnum(state_->settings, "synth.reverb.damp", 0.3);
  fluid_settings_setnum(state_->settings, "synth.reverb.width", 0.8);
  fluid_settings_setnum(state_->settings, "synth.reverb.level", 0.7);
  state_->synth = new_fluid_synth(state_->settings);
  if (!state_->synth) return false;
  // The final 1 asks FluidSynth to reset presets after loading. Load failure and synth creation
  // failure both give false.
  return fluid_synth_sfload(state_->synth, soundFont.c_str(), 1) != FLUID_FAILED;
}

std::vector<float> GmRenderer::render(const std::vector<GmPart>& parts,
                                      const std::vector<GmNote>& notes, double seconds) {
  fluid_synth_t* synth = state_->synth;
  // The reset clears sounding notes and controller state left by the previous call.
  fluid_synth_system_reset(synth);
  // Let any reverb and chorus memory of the previous render die away before this one.
  std::vector<float> flush(static_cast<size_t>(kRate) * 2 * 2);
  // Two seconds (2 × kRate frames of stereo) are rendered into a scratch buffer and thrown away.
  renderInto(synth, flush, 0, static_cast<size_t>(kRate) * 2);
  for (const GmPart& p : parts) {
    fluid_synth_bank_select(synth, p.channel, static_cast<unsigned>(p.bank));
    fluid_synth_program_change(synth, p.channel, p.program);
    // Standard MIDI controllers: 7 is volume, 10 pan, 91 reverb send and 93 chorus send.
    fluid_synth_cc(synth, p.channel, 7, p.volume);
    fluid_synth_cc(synth, p.channel, 10, p.pan);
    fluid_synth_cc(synth, p.channel, 91, p.reverb);
    fluid_synth_cc(synth, p.channel, 93, p.chorus);
  }
  std::vector<Event> events;
  events.reserve(notes.size() * 2);
  for (const GmNote& n : notes) {
    // Negative times clamp to frame 0; 0.25 s becomes frame 11025.
    auto at = [](double s) { return static_cast<size_t>(std::llround(std::max(0.0, s) * kRate)); };
    events.push_back({at(n.start), 1, n.channel, n.key, n.velocity});
    events.push_back({at(n.start + n.length), 0, n.channel, n.key, 0});
  }
  // Sorted by frame, then note-offs (order 0) before note-ons (order 1). A key released and struck
  // again on the same frame therefore retriggers. Equal events keep their input order.
  std::stable_sort(events.begin(), events.end(), [](const Event& a, const Event& b) {
    return a.frame != b.frame ? a.frame < b.frame : a.order < b.order;
  });
  const size_t total = static_cast<size_t>(std::llround(seconds * kRate));
  std::vector<float> out(total * 2, 0.0f);
  size_t done = 0;
  for (const Event& e : events) {
    // Events past the end clamp to total, so no audio is written beyond the buffer, though their
    // note messages still reach the synth.
    size_t frame = std::min(e.frame, total);
    renderInto(synth, out, done, frame);
    done = std::max(done, frame);
    if (e.order == 1) fluid_synth_noteon(synth, e.channel, e.key, e.velocity);
    else fluid_synth_noteoff(synth, e.channel, e.key);
  }
  // Fills from the last event to the end, which lets released notes and reverb ring inside the
  // requested length.
  renderInto(synth, out, done, total);
  return out;
}

std::vector<float> GmRenderer::renderMono(const std::vector<GmPart>& parts,
                                          const std::vector<GmNote>& notes, double seconds) {
  std::vector<float> stereo = render(parts, notes, seconds);
  std::vector<float> mono(stereo.size() / 2);
  // Each mono sample is the mean of its left and right samples.
  for (size_t i = 0; i < mono.size(); ++i) mono[i] = 0.5f * (stereo[2 * i] + stereo[2 * i + 1]);
  return mono;
}

}  // namespace sg
