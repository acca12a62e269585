#pragma once
// The assistant chat's text, voice and picture rows. Each writes the size of its content into
// the message at every fill; the base cell sizes the bubble from it.
#include "src/app/messages/QMMipoChatBaseTableViewCell.h"
#include "src/im/api/QMAudioPlayer.h"

#include <optional>

class NSAttributedString;
class QMCopyLabel;

// Text with inline emoticons (19 pt pictures), measured within the screen width − 160.
class QMMipoChatTextTableViewCell : public QMMipoChatBaseTableViewCell {
public:
    using QMMipoChatBaseTableViewCell::QMMipoChatBaseTableViewCell;
    std::shared_ptr<QMCopyLabel> textMessageLabel;

    void setupView() override;
    void updateCellInfo(const std::shared_ptr<QMMipoChatMessageModel>& model) override;
    void layoutMessageContentViewWithOutgoing(bool outgoing) override;

    static std::optional<NSAttributedString> hanleGroupWithString(const std::string& text);
    static CGSize getMessageContentSizeWithAttributtedString(const std::optional<NSAttributedString>& text);
};

// A voice message: its length and a play icon; a tap plays or stops it through the shared
// voice player, which resets the row when the voice ends or another starts.
class QMMipoChatAudioTableViewCell : public QMMipoChatBaseTableViewCell, public QMVoicePlayingCell {
public:
    using QMMipoChatBaseTableViewCell::QMMipoChatBaseTableViewCell;
    std::shared_ptr<QMBuddleImageView> audioImageView;
    std::shared_ptr<UILabel> timeLabel;

    void setupView() override;
    void updateCellInfo(const std::shared_ptr<QMMipoChatMessageModel>& model) override;
    void layoutMessageContentViewWithOutgoing(bool outgoing) override;

    // The content width of a voice of n whole seconds: 69 up to 5 s, growing evenly to
    // 0.75 × screen width − 60 at 60 s.
    static float audioViewWidthForTimeInterval(long seconds);
    void setAudioImageViewPlayStatus(bool playing);
    void onPlayAudioGesture();
    void resetVoicePlayStatus() override;
};

// A picture message: the picture its content names, as a thumbnail that fits the row.
class QMMipoImageTableViewCell : public QMMipoChatBaseTableViewCell {
public:
    using QMMipoChatBaseTableViewCell::QMMipoChatBaseTableViewCell;
    // The thumbnail's height: the picture row (66 pt) holds it with a time line above.
    static constexpr long kThumbnailHeight = 36;
    std::shared_ptr<UIImageView> pictureImageView;

    void setupView() override;
    void updateCellInfo(const std::shared_ptr<QMMipoChatMessageModel>& model) override;
    void layoutMessageContentViewWithOutgoing(bool outgoing) override;
    // The thumbnail's width for a picture of that size (36 high, at most three times as wide).
    static long thumbnailWidthForSize(CGSize pictureSize);
};
