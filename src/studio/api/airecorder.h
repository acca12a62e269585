#pragma once
// Captures the microphone at 16 kHz mono 16-bit for live scoring: every captured buffer goes
// to a feed callback (on the capture thread) and, at the same time, into a WAV file whose
// two sizes are filled in when the capture ends.

#ifdef __cplusplus
extern "C" {
#endif

struct airecorder;
struct OpaqueAudioQueue;
struct AudioQueueBuffer;
struct AudioTimeStamp;
struct AudioStreamPacketDescription;

typedef int (*airecorder_feed_func)(const void* usrdata, const void* data, int size);

// A zeroed recorder, kept for the life of the process.
struct airecorder* airecorder_new(void);
// Stops any capture and frees the recorder (process end, tests).
void airecorder_delete(struct airecorder* recorder);
// Starts a capture (after resetting any earlier one): 0, -1 for a null recorder, else the
// audio queue's status. The buffer interval is clamped to 50 ... 1000 ms. A WAV file that
// cannot be opened is not an error: only the feed then gets the sound.
int airecorder_start(struct airecorder* recorder, const char* wavPath, airecorder_feed_func feed, const void* usrdata,
                     int intervalMs);
// -1 when nothing was running, else the queue's stop status; the recorder is reset either way.
int airecorder_stop(struct airecorder* recorder);
void airecorder_reset(struct airecorder* recorder);
// Whether a capture is running (tests and diagnostics).
int airecorder_is_running(const struct airecorder* recorder);

void airecorder_buffer_callback(void* userData, struct OpaqueAudioQueue* queue, struct AudioQueueBuffer* buffer,
                                const struct AudioTimeStamp* startTime, unsigned int packetCount,
                                const struct AudioStreamPacketDescription* packets);

#ifdef __cplusplus
}
#endif

#include <cstdio>
// Writes file size - 8 at offset 4 and file size - 44 at offset 40, then closes the file.
void airecorder_close_wav(std::FILE* file);
