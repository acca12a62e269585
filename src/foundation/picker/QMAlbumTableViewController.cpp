#include "src/foundation/picker/QMAlbumTableViewController.h"

#include "platform/core/Format.h"
#include "platform/core/Value.h"
#include "platform/device/ALAssetsLibrary.h"
#include "platform/graphics/UIFont.h"
#include "platform/graphics/UIImage.h"
#include "platform/store/NSBundle.h"
#include "platform/ui/NSLayoutConstraint.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIWindow.h"
#include "src/foundation/picker/QMImageFlowViewController.h"
#include "src/foundation/picker/QMImagePickerController.h"
#include "src/foundation/picker/QMImagePickerSeletedData.h"
#include "src/foundation/picker/QMImagePickerStrings.h"
#include "src/foundation/picker/UIViewController+QMImagePicker.h"

#include <algorithm>

namespace {
constexpr const char* kAlbumCell = "QMAlbumCell";
}

std::shared_ptr<QMImagePickerController> QMAlbumTableViewController::picker() const {
    return std::dynamic_pointer_cast<QMImagePickerController>(navigationController());
}

unsigned long QMAlbumTableViewController::filterType() const {
    auto p = picker();
    return p ? p->filterType : 0;
}

std::shared_ptr<ALAssetsLibrary> QMAlbumTableViewController::assetsLibrary() {
    if (!library_) library_ = std::make_shared<ALAssetsLibrary>();
    return library_;
}

void QMAlbumTableViewController::loadView() {
    tableView_ = std::make_shared<UITableView>(UIScreen::mainScreen()->bounds(), UITableViewStyle::Plain);
    markView(*tableView_, QMAlbumListIds::list);
    setView(tableView_);
}

void QMAlbumTableViewController::viewDidLoad() {
    UIViewController::viewDidLoad();
    setupView();
    setupData();
    loadData();
}

void QMAlbumTableViewController::setupView() {
    setTitle(QMImagePickerLocalizedString("albumTitle"));
    UIViewController_QMImagePicker::createQMBarButtonItemAtPosition(*this, 1, QMImagePickerLocalizedString("cancel"),
                                                                    TargetAction::make(this, &QMAlbumTableViewController::cancelAction));
    tableView_->setDataSourceAndDelegate(this);
    tableView_->registerClass(kAlbumCell, [](const std::string& id) {
        return std::make_shared<UITableViewCell>(UITableViewCellStyle::Default, id);
    });
    tableView_->rowHeight = 64;
    tableView_->estimatedRowHeight = 64;
    // No separators below the last album.
    tableView_->setTableFooterView(std::make_shared<UIView>());
}

void QMAlbumTableViewController::setupData() {
    groupTypes = {ALAssetsGroupAlbum, ALAssetsGroupEvent, ALAssetsGroupFaces, ALAssetsGroupSavedPhotos};
    assetsGroups.clear();
}

void QMAlbumTableViewController::loadData() {
    loadAssetsGroupsWithTypes(groupTypes, guarded(this, [](auto& screen, std::vector<std::shared_ptr<ALAssetsGroup>> groups) {
        screen.assetsGroups = std::move(groups);
        QMImagePickerSeletedData::sharedPickerSelectedData()->addChildArrayWithGroup(screen.assetsGroups);
        screen.tableView_->reloadData();
    }));
}

void QMAlbumTableViewController::loadAssetsGroupsWithTypes(const std::vector<unsigned>& types,
                                                           std::function<void(std::vector<std::shared_ptr<ALAssetsGroup>>)> completion) {
    struct Gathering {
        std::vector<std::shared_ptr<ALAssetsGroup>> groups;
        std::size_t finished = 0;
    };
    auto gathering = std::make_shared<Gathering>();
    const std::size_t kinds = types.size();
    const ALAssetsFilter filter = QMAssetsFilterFromFilterType(filterType());
    for (unsigned type : types) {
        assetsLibrary()->enumerateGroupsWithTypes(
            type,
            [gathering, kinds, filter, completion](std::shared_ptr<ALAssetsGroup> group, bool&) {
                if (group) {
                    group->setAssetsFilter(filter);
                    if (group->numberOfAssets() > 0) gathering->groups.push_back(group);
                    return;
                }
                // The end of one kind; the list is complete when every kind has ended.
                if (++gathering->finished < kinds) return;
                std::stable_sort(gathering->groups.begin(), gathering->groups.end(),
                                 [](const auto& a, const auto& b) { return unsigned(a->type()) > unsigned(b->type()); });
                if (completion) completion(gathering->groups);
            },
            guarded(this, [](QMAlbumTableViewController& screen, const NSError&) {
                if (ALAssetsLibrary::authorizationStatus() != ALAuthorizationStatusAuthorized) screen.showUnAuthorizedTipsView();
            }));
    }
}

NSAttributedString QMAlbumTableViewController::albumTitle(const std::shared_ptr<ALAssetsGroup>& group) const {
    NSStringAttributes nameAttributes;
    nameAttributes.font = UIFont::systemFontOfSize(16);
    nameAttributes.foregroundColor = UIColor::blackColor();
    NSStringAttributes countAttributes;
    countAttributes.font = UIFont::systemFontOfSize(16);
    countAttributes.foregroundColor = UIColor::grayColor();
    NSAttributedString title(group->name(), nameAttributes);
    title.appendAttributedString(NSAttributedString(format("  (%@)", std::to_string(group->numberOfAssets())), countAttributes));
    return title;
}

void QMAlbumTableViewController::showUnAuthorizedTipsView() {
    auto notice = std::make_shared<UIView>(tableView_->frame());
    auto image = std::make_shared<UIImageView>(UIImage::imageNamed("image_unAuthorized"));
    image->translatesAutoresizingMaskIntoConstraints = false;
    notice->addSubview(image);
    auto label = std::make_shared<UILabel>();
    label->translatesAutoresizingMaskIntoConstraints = false;
    label->setTextColor(UIColor::blackColor());
    label->setFont(UIFont::systemFontOfSize(14));
    label->setTextAlignment(NSTextAlignment::Center);
    label->setNumberOfLines(0);
    label->setLineBreakMode(NSLineBreakMode::ByTruncatingTail);
    label->setBackgroundColor(UIColor::clearColor());
    const std::string tip = QMImagePickerVideoTalkText("UnAuthorizedTip");
    if (!tip.empty()) {
        const std::string appName = stringValue(NSBundle::mainBundle()->objectForInfoDictionaryKey("CFBundleDisplayName"));
        label->setText(format(tip, appName));
    }
    notice->addSubview(label);
    // The label's 60 points are a wish of lower priority than the edges.
    auto labelHeight = heightAnchor(label).constraintEqualToConstant(60);
    labelHeight->priority = 750;
    NSLayoutConstraint::activateConstraints({
        widthAnchor(image).constraintEqualToConstant(130),
        centerXAnchor(image).constraintEqualToAnchor(centerXAnchor(notice)),
        topAnchor(image).constraintEqualToAnchor(topAnchor(notice), 120),
        topAnchor(label).constraintEqualToAnchor(bottomAnchor(image), 30),
        leadingAnchor(label).constraintEqualToAnchor(leadingAnchor(notice), 33),
        trailingAnchor(label).constraintEqualToAnchor(trailingAnchor(notice), -33),
        labelHeight,
    });
    tableView_->backgroundView = notice;
    tableView_->addSubview(notice);
    tableView_->sendSubviewToBack(notice);
}

void QMAlbumTableViewController::cancelAction() {
    if (auto p = picker()) p->cancel();
}

NSInteger QMAlbumTableViewController::tableViewNumberOfRowsInSection(UITableView&, NSInteger) { return NSInteger(assetsGroups.size()); }

std::shared_ptr<UITableViewCell> QMAlbumTableViewController::tableViewCellForRowAtIndexPath(UITableView& tableView,
                                                                                           const NSIndexPath& indexPath) {
    auto cell = tableView.dequeueReusableCellWithIdentifier(kAlbumCell, indexPath);
    const auto& group = assetsGroups[std::size_t(indexPath.row)];
    cell->accessoryType = UITableViewCellAccessoryType::DisclosureIndicator;
    cell->textLabel()->setAttributedText(albumTitle(group));
    // The poster is the album's last item under the filter.
    const long count = group->numberOfAssets();
    std::shared_ptr<UIImage> poster;
    group->enumerateAssetsUsingBlock([&](std::shared_ptr<ALAsset> asset, long index, bool& stop) {
        if (asset && index == count - 1) {
            poster = asset->thumbnail();
            stop = true;
        }
    });
    cell->imageView()->setImage(poster);
    return cell;
}

std::optional<CGFloat> QMAlbumTableViewController::tableViewHeightForRowAtIndexPath(UITableView&, const NSIndexPath&) { return 64; }

void QMAlbumTableViewController::tableViewDidSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) {
    const auto& group = assetsGroups[std::size_t(indexPath.row)];
    auto grid = std::make_shared<QMImageFlowViewController>(group->url());
    grid->seletedIndex = long(indexPath.row);
    if (auto nav = navigationController()) nav->pushViewController(grid, true);
    tableView.deselectRowAtIndexPath(indexPath, true);
}
