#include "src/groups/tasks/QMAddTaskCommitViewController.h"

#include "platform/core/Dispatch.h"
#include "platform/core/Format.h"
#include "platform/core/Json.h"
#include "platform/core/Utf16.h"
#include "platform/core/Value.h"
#include "platform/graphics/UIImage.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIGestureRecognizer.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UIKeyboard.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIScrollView.h"
#include "platform/ui/kit/AlertBlocks.h"
#include "src/foundation/categories/NSString+Enhanced.h"
#include "src/foundation/categories/UIColor+Hex.h"
#include "src/foundation/categories/UIImageView+QMDefaultPlaceholder.h"
#include "src/foundation/controls/QMPlaceholderTextView.h"
#include "src/foundation/style/QMLocalization.h"
#include "src/foundation/style/QMStyleSheet.h"
#include "src/foundation/utils/QMUtils.h"
#include "src/model/QMHotGroupModel.h"
#include "src/groups/api/QMTeamTaskService.h"
#include "src/groups/members/QMGroupChatMainViewController.h"
#include "src/groups/tasks/QMTeamTaskViewController.h"
#include "src/model/QMHomeCourseModel.h"
#include "src/media/QMLocalVideoPreviewViewController.h"
#include "src/groups/api/QMGroupEndpoints.h"
#include "src/studio/api/QMStudioEndpoints.h"

namespace {
constexpr std::size_t kGridCapacity = 6;
}  // namespace

// ---- grid cell ---------------------------------------------------------------------------------

QMAddTaskDetailCollectionViewCell::QMAddTaskDetailCollectionViewCell() : UICollectionViewCell(CGRectMake(0, 0, 100, 56)) {
    imageView = std::make_shared<UIImageView>();
    imageView->contentMode = UIViewContentMode::ScaleAspectFill;
    imageView->setClipsToBounds(true);
    imageView->setImage(UIImage::imageNamed("addbtn"));
    imageView->userInteractionEnabled = true;
    contentView()->addSubview(imageView);
    albumBtn = UIButton::buttonWithType(UIButtonType::Custom);
    albumBtn->setTitle(QMLocalization::stringForKey("album"));
    albumBtn->setTitleColor(UIColor::whiteColor());
    albumBtn->titleLabel()->setFont(QMStyleSheet::currentStyleSheet()->fontOfBoldH5);
    albumBtn->setBackgroundImage(UIImage::imageNamed("albumTag"));
    albumBtn->userInteractionEnabled = false;
    albumBtn->setHidden(true);
    contentView()->addSubview(albumBtn);
    deleteBtn = UIButton::buttonWithType(UIButtonType::Custom);
    deleteBtn->setBackgroundImage(UIImage::imageNamed("deleteBtn1"));
    deleteBtn->layer().cornerRadius = 11;
    deleteBtn->setBackgroundColor(UIColor::clearColor());
    deleteBtn->setHidden(true);
    contentView()->addSubview(deleteBtn);
}

std::shared_ptr<QMAddTaskDetailCollectionViewCell> QMAddTaskDetailCollectionViewCell::create() {
    auto cell = std::make_shared<QMAddTaskDetailCollectionViewCell>();
    std::weak_ptr<QMAddTaskDetailCollectionViewCell> weak = cell;
    cell->deleteBtn->addAction([weak] { if (auto c = weak.lock()) c->deleteTapped(); }, UIControlEventTouchUpInside);
    return cell;
}

void QMAddTaskDetailCollectionViewCell::setModel(const std::shared_ptr<QMHomeCourseModel>& value) {
    model = value;
    deleteBtn->setHidden(!value);
    albumBtn->setHidden(!value || value->isAlbum != 1);
}

void QMAddTaskDetailCollectionViewCell::deleteTapped() {
    if (courseMutableArray && courseMutableArray->size() > 1) {
        std::weak_ptr<QMAddTaskDetailCollectionViewCell> weak =
            self<QMAddTaskDetailCollectionViewCell>();
        UIAlertView_Blocks::showWithTitle("提示", "要删除该视频吗?", std::string("取消"), {"删除"},
                                          [weak](UIAlertView&, NSInteger index) {
                                              auto cell = weak.lock();
                                              if (cell && index == 1 && cell->block) cell->block(cell);
                                          });
        return;
    }
    if (lastBlock) lastBlock();
}

void QMAddTaskDetailCollectionViewCell::layoutSubviews() {
    UICollectionViewCell::layoutSubviews();
    const CGRect b = contentView()->bounds();
    imageView->setFrame(b);
    albumBtn->setFrame(CGRectMake(0, 0, 35, 20));
    deleteBtn->setFrame(CGRectMake(b.size.width - 5 - 22, 5, 22, 22));
}

// ---- screen ------------------------------------------------------------------------------------

void QMAddTaskCommitViewController::continueFromPicker(UINavigationController& nav, bool contest, const std::string& groupID,
                                                       std::function<void(const std::shared_ptr<QMHomeCourseModel>&)> removed) {
    if (contest) {
        for (const auto& screen : nav.viewControllers())
            if (std::string(screen->className()) == "QMDCVideoListViewController") {
                nav.popToViewController(screen, true);
                return;
            }
        return;
    }
    auto commit = std::make_shared<QMAddTaskCommitViewController>();
    commit->groupid = groupID;
    commit->taskMutableArray = QMSpecialTaskTools::specialTask();
    commit->refreshSelectedblock = std::move(removed);
    nav.pushViewController(commit, true);
}

CGSize QMAddTaskCommitViewController::itemSizeForScreenWidth(CGFloat w) {
    if (w <= 320) return CGSizeMake((w - 30) / 2, (w - 30) * 9 / 32);
    return CGSizeMake((w - 30) / 3, (w - 30) * 3 / 16);
}

CGFloat QMAddTaskCommitViewController::gridHeightForScreenWidth(CGFloat w) {
    if (w <= 320) return (w - 30) * 9 / 32 * 3 + 10;
    return (w - 30) * 3 / 16 * 2 + 5;
}

void QMAddTaskCommitViewController::viewDidLoad() {
    QMCommonViewController::viewDidLoad();
    teamTaskService = std::make_shared<QMTeamTaskService>();
    css = QMStyleSheet::currentStyleSheet();
    if (!taskMutableArray) taskMutableArray = QMSpecialTaskTools::specialTask();
    const CGFloat W = CGFloat(QMUtils::GetScreeWidth());
    const CGFloat screenHeight = CGFloat(QMUtils::GetScreeHeight());
    const CGRect bounds = view()->bounds();

    view()->setBackgroundColor(css->colorOfBackground);
    setTitle(QMLocalization::stringForKey("task_detail"));
    commitButton = UIButton::buttonWithType(UIButtonType::Custom);
    markView(*commitButton, QMAddTaskCommitIds::commitButton);
    commitButton->setFrame(CGRectMake(W - 60, 0, 50, 45));
    commitButton->setTitle(QMLocalization::stringForKey("commit"));
    commitButton->setTitleColor(css->colorOfMainTint);
    commitButton->setTitleColor(css->colorOfGreenButtonDisabled, UIControlStateDisabled);
    commitButton->titleLabel()->setFont(css->fontOfBoldH2);
    commitButton->addTarget(self<QMAddTaskCommitViewController>(), &QMAddTaskCommitViewController::commit, UIControlEventTouchUpInside);
    setRightBarButtonItem(std::make_shared<UIBarButtonItem>(std::static_pointer_cast<UIView>(commitButton)));

    const CGSize content = CGSizeMake(W, W > 320 ? bounds.size.height : 568);
    scrollView = std::make_shared<UIScrollView>(bounds);
    scrollView->autoresizingMask = UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight;
    scrollView->setContentSize(content);
    view()->addSubview(scrollView);
    contentView = std::make_shared<UIView>(CGRectMake(0, 0, content.width, content.height));
    contentView->setBackgroundColor(view()->backgroundColor());
    scrollView->addSubview(contentView);

    const CGFloat panelHeight = screenHeight / 3;
    auto panel = std::make_shared<UIView>(CGRectMake(0, 20, content.width, panelHeight));
    panel->setBackgroundColor(UIColor::whiteColor());
    contentView->addSubview(panel);
    taskTextView = QMPlaceholderTextView::create(CGRectMake(15, 0, content.width - 15, panelHeight));
    markView(*taskTextView, QMAddTaskCommitIds::taskText);
    taskTextView->setPlaceholder(QMLocalization::stringForKey("say_something_to_others"));
    taskTextView->textContainerInset.top = 15;
    taskTextView->setScrollEnabled(false);
    taskTextView->returnKeyType = UIReturnKeyType::Done;
    taskTextView->setFont(css->fontOfBoldH3);
    taskTextView->textColor = css->colorOfDarkText;
    taskTextView->setDelegate(self<QMAddTaskCommitViewController>());
    // The hint sits on the first line, where the typed text begins.
    taskTextView->placeholderLabel->setFrame(CGRectMake(3 + taskTextView->lineFragmentPadding, taskTextView->textContainerInset.top,
                                                        taskTextView->frame().size.width - 13 - taskTextView->lineFragmentPadding, 20));
    panel->addSubview(taskTextView);

    wordCountLabel = std::make_shared<UILabel>();
    markView(*wordCountLabel, QMAddTaskCommitIds::wordCount);
    wordCountLabel->setFont(css->fontOfH3);
    wordCountLabel->setTextColor(css->color_5);
    wordCountLabel->setTextAlignment(NSTextAlignment::Right);
    wordCountLabel->setText("0/120");
    wordCountLabel->setFrame(CGRectMake(CGRectGetMaxX(taskTextView->frame()) - 15.5 - 120, panelHeight - 15 - 18, 120, 18));
    panel->addSubview(wordCountLabel);

    auto layout = std::make_shared<UICollectionViewFlowLayout>();
    layout->minimumInteritemSpacing = 5;
    layout->minimumLineSpacing = 5;
    layout->itemSize = itemSizeForScreenWidth(W);
    collectionView = std::make_shared<UICollectionView>(
        CGRectMake(10, CGRectGetMaxY(panel->frame()) + 20, content.width - 20, gridHeightForScreenWidth(W)), layout);
    markView(*collectionView, QMAddTaskCommitIds::pictures);
    collectionView->setBackgroundColor(UIColor::clearColor());
    collectionView->setScrollEnabled(false);
    collectionView->registerClass(kItemIdentifier, [](const std::string&) -> std::shared_ptr<UICollectionViewCell> {
        return QMAddTaskDetailCollectionViewCell::create();
    });
    collectionView->setDataSourceAndDelegate(self<QMAddTaskCommitViewController>());
    contentView->addSubview(collectionView);

    endEditingTap = std::make_shared<UITapGestureRecognizer>();
    endEditingTap->addTarget(self<QMAddTaskCommitViewController>(), &QMAddTaskCommitViewController::endRemarkEditing);
}

void QMAddTaskCommitViewController::endRemarkEditing() { view()->endEditing(true); }

void QMAddTaskCommitViewController::viewWillAppear(bool animated) {
    QMCommonViewController::viewWillAppear(animated);
    collectionView->reloadData();
    setNavgationbarTitleColorToDefault();
    setClearNavigationBar(false);
    textObserver_ = NSNotificationCenter::defaultCenter().addObserver(
        UITextViewTextDidChangeNotification,
        guarded(this, [](QMAddTaskCommitViewController& s, const NSNotification&) { s.remarkDidChange(); }), taskTextView);
}

void QMAddTaskCommitViewController::viewWillDisappear(bool animated) {
    QMCommonViewController::viewWillDisappear(animated);
    textObserver_.reset();
}

void QMAddTaskCommitViewController::remarkDidChange() {
    std::size_t units = Utf16::length(taskTextView->text());
    if (units > kRemarkLimit) {
        showHUDHintWithText(QMLocalization::stringForKey("no_more_than_120"));
        // The cut keeps whole characters: an emoji across the limit goes as a whole.
        const std::string cut = Utf16::prefixFittingUnits(taskTextView->text(), kRemarkLimit);
        units = Utf16::length(cut);
        dispatch_async(dispatch_get_main_queue(), guarded(this, [cut](QMAddTaskCommitViewController& s) {
            s.view()->endEditing(true);
            s.taskTextView->setTextViewText(cut);
        }));
    }
    dispatch_async(dispatch_get_main_queue(), guarded(this, [units](QMAddTaskCommitViewController& s) {
        s.wordCountLabel->setText(format("%zi / 120", units));
    }));
}

void QMAddTaskCommitViewController::textViewDidBeginEditing(UITextView&) {
    taskTextView->placeholderLabel->setHidden(true);
    contentView->addGestureRecognizer(endEditingTap);
    if (QMUtils::GetScreeHeight() <= 480) scrollView->setContentOffset(CGPointZero, true);
}

void QMAddTaskCommitViewController::textViewDidEndEditing(UITextView&) {
    contentView->removeGestureRecognizer(endEditingTap);
    if (taskTextView->text().empty()) taskTextView->placeholderLabel->setHidden(false);
}

bool QMAddTaskCommitViewController::textViewShouldChangeTextInRange(UITextView&, NSRange, const std::string& text) {
    // The return key ends editing; its line break still goes into the remark.
    if (text == "\n") {
        dispatch_async(dispatch_get_main_queue(), guarded(this, [](QMAddTaskCommitViewController& s) { s.view()->endEditing(true); }));
    }
    return true;
}

NSInteger QMAddTaskCommitViewController::collectionViewNumberOfItemsInSection(UICollectionView&, NSInteger) {
    const std::size_t count = taskMutableArray ? taskMutableArray->size() : 0;
    return NSInteger(count < kGridCapacity ? count + 1 : kGridCapacity);
}

std::shared_ptr<UICollectionViewCell> QMAddTaskCommitViewController::collectionViewCellForItemAtIndexPath(UICollectionView& cv,
                                                                                                        const NSIndexPath& ip) {
    auto cell = std::static_pointer_cast<QMAddTaskDetailCollectionViewCell>(cv.dequeueReusableCellWithReuseIdentifier(kItemIdentifier, ip));
    cell->layer().borderWidth = 0.5;
    cell->layer().borderColor = UIColor_Hex::colorWithHexString("333333");
    cell->courseMutableArray = taskMutableArray;
    const std::size_t index = std::size_t(ip.row);
    if (index < taskMutableArray->size()) {
        const auto& row = (*taskMutableArray)[index];
        cell->setModel(row);
        UIImageView_QMDefaultPlaceholder::qm_setImageWithDefaultPlaceholderWithURL(cell->imageView, row->pic, CGSizeZero);
    } else {
        cell->setModel(nullptr);
        UIImageView_WebCache::cancelCurrentImageLoad(cell->imageView);
        cell->imageView->setImage(UIImage::imageNamed("addbtn"));
    }
    cell->block = guarded(this, [](QMAddTaskCommitViewController& s, const std::shared_ptr<QMAddTaskDetailCollectionViewCell>& c) {
        const auto& list = *s.taskMutableArray;
        for (std::size_t i = 0; i < list.size(); ++i) {
            if (list[i] == c->model) {
                s.removeCourseAtIndex(i);
                return;
            }
        }
    });
    cell->lastBlock = guarded(this, [](QMAddTaskCommitViewController& s) { s.showHUDHintWithText("至少保留1个视频"); });
    return cell;
}

void QMAddTaskCommitViewController::removeCourseAtIndex(std::size_t index) {
    if (index >= taskMutableArray->size()) return;
    const auto removed = (*taskMutableArray)[index];
    taskMutableArray->erase(taskMutableArray->begin() + long(index));
    collectionView->reloadData();
    if (refreshSelectedblock) refreshSelectedblock(removed);
}

void QMAddTaskCommitViewController::collectionViewDidSelectItemAtIndexPath(UICollectionView&, const NSIndexPath& ip) {
    const std::size_t index = std::size_t(ip.row);
    if (index < taskMutableArray->size()) {
        previewCourse((*taskMutableArray)[index]);
        return;
    }
    if (auto nav = navigationController()) nav->popViewControllerAnimated(true);
}

void QMAddTaskCommitViewController::previewCourse(const std::shared_ptr<QMHomeCourseModel>& row) {
    if (!row) return;
    startProgressHUD();
    teamTaskService->getTaskCourseDetailWithParams(
        QMCourseDetailParams{row->identifier},
        guarded(this, [](QMAddTaskCommitViewController& s, const QMReply<QMRawData>& reply) {
            s.stopProgressHUD();
            const Json& detail = reply.json();
            if (reply.ok() && detail.is_object()) {
                auto preview = std::make_shared<QMLocalVideoPreviewViewController>();
                preview->remoteVideoPath = stringValue(jsonAt(detail, "video"));
                if (auto nav = s.navigationController()) nav->pushViewController(preview, true);
                return;
            }
            if (!reply.ok()) s.showHUDErrorMessage(reply.msg.value_or(""));
        }),
        networkFailure());
}

void QMAddTaskCommitViewController::commit() {
    // One task per tap: the button waits for the reply and comes back only after a failure.
    if (!commitButton->isEnabled()) return;
    commitButton->setEnabled(false);
    startProgressHUD();
    std::string courseList;
    std::vector<std::string> pictures;
    std::vector<std::string> albumFlags;
    for (const auto& row : *taskMutableArray) {
        courseList += (courseList.empty() ? "" : ",") + row->identifier;
        pictures.push_back(row->pic.empty() ? "placeholderImage" : row->pic);
        albumFlags.push_back(row->isAlbum == 1 ? "1" : "0");
    }
    const std::string remark = taskTextView->text();
    const std::string title = NSString_Enhanced::stringToTrimWhiteSpace(remark).value_or(kDefaultTitle);
    teamTaskService->addTaskWithParams(
        QMGroupEndpoints::AddTaskParams{groupid, courseList, remark},
        guarded(this, [title, pictures, albumFlags](QMAddTaskCommitViewController& s, const QMReply<QMRawData>& reply) {
            s.stopProgressHUD();
            s.published(reply.status, stringValue(reply.json()), title, pictures, albumFlags);
        }),
        guarded(this, [](QMAddTaskCommitViewController& s, const QMNetReply&) {
            s.stopProgressHUD();
            s.commitButton->setEnabled(true);
            s.showHUDErrorMessage("加载失败，请检查网络");
        }));
}

void QMAddTaskCommitViewController::published(long status, const std::string& taskId, const std::string& title,
                                              const std::vector<std::string>& pictures, const std::vector<std::string>& albumFlags) {
    if (status != 1) {
        commitButton->setEnabled(true);
        showHUDErrorMessage("发布失败，请重试");
        return;
    }
    showHUDHintWithText(QMLocalization::stringForKey("add_task_success"));
    QMSpecialTaskTools::clearSpecialTask();
    auto nav = navigationController();
    if (!nav) return;
    // The task is announced in its own group only: the nearest main page of that group gets
    // the card and is shown; main pages of other groups further down get nothing.
    const auto stack = nav->viewControllers();
    for (auto it = stack.rbegin(); it != stack.rend(); ++it) {
        auto page = std::dynamic_pointer_cast<QMGroupChatMainViewController>(*it);
        if (!page || !page->groupModel || page->groupModel->identifier != groupid) continue;
        page->sendTaskMessage(taskId, title, pictures, groupid, albumFlags);
        nav->popToViewController(page, true);
        NSNotificationCenter::defaultCenter().post(kQMFinishedOneTaskNotification);
        return;
    }
}
