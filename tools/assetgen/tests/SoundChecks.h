// Measurements the output tests make on generated waves: what a listener or a spectrogram would
// notice (an offset, a click at a loop's joint, a voice stuck on one note, a shot that is a
// whistle, thunder without a roll), reduced to numbers a test can bound.
#pragma once

#include <vector>

#include "toolkit/Writers.h"

namespace assetgen::soundcheck {

// The wave's mean: a constant offset the speaker would push out and hold.
double dcOffset(const Wave& w);

// How a loop's last sample leads into its first.
struct LoopJoint {
    double first, last;  // the samples either side of the joint (both near zero at a zero crossing)
    double bend;         // the larger change of slope across the joint (second differences)
    double typicalBend;  // the mean magnitude of the second difference over the whole loop
};
LoopJoint loopJoint(const Wave& w);

// The pitch over time: one estimate (Hz) per 40 ms window (20 ms apart) of the loud stretches,
// found by normalised autocorrelation between 60 and 1000 Hz; 0 where a loud window is too noisy
// to have a pitch (quiet windows are left out). `voicedShare` (optional) receives the share of
// the loud windows that had one.
std::vector<double> pitchTrack(const Wave& w, double* voicedShare = nullptr);
// The widest glide of one voice: along each run of pitched windows whose pitch moves on smoothly
// (no leap of more than 2.5 semitones from one window to the next, as when another voice takes
// over; a single window without an estimate does not end it), the span of its pitch smoothed
// over 100 ms (vibrato and jitter left out), in semitones; the widest of the runs at least 200 ms
// long.
double widestGlideSemitones(const std::vector<double>& track);

// Power spectrum of `len` samples from `from` (Hann window): bin k is k * rate / len Hz.
std::vector<double> powerSpectrum(const Wave& w, int from, int len);
// The share of a spectrum's power between lo and hi Hz.
double bandShare(const std::vector<double>& power, int rate, int len, double lo, double hi);
// How evenly the power between lo and hi Hz spreads: geometric over arithmetic mean (1 for flat
// noise, near 0 for a few tones), and the strongest bin over the mean (a tone stands far out).
double spectralFlatness(const std::vector<double>& power, int rate, int len, double lo, double hi);
double peakToMean(const std::vector<double>& power, int rate, int len, double lo, double hi);
// The first sample louder than a tenth of the peak.
int onsetOf(const Wave& w);

// The loudness over time: RMS in 20 ms frames.
std::vector<double> envelope(const Wave& w, int frameSamples);
// Peaks of an envelope after frame `after`: maxima at least `minGap` frames apart, each louder
// than `floor` and rising by `rise` times above the lowest point since the peak before it.
std::vector<int> separatedPeaks(const std::vector<double>& env, int after, int minGap, double floor, double rise);

// The checks every wave passes, one-shot or loop: no offset, and a loop's joint at a zero
// crossing where the slope runs on as it does elsewhere in the loop (no click, no kink).
void expectNoOffsetAndCleanJoin(const Wave& w, bool loops);

}  // namespace assetgen::soundcheck
