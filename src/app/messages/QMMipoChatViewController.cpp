#include "src/app/messages/QMMipoChatViewController.h"

#include "platform/core/Clock.h"
#include "platform/core/DateFormat.h"
#include "platform/core/Format.h"
#include "platform/core/Json.h"
#include "platform/core/Value.h"
#include "platform/graphics/NSAttributedString.h"
#include "platform/graphics/UIFont.h"
#include "platform/store/NSUserDefaults.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIWindow.h"
#include "src/app/api/QMAppEndpoints.h"
#include "src/app/messages/MessageComposerBar.h"
#include "src/app/messages/QMImageTextMessageCell.h"
#include "src/profile/api/QMMessageCenterSystemModel.h"
#include "src/app/api/QMMipoChatMessageModel.h"
#include "src/app/api/QMMipoChatServer.h"
#include "src/app/messages/QMMipoChatTableViewCells.h"
#include "src/foundation/model/QMBaseModel.h"
#include "src/foundation/style/QMLocalization.h"
#include "src/foundation/style/QMStyleSheet.h"
#include "src/foundation/utils/QMUtils.h"
#include "src/foundation/web/QMCommonWebViewController.h"
#include "src/foundation/media/AudioRecord.h"
#include "src/net/QMLoginManager.h"
#include "src/net/QMLoginUser.h"
#include "src/net/QMUploadFile.h"
#include "src/people/QMPersonHomePageViewController.h"
#include "src/works/views/AudioRecordButton.h"
#include "platform/sdk/filestore/QNUploadManager.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {
const char* const kMipoSendFailed = "发送失败，请重试";

long long mipoCurrentUserId() { return std::atoll(QMLoginUser::userID().value_or("0").c_str()); }
}  // namespace

QMMipoChatViewController::QMMipoChatViewController() = default;

QMMipoChatViewController::~QMMipoChatViewController() = default;

void QMMipoChatViewController::viewDidLoad() {
    QMCommonViewController::viewDidLoad();
    edgesForExtendedLayout = UIRectEdgeAll;
    automaticallyAdjustsScrollViewInsets = true;
    view()->setBackgroundColor(UIColor::whiteColor());
    setTitle("Mipo");
    auto me = self<QMMipoChatViewController>();

    messageComposerBar = MessageComposerBar::create();
    markView(*messageComposerBar, QMMipoChatIds::composer);
    messageComposerBar->setBelongToVC(me);
    audioRecord = std::make_shared<AudioRecord>(me);
    audioRecord->setCompleteBlock(guarded(this, [](QMMipoChatViewController& screen, bool success, const std::string& file) {
        if (success) screen.upLoadTheAudioComment_audioFile(file);
        else screen.audioRecord->showTooShortSign();
    }));

    const CGRect bounds = view()->bounds();
    tableView = std::make_shared<UITableView>(CGRect{0, 64, bounds.size.width, bounds.size.height - 64 - 50}, UITableViewStyle::Plain);
    markView(*tableView, QMMipoChatIds::messages);
    tableView->separatorStyle = UITableViewCellSeparatorStyle::None;
    tableView->setBackgroundColor(QMStyleSheet::currentStyleSheet()->colorOfBackground);
    tableView->setDataSourceAndDelegate(me);
    view()->addSubview(tableView);
    view()->addSubview(messageComposerBar);
    tableView->registerClass("text", &QMMipoChatBaseTableViewCell::make<QMMipoChatTextTableViewCell>);
    tableView->registerClass("image", &QMMipoChatBaseTableViewCell::make<QMMipoImageTableViewCell>);
    tableView->registerClass("audio", &QMMipoChatBaseTableViewCell::make<QMMipoChatAudioTableViewCell>);
    tableView->registerClass("base", &QMMipoChatBaseTableViewCell::make<QMMipoChatBaseTableViewCell>);
    tableView->registerClass(kQMImageTextMessageCellIdentifier, &QMImageTextMessageCell::make);

    buildCategorySelector();
    startProgressHUD();
    loadMessages();
    jumpToken_ = NSNotificationCenter::defaultCenter().addObserver(
        kJumpToPersoninfoNotification, guarded(this, [](QMMipoChatViewController& screen, const NSNotification& note) {
            const Json& userID = jsonAt(note.userInfo(), "userID");
            if (isNull(userID)) return;
            auto page = QMPersonHomePageViewController::create(stringValue(userID));
            if (!page) return;
            if (auto nav = screen.navigationController()) nav->pushViewController(page, true);
        }));
}

void QMMipoChatViewController::buildCategorySelector() {
    segmentSelectView = std::make_shared<UIView>(messageComposerBar->frame());
    markView(*segmentSelectView, QMMipoChatIds::kinds);
    segmentSelectView->setBackgroundColor(UIColor::colorWithRed(239 / 255.0, 239 / 255.0, 239 / 255.0, 1));
    const CGFloat third = CGFloat(QMUtils::GetScreeWidth()) / 3;
    const char* keys[] = {"person_reportIssue", "person_videoRecoment", "person_advice"};
    for (long i = 0; i < 3; ++i) {
        auto button = UIButton::buttonWithType(UIButtonType::Custom);
        button->setFrame({third * CGFloat(i), 2, third, 44});
        button->setTitle(QMLocalization::stringForKey(keys[i]));
        button->setTitleColor(UIColor::grayColor());
        button->titleLabel()->setFont(UIFont::boldSystemFontOfSize(14));
        button->tag = i + 1;
        const long tag = i + 1;
        button->addTarget(self<QMMipoChatViewController>(),
                          guarded(this, [tag](QMMipoChatViewController& screen, const std::shared_ptr<Object>&) { screen.categoryTapped(tag); }),
                          UIControlEventTouchUpInside);
        segmentSelectView->addSubview(button);
    }
    view()->addSubview(segmentSelectView);
}

void QMMipoChatViewController::categoryTapped(long tag) {
    if (requireLogin()) return;
    cate = std::to_string(tag);
    segmentSelectView->removeFromSuperview();
}

bool QMMipoChatViewController::requireLogin() {
    if (QMLoginManager::sharedManager().hasLogin()) return false;
    QMLoginManager::sharedManager().showLoginViewSinceController(self<QMMipoChatViewController>());
    return true;
}

void QMMipoChatViewController::viewDidAppear(bool animated) {
    QMCommonViewController::viewDidAppear(animated);
    hookComposer();
    scrollToEnd(false);
    if (messageComposerBar->textFields) messageComposerBar->textFields->setText("");
}

void QMMipoChatViewController::viewWillDisappear(bool animated) {
    QMCommonViewController::viewWillDisappear(animated);
}

void QMMipoChatViewController::hookComposer() {
    auto button = messageComposerBar->audioRecordButton;
    // The bar builds new controls whenever it enters a window; hook each button once.
    if (!button || hookedButton_.lock() == button) return;
    hookedButton_ = button;
    auto me = self<QMMipoChatViewController>();
    button->addTarget(me, &QMMipoChatViewController::recordTouchDown, UIControlEventTouchDown);
    button->addTarget(me, &QMMipoChatViewController::recordTouchUpInside, UIControlEventTouchUpInside);
    button->addTarget(me, &QMMipoChatViewController::recordTouchUpOutside, UIControlEventTouchUpOutside);
    button->setCurrentTouchLocationChangeBlock(guarded(this, [](QMMipoChatViewController& screen, bool inside) {
        if (inside) screen.audioRecord->removeDeleteIconAndAddMicIcon();
        else screen.audioRecord->removeMicIconAndAddDeleteIcon();
    }));
    messageComposerBar->setMessageComposer_SendBlock(guarded(this, [](QMMipoChatViewController& screen, const Json& message) {
        screen.sendMessgeServer_msg_type("0", stringValue(jsonAt(message, "message")), "0");
    }));
}

void QMMipoChatViewController::recordTouchDown() {
    if (requireLogin()) return;
    audioRecord->recordBegin();
    auto button = messageComposerBar->audioRecordButton;
    button->setAlpha(0.5);
    button->setTitle(QMLocalization::stringForKey("person_touchUpToSend"));
}

void QMMipoChatViewController::recordTouchUpInside() {
    auto button = messageComposerBar->audioRecordButton;
    button->setAlpha(1);
    button->setTitle(QMLocalization::stringForKey("person_clickToTalk"));
    audioRecord->recordComplete();
}

void QMMipoChatViewController::recordTouchUpOutside() {
    audioRecord->recordCancel();
    auto button = messageComposerBar->audioRecordButton;
    button->setAlpha(1);
    button->setTitle(QMLocalization::stringForKey("person_clickToTalk"));
}

void QMMipoChatViewController::loadMessages() {
    QMMipoChatServer::getMipoChatMessageList(
        QMPageParams{0, 50},
        guarded(this, [](QMMipoChatViewController& screen, const QMReply<QMRawData>& reply) {
            screen.stopProgressHUD();
            const Json& data = jsonAt(reply.json(), "data");
            std::vector<std::shared_ptr<QMMipoChatMessageModel>> messages;
            if (data.is_array()) {
                for (const auto& item : data) {
                    if (auto message = QMModelAdapter::modelOfClass<QMMipoChatMessageModel>(item)) messages.push_back(message);
                }
            }
            // The newest message comes first; the list shows the oldest at the top.
            long long newestId = 0;
            if (!messages.empty()) newestId = messages.front()->Id;
            for (auto it = messages.rbegin(); it != messages.rend(); ++it) {
                // Kinds this chat cannot draw get no row.
                if ((*it)->messageType < 0 || (*it)->messageType > 3) continue;
                screen.messageArray.push_back(*it);
            }
            if (newestId != 0) {
                auto defaults = NSUserDefaults::standardUserDefaults();
                defaults->setInteger(newestId, kLoginUserSystemIdKey);
                defaults->synchronize();
            }
            screen.tableView->reloadData();
            screen.scrollToEnd(false);
        }),
        guarded(this, [](QMMipoChatViewController& screen, const QMNetReply&) {
            screen.stopProgressHUD();
            screen.showHUDError();
        }));
}

void QMMipoChatViewController::scrollToEnd(bool animated) {
    if (!tableView) return;
    const CGFloat visible = tableView->bounds().size.height;
    const CGFloat content = tableView->contentSize().height;
    tableView->setContentOffset({0, content > visible ? content - visible : 0}, animated);
}

void QMMipoChatViewController::sendMessgeServer_msg_type(const std::string& type, const std::string& content,
                                                         const std::string& timelen) {
    if (requireLogin()) return;
    QMAppEndpoints::chatSend.send(
        QMAppEndpoints::ChatSendParams{content, type, timelen, cate},
        guarded(this, [type, content, timelen](QMMipoChatViewController& screen, const QMReply<QMRawData>& reply) {
            screen.stopProgressHUD();
            if (!reply.ok()) {
                screen.showHUDHintWithText(reply.msg && !reply.msg->empty() ? *reply.msg : std::string(kMipoSendFailed));
                return;
            }
            auto message = std::make_shared<QMMipoChatMessageModel>();
            message->content = content;
            message->messageType = std::atoll(type.c_str());
            message->timeLen = float(std::atoll(timelen.c_str()));
            message->from_uid = mipoCurrentUserId();
            message->sendavatar = QMLoginUser::avatar().value_or("");
            screen.messageArray.push_back(message);
            screen.tableView->reloadData();
            screen.scrollToEnd(true);
        }),
        guarded(this, [](QMMipoChatViewController& screen, const QMNetReply&) {
            screen.stopProgressHUD();
            screen.showHUDHintWithText(kMipoSendFailed);
        }));
}

std::string QMMipoChatViewController::audioFileKey(Date now, const std::string& userID) {
    return format("AudioComment_%@_%ldu%@.aac", NSDateFormatter::format(now, "yyyy-MM-dd", std::nullopt, std::string("en_US_POSIX")),
                  long(std::floor(now)), userID);
}

void QMMipoChatViewController::upLoadTheAudioComment_audioFile(const std::string&) {
    if (requireLogin()) return;
    const std::string key = audioFileKey(Clock::now(), QMLoginUser::userID().value_or(""));
    startProgressHUDWithText("语音上传中...");
    QMUploadFile::sharedInstance()->uploadFileToQiNiuForPath(
        audioRecord->tmpFileUrl, key, QMLoginUser::uploadMessageToken().value_or(""), [](const std::string&, float) {},
        guarded(this, [](QMMipoChatViewController& screen, std::shared_ptr<QNResponseInfo> info, const std::string&, const Json& resp) {
            if (info && info->isOK() && resp.is_object()) {
                screen.sendMessgeServer_msg_type("2", stringValue(jsonAt(resp, "key")), screen.audioRecord->mediaLenth);
                return;
            }
            screen.stopProgressHUD();
            screen.showHUDHintWithText("语音上传错误");
        }));
}

long QMMipoChatViewController::rowHeightForMessage(const QMMipoChatMessageModel& message) {
    if (message.messageType == 3) return 307;
    double h = 24;
    if (message.messageType == 0) {
        NSStringAttributes font;
        font.font = UIFont::systemFontOfSize(14);
        const CGRect rect = NSAttributedString(message.displayText(), font)
                                .boundingRectWithSize({CGFloat(QMUtils::GetScreeWidth() - 160), 1000},
                                                      NSStringDrawingUsesLineFragmentOrigin | NSStringDrawingUsesFontLeading);
        h = 44 + std::min<double>(rect.size.height, 1000);
    }
    return long(std::max(h, 40.0) + 14 + 12);
}

NSInteger QMMipoChatViewController::tableViewNumberOfRowsInSection(UITableView&, NSInteger) {
    return NSInteger(messageArray.size());
}

std::shared_ptr<UITableViewCell> QMMipoChatViewController::tableViewCellForRowAtIndexPath(UITableView& table,
                                                                                        const NSIndexPath& indexPath) {
    const auto& message = messageArray[std::size_t(indexPath.row)];
    message->isOutgoing = message->from_uid == mipoCurrentUserId();
    if (lastMessageTimeInterval > 0 && message->create_time - lastMessageTimeInterval > 300) message->needShowTime = true;
    lastMessageTimeInterval = message->create_time;
    if (message->messageType == 3) {
        auto cell = std::dynamic_pointer_cast<QMImageTextMessageCell>(
            table.dequeueReusableCellWithIdentifier(kQMImageTextMessageCellIdentifier, indexPath));
        cell->setImageTextDataWith(message);
        cell->setBuddleClicked(guarded(this, [](QMMipoChatViewController& screen, const std::string& url) {
            auto web = std::make_shared<QMCommonWebViewController>();
            web->urlString = url;
            if (auto nav = screen.navigationController()) nav->pushViewController(web, true);
        }));
        return cell;
    }
    const char* identifier = message->messageType == 1 ? "image" : message->messageType == 2 ? "audio" : "text";
    auto cell = std::dynamic_pointer_cast<QMMipoChatBaseTableViewCell>(table.dequeueReusableCellWithIdentifier(identifier, indexPath));
    cell->sendFailedImageView->setHidden(true);
    cell->updateCellInfo(message);
    return cell;
}

std::optional<CGFloat> QMMipoChatViewController::tableViewHeightForRowAtIndexPath(UITableView&, const NSIndexPath& indexPath) {
    return CGFloat(rowHeightForMessage(*messageArray[std::size_t(indexPath.row)]));
}
