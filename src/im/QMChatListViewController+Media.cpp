// Pictures and voice from the chat: pictures from the library (each chosen picture on its own,
// sent as its lookup finishes) or the camera, scaled to at most 750 points on the longer side;
// voice recorded with the hold-to-talk button, sent as WAV; resending of both.
#include "src/im/QMChatListViewController.h"

#include "platform/device/ALAssetsLibrary.h"
#include "platform/device/DeviceInfo.h"
#include "platform/graphics/UIImage.h"
#include "platform/ui/kit/UIImagePickerController.h"
#include "src/foundation/picker/QMAsset.h"
#include "src/foundation/picker/QMImagePickerController.h"
#include "src/foundation/media/AudioRecord.h"
#include "src/im/LCChatToolView.h"
#include "src/im/api/QMIMManager.h"
#include "src/model/QMIMMessageModel.h"
#include "src/im/api/QMIMTargetInfo.h"
#include "src/model/QMIMUtil.h"

#include <filesystem>

namespace {
// The screen's ears for the pickers it opens; it holds the screen weakly.
class QMChatPickerDelegate : public Object,
                             public QMImagePickerControllerDelegate,
                             public UIImagePickerControllerDelegate {
public:
    explicit QMChatPickerDelegate(std::weak_ptr<QMChatListViewController> screen) : screen_(std::move(screen)) {}
    bool dnImagePickerController(QMImagePickerController& picker, const std::vector<std::shared_ptr<QMAsset>>& sendImages,
                                 bool isFullImage) override {
        auto screen = screen_.lock();
        return screen && screen->dnImagePickerController(picker, sendImages, isFullImage);
    }
    bool dnImagePickerControllerDidCancel(QMImagePickerController& picker) override {
        auto screen = screen_.lock();
        return screen && screen->dnImagePickerControllerDidCancel(picker);
    }
    void imagePickerControllerDidFinishPickingMediaWithInfo(UIImagePickerController& picker, const UIImagePickerMediaInfo& info) override {
        if (auto screen = screen_.lock()) screen->imagePickerControllerDidFinishPickingMediaWithInfo(picker, info);
    }
    bool imagePickerControllerDidCancel(UIImagePickerController& picker) override {
        auto screen = screen_.lock();
        return screen && screen->imagePickerControllerDidCancel(picker);
    }

private:
    std::weak_ptr<QMChatListViewController> screen_;
};

const char* const kChatPictureUnreadable = "照片获取失败,请重新尝试!";
const char* const kChatCameraRefused = "请到\"设置\"-\"隐私\"-\"相机\"开启权限";
const char* const kChatPictureLost = "图片数据丢失,不能重新发送!";
}  // namespace

std::shared_ptr<Object> QMChatListViewController::pickerDelegate() {
    if (!pickerDelegate_) pickerDelegate_ = std::make_shared<QMChatPickerDelegate>(weakAs<QMChatListViewController>());
    return pickerDelegate_;
}

// ---------------------------------------------------------------- the library

void QMChatListViewController::onChoosePictureButton() {
    auto picker = std::make_shared<QMImagePickerController>();
    picker->imagePickerDelegate = std::dynamic_pointer_cast<QMImagePickerControllerDelegate>(pickerDelegate());
    presentViewController(picker, true, nullptr);
}

bool QMChatListViewController::dnImagePickerController(QMImagePickerController& picker,
                                                       const std::vector<std::shared_ptr<QMAsset>>& sendImages, bool) {
    // Every picture is looked up on its own; each goes out when its lookup finishes.
    auto library = std::make_shared<ALAssetsLibrary>();
    for (const auto& asset : sendImages) {
        if (!asset) continue;
        library->assetForURL(
            asset->url,
            guarded(this, [library](QMChatListViewController& screen, std::shared_ptr<ALAsset> found) {
                auto representation = found ? found->defaultRepresentation() : nullptr;
                auto picture = representation ? representation->fullScreenImage() : nullptr;
                if (!picture) {
                    screen.showHUDHintWithText(kChatPictureUnreadable);
                    return;
                }
                screen.sendImageMessage(picture, "", nullptr);
            }),
            guarded(this, [library](QMChatListViewController& screen, const NSError&) { screen.showHUDHintWithText(kChatPictureUnreadable); }));
    }
    (void)picker;
    return true;
}

bool QMChatListViewController::dnImagePickerControllerDidCancel(QMImagePickerController& picker) {
    picker.dismissViewControllerAnimated(true, nullptr);
    return true;
}

// ---------------------------------------------------------------- the camera

void QMChatListViewController::onCameraButton() {
    if (DeviceCamera::authorizationStatusForMediaType(AVMediaTypeVideo) != AVAuthorizationStatusAuthorized) {
        DeviceCamera::requestAccessForMediaType(AVMediaTypeVideo, [](bool) {});
        showHUDHintWithText(kChatCameraRefused);
        return;
    }
    auto picker = UIImagePickerController::create();
    picker->setSourceType(UIImagePickerControllerSourceTypeCamera);
    picker->setDelegate(std::dynamic_pointer_cast<UIImagePickerControllerDelegate>(pickerDelegate()));
    presentViewController(picker, true, nullptr);
}

void QMChatListViewController::imagePickerControllerDidFinishPickingMediaWithInfo(UIImagePickerController& picker,
                                                                                 const UIImagePickerMediaInfo& info) {
    picker.dismissViewControllerAnimated(true, nullptr);
    // An image's edited form first, else the picture as taken.
    auto picture = info.mediaType == "public.image" && info.editedImage ? info.editedImage : info.originalImage;
    if (!picture) return;
    sendImageMessage(picture, "", nullptr);
}

bool QMChatListViewController::imagePickerControllerDidCancel(UIImagePickerController& picker) {
    picker.dismissViewControllerAnimated(true, nullptr);
    return true;
}

// ---------------------------------------------------------------- pictures

void QMChatListViewController::sendImageMessage(const std::shared_ptr<UIImage>& image, const std::string&,
                                                const std::shared_ptr<QMMessageBaseModel>& reSendModel) {
    std::shared_ptr<UIImage> picture;
    std::shared_ptr<QMMessageBaseModel> row;
    if (reSendModel) {
        // Only a picture sent from this device can go again: its file must still be there.
        const std::string& path = reSendModel->imMessage->dataUrl;
        std::error_code ec;
        if (!path.empty() && std::filesystem::is_regular_file(path, ec)) picture = UIImage::imageWithContentsOfFile(path);
        if (!picture) {
            tableView_->reloadData();
            showHUDHintWithText(kChatPictureLost);
            return;
        }
        removeRowAndStoredMessage(reSendModel);
        row = reSendModel;
    } else {
        if (!image) return;
        picture = QMIMUtil::compressedImage(image, 0);
        row = newOutgoingRow(1);
        row->imMessage->content = "pic";
    }
    auto stored = QMIMManager::shareManager()->sendImageMessage(row->imMessage, picture, conversationType(), nullptr, sendResponse());
    if (stored) row->imMessage = stored;
    const CGSize size = pictureMessageSize(row->imMessage->thumbnailImageSize);
    row->width = size.width;
    row->height = size.height;
    showSentRow(row, nullptr);
}

// ---------------------------------------------------------------- voice

void QMChatListViewController::setUpAudioRecord() {
    audioRecord = std::make_shared<AudioRecord>(self<QMChatListViewController>());
    audioRecord->setCompleteBlock(guarded(this, [](QMChatListViewController& screen, bool success, const std::string&) {
        if (success) screen.sendVoiceMessage(screen.audioRecord->audioPath(), nullptr);
        else screen.audioRecord->showTooShortSign();
    }));
}

void QMChatListViewController::toolViewRecorderButtonTouchEventsHandler(LCChatToolView&, LCChatRecorderButton&,
                                                                         UIControlEvents event) {
    if (!audioRecord) return;
    switch (event) {
    case UIControlEventTouchDown: audioRecord->recordBeginWithRongyunSetting(); break;
    case UIControlEventTouchDragInside:
    case UIControlEventTouchDragEnter: audioRecord->voiceRecordView->setState(0); break;
    case UIControlEventTouchDragOutside:
    case UIControlEventTouchDragExit: audioRecord->removeMicIconAndAddDeleteIcon(); break;
    case UIControlEventTouchUpInside: audioRecord->recordComplete(); break;
    case UIControlEventTouchUpOutside:
    case UIControlEventTouchCancel: audioRecord->recordCancel(); break;
    default: break;
    }
}

void QMChatListViewController::sendVoiceMessage(const std::optional<std::string>& path,
                                                const std::shared_ptr<QMMessageBaseModel>& reSendModel) {
    if (!path && !reSendModel) return;
    std::shared_ptr<QMMessageBaseModel> row = reSendModel;
    if (!row) {
        // The service carries voice as WAV: the recording's samples are rewritten first.
        auto wav = QMIMUtil::wavDataWithContentsOfFile(*path);
        if (!wav) return;
        long long seconds = 0;
        if (audioRecord && !audioRecord->mediaLenth.empty()) seconds = std::atoll(audioRecord->mediaLenth.c_str());
        row = newOutgoingRow(2);
        row->imMessage->content = "voice";
        row->imMessage->audioData = std::move(*wav);
        row->imMessage->dataSize = seconds;
        row->width = audioViewWidthForTimeInterval(seconds);
        row->height = 30;
    }
    const Bytes audio = row->imMessage->audioData;
    showSentRow(row, QMIMManager::shareManager()->sendVoiceMessage(row->imMessage, audio, conversationType(), sendResponse()));
}
