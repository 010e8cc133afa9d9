/*
 * Reduces a wave to numbers that tests can bound, and makes the shared offset and loop checks
 * itself. The functions keep no state and chain through plain vectors: a pitch track feeds the
 * glide measure, an envelope feeds the peak finder, and one power spectrum feeds the three band
 * measures. Those three turn bin numbers into Hz themselves, so they must be given the same length
 * the spectrum was taken with, and the wave's own rate.
 */
#include "SoundChecks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace assetgen::soundcheck {

namespace {
constexpr double kPi = 3.14159265358979;
}

double dcOffset(const Wave& w) {
    double sum = 0;
    for (float v : w.samples) sum += v;
    return w.samples.empty() ? 0 : sum / w.samples.size();
}

// Needs at least three samples, because the typical bend is averaged over the n - 2 points that
// have both neighbours inside the wave.
LoopJoint loopJoint(const Wave& w) {
    const std::vector<float>& s = w.samples;
    const size_t n = s.size();
    // In C++ the remainder of a negative number is negative, so n is added and the remainder taken
    // again: index -1 reads sample n - 1.
    auto at = [&](long i) { return double(s[(i % long(n) + long(n)) % long(n)]); };
    // The second difference at i, reading the loop round its joint.
    auto bendAt = [&](long i) { return std::fabs(at(i + 1) - 2 * at(i) + at(i - 1)); };
    double typical = 0;
    for (size_t i = 1; i + 1 < n; ++i) typical += bendAt(long(i));
    typical /= double(n - 2);
    return {at(0), at(long(n) - 1), std::max(bendAt(0), bendAt(long(n) - 1)), typical};
}

std::vector<double> pitchTrack(const Wave& w, double* voicedShare) {
    const std::vector<float>& s = w.samples;
    const int win = w.rate / 25, hop = w.rate / 50;
    // Lags are periods in samples: at 22050 Hz they run from 22 to 367, and a window is 882
    // samples long.
    const int minLag = w.rate / 1000, maxLag = w.rate / 60;
    std::vector<std::pair<int, double>> windows;  // start, RMS
    double loudest = 0;
    // The window's shifted copy must fit too, so a wave shorter than win + maxLag gives an empty
    // track.
    for (int at = 0; at + win + maxLag <= int(s.size()); at += hop) {
        double e = 0;
        for (int i = 0; i < win; ++i) e += double(s[at + i]) * s[at + i];
        const double rms = std::sqrt(e / win);
        windows.push_back({at, rms});
        loudest = std::max(loudest, rms);
    }
    std::vector<double> track;
    int loud = 0, voiced = 0;
    for (const auto& [at, rms] : windows) {
        // The threshold is relative, so the wave's level does not matter. In pure silence nothing
        // is skipped (0 < 0 is false) and each window yields 0.
        if (rms < loudest * 0.15) continue;
        ++loud;
        std::vector<double> r(maxLag + 1, 0.0);
        double best = 0;
        for (int lag = minLag; lag <= maxLag; ++lag) {
            double xy = 0, xx = 0, yy = 0;
            for (int i = 0; i < win; ++i) {
                const double x = s[at + i], y = s[at + i + lag];
                xy += x * y, xx += x * x, yy += y * y;
            }
            // Dividing by the energy of both stretches keeps a swelling or fading voice from
            // favouring one lag; a silent stretch scores 0 instead of dividing by zero.
            r[lag] = xx > 0 && yy > 0 ? xy / std::sqrt(xx * yy) : 0;
            best = std::max(best, r[lag]);
        }
        double f0 = 0;
        // The shortest lag that is nearly as good as the best: a period, not a multiple of it.
        for (int lag = minLag + 1; best >= 0.5 && lag < maxLag; ++lag) {
            // A tone with a period of 100 samples also matches at 200 and 300; taking the first
            // peak gives 22050 / 100 = 220.5 Hz. Requiring a local maximum skips lags on the flank
            // before the peak.
            if (r[lag] >= best * 0.9 && r[lag] >= r[lag - 1] && r[lag] >= r[lag + 1]) {
                f0 = double(w.rate) / lag;
                break;
            }
        }
        voiced += f0 > 0;
        track.push_back(f0);
    }
    if (voicedShare) *voicedShare = loud ? double(voiced) / loud : 0;
    return track;
}

double widestGlideSemitones(const std::vector<double>& track) {
    // The pitched windows in runs: a run goes on over a single window the estimate missed, and
    // ends at a longer gap or a leap.
    std::vector<std::vector<double>> runs(1);
    double before = 0;
    int missed = 0;
    for (double f : track) {
        if (f <= 0) {
            if (++missed > 1 && !runs.back().empty()) runs.emplace_back();
            continue;
        }
        const double leap = before > 0 ? std::fabs(12 * std::log2(f / before)) : 0;
        // The allowance grows with the distance in time: 2.5 semitones between neighbouring
        // windows, 5 across one missed window.
        if (!runs.back().empty() && (missed > 1 || leap > 2.5 * (missed + 1))) runs.emplace_back();
        runs.back().push_back(f);
        before = f, missed = 0;
    }
    double widest = 0;
    for (const std::vector<double>& run : runs) {
        if (run.size() < 10) continue;
        std::vector<double> smooth;
        for (size_t i = 2; i + 2 < run.size(); ++i) {
            // The median of five windows drops lone outliers; a run of ten leaves six medians, so
            // the smoothed list is not empty below.
            std::vector<double> around(run.begin() + long(i) - 2, run.begin() + long(i) + 3);
            std::nth_element(around.begin(), around.begin() + 2, around.end());
            smooth.push_back(around[2]);
        }
        const auto [lo, hi] = std::minmax_element(smooth.begin(), smooth.end());
        widest = std::max(widest, 12 * std::log2(*hi / *lo));
    }
    return widest;
}

// A direct sum for each bin, so the cost grows with the square of `len`. Samples past the wave's
// end count as zero; `from` must not be negative.
std::vector<double> powerSpectrum(const Wave& w, int from, int len) {
    std::vector<double> power(len / 2 + 1, 0.0);
    for (int k = 0; k <= len / 2; ++k) {
        double re = 0, im = 0;
        for (int i = 0; i < len && from + i < int(w.samples.size()); ++i) {
            const double x = w.samples[from + i] * (0.5 - 0.5 * std::cos(2 * kPi * i / len));
            re += x * std::cos(2 * kPi * k * i / len), im -= x * std::sin(2 * kPi * k * i / len);
        }
        power[k] = re * re + im * im;
    }
    return power;
}

double bandShare(const std::vector<double>& power, int rate, int len, double lo, double hi) {
    double in = 0, all = 0;
    // Bin 0, the constant offset, is left out. The upper limit is exclusive, so adjoining bands
    // share no bin.
    for (size_t k = 1; k < power.size(); ++k) {
        const double f = double(k) * rate / len;
        all += power[k];
        if (f >= lo && f < hi) in += power[k];
    }
    return all > 0 ? in / all : 0;
}

namespace {
std::vector<double> band(const std::vector<double>& power, int rate, int len, double lo, double hi) {
    std::vector<double> b;
    for (size_t k = 1; k < power.size(); ++k) {
        const double f = double(k) * rate / len;
        if (f >= lo && f < hi) b.push_back(power[k]);
    }
    return b;
}
}  // namespace

double spectralFlatness(const std::vector<double>& power, int rate, int len, double lo, double hi) {
    const std::vector<double> b = band(power, rate, len, lo, hi);
    double logSum = 0, sum = 0;
    // The tiny addend keeps the logarithm finite for an empty bin. Powers 1 and 100 give 10 /
    // 50.5, about 0.2.
    for (double p : b) logSum += std::log(p + 1e-20), sum += p;
    return b.empty() || sum <= 0 ? 0 : std::exp(logSum / double(b.size())) / (sum / double(b.size()));
}

double peakToMean(const std::vector<double>& power, int rate, int len, double lo, double hi) {
    const std::vector<double> b = band(power, rate, len, lo, hi);
    double sum = 0;
    for (double p : b) sum += p;
    return b.empty() || sum <= 0 ? 0 : *std::max_element(b.begin(), b.end()) / (sum / double(b.size()));
}

int onsetOf(const Wave& w) {
    float peak = 0;
    for (float v : w.samples) peak = std::max(peak, std::fabs(v));
    for (size_t i = 0; i < w.samples.size(); ++i)
        if (std::fabs(w.samples[i]) > peak * 0.1f) return int(i);
    return 0;
}

// A last partial frame is dropped; `frameSamples` must be above zero.
std::vector<double> envelope(const Wave& w, int frameSamples) {
    std::vector<double> env;
    for (size_t at = 0; at + frameSamples <= w.samples.size(); at += frameSamples) {
        double e = 0;
        for (int i = 0; i < frameSamples; ++i) e += double(w.samples[at + i]) * w.samples[at + i];
        env.push_back(std::sqrt(e / frameSamples));
    }
    return env;
}

std::vector<int> separatedPeaks(const std::vector<double>& env, int after, int minGap, double floor, double rise) {
    std::vector<int> peaks;
    double low = 1e9;
    int last = after;
    for (int i = after + 1; i + 1 < int(env.size()); ++i) {
        low = std::min(low, env[i]);
        // On a plateau only the last frame counts, so a flat top is not reported twice.
        const bool isMax = env[i] >= env[i - 1] && env[i] > env[i + 1];
        // With a low of 0.2 and `rise` 1.5 a peak must exceed 0.3. A rejected maximum leaves `low`
        // and `last` alone, so a slow climb is still measured from its true bottom.
        if (isMax && env[i] > floor && env[i] > low * rise && i - last >= minGap) {
            peaks.push_back(i);
            last = i;
            low = env[i];
        }
    }
    return peaks;
}

void expectNoOffsetAndCleanJoin(const Wave& w, bool loops) {
    EXPECT_LT(std::fabs(dcOffset(w)), 0.004) << "offset";
    if (!loops) return;
    const LoopJoint j = loopJoint(w);
    EXPECT_LT(std::fabs(j.first), 0.01) << "the loop does not start at a zero crossing";
    EXPECT_LT(std::fabs(j.last), 0.01) << "the loop does not end at a zero crossing";
    // The fixed 0.002 leaves room in very smooth loops: a typical bend of 0.001 allows 0.006.
    EXPECT_LE(j.bend, 4 * j.typicalBend + 0.002) << "the slope changes at the joint";
}

}  // namespace assetgen::soundcheck
