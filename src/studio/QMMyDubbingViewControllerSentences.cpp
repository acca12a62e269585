// The recording screen's sentence list: the sentence records built from the subtitle rows, the
// styled texts and heights of the rows, the cells and their callbacks, the target sentence,
// the snap of the list, the first-use guides and the microphone check.
#include "platform/graphics/CGContext.h"
#include "src/studio/QMMyDubbingViewController.h"

#include "platform/core/Dispatch.h"
#include "platform/core/Format.h"
#include "platform/core/Transliterate.h"
#include "platform/graphics/NSAttributedString.h"
#include "platform/graphics/UIImage.h"
#include "platform/media/AVAudioSession.h"
#include "platform/store/NSUserDefaults.h"
#include "platform/ui/NSLayoutConstraint.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UITextView.h"
#include "platform/ui/UIWindow.h"
#include "src/foundation/controls/QMFunctionGuideView.h"
#include "src/foundation/categories/UITextView+Extras.h"
#include "src/foundation/controls/RecordButton.h"
#include "src/foundation/store/QMDiskDocumentsManager.h"
#include "src/foundation/style/QMStyleSheet.h"
#include "src/foundation/utils/QMUtils.h"
#include "src/media/player/QMVideoPlayerView.h"
#include "src/studio/api/QMDubEvaluationChivoxTextConverter.h"
#include "src/studio/api/QMDubEvaluationScoreModel.h"
#include "src/studio/api/QMDubbingModel.h"
#include "src/studio/api/QMRecodModel.h"
#include "src/studio/recording/QMDubbingTableViewCell.h"

#include <algorithm>
#include <limits>

namespace {

constexpr const char* kSentencesRowIdentifier = "myDubbingTableView";
constexpr const char* kSentencesComposeIdentifier = "myDubbingCompostButton";
constexpr double kSentencesAspect = 1.777777777;

// The space below the clip.
double sentencesRoom() {
    const CGSize screen = UIScreen::mainScreen()->bounds().size;
    return screen.height - screen.width / kSentencesAspect;
}

std::string sentencesReplaceAll(std::string text, const std::string& from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
    return text;
}

NSStringAttributes sentencesStyle(const UIFontPtr& font, const UIColor& color) {
    NSStringAttributes attributes;
    NSParagraphStyle paragraph;
    paragraph.lineSpacing = 5;
    attributes.paragraphStyle = paragraph;
    attributes.font = font;
    attributes.foregroundColor = color;
    return attributes;
}

bool sentencesGuideDone(const char* key) { return NSUserDefaults::standardUserDefaults()->boolForKey(key); }

}  // namespace

// --- records ---

void QMMyDubbingViewController::buildSentenceModels(const std::vector<SrtBlock>& rows) {
    const long c = session.dubbingModel ? session.dubbingModel->canEvaluate : 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        auto record = QMRecodModel::recordFromBlock(rows[i], *session.dubbingModel, rows.size());
        if (c > 0 && c <= 4 && !record->enText.empty()) record->chivoxText = chivoxConverter->convertString(record->enText);
        if (!record->enText.empty()) {
            record->attributedEnString = std::make_shared<NSAttributedString>(makeAttributedEnString(record->enText, record->evaluateType));
            record->enHeight = calculateAttributedEnHeight(*record->attributedEnString);
        }
        if (record->chText && !record->chText->empty()) {
            record->attributedCnString = std::make_shared<NSAttributedString>(makeAttributedCnString(*record->chText));
            record->cnHeight = calculateAttributedCnHeight(*record->attributedCnString);
            record->fullHeight = calculateFullHeightWithEnString(
                record->attributedEnString ? *record->attributedEnString : NSAttributedString(), *record->attributedCnString);
        } else {
            record->fullHeight = record->enHeight;
        }
        if (draftSentenceScore.is_object() && !draftSentenceScore.empty()) record->score = makeScoreModelsWithDraft(std::int64_t(i));
        dataSource.push_back(record);
    }
    tableView->reloadData();
    if (!sentencesGuideDone("kFirstInstall_Words_Guide") && !dataSource.empty()) initGuideView();
    intTargetCell();
}

NSAttributedString QMMyDubbingViewController::makeAttributedEnString(const std::string& text, std::uint64_t needReplacePunctuation) const {
    std::string line = text;
    if (needReplacePunctuation != 0) {
        line = Transliterate::fullWidthToHalfWidth(line);
        line = sentencesReplaceAll(line, "\uFF61", ".");
        line = sentencesReplaceAll(line, "\u2026", "...");
        line = sentencesReplaceAll(line, "\uFF64", ",");
        line = sentencesReplaceAll(line, "/r", "/n");
    }
    return NSAttributedString(line, sentencesStyle(css->fontOfH2, css->color_3));
}

NSAttributedString QMMyDubbingViewController::makeAttributedCnString(const std::string& text) const {
    return NSAttributedString(format("\n\n%@", text), sentencesStyle(css->fontOfH3, css->color_5));
}

double QMMyDubbingViewController::textHeight(const NSAttributedString& text) const {
    UITextView measure(CGRect{0, 0, double(QMUtils::GetScreeWidth() - 61), 10});
    measure.setAttributedText(text);
    return measure.sizeThatFits({double(QMUtils::GetScreeWidth() - 61), std::numeric_limits<double>::max()}).height;
}

double QMMyDubbingViewController::calculateAttributedEnHeight(const NSAttributedString& text) const { return textHeight(text); }
double QMMyDubbingViewController::calculateAttributedCnHeight(const NSAttributedString& text) const { return textHeight(text); }

double QMMyDubbingViewController::calculateFullHeightWithEnString(const NSAttributedString& en, const NSAttributedString& cn) const {
    NSAttributedString both = en;
    both.appendAttributedString(cn);
    return textHeight(both);
}

// --- table ---

NSInteger QMMyDubbingViewController::tableViewNumberOfRowsInSection(UITableView&, NSInteger) {
    if (!subtileArray) return 0;
    return NSInteger(subtileArray->size()) + 1;
}

std::optional<CGFloat> QMMyDubbingViewController::tableViewHeightForRowAtIndexPath(UITableView&, const NSIndexPath& indexPath) {
    const double room = sentencesRoom();
    const std::size_t row = std::size_t(indexPath.row);
    if (row < dataSource.size()) {
        auto& record = *dataSource[row];
        const double h = record.fullHeight + 155;
        if (h < room - 20) {
            record.needScrollText = false;
            return std::max(0.0, h);
        }
        record.needScrollText = true;
        return std::max(0.0, room - 20);
    }
    return std::max(0.0, room);
}

std::shared_ptr<UITableViewCell> QMMyDubbingViewController::tableViewCellForRowAtIndexPath(UITableView& table, const NSIndexPath& indexPath) {
    const std::size_t row = std::size_t(indexPath.row);
    if (subtileArray && row < subtileArray->size()) {
        auto cell = std::dynamic_pointer_cast<QMDubbingTableViewCell>(table.dequeueReusableCellWithIdentifier(kSentencesRowIdentifier));
        if (!cell) {
            cell = QMDubbingTableViewCell::create(kSentencesRowIdentifier);
            cell->courseDubbingId = session.dubbingModel ? session.dubbingModel->couserDubbingId : std::string();
            cell->selectionStyle = UITableViewCellSelectionStyle::None;
        }
        if (row < dataSource.size()) {
            auto record = dataSource[row];
            // The target's cell handed to another line is the target no more: the line at
            // the top is chosen again once the table has its cells.
            if (cell == targetCell && cell->recordModel != record) setTargetCell(nullptr);
            cell->cellIndex = long(row);
            cell->setNeedEvaluate(true);
            cell->setRecordModel(record);
            record->soureVideoPath = videoNameFilePath;
            record->destVideoPath = destVideoFilePath;
            cell->setFzDiskCacheManager(qmDiskCacheManager);
            cell->setDubbingData(record);
            cell->setRootTable(tableView);
            cell->setFzVideoPlayView(qmVideoplayerView);
            std::weak_ptr<QMDubbingTableViewCell> weakCell = cell;
            const NSIndexPath path = indexPath;
            cell->backgroundBlock = guarded(this, [weakCell, path](auto& screen) {
                if (auto tapped = weakCell.lock()) screen.makeTargetFromTap(path, tapped);
            });
            cell->scrollBlock = guarded(this, [path](auto& screen, bool next) {
                if (next) {
                    if (path.row + 1 < screen.tableViewNumberOfRowsInSection(*screen.tableView, 0))
                        screen.tableView->scrollToRowAtIndexPath(NSIndexPath::indexPathForRow(path.row + 1, 0), UITableViewScrollPosition::Top, true);
                } else if (path.row >= 1) {
                    screen.tableView->scrollToRowAtIndexPath(NSIndexPath::indexPathForRow(path.row - 1, 0), UITableViewScrollPosition::Top, true);
                }
            });
            cell->evaluateStatusBlock = guarded(this, [](auto& screen, unsigned long status, const std::string& message) {
                if (status == 8) screen.showHUDHintWithText(message);
            });
            cell->findRecordAndSetScoreBlock = guarded(this, [](auto& screen, const std::shared_ptr<QMDubEvaluationScoreModel>& score) {
                screen.findRecordModelAndSetScore(score);
            });
            cell->showPlayButtonBlcok = nullptr;
            if (row == 0 && !sentencesGuideDone("kFirstInstall_PlayVoice_Guide")) {
                cell->showPlayButtonBlcok = guarded(this, [](auto& screen) { screen.initPlayGuideView(); });
            }
        }
        cell->recordButton->tag = NSInteger(row);
        return cell;
    }
    auto cell = table.dequeueReusableCellWithIdentifier(kSentencesComposeIdentifier);
    if (!cell) {
        cell = std::make_shared<UITableViewCell>(UITableViewCellStyle::Value1, kSentencesComposeIdentifier);
        cell->selectionStyle = UITableViewCellSelectionStyle::None;
    }
    if (compositeButton) compositeButton->removeFromSuperview();
    compositeButton = createCompositeButton(cell->center());
    cell->contentView()->setBackgroundColor(css->colorOfBackground);
    cell->contentView()->addSubview(compositeButton);
    return cell;
}

// The cell becomes the target with its record and play buttons on; the previous target's go off.
void QMMyDubbingViewController::takeTargetCell(const std::shared_ptr<QMDubbingTableViewCell>& cell) {
    setTargetCell(cell);
    if (preTargetCell) {
        cell->playButton->setImage(UIImage::imageNamed("dub_btn_play"), UIControlStateNormal);
        preTargetCell->recordButton->setEnabled(false);
        preTargetCell->playButton->setEnabled(false);
    }
    cell->recordButton->setEnabled(true);
    cell->playButton->setEnabled(true);
}

void QMMyDubbingViewController::makeTargetFromTap(const NSIndexPath& indexPath, const std::shared_ptr<QMDubbingTableViewCell>& cell) {
    tableView->selectRowAtIndexPath(indexPath, true, UITableViewScrollPosition::Top);
    takeTargetCell(cell);
}

// --- target ---

void QMMyDubbingViewController::intTargetCell() {
    if (!tableView) return;
    const CGPoint offset = tableView->contentOffset();
    auto path = tableView->indexPathForRowAtPoint({offset.x, offset.y + rowHeight * 0.5});
    if (!path) return;
    auto cell = sentenceCell(std::size_t(path->row));
    if (!cell) return;
    setTargetCell(cell);
    dispatch_after(0.1, dispatch_get_main_queue(), guarded(this, [](auto& screen) { screen.gotTargetCell(); }));
}

std::shared_ptr<QMDubbingTableViewCell> QMMyDubbingViewController::sentenceCell(std::size_t row) const {
    if (!tableView) return nullptr;
    return std::dynamic_pointer_cast<QMDubbingTableViewCell>(tableView->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(long(row), 0)));
}

CGFloat QMMyDubbingViewController::distanceToSentence(std::size_t row) const {
    if (!tableView) return 0;
    return tableView->rectForRowAtIndexPath(NSIndexPath::indexPathForRow(long(row), 0)).origin.y - tableView->contentOffset().y;
}

void QMMyDubbingViewController::setTargetCell(const std::shared_ptr<QMDubbingTableViewCell>& cell) {
    if (cell == targetCell) return;
    if (targetCell) targetCell->resignTargetCell();
    targetCell = cell;
}

void QMMyDubbingViewController::gotTargetCell() {
    if (!targetCell) return;
    targetCell->videoPlayerForViewController(qmVideoplayerView);
    if (!targetCell->recordModel) return;
    targetCell->setFzDiskCacheManager(qmDiskCacheManager);
    targetCell->setNeedEvaluate(true);
    targetCell->becomeTargetCell();
    if (qmVideoplayerView) {
        qmVideoplayerView->seekWithTimeBeginTime(targetCell->recordModel->beginSeconds(), targetCell->recordModel->endSeconds());
    }
}

// --- snapping ---

void QMMyDubbingViewController::scrollViewWillBeginDragging(UIScrollView&) {
    if (!targetCell) return;
    targetCell->recordButton->setEnabled(false);
    targetCell->playButton->setEnabled(false);
}

void QMMyDubbingViewController::scrollViewDidEndDragging(UIScrollView&, bool) { snapToRowAtTopOffset(); }
void QMMyDubbingViewController::scrollViewDidEndDecelerating(UIScrollView&) { snapToRowAtTopOffset(); }

void QMMyDubbingViewController::snapToRowAtTopOffset() {
    const CGPoint offset = tableView->contentOffset();
    auto path = tableView->indexPathForRowAtPoint({offset.x, offset.y + rowHeight * 0.5});
    if (!path) return;
    tableView->scrollToRowAtIndexPath(*path, UITableViewScrollPosition::Top, true);
    auto cell = std::dynamic_pointer_cast<QMDubbingTableViewCell>(tableView->cellForRowAtIndexPath(*path));
    if (!cell) return;
    takeTargetCell(cell);
}

void QMMyDubbingViewController::scrollViewDidEndScrollingAnimation(UIScrollView&) {
    if (preTargetCell && preTargetCell == targetCell) return;
    gotTargetCell();
    preTargetCell = targetCell;
}

void QMMyDubbingViewController::scrollViewDidScroll(UIScrollView&) { hideTranslationView(); }

// --- guides ---

namespace {
// Where a control lies in the key window, which the guide overlay covers from its top left:
// the hole shows the control itself.
CGRect frameInWindow(const std::shared_ptr<UIView>& control) { return control->convertRect(control->bounds(), nullptr); }
}  // namespace

void QMMyDubbingViewController::initGuideView() {
    if (!subtileArray || subtileArray->empty()) return;
    auto first = std::dynamic_pointer_cast<QMDubbingTableViewCell>(tableView->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 0)));
    if (!first) return;
    // The row was just made: its text view takes its place in the row before the hole is measured.
    first->layoutIfNeeded();
    // The hole is the first word of line 1 as the row draws it (its box where a tap on it
    // would select it), so the word shows through the dimmed window.
    auto word = UITextView_Extras::selectionPathWithGranularity(*first->subTitleTextView, UITextGranularity::Word, 0UL);
    CGRect hole = word ? first->subTitleTextView->convertRect(word->bounds(), nullptr) : CGRectZero;
    if (CGRectIsEmpty(hole)) {
        auto line = subtileArray->front().find("contentLine1");
        const std::string text = line == subtileArray->front().end() ? std::string() : line->second;
        NSStringAttributes font;
        font.font = UIFont::systemFontOfSize(14);
        hole = {frameInWindow(first->subTitleTextView).origin,
                NSAttributedString(text.substr(0, text.find(' ')), font)
                    .boundingRectWithSize({std::numeric_limits<double>::max(), 14}, NSStringDrawingUsesLineFragmentOrigin)
                    .size};
    }
    functionGuideView = QMFunctionGuideView::create(hole, QMFunctionGuideTypeWord);
    markView(*functionGuideView, QMRecordingIds::guide);
    auto window = UIApplication::sharedApplication().keyWindow();
    if (!window) return;
    window->addSubview(functionGuideView);
    NSLayoutConstraint::activateConstraints({
        topAnchor(functionGuideView).constraintEqualToAnchor(topAnchor(window)),
        leftAnchor(functionGuideView).constraintEqualToAnchor(leftAnchor(window)),
        widthAnchor(functionGuideView).constraintEqualToAnchor(widthAnchor(window)),
        heightAnchor(functionGuideView).constraintEqualToAnchor(heightAnchor(window)),
    });
    window->layoutIfNeeded();
    functionGuideView->setGuideViewTapedBlock(guarded(this, [](auto& screen) {
        auto cell = std::dynamic_pointer_cast<QMDubbingTableViewCell>(
            screen.tableView->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 0)));
        if (!cell || !screen.functionGuideView) return;
        screen.functionGuideView->setType(QMFunctionGuideTypeDub);
        screen.functionGuideView->setHoleRect(frameInWindow(cell->recordButton));
        screen.functionGuideView->resetGuideView();
    }));
}

void QMMyDubbingViewController::initPlayGuideView() {
    if (!functionGuideView) return;
    auto cell = std::dynamic_pointer_cast<QMDubbingTableViewCell>(tableView->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 0)));
    if (!cell) return;
    functionGuideView->setHidden(false);
    functionGuideView->setType(QMFunctionGuideTypePlay);
    functionGuideView->setHoleRect(frameInWindow(cell->playButton));
    functionGuideView->resetGuideView();
}

// --- microphone ---

bool QMMyDubbingViewController::canRecord() {
    auto reported = std::make_shared<bool>(false);
    auto answered = std::make_shared<bool>(false);
    AVAudioSession::sharedInstance()->requestRecordPermission(guarded(this, [reported, answered](auto& screen, bool granted) {
        *answered = true;
        if (granted) return;
        *reported = true;
        screen.qmVideoplayerView->pauseAction();
        dispatch_async(dispatch_get_main_queue(), guarded(&screen, [](auto& s) {
            auto alert = std::make_shared<UIAlertView>(
                "", "您未打开“英语Tovimo”访问您的手机麦克风的权限，请在手机的设置中进行开启", nullptr, std::nullopt);
            alert->addButtonWithTitle("取消", guarded(&s, [](auto& owner) {
                if (auto nav = owner.navigationController()) nav->popViewControllerAnimated(true);
            }));
            alert->cancelButtonIndex = 0;
            alert->addButtonWithTitle("设置", [] { UIApplication::sharedApplication().openURL("app-settings:"); });
            alert->show();
        }));
    }));
    return !*reported;
}
