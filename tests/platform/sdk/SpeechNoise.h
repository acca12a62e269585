#pragma once
// Noise over speech made in a test or benchmark: white or pink Gaussian noise `snr` dB below the
// power of the voice (the samples that are not quiet), from a generator seeded with `seed`.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <vector>

inline std::vector<std::int16_t> withNoise(const std::vector<std::int16_t>& pcm, double snr, bool pink = false,
                                           unsigned seed = 7) {
    double power = 0;
    std::size_t voiced = 0;
    for (auto v : pcm)
        if (std::abs(v) > 300) {
            power += double(v) * double(v);
            ++voiced;
        }
    power = voiced ? power / double(voiced) : 1;
    std::mt19937 rng(seed);
    std::normal_distribution<double> gauss(0, 1);
    std::vector<double> noise(pcm.size());
    // Pink: white noise through three one-pole filters (Paul Kellet's economy method).
    double b0 = 0, b1 = 0, b2 = 0, noisePower = 0;
    for (auto& n : noise) {
        double w = gauss(rng);
        if (pink) {
            b0 = 0.99765 * b0 + w * 0.0990460;
            b1 = 0.96300 * b1 + w * 0.2965164;
            b2 = 0.57000 * b2 + w * 1.0526913;
            w = b0 + b1 + b2 + w * 0.1848;
        }
        n = w;
        noisePower += w * w;
    }
    noisePower = noise.empty() ? 1 : noisePower / double(noise.size());
    const double gain = std::sqrt(power / noisePower / std::pow(10.0, snr / 10.0));
    std::vector<std::int16_t> out(pcm.size());
    for (std::size_t i = 0; i < pcm.size(); ++i)
        out[i] = static_cast<std::int16_t>(std::clamp(std::lround(double(pcm[i]) + gain * noise[i]), -32768L, 32767L));
    return out;
}
