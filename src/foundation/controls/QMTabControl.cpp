#include "src/foundation/controls/QMTabControl.h"

#include "platform/ui/NSLayoutConstraint.h"
#include "src/foundation/style/QMStyleSheet.h"

QMTabControl::QMTabControl() { customInit(); }
QMTabControl::QMTabControl(CGRect frame) : TitleSegmentedControl(frame) { customInit(); }
QMTabControl::QMTabControl(std::vector<std::string> sectionTitles) : TitleSegmentedControl(std::move(sectionTitles)) { customInit(); }
QMTabControl::QMTabControl(std::vector<std::shared_ptr<UIImage>> sectionImages, std::vector<std::shared_ptr<UIImage>> sectionSelectedImages)
    : TitleSegmentedControl(std::move(sectionImages), std::move(sectionSelectedImages)) {
    customInit();
}
QMTabControl::QMTabControl(std::vector<std::shared_ptr<UIImage>> sectionImages, std::vector<std::shared_ptr<UIImage>> sectionSelectedImages,
                           std::vector<std::string> titlesForSections)
    : TitleSegmentedControl(std::move(sectionImages), std::move(sectionSelectedImages), std::move(titlesForSections)) {
    customInit();
}

void QMTabControl::customInit() {
    auto style = QMStyleSheet::currentStyleSheet();
    setSelectedSegmentIndex(0, false);
    setBackgroundColor(UIColor::whiteColor());
    shouldAnimateUserSelection = true;
    selectionStyle = SegmentedControlSelectionStyle::FullWidthStripe;
    selectionIndicatorLocation = SegmentedControlSelectionIndicatorLocation::Down;
    selectionIndicatorBoxOpacity = 0;
    selectionIndicatorColor = style->color_1;
    selectionIndicatorHeight = 2;
    segmentWidthStyle = SegmentedControlSegmentWidthStyle::Fixed;
    titleTextAttributes = {};
    titleTextAttributes.foregroundColor = style->color_5;
    titleTextAttributes.font = style->fontOfH1;
    selectedTitleTextAttributes = {};
    selectedTitleTextAttributes.foregroundColor = style->color_1;
    selectedTitleTextAttributes.font = style->fontOfBoldH1;
    prevSelectedSegmentIndex_ = -1;
}

// ---------------------------------------------------------------------------------------

QMCMTabControlView::QMCMTabControlView(CGRect frame, std::shared_ptr<QMTabControl> control)
    : UIView(frame), tabControl(std::move(control)) {}

std::shared_ptr<QMCMTabControlView> QMCMTabControlView::create(CGRect frame) {
    auto view = std::make_shared<QMCMTabControlView>(frame, std::make_shared<QMTabControl>(frame));
    view->setupView();
    return view;
}

std::shared_ptr<QMCMTabControlView> QMCMTabControlView::createWithSectionTitles(std::vector<std::string> titles, CGRect frame) {
    auto view = std::make_shared<QMCMTabControlView>(frame, std::make_shared<QMTabControl>(std::move(titles)));
    view->setupView();
    return view;
}

std::shared_ptr<QMCMTabControlView> QMCMTabControlView::createWithSectionImages(std::vector<std::shared_ptr<UIImage>> images,
                                                                                std::vector<std::shared_ptr<UIImage>> selectedImages,
                                                                                CGRect frame) {
    auto view = std::make_shared<QMCMTabControlView>(frame, std::make_shared<QMTabControl>(std::move(images), std::move(selectedImages)));
    view->setupView();
    return view;
}

std::shared_ptr<QMCMTabControlView> QMCMTabControlView::createWithSectionImages(std::vector<std::shared_ptr<UIImage>> images,
                                                                                std::vector<std::shared_ptr<UIImage>> selectedImages,
                                                                                std::vector<std::string> titles, CGRect frame) {
    auto view = std::make_shared<QMCMTabControlView>(
        frame, std::make_shared<QMTabControl>(std::move(images), std::move(selectedImages), std::move(titles)));
    view->setupView();
    return view;
}

void QMCMTabControlView::setupView() {
    auto style = QMStyleSheet::currentStyleSheet();
    setBackgroundColor(UIColor::whiteColor());
    topSeperatorLineView = std::make_shared<UIView>(CGRectZero);
    bottomSeperatorLineView = std::make_shared<UIView>(CGRectZero);
    markView(*topSeperatorLineView, QMTabRowIds::topLine);
    markView(*bottomSeperatorLineView, QMTabRowIds::bottomLine);
    topSeperatorLineView->setBackgroundColor(style->color_7);
    bottomSeperatorLineView->setBackgroundColor(style->color_7);
    addSubview(topSeperatorLineView);
    addSubview(bottomSeperatorLineView);
    markView(*tabControl, QMTabRowIds::control);
    addSubview(tabControl);
    horizonEgdeSpace_ = 0;
    bottomSeperatorHeight_ = 0.5;
    topSeperatorHeight_ = 0.5;
    setTopSeperatorHidden(false);
    setBottomSeperatorHidden(false);
    tabControl->shouldAnimateUserSelection = true;
    tabControl->addTarget(this,
                          &QMCMTabControlView::tabControlValueChanged, UIControlEventValueChanged);
    updateSubviewsLayout();
}

void QMCMTabControlView::replace(Constraints& old, Constraints fresh) {
    NSLayoutConstraint::deactivateConstraints(old);
    old = std::move(fresh);
    NSLayoutConstraint::activateConstraints(old);
}

void QMCMTabControlView::remakeTopConstraints() {
    auto me = self<UIView>();
    const auto& line = topSeperatorLineView;
    replace(topConstraints_, {leadingAnchor(line).constraintEqualToAnchor(leadingAnchor(me)),
                              trailingAnchor(line).constraintEqualToAnchor(trailingAnchor(me)),
                              topAnchor(line).constraintEqualToAnchor(topAnchor(me)),
                              heightAnchor(line).constraintEqualToConstant(topSeperatorHeight_)});
}

void QMCMTabControlView::remakeBottomConstraints() {
    auto me = self<UIView>();
    const auto& line = bottomSeperatorLineView;
    replace(bottomConstraints_, {leadingAnchor(line).constraintEqualToAnchor(leadingAnchor(me)),
                                 trailingAnchor(line).constraintEqualToAnchor(trailingAnchor(me)),
                                 bottomAnchor(line).constraintEqualToAnchor(bottomAnchor(me)),
                                 heightAnchor(line).constraintEqualToConstant(bottomSeperatorHeight_)});
}

void QMCMTabControlView::remakeControlConstraints() {
    auto me = self<UIView>();
    std::shared_ptr<UIView> control = tabControl;
    control->translatesAutoresizingMaskIntoConstraints = false;
    replace(controlConstraints_, {leadingAnchor(control).constraintEqualToAnchor(leadingAnchor(me), horizonEgdeSpace_),
                                  trailingAnchor(control).constraintEqualToAnchor(trailingAnchor(me), -horizonEgdeSpace_),
                                  topAnchor(control).constraintEqualToAnchor(bottomAnchor(topSeperatorLineView)),
                                  bottomAnchor(control).constraintEqualToAnchor(topAnchor(bottomSeperatorLineView))});
}

void QMCMTabControlView::updateSubviewsLayout() {
    // The hairlines are placed first: the control hangs between them.
    remakeTopConstraints();
    remakeBottomConstraints();
    remakeControlConstraints();
    setNeedsLayout();
}

void QMCMTabControlView::setTabControlViewSelectedIndex(NSInteger index) { tabControl->setSelectedSegmentIndex(index, true); }

NSInteger QMCMTabControlView::selectedSegmentIndex() const { return tabControl->selectedSegmentIndex(); }

void QMCMTabControlView::setHorizonEgdeSpace(double space) {
    horizonEgdeSpace_ = space;
    updateSubviewsLayout();
}

void QMCMTabControlView::setTopSeperatorHidden(bool hidden) {
    topSeperatorHidden_ = hidden;
    topSeperatorHeight_ = hidden ? 0 : 0.5;
    topSeperatorLineView->setHidden(hidden);
    remakeTopConstraints();
    // The control hangs from the hairlines, so its constraints are placed after theirs again.
    remakeControlConstraints();
    setNeedsLayout();
}

void QMCMTabControlView::setBottomSeperatorHidden(bool hidden) {
    bottomSeperatorHidden_ = hidden;
    bottomSeperatorHeight_ = hidden ? 0 : 0.5;
    bottomSeperatorLineView->setHidden(hidden);
    remakeBottomConstraints();
    // The control hangs from the hairlines, so its constraints are placed after theirs again.
    remakeControlConstraints();
    setNeedsLayout();
}

void QMCMTabControlView::tabControlValueChanged(const std::shared_ptr<QMTabControl>& sender) {
    if (tabControlDidChangeSelectedIndex && sender)
        tabControlDidChangeSelectedIndex(sender->selectedSegmentIndex(), sender->prevSelectedSegmentIndex());
}
