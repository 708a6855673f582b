/*
 * Builds a whole module file in memory, then writes it out in one go. The song's shape is checked
 * first, the timing effects go into a copy of the patterns, and then title, sample headers, order
 * list, patterns and sample data follow in exactly that order, because the format holds no offsets
 * to find them by. MapFor ties the parts together: the finetune in a sample's header and the
 * periods of its notes come from the same calculation. A song that is refused never touches the
 * disk.
 */
#include "mod_write.h"

#include <algorithm>
#include <cmath>
#include <fstream>

#include "synth.h"

namespace {
constexpr double kPalClock = 7093789.2;
constexpr int kChannels = 4;
constexpr int kSampleSlots = 31;
constexpr int kRows = 64;
// The header counts a sample's length in 16-bit words, so 65535 words is the most it can state.
constexpr size_t kMaxSampleBytes = 65535 * 2;

// C-1 .. B-3, finetune 0: the periods every tracker agrees on.
constexpr int kPeriods[36] = {856, 808, 762, 720, 678, 640, 604, 570, 538, 508, 480, 453,
                              428, 404, 381, 360, 339, 320, 302, 285, 269, 254, 240, 226,
                              214, 202, 190, 180, 170, 160, 151, 143, 135, 127, 120, 113};

// How a sample's MIDI notes land on period indices: index = midi + offset, and the sample's
// finetune (eighths of a semitone) makes up the fraction.
struct NoteMap {
  int offset = 0;
  int finetune = 0;
};

// Counts the semitones from the rate of the lowest period (about 4143.6 Hz) up to the sample's
// rate, less its pitch. A sample at 22050 Hz with pitch 60 gives 28.94 - 60 = -31.06, so offset
// -31 and finetune 0; note 60 then lands on index 29, period 160.
NoteMap MapFor(const Sample& s) {
  const double exact = 12.0 * std::log2(s.rate / ModPeriodRate(kPeriods[0])) - s.pitch;
  NoteMap map;
  map.offset = int(std::lround(exact));
  map.finetune = int(std::lround((exact - map.offset) * 8.0));
  return map;
}

void Put16BE(std::vector<uint8_t>& out, uint32_t v) {
  out.push_back(uint8_t(v >> 8));
  out.push_back(uint8_t(v));
}

// Text longer than `width` is cut and shorter text is padded with zeros, so the fields after it
// keep their positions.
void PutText(std::vector<uint8_t>& out, const std::string& text, size_t width) {
  for (size_t i = 0; i < width; ++i) out.push_back(i < text.size() ? uint8_t(text[i]) : 0);
}

// Signed 8-bit with triangular dither, so quiet tails fade into hiss instead of buzzing.
std::vector<uint8_t> To8Bit(const Sample& s) {
  Noise dither(0x5EED);
  std::vector<uint8_t> out(s.pcm.size());
  for (size_t i = 0; i < s.pcm.size(); ++i) {
    const double d = 0.5 * (dither.Next() + dither.Next());
    // The clamp must come before the cast: a full-scale 1.0 with dither can reach 127.6, which
    // would round to 128 and wrap to -128, a loud click.
    const long v = std::lround(std::clamp(s.pcm[i] * 127.0 + d, -128.0, 127.0));
    out[i] = uint8_t(int8_t(v));
  }
  // A one-shot's first word is what ProTracker repeats once it has played: keep it silent.
  if (s.loopLength == 0)
    for (size_t i = 0; i < std::min<size_t>(2, out.size()); ++i) out[i] = 0;
  // Matches the rounded-up word count in the header: 5 samples become 6 bytes, 3 words.
  if (out.size() % 2) out.push_back(0);
  return out;
}

struct Writer {
  const Module& m;
  std::string& error;

  bool Fail(const std::string& why) {
    error = why;
    return false;
  }

  // Must pass before anything else runs: AddTiming reads order[0] and Write indexes patterns by
  // order number without checking again.
  bool CheckShape() {
    if (m.channels != kChannels) return Fail("a MOD has 4 channels");
    if (m.instruments.size() > size_t(kSampleSlots)) return Fail("a MOD holds 31 samples");
    if (m.order.empty() || m.order.size() > 128) return Fail("a MOD has 1 to 128 orders");
    if (m.patterns.size() > 64) return Fail("an M.K. module holds 64 patterns");
    for (const Pattern& p : m.patterns)
      if (p.rows != kRows || p.channels != kChannels) return Fail("MOD patterns are 64 x 4");
    for (int o : m.order)
      if (o < 0 || size_t(o) >= m.patterns.size()) return Fail("order names no pattern");
    for (const Instrument& in : m.instruments) {
      const Sample& s = in.sample;
      if (s.pcm.size() > kMaxSampleBytes) return Fail("sample " + s.name + " is too long");
      // Loops are stored in words, so an odd start such as 101 would be halved to 50 and play from
      // sample 100.
      if (s.loopLength && (s.loopStart % 2 || s.loopLength % 2 ||
                           s.loopStart + s.loopLength > s.pcm.size()))
        return Fail("loop of sample " + s.name + " is not on even samples inside it");
      if (std::abs(MapFor(s).finetune) > 7) return Fail("sample " + s.name + " is out of tune");
    }
    return true;
  }

  // Each of the 31 slots takes 30 bytes, used or not. A repeat length of one word is the format's
  // way to say "no loop", hence the 1 rather than 0.
  void PutSampleHeader(std::vector<uint8_t>& out, const Instrument* in) {
    if (!in) {
      PutText(out, "", 22);
      Put16BE(out, 0);
      out.push_back(0);
      out.push_back(0);
      Put16BE(out, 0);
      Put16BE(out, 1);
      return;
    }
    const Sample& s = in->sample;
    PutText(out, s.name, 22);
    Put16BE(out, uint32_t((s.pcm.size() + 1) / 2));
    // Finetune is a signed nibble: -3 is stored as 13.
    out.push_back(uint8_t(MapFor(s).finetune & 0x0F));
    out.push_back(uint8_t(std::clamp(s.volume, 0, 64)));
    Put16BE(out, uint32_t(s.loopLength ? s.loopStart / 2 : 0));
    Put16BE(out, uint32_t(s.loopLength ? s.loopLength / 2 : 1));
  }

  // Speed and tempo ride on free effect slots of the song's first row.
  bool AddTiming(std::vector<Pattern>& patterns) {
    Pattern& first = patterns[size_t(m.order[0])];
    std::vector<Cell> wanted;
    // 6 and 125 are what players start with, so those values need no cell.
    if (m.speed != 6) wanted.push_back({kNoNote, 0, -1, kFxSpeed, uint8_t(m.speed)});
    if (m.tempo != 125) wanted.push_back({kNoNote, 0, -1, kFxSpeed, uint8_t(m.tempo)});
    if (m.speed < 1 || m.speed > 31 || m.tempo < 32 || m.tempo > 255)
      return Fail("speed or tempo outside what Fxx can set");
    for (int ch = 0; ch < kChannels && !wanted.empty(); ++ch) {
      Cell& c = first.At(0, ch);
      // A volume blocks the slot as well, since PutPattern turns it into an effect.
      if (c.HasEffect() || c.volume >= 0) continue;
      c.effect = wanted.back().effect;
      c.param = wanted.back().param;
      wanted.pop_back();
    }
    return wanted.empty() || Fail("no free effect slot on the first row for speed and tempo");
  }

  bool PutPattern(std::vector<uint8_t>& out, const Pattern& p) {
    for (int row = 0; row < kRows; ++row)
      for (int ch = 0; ch < kChannels; ++ch) {
        const Cell& c = p.At(row, ch);
        // Instruments count from 1, so size() itself is still a valid number.
        if (c.instrument < 0 || size_t(c.instrument) > m.instruments.size())
          return Fail("cell names no sample");
        // Period 0 means no new note; rows without a note and key-offs keep it.
        int period = 0;
        if (c.note >= 0) {
          // Every note names its sample: the period offset is the sample's own.
          const int in = c.instrument;
          if (in == 0) return Fail("note without a sample");
          const int index = c.note + MapFor(m.instruments[size_t(in - 1)].sample).offset;
          if (index < 0 || index >= 36)
            return Fail("note " + std::to_string(c.note) + " is outside the MOD range for " +
                        m.instruments[size_t(in - 1)].sample.name);
          period = kPeriods[index];
        }
        uint8_t effect = c.effect, param = c.param;
        if (effect == kFxSetPan) {
          // Players read 8xx in a MOD over different ranges; E8x means the same to all.
          effect = kFxExtended;
          param = uint8_t(0x80 | (param >> 4));
        }
        if (c.volume >= 0 || c.note == kKeyOff) {
          if (c.HasEffect()) return Fail("a MOD cell holds a volume or key-off, or an effect");
          effect = kFxSetVolume;
          param = uint8_t(c.note == kKeyOff ? 0 : std::min(c.volume, 64));
        }
        // The sample number is split around the 12-bit period. Sample 17 (0x11) at period 428
        // (0x1AC) with C28 gives the bytes 11 AC 1C 28.
        out.push_back(uint8_t((c.instrument & 0xF0) | ((period >> 8) & 0x0F)));
        out.push_back(uint8_t(period & 0xFF));
        out.push_back(uint8_t(((c.instrument & 0x0F) << 4) | (effect & 0x0F)));
        out.push_back(param);
      }
    return true;
  }

  bool Write(const std::string& path) {
    if (!CheckShape()) return false;
    std::vector<Pattern> patterns = m.patterns;
    if (!AddTiming(patterns)) return false;

    std::vector<uint8_t> out;
    PutText(out, m.title, 20);
    for (int i = 0; i < kSampleSlots; ++i)
      PutSampleHeader(out, size_t(i) < m.instruments.size() ? &m.instruments[size_t(i)] : nullptr);
    out.push_back(uint8_t(m.order.size()));
    out.push_back(127);  // restart byte: the value ProTracker writes; it never loops the song
    const int highest = *std::max_element(m.order.begin(), m.order.end());
    for (size_t i = 0; i < 128; ++i) out.push_back(i < m.order.size() ? uint8_t(m.order[i]) : 0);
    PutText(out, "M.K.", 4);
    // The format stores patterns 0 up to the highest one the order list names.
    for (int i = 0; i <= highest; ++i)
      if (!PutPattern(out, patterns[size_t(i)])) return false;
    // Nothing separates the samples: a player finds each one by adding up the header lengths, so
    // the order and the sizes must match the headers.
    for (const Instrument& in : m.instruments) {
      const std::vector<uint8_t> pcm = To8Bit(in.sample);
      out.insert(out.end(), pcm.begin(), pcm.end());
    }
    std::ofstream f(path, std::ios::binary);
    f.write(reinterpret_cast<const char*>(out.data()), std::streamsize(out.size()));
    return f ? true : Fail("cannot write " + path);
  }
};
}  // namespace

double ModPeriodRate(int period) { return kPalClock / (2.0 * period); }

// MapFor solved for the rate: the offset comes out as the whole number 35 - highest, which leaves
// no finetune. For highest 69 and pitch 60 the rate is 26 semitones above the lowest period's,
// about 18600 Hz.
double ModRateForTopNote(int highest, double pitch) {
  return ModPeriodRate(kPeriods[0]) * std::exp2((pitch + 35 - highest) / 12.0);
}

bool WriteMod(const Module& m, const std::string& path, std::string& error) {
  return Writer{m, error}.Write(path);
}
