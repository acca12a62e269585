#pragma once
// The data and layout source of a module page's collection view: for each module it picks the
// cell and the items, the item size, the section insets, and the header and footer; it
// refreshes one module in place from a footer's refresh button; and it opens what a tap on an
// item, a more button, a channel entrance, a banner or an author's avatar leads to.
//
// The host screen forwards its data-source and flow-layout questions here. Pushed screens go on
// the host's navigation stack with the bottom bar hidden; screens that need a user show the
// login screen over the host instead.
#include "platform/core/JsonFwd.h"
#include "platform/core/Object.h"
#include "platform/ui/UICollectionView.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QMAdvertisementModel;
class QMHomeChannelEntranceModel;
class QMHomeSectionModel;
class UIViewController;

// What a module page offers its view model besides being a screen.
class QMHomeViewModelHost {
public:
    virtual ~QMHomeViewModelHost() = default;
    // Reloads the page (after a textbook was added, say).
    virtual void refrehData() = 0;
};

// The list kinds of the course list screen.
enum QMMoreCourseType : long {
    QMMoreCourseTypeCourse = 0,
    QMMoreCourseTypeAlbum = 1,
    QMMoreCourseTypeHotCourse = 4,
};

class QMHomeViewModel : public Object {
public:
    struct CellEntry {
        std::string identifier;
        CGSize size;
    };

    // `info`: sections to start with (the home page passes none and sets them later).
    static std::shared_ptr<QMHomeViewModel> create(const std::shared_ptr<UICollectionView>& collectionView,
                                                   const std::vector<std::shared_ptr<QMHomeSectionModel>>& info,
                                                   const std::shared_ptr<UIViewController>& delegate);
    virtual ~QMHomeViewModel() = default;
    // What every creation sets: the collection view, the delegate, the first sections and the
    // tile size for the screen's width.
    void setUp(const std::shared_ptr<UICollectionView>& collectionView, const std::vector<std::shared_ptr<QMHomeSectionModel>>& info,
               const std::shared_ptr<UIViewController>& delegate);

    std::weak_ptr<UICollectionView> collectionView;
    std::weak_ptr<UIViewController> delegate;
    CGSize itemSize{};   // a half-width tile, fixed at creation
    std::vector<std::shared_ptr<QMHomeSectionModel>> sectionModels;
    long long currentLevel = 0;
    std::optional<NSIndexPath> myAlbumIndexPath;
    std::function<void()> hideMyAlbumGuideViewBlock;

    void setSectionModels(std::vector<std::shared_ptr<QMHomeSectionModel>> sections) { sectionModels = std::move(sections); }
    void setCurrentLevel(long long level) { currentLevel = level; }
    void setMyAlbumIndexPath(std::optional<NSIndexPath> ip) { myAlbumIndexPath = ip; }
    void setHideMyAlbumGuideViewBlock(std::function<void()> block) { hideMyAlbumGuideViewBlock = std::move(block); }
    void cleanAllData() { sectionModels.clear(); }

    // The tile size of a half-width item on a screen `screenWidth` wide.
    static CGSize itemSizeForScreenWidth(CGFloat screenWidth);
    // Module name -> cell and item size, for the current screen width.
    std::map<std::string, CellEntry> cellInfo() const;

    NSInteger numberOfSections() const { return static_cast<NSInteger>(sectionModels.size()); }
    NSInteger numberOfItemsInSection(NSInteger section) const;
    // The items of a section; nothing for a module without cell.
    std::optional<std::vector<std::shared_ptr<Object>>> itemsForSection(NSInteger section) const;
    std::shared_ptr<Object> itemForIndexPath(const NSIndexPath& ip) const;
    std::shared_ptr<QMHomeSectionModel> sectionAt(NSInteger section) const;

    std::shared_ptr<UICollectionViewCell> cellForItemAtIndexPath(const NSIndexPath& ip);
    std::shared_ptr<UICollectionReusableView> viewForSupplementaryElementOfKind(const std::string& kind,
                                                                                const NSIndexPath& ip);
    CGSize sizeForItemAtIndexPath(const NSIndexPath& ip) const;
    UIEdgeInsets insetForSectionAtIndex(NSInteger section) const;
    CGSize referenceSizeForHeaderInSection(NSInteger section) const;
    CGSize referenceSizeForFooterInSection(NSInteger section) const;

    // Registers every cell, header and footer of the module pages in a collection view.
    static void registerViews(UICollectionView& collectionView);

    // Reloads one module ("home_indexmoduleRefresh") and puts it in place of its section.
    virtual void onRefreshButtonAction(const std::string& module, const std::string& identifier, const NSIndexPath& ip);

    // --- what taps open ---
    virtual void didSelectItemForIndexPath(const NSIndexPath& ip);
    virtual void onMoreButtonForSectionModel(const std::shared_ptr<QMHomeSectionModel>& section);
    void entranceChannelWithModel(const std::shared_ptr<QMHomeChannelEntranceModel>& entrance);
    // A banner slide's tap: the slide's own target.
    void bannerTapped(int bannerPage, const std::shared_ptr<Object>& item);
    void parseSliderModel(const std::shared_ptr<QMAdvertisementModel>& advert);
    void showPersonHomePageWithUID(const std::string& uid, const std::string& module);
    void showMoreTeachingMeterialListWithCategoryID(const std::string& categoryID);
    void showMoreCourseListCoureType(long type, const std::string& title, const std::string& categoryID);
    void showWebViewControllerWithItem(const std::shared_ptr<QMHomeChannelEntranceModel>& entrance);
    void showVIPAreaViewController();
    void showRankListViewController();
    void showClockInViewController();
    void pushViewController(const std::shared_ptr<UIViewController>& screen, bool animated);

protected:
    // The analytics event of a channel entrance tap (a page may send none).
    virtual void sendChannelEvent(const std::string& name) const;
    // Sets the header of a section (icon, title, the textbook module's more button).
    virtual void configureHeader(const std::shared_ptr<Object>& header, const std::shared_ptr<QMHomeSectionModel>& section,
                                 const NSIndexPath& ip);
    void configureCellCallbacks(const std::shared_ptr<UICollectionViewCell>& cell,
                                const std::shared_ptr<QMHomeSectionModel>& section);
    bool showLoginIfNeeded();
    // "home_video_<module>_<id>" with {"videoId": value}; a missing id reads "0".
    static void sendItemEvent(const std::shared_ptr<QMHomeSectionModel>& section, const std::string& videoId);
    void openAlbum(const std::string& albumID, const std::string& title);
    void lookUpAlbumAt(const std::string& url);
};
