// The sound card of the desktop window: SDL2's default output and capture devices attached to
// the platform's audio device.
#include "src/app/window/LarkwellWindow.h"

#include "platform/media/AudioDevice.h"

#include <SDL.h>
#include <dlfcn.h>

#include <cmath>
#include <cstdio>
#include <vector>

namespace {

constexpr int kRate = 44100;

SDL_AudioDeviceID output = 0;
SDL_AudioDeviceID capture = 0;

void captured(void*, Uint8* stream, int bytes) {
    AudioDevice::shared().pushCapture(reinterpret_cast<const float*>(stream), std::size_t(bytes) / sizeof(float));
}

// Interleaved frames at any rate and channel count, as stereo at the output's rate (linear
// between neighbouring frames), queued on the output device.
void play(const float* data, std::size_t frames, int channels, double rate) {
    if (!output || frames == 0 || channels <= 0 || rate <= 0) return;
    const double step = rate / kRate;
    const auto outFrames = std::size_t(std::floor(double(frames) / step));
    std::vector<float> stereo(outFrames * 2);
    for (std::size_t i = 0; i < outFrames; ++i) {
        const double at = double(i) * step;
        const auto k = std::size_t(at);
        const double frac = at - double(k);
        const std::size_t k1 = std::min(k + 1, frames - 1);
        for (int c = 0; c < 2; ++c) {
            const int from = channels == 1 ? 0 : std::min(c, channels - 1);
            const float a = data[k * std::size_t(channels) + std::size_t(from)];
            const float b = data[k1 * std::size_t(channels) + std::size_t(from)];
            stereo[i * 2 + std::size_t(c)] = float(a + (b - a) * frac);
        }
    }
    SDL_QueueAudio(output, stereo.data(), Uint32(stereo.size() * sizeof(float)));
}

// Float samples at 44.1 kHz in blocks of 1024 frames.
SDL_AudioSpec audioFormatWith(Uint8 channels, SDL_AudioCallback callback) {
    SDL_AudioSpec wanted{};
    wanted.freq = kRate;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = channels;
    wanted.samples = 1024;
    wanted.callback = callback;
    return wanted;
}

// ALSA writes a line to stderr for every device it fails to open, a page of them on a machine
// without a sound card while SDL looks for one; the program says once what it found instead.
// ALSA is loaded here (SDL would load the same copy) only to quiet its error handler.
void quietALSA(const char*, int, const char*, int, const char*, ...) {}

void silenceALSAErrors() {
    static void* alsa = ::dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL);
    if (!alsa) return;
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    auto setHandler = reinterpret_cast<int (*)(Handler)>(::dlsym(alsa, "snd_lib_error_set_handler"));
    if (setHandler) setHandler(quietALSA);
}

}  // namespace

namespace LarkwellAudio {

bool open() {
    silenceALSAErrors();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        std::fprintf(stderr, "larkwell: no audio device (%s): sound is silent\n",
                     SDL_GetError());
        return false;
    }
    const SDL_AudioSpec want = audioFormatWith(2, nullptr);
    output = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
    if (!output) {
        std::fprintf(stderr, "larkwell: no audio device (%s): sound is silent\n",
                     SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    const SDL_AudioSpec wantIn = audioFormatWith(1, captured);
    AudioDevice::shared().attachHardware(play);
    capture = SDL_OpenAudioDevice(nullptr, 1, &wantIn, nullptr, 0);
    if (!capture)
        std::fprintf(stderr, "larkwell: no microphone (%s)\n", SDL_GetError());
    SDL_PauseAudioDevice(output, 0);
    if (capture) SDL_PauseAudioDevice(capture, 0);
    return true;
}

bool hasMicrophone() { return capture != 0; }

void close() {
    if (!output && !capture) return;
    AudioDevice::shared().detachHardware();
    if (capture) SDL_CloseAudioDevice(capture);
    if (output) SDL_CloseAudioDevice(output);
    capture = output = 0;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace LarkwellAudio
