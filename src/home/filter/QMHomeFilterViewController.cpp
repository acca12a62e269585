#include "src/home/filter/QMHomeFilterViewController.h"

#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/core/Value.h"
#include "platform/graphics/UIColor.h"
#include "platform/graphics/UIImage.h"
#include "platform/sdk/analytics/Analytics.h"
#include "platform/store/FileIO.h"
#include "platform/store/NSBundle.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIWindow.h"
#include "platform/ui/kit/WebImage.h"
#include "src/foundation/style/QMLocalization.h"
#include "src/foundation/style/QMStyleSheet.h"
#include "src/home/api/QMHomeEndpoints.h"
#include "src/home/api/QMHomeFilterModels.h"
#include "src/net/QMEndpoint.h"

#include <cmath>

namespace {

constexpr const char* kHomeFilterCellId = "QMHomeFilterCollectionViewCell";
constexpr const char* kHomeFilterHeaderId = "QMHomeFilterCollectionSectionHeaderView";
enum : NSInteger { kHomeFilterLevels = 0, kHomeFilterMine = 1, kHomeFilterAddable = 2 };

bool homeFilterIsURL(const std::string& text) {
    const auto scheme = text.find("://");
    return scheme != std::string::npos && scheme > 0 && scheme + 3 < text.size();
}

std::vector<std::shared_ptr<QMHomeModuleCategoryModel>> homeFilterLevels() {
    std::vector<std::shared_ptr<QMHomeModuleCategoryModel>> out;
    auto path = NSBundle::mainBundle()->pathForResource("homefilterLevelConfig", "json");
    auto text = path ? FileIO::readText(*path) : std::nullopt;
    auto parsed = text ? parseJSON(*text) : std::nullopt;
    if (!parsed || !parsed->is_array()) {
        Log::error("the level list homefilterLevelConfig.json is missing or unreadable");
        return out;
    }
    for (const auto& level : *parsed)
        if (auto model = QMModelAdapter::modelOfClass<QMHomeModuleCategoryModel>(level)) out.push_back(model);
    return out;
}

}  // namespace

// --- cell and header ---

QMHomeFilterCollectionViewCell::QMHomeFilterCollectionViewCell(CGRect frame) : UICollectionViewCell(frame) {
    const auto style = QMStyleSheet::currentStyleSheet();
    setBackgroundColor(UIColor::whiteColor());
    iconImageView = std::make_shared<UIImageView>();
    iconImageView->contentMode = UIViewContentMode::ScaleAspectFit;
    contentView()->addSubview(iconImageView);
    titleLabel = std::make_shared<UILabel>();
    titleLabel->setFont(style->fontOfH3);
    titleLabel->setTextColor(style->color_5);
    titleLabel->setTextAlignment(NSTextAlignment::Center);
    contentView()->addSubview(titleLabel);
    addImageView = std::make_shared<UIImageView>();
    addImageView->setHidden(true);
    contentView()->addSubview(addImageView);
}

void QMHomeFilterCollectionViewCell::layoutSubviews() {
    UICollectionViewCell::layoutSubviews();
    const CGRect b = contentView()->bounds();
    iconImageView->setFrame({(b.size.width - 40) / 2, 15, 40, 40});
    titleLabel->setFrame({0, 62, b.size.width, 18});
    addImageView->setFrame({b.size.width - 26, 6, 20, 20});
}

QMHomeFilterCollectionSectionHeaderView::QMHomeFilterCollectionSectionHeaderView(CGRect frame) : UICollectionReusableView(frame) {
    const auto style = QMStyleSheet::currentStyleSheet();
    setBackgroundColor(style->color_9);
    titleLabel = std::make_shared<UILabel>();
    titleLabel->setFont(style->fontOfH2);
    titleLabel->setTextColor(style->color_4);
    addSubview(titleLabel);
    descLabel = std::make_shared<UILabel>();
    descLabel->setFont(style->fontOfH4);
    descLabel->setTextColor(style->color_5);
    addSubview(descLabel);
}

void QMHomeFilterCollectionSectionHeaderView::layoutSubviews() {
    UICollectionReusableView::layoutSubviews();
    const CGRect b = bounds();
    titleLabel->setFrame({15, 0, 120, b.size.height});
    descLabel->setFrame({135, 0, b.size.width - 150, b.size.height});
}

// --- the screen ---

void QMHomeFilterViewController::viewDidLoad() {
    QMCommonViewController::viewDidLoad();
    setupData();
    setupView();
    setupNavigationBarButtonItem();
    queryData();
}

void QMHomeFilterViewController::setupData() {
    levelItems = homeFilterLevels();
    myModulesItems.clear();
    addModulesItems.clear();
    dataModel = std::make_shared<QMHomeFilterDataModel>();
    levelSelectedIndexPath = NSIndexPath::indexPathForItem(0, kHomeFilterLevels);
}

void QMHomeFilterViewController::setupView() {
    const auto style = QMStyleSheet::currentStyleSheet();
    const CGFloat W = UIScreen::mainScreen()->bounds().size.width;
    layout = std::make_shared<ALiCollectionViewLayout>();
    layout->itemSize = {std::floor(static_cast<float>((W - 2) / 3)), 90};
    layout->minimumInteritemSpacing = 1;
    layout->minimumLineSpacing = 1;
    layout->sectionInset = {1, 0, 1, 0};
    layout->headerReferenceSize = {W, 35};
    layout->delegate = self<QMHomeFilterViewController>();
    collectionView = std::make_shared<UICollectionView>(view()->bounds(), layout);
    collectionView->setBackgroundColor(style->color_9);
    collectionView->alwaysBounceVertical = true;
    collectionView->allowsMultipleSelection = true;
    collectionView->registerClass(kHomeFilterCellId, [](const std::string&) { return std::make_shared<QMHomeFilterCollectionViewCell>(); });
    collectionView->registerSupplementaryClass(UICollectionElementKindSectionHeader, kHomeFilterHeaderId,
                                               [](const std::string&) { return std::make_shared<QMHomeFilterCollectionSectionHeaderView>(); });
    collectionView->setDataSourceAndDelegate(self<QMHomeFilterViewController>());
    view()->addSubview(collectionView);
}

void QMHomeFilterViewController::viewDidLayoutSubviews() {
    QMCommonViewController::viewDidLayoutSubviews();
    collectionView->setFrame(view()->bounds());
}

void QMHomeFilterViewController::setupNavigationBarButtonItem() {
    const auto style = QMStyleSheet::currentStyleSheet();
    editButton = UIButton::buttonWithType(UIButtonType::Custom);
    editButton->setFrame({0, 0, 44, 26});
    editButton->setTitle(std::string("管理"));
    editButton->contentHorizontalAlignment = UIControlContentHorizontalAlignment::Right;
    editButton->setTitleColor(style->color_1, UIControlStateNormal);
    editButton->setTitleColor(style->color_2, UIControlStateHighlighted);
    editButton->titleLabel()->setFont(style->fontOfH2);
    editButton->addTarget(self<QMHomeFilterViewController>(), &QMHomeFilterViewController::onEditButtonAction, UIControlEventTouchUpInside);
    setRightBarButtonItem(std::make_shared<UIBarButtonItem>(editButton));
    cancelButton = UIButton::buttonWithType(UIButtonType::Custom);
    cancelButton->setFrame({0, 0, 44, 26});
    cancelButton->setImage(UIImage::imageNamed("home_icon_cancel"), UIControlStateNormal);
    cancelButton->addTarget(self<QMHomeFilterViewController>(), &QMHomeFilterViewController::onCancelButtonAction, UIControlEventTouchUpInside);
    navigationItem()->setLeftBarButtonItems({UIBarButtonItem::fixedSpace(-15), std::make_shared<UIBarButtonItem>(cancelButton)});
}

void QMHomeFilterViewController::queryData() {
    startProgressHUD();
    QMHomeEndpoints::homeFilter.send(
        QMNoParams{},
        guarded(this, [](auto& page, const QMReply<QMHomeFilterDataModel>& reply) {
            auto loaded = reply.model;
            if (!reply.ok() || !loaded) {
                page.stopProgressHUD();
                page.showHUDHintWithText(QMLocalization::stringForKey("HUDLoadFailed"));
                return;
            }
            page.stopProgressHUD();
            page.dataModel = loaded;
            page.hasLoadedSetting = true;
            if (loaded->currentLevel > 0 && loaded->currentLevel < static_cast<long>(page.levelItems.size()))
                page.levelSelectedIndexPath = NSIndexPath::indexPathForItem(loaded->currentLevel, kHomeFilterLevels);
            page.myModulesItems.insert(page.myModulesItems.end(), loaded->useModules.begin(), loaded->useModules.end());
            page.addModulesItems.insert(page.addModulesItems.end(), loaded->otherModules.begin(), loaded->otherModules.end());
            page.collectionView->reloadData();
        }),
        guarded(this, [](auto& page, const QMNetReply&) {
            page.stopProgressHUD();
            page.showHUDHintWithText(QMLocalization::stringForKey("HUDLoadFailed"));
        }));
}

std::optional<std::string> QMHomeFilterViewController::toJSONData(const std::vector<std::shared_ptr<QMHomeModuleCategoryModel>>& modules) {
    Json array = Json::array();
    for (const auto& m : modules) {
        if (!m) continue;
        array.push_back({{"id", m->identifier}, {"module", m->module}, {"title", m->title}, {"icon", m->icon}, {"is_edit", m->isEdit}});
    }
    std::string text = prettyJSON(array);
    if (text.empty()) return std::nullopt;
    return text;
}

void QMHomeFilterViewController::uploadMyModuleSetting() {
    auto text = toJSONData(myModulesItems);
    if (!text) return;
    startProgressHUD();
    const QMHomeEndpoints::FilterSaveParams parameters{dataModel ? dataModel->currentLevel : 0, *text};
    QMHomeEndpoints::homeFilterSave.send(
        parameters,
        guarded(this, [](auto& page, const QMReply<QMRawData>& reply) {
            page.stopProgressHUD();
            page.showHUDHintWithText(reply.ok() ? "保存成功" : "保存失败");
        }),
        guarded(this, [](auto& page, const QMNetReply&) {
            page.stopProgressHUD();
            page.showHUDHintWithText(QMLocalization::stringForKey("HUDLoadFailed"));
        }));
}

void QMHomeFilterViewController::setViewIsEditing(bool editing) {
    isEditing = editing;
    layout->isEditing = editing;
    editButton->setTitle(std::string(editing ? "完成" : "管理"));
}

void QMHomeFilterViewController::onEditButtonAction() {
    if (!isEditing) {
        MobClick::event("home_filter_edit");
        setViewIsEditing(true);
    } else {
        MobClick::event("home_filter_finish");
        setViewIsEditing(false);
        if (isChanged) uploadMyModuleSetting();
    }
    collectionView->reloadData();
}

void QMHomeFilterViewController::onCancelButtonAction() {
    auto me = self<QMHomeFilterViewController>();
    dismissViewControllerAnimated(true, [me] {
        if (!me->isChanged) return;
        if (auto d = me->delegate.lock()) d->filterViewControllerDidChangeSetting(*me);
    });
}

// --- grid ---

NSInteger QMHomeFilterViewController::numberOfSectionsInCollectionView(UICollectionView&) { return 3; }

NSInteger QMHomeFilterViewController::collectionViewNumberOfItemsInSection(UICollectionView&, NSInteger section) {
    if (section == kHomeFilterLevels) return static_cast<NSInteger>(levelItems.size());
    if (section == kHomeFilterMine) return static_cast<NSInteger>(myModulesItems.size());
    return static_cast<NSInteger>(addModulesItems.size());
}

std::shared_ptr<UICollectionViewCell> QMHomeFilterViewController::collectionViewCellForItemAtIndexPath(UICollectionView& cv, const NSIndexPath& ip) {
    auto cell = std::dynamic_pointer_cast<QMHomeFilterCollectionViewCell>(cv.dequeueReusableCellWithReuseIdentifier(kHomeFilterCellId, ip));
    const auto& list = ip.section == kHomeFilterLevels ? levelItems : ip.section == kHomeFilterMine ? myModulesItems : addModulesItems;
    if (ip.item() < 0 || ip.item() >= static_cast<NSInteger>(list.size())) return cell;
    const auto& item = list[static_cast<std::size_t>(ip.item())];
    cell->item = item;
    cell->isLevel = ip.section == kHomeFilterLevels;
    cell->titleLabel->setText(item->title);
    if (cell->isLevel) {
        cell->currentSelected = ip.item() == levelSelectedIndexPath.item();
        cell->addImageView->setHidden(true);
        cell->iconImageView->setImage(UIImage::imageNamed(cell->currentSelected || cell->isSelected() ? item->module : item->icon));
        return cell;
    }
    cell->currentSelected = false;
    if (ip.section == kHomeFilterMine) {
        cell->addImageView->setImage(UIImage::imageNamed("home_icon_reduce"));
        cell->addImageView->setHidden(!(isEditing && item->isEdit == 1));
    } else {
        cell->addImageView->setImage(UIImage::imageNamed("home_icon_plus"));
        cell->addImageView->setHidden(!isEditing);
    }
    if (homeFilterIsURL(item->icon)) UIImageView_WebCache::setImageWithURL(cell->iconImageView, item->icon, UIImage::imageNamed("common_default_photo"));
    else cell->iconImageView->setImage(UIImage::imageNamed(item->icon));
    return cell;
}

std::shared_ptr<UICollectionReusableView> QMHomeFilterViewController::collectionViewViewForSupplementaryElementOfKind(UICollectionView& cv,
                                                                                                                   const std::string& kind,
                                                                                                                   const NSIndexPath& ip) {
    auto header = std::dynamic_pointer_cast<QMHomeFilterCollectionSectionHeaderView>(cv.dequeueReusableSupplementaryViewOfKind(kind, kHomeFilterHeaderId, ip));
    if (!header) return cv.dequeueReusableSupplementaryViewOfKind(kind, kHomeFilterHeaderId, ip);
    static const char* const kTitles[] = {"英语水平", "我的模块", "可添加模块"};
    header->titleLabel->setText(kTitles[std::min<NSInteger>(std::max<NSInteger>(ip.section, 0), 2)]);
    header->descLabel->setText(ip.section == kHomeFilterMine && isEditing ? "长按拖动可调整顺序" : "");
    return header;
}

void QMHomeFilterViewController::collectionViewDidSelectItemAtIndexPath(UICollectionView&, const NSIndexPath& ip) { didTapItem(ip); }

// A tap on an item the grid counts as selected comes as a deselection: the same tap.
void QMHomeFilterViewController::collectionViewDidDeselectItemAtIndexPath(UICollectionView&, const NSIndexPath& ip) { didTapItem(ip); }

void QMHomeFilterViewController::didTapItem(const NSIndexPath& ip) {
    if (ip.section == kHomeFilterLevels) {
        if (ip.item() < 0 || ip.item() >= static_cast<NSInteger>(levelItems.size())) return;
        isChanged = true;
        if (ip.item() == levelSelectedIndexPath.item()) return;
        // Before the setting has loaded a save would replace the server's modules with none.
        if (!hasLoadedSetting) {
            collectionView->deselectItemAtIndexPath(ip, false);
            showHUDHintWithText(QMLocalization::stringForKey("HUDLoadFailed"));
            return;
        }
        static const char* const kLevelEvents[] = {"home_filter_default", "home_filter_entry", "home_filter_junior",
                                                   "home_filter_middle",  "home_filter_high",  "home_filter_specialty"};
        if (ip.item() < 6) MobClick::event(kLevelEvents[ip.item()]);
        const NSIndexPath old = levelSelectedIndexPath;
        levelSelectedIndexPath = NSIndexPath::indexPathForItem(ip.item(), kHomeFilterLevels);
        dataModel->currentLevel = integerValue(levelItems[static_cast<std::size_t>(ip.item())]->identifier);
        collectionView->reloadItemsAtIndexPaths({old, levelSelectedIndexPath});
        uploadMyModuleSetting();
        return;
    }
    if (!isEditing) return;
    collectionView->deselectItemAtIndexPath(ip, false);
    isChanged = true;
    auto& from = ip.section == kHomeFilterMine ? myModulesItems : addModulesItems;
    auto& to = ip.section == kHomeFilterMine ? addModulesItems : myModulesItems;
    if (ip.item() < 0 || ip.item() >= static_cast<NSInteger>(from.size())) return;
    auto module = from[static_cast<std::size_t>(ip.item())];
    if (ip.section == kHomeFilterMine && module->isEdit == 0) return;   // fixed modules stay
    from.erase(from.begin() + ip.item());
    to.push_back(module);
    const NSInteger target = ip.section == kHomeFilterMine ? kHomeFilterAddable : kHomeFilterMine;
    if (auto cell = std::dynamic_pointer_cast<QMHomeFilterCollectionViewCell>(collectionView->cellForItemAtIndexPath(ip)))
        cell->addImageView->setImage(UIImage::imageNamed(target == kHomeFilterAddable ? "home_icon_plus" : "home_icon_reduce"));
    collectionView->moveItemAtIndexPath(ip, NSIndexPath::indexPathForItem(static_cast<NSInteger>(to.size()) - 1, target));
}

// --- dragging ---

std::optional<bool> QMHomeFilterViewController::ALiCollectionViewLayoutCanMoveItemAtIndexPath(ALiCollectionViewLayout&, const NSIndexPath& ip) {
    if (ip.section != kHomeFilterMine || ip.item() < 0 || ip.item() >= static_cast<NSInteger>(myModulesItems.size())) return false;
    return myModulesItems[static_cast<std::size_t>(ip.item())]->isEdit != 0;
}

void QMHomeFilterViewController::moveDataItem(const NSIndexPath& from, const NSIndexPath& to) {
    if (from.section != kHomeFilterMine || to.section != kHomeFilterMine) return;
    const auto n = static_cast<NSInteger>(myModulesItems.size());
    if (from.item() < 0 || from.item() >= n || to.item() < 0 || to.item() >= n) return;
    isChanged = true;
    auto module = myModulesItems[static_cast<std::size_t>(from.item())];
    myModulesItems.erase(myModulesItems.begin() + from.item());
    myModulesItems.insert(myModulesItems.begin() + to.item(), module);
}

void QMHomeFilterViewController::ALiCollectionViewLayoutDidChangeEditing(ALiCollectionViewLayout&, bool editing) {
    setViewIsEditing(editing);
    collectionView->reloadData();
}
