/*
 * Turns a Module into the bytes of an XM file. The module is first checked against the format's
 * limits, and the first violation ends the run with a reason in the shared error string. If it
 * passes, the header, then the patterns, then the instruments with their sample data are appended
 * to one memory buffer, which goes to disk in a single write. The check has to come first, because
 * the byte helpers cut values down to their width without complaint.
 */
#include "xm_write.h"

#include <algorithm>
#include <cmath>
#include <fstream>

namespace {
// One above the 96 playable notes, so a key-off travels in the same byte as a note.
constexpr int kXmKeyOff = 97;
constexpr uint32_t kInstrumentHeaderSize = 263;  // what FastTracker 2 writes
constexpr uint32_t kSampleHeaderSize = 40;

void Put8(std::vector<uint8_t>& out, int v) { out.push_back(uint8_t(v)); }
// Low byte first, as the format wants; bits above the lowest 16 are dropped.
void Put16(std::vector<uint8_t>& out, uint32_t v) {
  out.push_back(uint8_t(v));
  out.push_back(uint8_t(v >> 8));
}
void Put32(std::vector<uint8_t>& out, uint32_t v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}
// Fills exactly `width` bytes: longer text is cut, shorter text is padded with zeros, and text of
// full width gets no terminator.
void PutText(std::vector<uint8_t>& out, const std::string& text, size_t width) {
  for (size_t i = 0; i < width; ++i) out.push_back(i < text.size() ? uint8_t(text[i]) : 0);
}

// Relative note and finetune that make the sample sound at its pitch: FastTracker plays
// C-4 with both 0 at 8363 Hz.
struct Tuning {
  int relative = 0;
  int finetune = 0;
};
// The semitone distance is rounded to the nearest whole note and the remainder goes into finetune
// as 1/128 steps. A rate of 22050 and pitch 69 give x = 7.78, so relative 8 and finetune -28.
Tuning TuningFor(const Sample& s) {
  const double x = 12.0 * std::log2(s.rate / 8363.0) + 60.0 - s.pitch;
  Tuning t;
  t.relative = int(std::lround(x));
  t.finetune = std::clamp(int(std::lround((x - t.relative) * 128.0)), -128, 127);
  return t;
}

// MIDI 12 to 107 become 1 to 96, and 60 becomes 49. Other negative values mean no note and give 0.
int XmNote(int midi) { return midi == kKeyOff ? kXmKeyOff : midi < 0 ? 0 : midi - 11; }

struct Writer {
  const Module& m;
  std::string& error;

  bool Fail(const std::string& why) {
    error = why;
    return false;
  }

  bool Check() {
    if (m.channels < 1 || m.channels > 32) return Fail("an XM has 1 to 32 channels");
    if (m.instruments.size() > 128) return Fail("an XM holds 128 instruments");
    if (m.order.empty() || m.order.size() > 256) return Fail("an XM has 1 to 256 orders");
    if (m.patterns.size() > 256) return Fail("an XM holds 256 patterns");
    if (m.speed < 1 || m.speed > 31 || m.tempo < 32 || m.tempo > 255)
      return Fail("speed or tempo outside the format");
    // This also rejects a song without patterns, since the order list is never empty here.
    for (int o : m.order)
      if (o < 0 || size_t(o) >= m.patterns.size()) return Fail("order names no pattern");
    for (const Pattern& p : m.patterns) {
      if (p.rows < 1 || p.rows > 256 || p.channels != m.channels)
        return Fail("pattern shape does not match the song");
      for (const Cell& c : p.cells) {
        if (c.note >= 0 && (XmNote(c.note) < 1 || XmNote(c.note) > 96))
          return Fail("note " + std::to_string(c.note) + " is outside the XM range");
        // Cells count instruments from 1 and 0 means none, so an index equal to the list size is
        // still valid.
        if (c.instrument < 0 || size_t(c.instrument) > m.instruments.size())
          return Fail("cell names no instrument");
        if (c.volume > 64) return Fail("volume above 64");
      }
    }
    for (const Instrument& in : m.instruments) {
      const Envelope& e = in.volume;
      if (e.points.size() > 12 || (!e.points.empty() && e.points[0].tick != 0))
        return Fail("envelope of " + in.sample.name + " does not fit");
      for (size_t i = 1; i < e.points.size(); ++i)
        if (e.points[i].tick <= e.points[i - 1].tick)
          return Fail("envelope of " + in.sample.name + " goes back in time");
      // A negative sustain means none. The cast keeps the comparison signed; otherwise -1 would
      // count as a huge index and be rejected.
      if (e.sustain >= int(e.points.size())) return Fail("sustain point outside the envelope");
      const Sample& s = in.sample;
      if (s.loopLength && s.loopStart + s.loopLength > s.pcm.size())
        return Fail("loop of " + s.name + " runs past its end");
      // Keeps the relative note inside the signed byte that PutInstrument stores it in.
      const int rel = TuningFor(s).relative;
      if (rel < -96 || rel > 95) return Fail("sample " + s.name + " cannot be tuned");
    }
    return true;
  }

  void PutHeader(std::vector<uint8_t>& out) {
    PutText(out, "Extended Module: ", 17);
    PutText(out, m.title, 20);
    Put8(out, 0x1A);
    PutText(out, "Vortiq composer", 20);
    Put16(out, 0x0104);
    // 4 bytes for this field, 16 for the eight 16-bit fields and 256 for the order table.
    Put32(out, 276);  // header size from this field on, order table included
    Put16(out, uint32_t(m.order.size()));
    Put16(out, 0);  // restart position: unused, the song ends after its last order
    Put16(out, uint32_t(m.channels));
    Put16(out, uint32_t(m.patterns.size()));
    Put16(out, uint32_t(m.instruments.size()));
    Put16(out, 1);  // linear frequency table
    Put16(out, uint32_t(m.speed));
    Put16(out, uint32_t(m.tempo));
    for (size_t i = 0; i < 256; ++i) Put8(out, i < m.order.size() ? m.order[i] : 0);
  }

  // Every cell in the packed form: a flag byte (0x80 | which fields follow), then those.
  static void PutPattern(std::vector<uint8_t>& out, const Pattern& p) {
    std::vector<uint8_t> data;
    for (const Cell& c : p.cells) {
      const int note = XmNote(c.note);
      // The offset keeps an explicit volume of 0 (stored as 0x10) apart from no volume (0).
      const int volume = c.volume >= 0 ? 0x10 + c.volume : 0;
      // A cell with only a note and an instrument gets 0x83, an empty one is the single byte 0x80.
      // The fields below must follow in the order of their bits.
      const uint8_t flags = uint8_t(0x80 | (note ? 0x01 : 0) | (c.instrument ? 0x02 : 0) |
                                    (volume ? 0x04 : 0) | (c.effect ? 0x08 : 0) |
                                    (c.param ? 0x10 : 0));
      Put8(data, flags);
      if (note) Put8(data, note);
      if (c.instrument) Put8(data, c.instrument);
      if (volume) Put8(data, volume);
      if (c.effect) Put8(data, c.effect);
      if (c.param) Put8(data, c.param);
    }
    Put32(out, 9);  // pattern header length
    Put8(out, 0);   // packing type
    Put16(out, uint32_t(p.rows));
    Put16(out, uint32_t(data.size()));
    out.insert(out.end(), data.begin(), data.end());
  }

  // Unlike the structural limits in Check, out-of-range levels, vibrato, fadeout, volume and pan
  // are silently clamped here.
  static void PutInstrument(std::vector<uint8_t>& out, const Instrument& in) {
    const size_t start = out.size();
    const Sample& s = in.sample;
    const Envelope& e = in.volume;
    Put32(out, kInstrumentHeaderSize);
    PutText(out, s.name, 22);
    Put8(out, 0);   // type
    Put16(out, 1);  // samples
    Put32(out, kSampleHeaderSize);
    for (int i = 0; i < 96; ++i) Put8(out, 0);  // every note plays sample 0
    // All 12 slots are written whatever the envelope's length; the point count further down says
    // how many are in use.
    for (size_t i = 0; i < 12; ++i) {
      Put16(out, i < e.points.size() ? uint32_t(e.points[i].tick) : 0);
      Put16(out, i < e.points.size() ? uint32_t(std::clamp(e.points[i].level, 0, 64)) : 0);
    }
    for (int i = 0; i < 48; ++i) Put8(out, 0);  // no panning envelope
    Put8(out, int(e.points.size()));
    Put8(out, 0);
    Put8(out, std::max(e.sustain, 0));
    Put8(out, 0);  // volume loop start, end
    Put8(out, 0);
    for (int i = 0; i < 3; ++i) Put8(out, 0);  // panning sustain, loop start, end
    // Bit 0 enables the envelope and bit 1 its sustain: 0, 1 or 3. Without bit 1, the 0 written
    // above for a missing sustain point has no effect.
    Put8(out, e.points.empty() ? 0 : 1 | (e.sustain >= 0 ? 2 : 0));
    Put8(out, 0);                              // panning type
    Put8(out, 0);  // auto-vibrato: sine
    Put8(out, std::clamp(in.vibrato.sweep, 0, 255));
    Put8(out, std::clamp(in.vibrato.depth, 0, 15));
    Put8(out, std::clamp(in.vibrato.rate, 0, 63));
    // The fields end at 241 bytes, so zeros fill the remaining 22 of the declared header size.
    Put16(out, uint32_t(std::clamp(e.fadeout, 0, 4095)));
    while (out.size() - start < kInstrumentHeaderSize) Put8(out, 0);

    const Tuning t = TuningFor(s);
    Put32(out, uint32_t(s.pcm.size() * 2));  // lengths in bytes: the data is 16-bit
    Put32(out, uint32_t(s.loopLength ? s.loopStart * 2 : 0));
    Put32(out, uint32_t(s.loopLength * 2));
    Put8(out, std::clamp(s.volume, 0, 64));
    // A negative value is stored as two's complement: -28 becomes 228.
    Put8(out, t.finetune);
    Put8(out, 0x10 | (s.loopLength ? 1 : 0));  // 16-bit, forward loop
    Put8(out, std::clamp(s.pan, 0, 255));
    Put8(out, t.relative);
    Put8(out, 0);
    PutText(out, s.name, 22);

    int16_t previous = 0;  // the data is stored as differences from the previous value
    for (float x : s.pcm) {
      const auto v = int16_t(std::lround(std::clamp(x, -1.0f, 1.0f) * 32767.0f));
      // The difference may wrap: from -32767 to 32767 it is stored as -2, and a reader adding in
      // 16 bits wraps back to 32767.
      Put16(out, uint16_t(int16_t(v - previous)));
      previous = v;
    }
  }

  bool Write(const std::string& path) {
    // Runs before the file is opened, so a rejected song leaves an existing file at the path
    // untouched.
    if (!Check()) return false;
    std::vector<uint8_t> out;
    PutHeader(out);
    for (const Pattern& p : m.patterns) PutPattern(out, p);
    for (const Instrument& in : m.instruments) PutInstrument(out, in);
    std::ofstream f(path, std::ios::binary);
    f.write(reinterpret_cast<const char*>(out.data()), std::streamsize(out.size()));
    return f ? true : Fail("cannot write " + path);
  }
};
}  // namespace

bool WriteXm(const Module& m, const std::string& path, std::string& error) {
  return Writer{m, error}.Write(path);
}
