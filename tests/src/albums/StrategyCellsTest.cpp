// The strategy page's rows on their own: what each play status shows, where the taps of a
// locked, a free and an unlocked row go, a reused row's end button, and the description row's
// optional parts.
#include "platform/graphics/UIImage.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "src/albums/QMAlbumStrategyCells.h"
#include "src/albums/api/QMAlbumStrategyModels.h"
#include "src/foundation/controls/QMCircleProgressView.h"
#include "src/foundation/model/QMBaseModel.h"
#include "platform/core/Json.h"
#include "tests/support/ui/ScreenTest.h"

namespace {

class StrategyCellsTest : public ScreenTest {
protected:
    std::shared_ptr<QMAlbumStrategyItemTableViewCell> itemCell() {
        auto cell = QMAlbumStrategyItemTableViewCell::create(QMAlbumStrategyItemTableViewCell::kIdentifier);
        cell->setFrame({0, 0, 375, 81});
        cell->updateCellInfo(QMModelAdapter::modelOfClass<QMAlbumStrategyItemModel>(Json{{"id", 7}, {"strate_title", "发音要点"}, {"title", "Lesson 7"}}));
        cell->indexPath = NSIndexPath::indexPathForRow(3, 0);
        cell->layoutIfNeeded();
        return cell;
    }
    static std::string icon(const QMAlbumStrategyItemTableViewCell& cell) {
        auto image = cell.playIconImageView->image();
        return image ? image->name() : "";
    }
};

}  // namespace

TEST_F(StrategyCellsTest, EachPlayStatusShowsItsIconAndOthersLeaveTheRowAsItWas) {
    auto cell = itemCell();
    struct Case { long long status; const char* icon; float progress; bool spinning; };
    const std::vector<Case> cases = {
        {3, "guide_icon_bigpause", 0.5f, false}, {1, "guide_icon_bigloading", 0.5f, true}, {6, "guide_icon_bigloading", 0.5f, false},
        {4, "guide_icon_bigplay", 0.5f, false},  {0, "guide_icon_bigplay", 0.5f, false},    {5, "guide_icon_bigplay", 0.0f, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status);
        if (c.status != 5) cell->updatePlayerProgress(0.5);
        cell->setPlayStatus(c.status);
        EXPECT_EQ(cell->playStatus, c.status);
        EXPECT_EQ(icon(*cell), c.icon);
        EXPECT_FLOAT_EQ(cell->progressView->progress(), c.progress);
        EXPECT_EQ(cell->playIconImageView->layer().animationForKey("rotationAnimation") != nullptr, c.spinning);
    }
}

TEST_F(StrategyCellsTest, ALockedRowSendsEveryTapToTheBuyBlockAndAnOpenRowToItsOwn) {
    struct Case { bool locked, tryListen; std::vector<std::string> heard; };
    const std::vector<Case> cases = {
        {true, false, {"buy", "buy", "buy"}},
        {false, true, {"play 3", "detail", "course"}},
        {false, false, {"play 3", "detail", "course"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.locked) + std::to_string(c.tryListen));
        auto cell = itemCell();
        std::vector<std::string> heard;
        cell->touchPlayIconButtonBlock = [&](const auto& item, const NSIndexPath& ip) {
            EXPECT_EQ(item->identifier, 7);
            heard.push_back("play " + std::to_string(ip.row));
        };
        cell->touchDetailButtonBlock = [&](const auto&) { heard.push_back("detail"); };
        cell->touchCourseButtonBlock = [&](const auto&) { heard.push_back("course"); };
        cell->touchBuyButtonBlock = [&](const auto&) { heard.push_back("buy"); };
        cell->setDetailIsLocked(c.locked);
        if (c.tryListen) cell->setIsFirstTryListen(true);
        cell->onPlayIconButton();
        cell->onEntranceDetailButton();
        cell->didSelectCourseButton();
        EXPECT_EQ(heard, c.heard);
    }
}

TEST_F(StrategyCellsTest, AReusedRowFirstTakesItsLockStateWhichClearsTheEndButton) {
    auto cell = itemCell();
    auto image = [&] {
        auto i = cell->entranceDetailButton->imageForState(UIControlStateNormal);
        return i ? i->name() : "";
    };
    cell->setDetailIsLocked(true);
    EXPECT_EQ(image(), "guide_icon_lock");
    EXPECT_FALSE(cell->entranceDetailButton->isHidden());
    EXPECT_EQ(cell->entranceButtonWidthConstraint, 65);
    cell->setDetailIsLocked(false);
    cell->setIsFirstTryListen(true);
    EXPECT_EQ(image(), "");
    EXPECT_EQ(cell->entranceDetailButton->titleForState(UIControlStateNormal), "免费试听");
    EXPECT_FALSE(cell->entranceDetailButton->isHidden());
    // Reused for an item of a bought strategy: only the lock state is set.
    cell->setDetailIsLocked(false);
    cell->setIsFirstTryListen(false);
    EXPECT_EQ(cell->entranceDetailButton->titleForState(UIControlStateNormal).value_or(""), "");
    EXPECT_TRUE(cell->entranceDetailButton->isHidden());
    EXPECT_EQ(cell->entranceButtonWidthConstraint, 0);
}

TEST_F(StrategyCellsTest, ADescriptionRowWithoutSubHeadingTextOrPictureHasNoSpaceForThem) {
    auto cell = QMAlbumStrategyDescTableViewCell::create(QMAlbumStrategyDescTableViewCell::kIdentifier);
    auto bare = std::make_shared<QMAlbumStrategyDescItemModel>();
    bare->title = "课程目标";
    cell->updateCellInfo(bare);
    EXPECT_EQ(cell->subtitleTopConstraint, 0);
    EXPECT_EQ(cell->descTopConstraint, 0);
    EXPECT_EQ(cell->imageHeightConstraint, 0);
    EXPECT_TRUE(cell->iconImageView->isHidden());
    auto full = std::make_shared<QMAlbumStrategyDescItemModel>();
    full->subtitle = "为什么";
    full->desc = "因为";
    full->pic = "http://127.0.0.1:1/p.png";
    full->imageHeight = 172.5;
    cell->updateCellInfo(full);
    EXPECT_EQ(cell->subtitleTopConstraint, 15);
    EXPECT_EQ(cell->descTopConstraint, 10);
    EXPECT_EQ(cell->imageHeightConstraint, 172.5);
    EXPECT_FALSE(cell->iconImageView->isHidden());
}
