#include "src/studio/drafts/QMMyUnpublishedTableViewCell.h"

#include "platform/core/Format.h"
#include "platform/graphics/UIImage.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "src/foundation/categories/NSDate+DateToDisplayString.h"
#include "src/foundation/categories/UIImageView+QMDefaultPlaceholder.h"
#include "src/foundation/style/QMLocalization.h"
#include "src/foundation/style/QMStyleSheet.h"
#include "src/foundation/categories/UIView+QM.h"
#include "src/studio/api/QMMyUnpublishedDubbingModel.h"

std::shared_ptr<QMMyUnpublishedTableViewCell> QMMyUnpublishedTableViewCell::create(const std::string& reuseIdentifier) {
    auto cell = std::make_shared<QMMyUnpublishedTableViewCell>(UITableViewCellStyle::Default, reuseIdentifier);
    auto css = QMStyleSheet::currentStyleSheet();
    auto content = cell->contentView();
    cell->mainImageView = std::make_shared<UIImageView>();
    cell->mainImageView->setClipsToBounds(true);
    markView(*cell->mainImageView, QMUnpublishedCellIds::cover);
    content->addSubview(cell->mainImageView);
    cell->maskImageView = std::make_shared<UIImageView>();
    markView(*cell->maskImageView, QMUnpublishedCellIds::mask);
    cell->maskImageView->setBackgroundColor(css->colorOfBlackMask);
    content->addSubview(cell->maskImageView);
    cell->finishedLabel = UIView_Utils::addLabel(content, css->fontOfH4, css->colorOfLighterText);
    cell->finishedLabel->setTextAlignment(NSTextAlignment::Center);
    cell->finishedPercentLabel = UIView_Utils::addLabel(content, css->fontOfH4, css->colorOfLighterText);
    markView(*cell->finishedPercentLabel, QMUnpublishedCellIds::percent);
    cell->finishedPercentLabel->setTextAlignment(NSTextAlignment::Center);
    cell->titleLabel = UIView_Utils::addLabel(content, css->fontOfH2, css->colorOfDarkerText);
    markView(*cell->titleLabel, QMUnpublishedCellIds::title);
    cell->finishedDetailLabel = UIView_Utils::addLabel(content, css->fontOfH4, css->colorOfDarkText);
    markView(*cell->finishedDetailLabel, QMUnpublishedCellIds::progress);
    cell->timeLabel = UIView_Utils::addLabel(content, css->fontOfH4, css->colorOfDarkText);
    markView(*cell->timeLabel, QMUnpublishedCellIds::time);
    cell->uploadButton = UIButton::buttonWithType(UIButtonType::Custom);
    markView(*cell->uploadButton, QMUnpublishedCellIds::uploadButton);
    cell->uploadButton->setTitle("上传", UIControlStateNormal);
    cell->uploadButton->setTitleColor(css->color_1, UIControlStateNormal);
    std::weak_ptr<QMMyUnpublishedTableViewCell> weak = cell;
    cell->uploadButton->addAction([weak] {
        auto c = weak.lock();
        if (c && c->uploadDubbingBlock) c->uploadDubbingBlock(c->model_);
    }, UIControlEventTouchUpInside);
    content->addSubview(cell->uploadButton);
    cell->uploadProgressLabel = UIView_Utils::addLabel(content, css->fontOfH4, css->color_1);
    markView(*cell->uploadProgressLabel, QMUnpublishedCellIds::uploadProgress);
    cell->uploadProgressLabel->setTextAlignment(NSTextAlignment::Right);
    cell->albumCornerImageView = std::make_shared<UIImageView>(UIImage::imageNamed("my_icon_album_corner"));
    markView(*cell->albumCornerImageView, QMUnpublishedCellIds::albumCorner);
    content->addSubview(cell->albumCornerImageView);
    return cell;
}

void QMMyUnpublishedTableViewCell::layoutSubviews() {
    UITableViewCell::layoutSubviews();
    const double w = contentView()->bounds().size.width;
    mainImageView->setFrame({15, 10, 125, 70});
    maskImageView->setFrame({15, 10, 125, 70});
    albumCornerImageView->setFrame({15, 10, 30, 30});
    finishedLabel->setFrame({15, 24, 125, 18});
    finishedPercentLabel->setFrame({15, 46, 125, 18});
    titleLabel->setFrame({150, 12, w - 165, 20});
    finishedDetailLabel->setFrame({150, 38, w - 165, 16});
    timeLabel->setFrame({150, 60, w - 165, 16});
    uploadButton->setFrame({w - 75, 50, 60, 30});
    uploadProgressLabel->setFrame({w - 175, 38, 160, 16});
}

std::string QMMyUnpublishedTableViewCell::percentText(long long finished, long long total) {
    if (total == 0) return "0%";
    return format("%.0f%%", double(float(finished) / float(total) * 100.0f));
}

void QMMyUnpublishedTableViewCell::setModel(const std::shared_ptr<QMMyUnpublishedDubbingModel>& model) {
    model_ = model;
    if (!model) return;
    UIImageView_QMDefaultPlaceholder::qm_setImageWithURL(mainImageView, model->imageUrlString.value_or(""),
                                                         UIImage::imageNamed("mainPageDefaultImg"), {});
    finishedLabel->setText(QMLocalization::stringForKey("already_finished"));
    titleLabel->setText(model->title.value_or(""));
    const long long finished = model->finishedSentencesCount.value_or(0);
    const long long total = model->totalSentencesCount.value_or(0);
    finishedDetailLabel->setText(format("%@:%lld/%lld", QMLocalization::stringForKey("progress"), finished, total));
    timeLabel->setText(NSDate_DateToDisplayString::dateToDisplayStringForTimeInterval(model->createTime.value_or(0)));
    finishedPercentLabel->setText(percentText(finished, total));
    uploadProgressLabel->setText("");
    const std::string album = model->albumId.value_or("");
    albumCornerImageView->setHidden(album.empty() || album == "0");
    const bool composed = model->finished.value_or(0) != 0;
    finishedLabel->setHidden(composed);
    finishedDetailLabel->setHidden(composed);
    finishedPercentLabel->setHidden(composed);
    maskImageView->setHidden(composed);
    uploadButton->setHidden(!composed);
    uploadProgressLabel->setHidden(!composed);
}

void QMMyUnpublishedTableViewCell::setProgress(double progress) {
    progress_ = progress;
    if (progress == -1) {
        uploadProgressLabel->setText(QMLocalization::stringForKey("upload_file_fail"));
        uploadButton->setHidden(false);
    } else if (progress == -2) {
        uploadProgressLabel->setText(QMLocalization::stringForKey("upload_dubbing_fail"));
        uploadButton->setHidden(false);
    } else {
        uploadProgressLabel->setText(format("%.0f%%", progress * 100));
        uploadButton->setHidden(true);
    }
}
