#include "src/people/QMPersonHomePageViewModel.h"

#include "platform/graphics/UIFont.h"
#include "platform/store/NSUserDefaults.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UIWindow.h"
#include "src/foundation/categories/NSAttributedString+Height.h"
#include "src/model/QMDubCompetitionListModel.h"
#include "src/model/QMStrategyModels.h"
#include "src/model/QMHotGroupModel.h"
#include "src/model/QMTeacherCourseListModel.h"
#include "src/model/QMOtherPersonHomePagePersonModel.h"
#include "src/people/api/QMPhotoModel.h"
#include "src/model/QMHomeShowRecommendModel.h"
#include "src/foundation/controls/QMPersonHomePageSectionHeaderView.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr CGFloat kViewModelHeaderHeight = 40;
constexpr CGFloat kViewModelCollapsed = 0.001;
constexpr CGFloat kViewModelNoFooter = 0.1;

CGFloat viewModelScreenWidth() { return UIScreen::mainScreen()->bounds().size.width; }

std::string viewModelCountTitle(const char* title, long count) {
    return std::string(title) + "（" + std::to_string(count) + "）";
}

}  // namespace

QMPersonHomePageViewModel::QMPersonHomePageViewModel() { setupData(); }

void QMPersonHomePageViewModel::setupData() {
    signHeight = 16;
    albumCellHeight = std::ceil((viewModelScreenWidth() - 30 - 20) / 3) + 10;
}

bool QMPersonHomePageViewModel::reviewSwitchOn() {
    return NSUserDefaults::standardUserDefaults()->boolForKey("kQMAppNotReviewStatusKey");
}

void QMPersonHomePageViewModel::setPersonModel(const std::shared_ptr<QMOtherPersonHomePagePersonModel>& model) {
    personModel_ = model;
    if (model && !model->signature.empty()) {
        const CGSize size = NSString_Size::textSizeWithFont(model->signature, UIFont::systemFontOfSize(13),
                                                            {viewModelScreenWidth() - 100, 100000},
                                                            NSLineBreakMode::ByWordWrapping);
        signHeight = std::min<CGFloat>(std::max<CGFloat>(size.height, 16), 32) + 1;
    } else {
        signHeight = 16;
    }
}

void QMPersonHomePageViewModel::setTopWorkItems(const std::vector<std::shared_ptr<QMHomeShowRecommendModel>>* items) {
    if (items) {
        topDubbingNum = static_cast<long>(items->size());
        topWorksArray.insert(topWorksArray.end(), items->begin(), items->end());
    } else {
        topWorksArray.clear();
        topDubbingNum = 0;
    }
    normalDubbingNum = totalDubbingNum - topDubbingNum;
}

void QMPersonHomePageViewModel::addWorkItems(const std::vector<std::shared_ptr<QMHomeShowRecommendModel>>& items) {
    normalworksArray.insert(normalworksArray.end(), items.begin(), items.end());
}

void QMPersonHomePageViewModel::addAlbumItems(const std::vector<std::shared_ptr<QMPhotoModel>>& items) {
    albumsArray.insert(albumsArray.end(), items.begin(), items.end());
}

bool QMPersonHomePageViewModel::hasExistData(long tab) const {
    switch (tab) {
    case kTabWorks: return !topWorksArray.empty() || !normalworksArray.empty();
    case kTabInfo:
        return !madeStrategyArray.empty() || !boughtStrategyArray.empty() || !coursesArray.empty() ||
               !hostCompetitionArray.empty() || !groupsArray.empty();
    case kTabAlbum: return !albumsArray.empty();
    default: return false;
    }
}

long QMPersonHomePageViewModel::infoTotal(NSInteger section) const {
    switch (section) {
    case 1: return madeStrategyNum;
    case 2: return boughtStrategyNum;
    case 3: return courseNum;
    case 4: return hostCompetitionsNum;
    case 5: return groupNum;
    default: return 0;
    }
}

std::size_t QMPersonHomePageViewModel::infoCount(NSInteger section) const {
    switch (section) {
    case 0: return 1;
    case 1: return madeStrategyArray.size();
    case 2: return boughtStrategyArray.size();
    case 3: return coursesArray.size();
    case 4: return hostCompetitionArray.size();
    case 5: return groupsArray.size();
    default: return 0;
    }
}

NSInteger QMPersonHomePageViewModel::numberOfSectionsTabType(long tab) const {
    switch (tab) {
    case kTabWorks: return 2;
    case kTabInfo: return 6;
    case kTabAlbum: return albumsArray.empty() ? 0 : 1;
    default: return 0;
    }
}

NSInteger QMPersonHomePageViewModel::numberOfRowsForSection(NSInteger section, long tab) const {
    switch (tab) {
    case kTabWorks:
        if (section == 0) return static_cast<NSInteger>(topWorksArray.size());
        if (section == 1) return static_cast<NSInteger>(normalworksArray.size());
        return 0;
    case kTabInfo: return static_cast<NSInteger>(infoCount(section));
    case kTabAlbum: return section == 0 ? static_cast<NSInteger>((albumsArray.size() + 2) / 3) : 0;
    default: return 0;
    }
}

namespace {
template <class T> std::shared_ptr<Object> viewModelAt(const std::vector<std::shared_ptr<T>>& list, NSInteger row) {
    if (row < 0 || static_cast<std::size_t>(row) >= list.size()) return nullptr;
    return list[static_cast<std::size_t>(row)];
}
}  // namespace

std::shared_ptr<Object> QMPersonHomePageViewModel::itemForIndexPath(const NSIndexPath& indexPath, long tab) const {
    const NSInteger row = indexPath.row;
    switch (tab) {
    case kTabWorks:
        if (indexPath.section == 0) return viewModelAt(topWorksArray, row);
        if (indexPath.section == 1) return viewModelAt(normalworksArray, row);
        return nullptr;
    case kTabInfo:
        switch (indexPath.section) {
        case 0: return row == 0 ? std::static_pointer_cast<Object>(personModel_) : nullptr;
        case 1: return viewModelAt(madeStrategyArray, row);
        case 2: return viewModelAt(boughtStrategyArray, row);
        case 3: return viewModelAt(coursesArray, row);
        case 4: return viewModelAt(hostCompetitionArray, row);
        case 5: return viewModelAt(groupsArray, row);
        default: return nullptr;
        }
    case kTabAlbum: {
        if (indexPath.section != 0 || row < 0) return nullptr;
        const std::size_t first = static_cast<std::size_t>(row) * 3;
        if (first >= albumsArray.size()) return nullptr;
        auto albumRow = std::make_shared<QMPersonAlbumRow>();
        for (std::size_t i = first; i < std::min(first + 3, albumsArray.size()); ++i) albumRow->photos.push_back(albumsArray[i]);
        return albumRow;
    }
    default: return nullptr;
    }
}

CGFloat QMPersonHomePageViewModel::heightForRowAtIndexPath(const NSIndexPath& indexPath, long tab) const {
    switch (tab) {
    case kTabWorks: return 80;
    case kTabInfo: return indexPath.section == 0 ? signHeight + 90 : 80;
    case kTabAlbum: return albumCellHeight;
    default: return 65;
    }
}

CGFloat QMPersonHomePageViewModel::heightOfHeaderViewForSection(NSInteger section, long tab) const {
    switch (tab) {
    case kTabWorks:
        if (section == 0) return topWorksArray.empty() ? kViewModelCollapsed : kViewModelHeaderHeight;
        if (section == 1) return normalworksArray.empty() ? kViewModelCollapsed : kViewModelHeaderHeight;
        return kViewModelCollapsed;
    case kTabInfo:
        if (section == 0) return kViewModelHeaderHeight;
        return infoCount(section) > 0 ? kViewModelHeaderHeight : kViewModelCollapsed;
    case kTabAlbum: return kViewModelCollapsed;
    default: return kViewModelHeaderHeight;
    }
}

std::shared_ptr<UIView> QMPersonHomePageViewModel::headerViewForSection(UITableView& tableView, NSInteger section,
                                                                        long tab) const {
    std::string title;
    if (tab == kTabWorks) {
        const bool counts = reviewSwitchOn();
        if (section == 0 && !topWorksArray.empty())
            title = counts ? viewModelCountTitle("置顶配音", static_cast<long>(topWorksArray.size())) : "置顶配音";
        else if (section == 1 && !normalworksArray.empty())
            title = counts ? viewModelCountTitle("普通配音", totalDubbingNum - static_cast<long>(topWorksArray.size()))
                           : "普通配音";
        else return nullptr;
    } else if (tab == kTabInfo) {
        static const char* const kTitles[] = {"个人信息", "制作的攻略", "购买的攻略", "购买的课程", "举办的大赛", "加入的小组"};
        if (section < 0 || section > 5) return nullptr;
        if (section == 0) title = kTitles[0];
        else if (infoCount(section) > 0) title = viewModelCountTitle(kTitles[section], infoTotal(section));
        else return nullptr;
    } else {
        return nullptr;
    }
    auto header = std::dynamic_pointer_cast<QMPersonHomePageSectionHeaderView>(
        tableView.dequeueReusableHeaderFooterViewWithIdentifier("QMPersonHomePageSectionHeaderView"));
    if (!header) return nullptr;
    header->titleLabel->setText(title);
    return header;
}

CGFloat QMPersonHomePageViewModel::heightOfFooterViewForSection(NSInteger section, long tab) const {
    if (tab == kTabWorks) return section == 0 && !topWorksArray.empty() ? 15 : kViewModelNoFooter;
    if (tab == kTabInfo) {
        if (section == 0) return 15;
        const long total = infoTotal(section);
        if (total >= 3) return 60;
        if (total >= 1) return 15;
        return kViewModelNoFooter;
    }
    return kViewModelNoFooter;
}

std::shared_ptr<UIView> QMPersonHomePageViewModel::footerViewForSection(UITableView& tableView, NSInteger section, long tab) {
    if (tab != kTabInfo || section < 1 || section > 5 || infoTotal(section) < 3) return nullptr;
    auto footer = std::dynamic_pointer_cast<QMPersonInfoSectionFooterView>(
        tableView.dequeueReusableHeaderFooterViewWithIdentifier("QMPersonInfoSectionFooterView"));
    if (!footer) return nullptr;
    footer->setTopLineViewHidden(true);
    std::function<void()> QMPersonHomePageViewModel::*block = nullptr;
    switch (section) {
    case 1: block = &QMPersonHomePageViewModel::toMadeStrategyBlock; break;
    case 2: block = &QMPersonHomePageViewModel::toBoughtStrategyBlock; break;
    case 3: block = &QMPersonHomePageViewModel::showCourseListBlock; break;
    case 4: block = &QMPersonHomePageViewModel::toHostCompetitionBlock; break;
    default: block = &QMPersonHomePageViewModel::showGroupListBlock; break;
    }
    // The model is held weakly: once it is gone a tap does nothing. The callback is looked up
    // at tap time, so one cleared since does nothing either.
    footer->setToucButtonBlock(guarded(this, [block](auto& model, const std::shared_ptr<UIButton>&) {
        if (model.*block) (model.*block)();
    }));
    return footer;
}
