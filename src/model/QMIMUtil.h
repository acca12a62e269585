#pragma once
// The number tables between the IM client and the app (conversation types, send and receive
// states, directions, connection statuses and error codes), and the picture shrinking used
// before pictures are sent.
#include "platform/core/Types.h"

#include <memory>
#include <optional>
#include <string>

class UIImage;

class QMIMUtil {
public:
    // 1 to 9 pass (1 private, 3 group); anything else is 1.
    static unsigned long getRCConversationType(unsigned long type);
    static unsigned long getQMIMConversationType(unsigned long type);
    // 10 sending, 20 failed, 30 sent, 40 received, 50 read pass; anything else is 10.
    static unsigned long getRCSentStatus(unsigned long status);
    static unsigned long getQMIMSentStatus(unsigned long status);
    // 0 unread, 1 read, 2 listened, 4 downloaded pass; anything else is 0.
    static unsigned long getRCReceivedStatus(unsigned long status);
    static unsigned long getQMIMReceivedStatus(unsigned long status);
    // 2 (received) passes; anything else is 1 (sent).
    static unsigned long getQMIMMessageDirection(unsigned long direction);
    // 0 to 12, 31004 and 31011 pass; anything else is -1.
    static int getQMIMConnectionStatus(int status);
    // The codes the app tells apart pass; anything else is -1.
    static long getQMIMErrorCode(long code);

    // A new picture whose longer side is at most `maxWidth` points (0: 750), drawn at scale 1.
    static std::shared_ptr<UIImage> compressedImage(const std::shared_ptr<UIImage>& image, double maxWidth);

    // The samples of a 16-bit linear PCM recording (CAF, WAV or AIFF, either byte order)
    // rewritten as a WAV file's bytes, as the IM service carries voice; none when the file
    // cannot be read or holds other audio.
    static std::optional<Bytes> wavDataWithContentsOfFile(const std::string& path);
};
