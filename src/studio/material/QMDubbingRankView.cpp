#include "src/studio/material/QMDubbingRankView.h"

#include "platform/core/Format.h"
#include "platform/graphics/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "src/foundation/categories/UIImageView+QMDefaultPlaceholder.h"
#include "src/foundation/style/QMStyleSheet.h"
#include "src/foundation/categories/UIView+QM.h"
#include "src/model/QMHomeShowRecommendModel.h"

namespace {
const char* const kRankCell = "rankTableViewCellIdentifier";
}  // namespace

std::shared_ptr<QMDubbingRankTableViewCell> QMDubbingRankTableViewCell::create(const std::string& reuseIdentifier) {
    auto cell = std::make_shared<QMDubbingRankTableViewCell>(UITableViewCellStyle::Default, reuseIdentifier);
    cell->css = QMStyleSheet::currentStyleSheet();
    auto content = cell->contentView();
    cell->rankingImageView = std::make_shared<UIImageView>();
    markView(*cell->rankingImageView, QMDubbingRankCellIds::medal);
    content->addSubview(cell->rankingImageView);
    cell->rankingLabel = UIView_Utils::addLabel(content, cell->css->fontOfH1, cell->css->color_3);
    cell->rankingLabel->setTextAlignment(NSTextAlignment::Center);
    markView(*cell->rankingLabel, QMDubbingRankCellIds::place);
    cell->avatarImageView = std::make_shared<UIImageView>();
    content->addSubview(cell->avatarImageView);
    cell->nameLabel = UIView_Utils::addLabel(content, cell->css->fontOfH4, cell->css->color_3);
    markView(*cell->nameLabel, QMDubbingRankCellIds::name);
    cell->timeLabel = UIView_Utils::addLabel(content, cell->css->fontOfH5, cell->css->color_5);
    cell->priseCountLabel = UIView_Utils::addLabel(content, cell->css->fontOfH5, cell->css->color_5);
    cell->priseCountLabel->setTextAlignment(NSTextAlignment::Right);
    return cell;
}

void QMDubbingRankTableViewCell::layoutSubviews() {
    UITableViewCell::layoutSubviews();
    const double w = bounds().size.width;
    rankingImageView->setFrame({15, 18, 22, 24});
    rankingLabel->setFrame({10, 20, 32, 20});
    avatarImageView->setFrame({52, 10, 40, 40});
    nameLabel->setFrame({102, 12, w - 200, 18});
    timeLabel->setFrame({102, 33, w - 200, 14});
    priseCountLabel->setFrame({w - 95, 22, 80, 16});
}

std::string QMDubbingRankTableViewCell::supportsToString(long supports) {
    if (supports < 10000) return format("%ld", supports);
    return format("%.2f万", double(float(supports) / 10000.0f));
}

void QMDubbingRankTableViewCell::updateViewWithModel(const std::shared_ptr<QMHomeShowRecommendModel>& work, long index) {
    model = work;
    static const char* const kMedals[] = {"dubbing_icon_gold", "dubbing_icon_silver", "dubbing_icon_copper"};
    const bool medal = index >= 0 && index < 3;
    rankingImageView->setHidden(!medal);
    rankingLabel->setHidden(medal);
    if (medal) rankingImageView->setImage(UIImage::imageNamed(kMedals[index]));
    else rankingLabel->setText(format("%ld", index + 1));
    if (!work) return;
    UIImageView_QMDefaultPlaceholder::qm_setHeaderImageWithCircle(avatarImageView, work->avatar);
    nameLabel->setText(work->nickname);
    priseCountLabel->setText(supportsToString(work->supports));
    timeLabel->setText(work->createTime);
}

std::shared_ptr<QMDubbingRankView> QMDubbingRankView::create() {
    auto view = std::make_shared<QMDubbingRankView>();
    auto css = QMStyleSheet::currentStyleSheet();
    view->setBackgroundColor(UIColor::whiteColor());
    view->setClipsToBounds(true);
    view->titleLabel = std::make_shared<UILabel>();
    view->titleLabel->setFont(css->fontOfH2);
    view->titleLabel->setTextColor(css->color_3);
    view->titleLabel->setText("本篇排行");
    view->addSubview(view->titleLabel);
    view->tableView = std::make_shared<UITableView>(CGRectZero, UITableViewStyle::Plain);
    markView(*view->tableView, QMDubbingRankIds::list);
    view->tableView->registerClass(kRankCell, [](const std::string& id) {
        return std::static_pointer_cast<UITableViewCell>(QMDubbingRankTableViewCell::create(id));
    });
    view->tableView->rowHeight = 60;
    view->tableView->setScrollEnabled(false);
    view->tableView->setDataSourceAndDelegate(view);
    view->addSubview(view->tableView);
    return view;
}

void QMDubbingRankView::layoutSubviews() {
    UIView::layoutSubviews();
    const double w = bounds().size.width, h = bounds().size.height;
    titleLabel->setFrame({15, 10, w - 30, 20});
    tableView->setFrame({0, 38, w, std::max(0.0, h - 38)});
}

double QMDubbingRankView::getRankHeightWithDubberCount(long count) { return double(float(count) * 60.0f + 38.0f); }

void QMDubbingRankView::setViewWithRankList(const std::vector<std::shared_ptr<QMHomeShowRecommendModel>>& list) {
    rankList = list;
    tableView->reloadData();
}

NSInteger QMDubbingRankView::tableViewNumberOfRowsInSection(UITableView&, NSInteger) { return NSInteger(rankList.size()); }

std::shared_ptr<UITableViewCell> QMDubbingRankView::tableViewCellForRowAtIndexPath(UITableView& table, const NSIndexPath& indexPath) {
    auto cell = std::dynamic_pointer_cast<QMDubbingRankTableViewCell>(table.dequeueReusableCellWithIdentifier(kRankCell, indexPath));
    if (!cell || std::size_t(indexPath.row) >= rankList.size()) return cell;
    cell->updateViewWithModel(rankList[std::size_t(indexPath.row)], indexPath.row);
    // No separator under the last row.
    if (std::size_t(indexPath.row) + 1 == rankList.size()) {
        const double half = table.bounds().size.width / 2;
        cell->separatorInset = {0, half, 0, half};
    } else {
        cell->separatorInset = table.separatorInset;
    }
    return cell;
}

void QMDubbingRankView::tableViewDidSelectRowAtIndexPath(UITableView& table, const NSIndexPath& indexPath) {
    if (toDubbingCommentBlock && std::size_t(indexPath.row) < rankList.size()) toDubbingCommentBlock(rankList[std::size_t(indexPath.row)]->identifier);
    table.deselectRowAtIndexPath(indexPath, true);
}
