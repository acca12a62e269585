#include "src/teachers/voice/QMDubbingTeacherInfoHeaderView.h"

#include "platform/graphics/UIImage.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UILabel.h"
#include "src/foundation/controls/QMDirectionButton.h"
#include "src/foundation/controls/QMTabControl.h"
#include "src/foundation/style/QMLocalization.h"
#include "src/foundation/style/QMStyleSheet.h"

std::shared_ptr<QMDubbingTeacherInfoHeaderView> QMDubbingTeacherInfoHeaderView::create(CGRect frame) {
    auto header = std::make_shared<QMDubbingTeacherInfoHeaderView>(frame);
    header->setUp();
    return header;
}

QMDubbingTeacherInfoHeaderView::QMDubbingTeacherInfoHeaderView(CGRect frame) : UICollectionReusableView(frame) {}

void QMDubbingTeacherInfoHeaderView::setUp() {
    setBackgroundColor(UIColor::whiteColor());
    styleSheet = QMStyleSheet::defaultStyleSheet();
    const CGFloat w = bounds().size.width;

    searchButton = std::make_shared<QMDirectionButton>(CGRect{15, 7, w - 30, 32});
    markView(*searchButton, QMDubbingTeacherInfoHeaderIds::searchButton);
    searchButton->layer().cornerRadius = 16;
    searchButton->setBackgroundColor(styleSheet->colorOfBackground);
    searchButton->setImage(UIImage::imageNamed("search_icon"));
    searchButton->setTitle(QMLocalization::stringForKey("teacher_Chinese_searchTeacher"));
    searchButton->titleLabel()->setFont(styleSheet->fontOfBoldH3);
    searchButton->setTitleColor(styleSheet->color_5);
    searchButton->addAction(guarded(this, [](QMDubbingTeacherInfoHeaderView& header) {
                                if (auto target = header.delegate.lock()) target->teacherInfoHeaderViewDidClickSearch();
                            }),
                            UIControlEventTouchUpInside);
    addSubview(searchButton);

    tabControl = std::make_shared<QMTabControl>(std::vector<std::string>{QMLocalization::stringForKey("teacher_Chinese_allTeachers"),
                                                                         QMLocalization::stringForKey("teacher_Chinese_saveTeacher")});
    markView(*tabControl, QMDubbingTeacherInfoHeaderIds::tabs);
    tabControl->setFrame({0, 44, w, 44});
    tabControl->addAction(guarded(this, [](QMDubbingTeacherInfoHeaderView& header) { header.tabControlValueChanged(); }),
                          UIControlEventValueChanged);
    addSubview(tabControl);
}

void QMDubbingTeacherInfoHeaderView::layoutSubviews() {
    UICollectionReusableView::layoutSubviews();
    const CGFloat w = bounds().size.width;
    if (searchButton) searchButton->setFrame({15, 7, w - 30, 32});
    if (tabControl) tabControl->setFrame({0, 44, w, 44});
}

void QMDubbingTeacherInfoHeaderView::tabControlValueChanged() {
    const NSInteger index = tabControl->selectedSegmentIndex();
    if (index >= 0 && index != tabControl->prevSelectedSegmentIndex())
        if (auto target = delegate.lock()) target->teacherInfoHeaderViewDidChangeTabControlValue(index);
    tabControl->setPrevSelectedSegmentIndex(index);
}
