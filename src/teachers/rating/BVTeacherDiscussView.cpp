#include "src/teachers/rating/BVTeacherDiscussView.h"

#include "platform/core/Json.h"
#include "platform/core/Value.h"
#include "platform/graphics/UIImage.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "src/foundation/categories/UIColor+Hex.h"
#include "src/foundation/categories/UIImageView+QMDefaultPlaceholder.h"
#include "src/foundation/style/QMLocalization.h"
#include "src/foundation/utils/BVDateString.h"
#include "src/foundation/utils/BVUtil.h"
#include "src/teachers/api/QMMyTeacherInfoServer.h"
#include "src/teachers/api/QMTeacherCommentsModel.h"
#include "src/teachers/api/QMTeacherEndpoints.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr const char* kCellIdentifier = "BVTeacherCommitTableViewCell";

// The review text's label: 14 pt, #666666, wrapped at words, as many lines as it needs.
std::shared_ptr<UILabel> makeContentLabel(const std::string& text) {
    auto label = std::make_shared<UILabel>();
    label->setText(text);
    label->setFont(UIFont::systemFontOfSize(14));
    label->setTextColor(UIColor_Hex::colorWithHex(0x666666));
    label->setNumberOfLines(0);
    label->setLineBreakMode(NSLineBreakMode::ByWordWrapping);
    return label;
}
CGFloat nameLineHeight() { return UIFont::systemFontOfSize(12)->lineHeight(); }
CGSize contentSize(const UILabel& label) { return label.sizeThatFits({BVUtil::screenWidth() - 95, 10000}); }
CGFloat rowHeight(CGFloat textHeight) { return std::floor(std::floor(nameLineHeight() + 15) + 19 + textHeight + 10); }
}  // namespace

CGFloat BVTeacherCommitTableViewCell::heightForModel(const QMTeacherCommentsDataModel& model) {
    return rowHeight(contentSize(*makeContentLabel(model.content)).height);
}

BVTeacherCommitTableViewCell::BVTeacherCommitTableViewCell(UITableViewCellStyle style, std::string reuseIdentifier)
    : UITableViewCell(style, std::move(reuseIdentifier)) {
    setUpSubview();
}

std::shared_ptr<UIView> BVTeacherCommitTableViewCell::createLevelView(CGRect frame, long level) {
    auto strip = std::make_shared<UIView>(frame);
    for (long i = 0; i < 5; ++i) {
        auto star = std::make_shared<UIImageView>(CGRect{CGFloat(14 * i), 0, 12, 12});
        star->setImage(UIImage::imageNamed(i < level ? "common_star_select" : "common_star_normal"));
        strip->addSubview(star);
    }
    return strip;
}

void BVTeacherCommitTableViewCell::setCellForModel(const std::shared_ptr<QMTeacherCommentsDataModel>& model) {
    if (!model) return;
    const CGFloat W = BVUtil::screenWidth();
    auto content = contentView();

    headerImageView = std::make_shared<UIImageView>(CGRect{15, 10, 40, 40});
    headerImageView->layer().cornerRadius = 20;
    headerImageView->setClipsToBounds(true);
    UIImageView_QMDefaultPlaceholder::qm_setImageWithAvatarDefaultPlaceholderWithURL(headerImageView, model->avatar, {40, 40});
    content->addSubview(headerImageView);

    beforeTime = std::make_shared<UILabel>();
    markView(*beforeTime, BVTeacherCommitCellIds::time);
    beforeTime->setText(BVDateString::dateToDigitDetailDisplayStringFromTimeInterval(model->create_time));
    beforeTime->setFont(UIFont::systemFontOfSize(14));
    // The date's box is 100 x 10 at y 16, ending 10 from the right; its text, centred on that
    // box, is drawn whole (wider than 100 when the font needs it).
    const CGSize dateSize = beforeTime->sizeThatFits({1000, 100});
    const CGFloat dateWidth = std::max<CGFloat>(100, dateSize.width);
    beforeTime->setFrame({W - 10 - dateWidth, 16 + 5 - dateSize.height / 2, dateWidth, dateSize.height});
    beforeTime->setTextColor(UIColor_Hex::colorWithHex(0x666666));
    beforeTime->setTextAlignment(NSTextAlignment::Right);
    content->addSubview(beforeTime);

    auto nameFont = UIFont::systemFontOfSize(12);
    const CGFloat nameHeight = nameLineHeight();
    peopleNameLabel = std::make_shared<UILabel>(CGRect{70, 16, W - 70 - (100 + 10), nameHeight});
    peopleNameLabel->setText(model->nickname);
    peopleNameLabel->setFont(nameFont);
    peopleNameLabel->setTextColor(UIColor::blackColor());
    peopleNameLabel->setNumberOfLines(1);
    peopleNameLabel->setLineBreakMode(NSLineBreakMode::ByTruncatingTail);
    content->addSubview(peopleNameLabel);

    const CGFloat below = std::floor(nameHeight + 15);
    content->addSubview(createLevelView({70, below + 5, 100, 14}, long(integerValue(model->teach_star))));

    contentLabel = makeContentLabel(model->content);
    markView(*contentLabel, BVTeacherCommitCellIds::content);
    const CGSize textSize = contentSize(*contentLabel);
    contentLabel->setFrame({70, below + 19, textSize.width, textSize.height});
    content->addSubview(contentLabel);

    const CGFloat height = rowHeight(textSize.height);
    content->setFrame({0, 0, W, height});
    setFrame({0, 0, W, height});
}

BVTeacherDiscussView::BVTeacherDiscussView(CGRect frame) : UIView(frame) {}

void BVTeacherDiscussView::refreshGetData() {
    infoDicussArray.clear();
    start = 0;
}

void BVTeacherDiscussView::getTeacherComments() {
    QMMyTeacherInfoServer::getTeacherCommontsInfo(
        QMTeacherEndpoints::CommentsPageParams{teacherId, start, kPageRows},
        guarded(this, [](BVTeacherDiscussView& self, const QMReply<QMTeacherCommentsModel>& reply) {
            self.receive(reply.model);
        }),
        nullptr);
}

void BVTeacherDiscussView::receive(const std::shared_ptr<QMTeacherCommentsModel>& reply) {
    teacherCommentsModel = reply;
    auto host = delegate.lock();
    if (!reply || !reply->hasData) {
        if (host) host->didReceiveCommentMsg(std::nullopt);
        return;
    }
    start += static_cast<long long>(reply->dataModel.size());
    infoDicussArray.insert(infoDicussArray.end(), reply->dataModel.begin(), reply->dataModel.end());
    if (host) host->didReceiveCommentMsg(reply->dataModel);
}

NSInteger BVTeacherDiscussView::discussTableViewNumberOfRowsInSection(UITableView&, NSInteger) const {
    return infoDicussArray.empty() ? 1 : NSInteger(infoDicussArray.size());
}

std::shared_ptr<UITableViewCell> BVTeacherDiscussView::discussTableViewCellForRowAtIndexPath(UITableView& tableView,
                                                                                             const NSIndexPath& indexPath) {
    auto cell = std::dynamic_pointer_cast<BVTeacherCommitTableViewCell>(tableView.dequeueReusableCellWithIdentifier(kCellIdentifier));
    if (!cell) cell = std::make_shared<BVTeacherCommitTableViewCell>(UITableViewCellStyle::Value1, kCellIdentifier);
    cell->selectionStyle = UITableViewCellSelectionStyle::None;
    auto content = cell->contentView();
    for (const auto& view : std::vector<std::shared_ptr<UIView>>(content->subviews())) view->removeFromSuperview();
    if (!infoDicussArray.empty()) {
        if (indexPath.row >= 0 && indexPath.row < NSInteger(infoDicussArray.size()))
            cell->setCellForModel(infoDicussArray[std::size_t(indexPath.row)]);
    } else {
        const CGRect b = bounds();
        cell->setFrame({b.origin.x, b.origin.y, b.size.width, kEmptyRowHeight});
        content->setFrame({0, 0, b.size.width, kEmptyRowHeight});
        createEmptyView(content);
    }
    return cell;
}

CGFloat BVTeacherDiscussView::discussTableViewHeightForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) {
    if (infoDicussArray.empty()) return kEmptyRowHeight;
    (void)tableView;
    if (indexPath.row < 0 || indexPath.row >= NSInteger(infoDicussArray.size())) return 0;
    const auto& review = infoDicussArray[std::size_t(indexPath.row)];
    return review ? BVTeacherCommitTableViewCell::heightForModel(*review) : 0;
}

void BVTeacherDiscussView::createEmptyView(const std::shared_ptr<UIView>& contentView) {
    const CGFloat W = BVUtil::screenWidth(), H = BVUtil::screenHeight();
    emptyMessageImageView = std::make_shared<UIImageView>(CGRect{W * 0.5 - 50, H * 0.5 - 200, 100, 100});
    markView(*emptyMessageImageView, BVTeacherDiscussIds::emptyImage);
    emptyMessageImageView->setImage(UIImage::imageNamed("no_review"));
    contentView->addSubview(emptyMessageImageView);
    emptyMessageLabel = std::make_shared<UILabel>(CGRect{0, emptyMessageImageView->frame().origin.y + 100,
                                                         contentView->bounds().size.width, 20});
    markView(*emptyMessageLabel, BVTeacherDiscussIds::emptyText);
    emptyMessageLabel->setText(QMLocalization::stringForKey("evaluate_Noreview"));
    emptyMessageLabel->setFont(UIFont::systemFontOfSize(16));
    emptyMessageLabel->setTextColor(UIColor::blackColor());
    emptyMessageLabel->setTextAlignment(NSTextAlignment::Center);
    contentView->addSubview(emptyMessageLabel);
}
