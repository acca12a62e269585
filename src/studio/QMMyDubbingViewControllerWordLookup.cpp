// Word lookup on the recording screen (the maker's translation service first, the outside
// translation service when it has no meaning or fails) and the course error report button.
#include "src/studio/QMMyDubbingViewController.h"

#include "platform/core/Format.h"
#include "platform/core/Json.h"
#include "platform/core/URL.h"
#include "platform/core/Value.h"
#include "platform/graphics/UIImage.h"
#include "platform/net/HTTPClient.h"
#include "platform/sdk/analytics/Analytics.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIGestureRecognizer.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UITextView.h"
#include "platform/ui/UIWindow.h"
#include "src/foundation/model/QMResponseData.h"
#include "src/foundation/style/QMStyleSheet.h"
#include "src/foundation/web/QMCommonWebViewController.h"
#include "src/media/player/QMVideoPlayerView.h"
#include "src/net/QMLoginManager.h"
#include "src/search/api/QMFanYIManger.h"
#include "src/search/api/QMSearchEndpoints.h"
#include "src/search/api/QMSearchSettings.h"
#include "src/studio/TranslationView.h"
#include "src/studio/api/QMDubbingModel.h"
#include "src/studio/recording/QMDubbingTableViewCell.h"

namespace {

constexpr double kLookupPanelHeight = 200;

std::string lookupQueryValue(const std::string& text) { return URLEncoding::addPercentEncoding(text, "-._~"); }

}  // namespace

void QMMyDubbingViewController::wordToTransNote(const NSNotification& note) {
    if (!wordBackgroundView) {
        wordBackgroundView = std::make_shared<UIView>(view()->bounds());
        markView(*wordBackgroundView, QMRecordingIds::wordBackground);
        wordBackgroundView->setBackgroundColor(UIColor::blackColor());
        wordBackgroundView->setAlpha(0.7);
        auto tap = std::make_shared<UITapGestureRecognizer>();
        tap->addTarget(self<QMMyDubbingViewController>(), &QMMyDubbingViewController::wordBackgroundTapped);
        wordBackgroundView->addGestureRecognizer(tap);
    }
    view()->addSubview(wordBackgroundView);
    qmVideoplayerView->pauseAction();
    if (translationView) translationView->removeFromSuperview();

    const std::string word = stringValue(jsonAt(note.userInfo(), "word"));
    const double width = UIScreen::mainScreen()->bounds().size.width;
    const double height = view()->bounds().size.height;
    translationView = TranslationView::create();
    markView(*translationView, QMRecordingIds::wordLookup);
    translationView->setFrame({0, 0, width, kLookupPanelHeight});
    translationView->enterLoginVCBlock = guarded(this, [](auto& screen) {
        QMLoginManager::sharedManager().showLoginViewSinceController(screen.template sharedAs<UIViewController>());
    });
    QMFanyi(word);
    translationView->wordLabel->setText(word);
    view()->insertSubviewAbove(translationView, wordBackgroundView);
    translationView->setBackgroundColor(UIColor::whiteColor());
    translationView->setCenter({view()->bounds().size.width / 2, height + kLookupPanelHeight / 2});
    auto panel = translationView;
    UIView::animateWithDuration(0.2, [panel, height] {
        panel->setCenter({panel->center().x, height - kLookupPanelHeight / 2});
    });
}

void QMMyDubbingViewController::QMFanyi(const std::string& word) {
    QMFanYIManger::QMFanYi(
        QMSearchEndpoints::WordLookupParams{word},
        guarded(this, [word](auto& screen, const QMReply<QMRawData>& reply) {
            if (!screen.translationView) return;
            screen.translationView->playPronunciation();
            const Json& data = jsonAt(reply.json(), "data");
            std::string result;
            const Json& meaning = jsonAt(data, "meaning");
            if (!isNull(meaning)) {
                result = stringValue(meaning);
                screen.translationView->explain = result;
            } else {
                screen.youdaoAPI(word);
            }
            const Json& phonetic = jsonAt(data, "usphonetic");
            if (!isNull(phonetic)) {
                screen.fillTranslation(result);
                screen.translationView->phoneticSymbol->setText(format("/%@/", stringValue(phonetic)));
                screen.translationView->phonetic = stringValue(phonetic);
                screen.translationView->us_phonetic = stringValue(phonetic);
            }
        }),
        guarded(this, [word](auto& screen, const QMNetReply&) { screen.youdaoAPI(word); }));
}

void QMMyDubbingViewController::fillTranslation(const std::string& meaning) {
    NSStringAttributes style;
    style.font = css->fontOfH3;
    style.foregroundColor = css->color_4;
    translationView->resultTextView->setAttributedText(NSAttributedString(meaning, style));
}

void QMMyDubbingViewController::youdaoAPI(const std::string& word) {
    const std::string url = format("%@/paidapi/fanyiapi?key=%@&type=data&doctype=json&version=2.0&q=%@",
                                   QMSearchSettings::outsideTranslationBaseURL(),
                                   lookupQueryValue(QMSearchSettings::outsideTranslationKey()), lookupQueryValue(word));
    HTTPClient::shared().dataTask(HTTPRequest::GET(url), guarded(this, [](auto& screen, const HTTPResponse& response,
                                                                          const std::optional<NSError>& error) {
        if (error || !screen.translationView) return;
        screen.translationView->playPronunciation();
        auto parsed = parseJSON(std::string(response.data.begin(), response.data.end()));
        const Json reply = parsed ? *parsed : Json();
        const Json& basic = jsonAt(reply, "basic");
        const Json& explains = jsonAt(basic, "explains");
        std::string result;
        if (explains.is_array()) {
            for (const auto& meaning : explains) result += format("%@\n", stringValue(meaning));
            screen.translationView->explain = result;
        }
        screen.fillTranslation(result);
        const Json& phonetic = jsonAt(basic, "phonetic");
        if (!isNull(phonetic)) {
            screen.translationView->phoneticSymbol->setText(format("/%@/", stringValue(phonetic)));
            screen.translationView->phonetic = stringValue(phonetic);
            screen.translationView->us_phonetic = stringValue(jsonAt(basic, "us-phonetic"));
        }
    }));
}

void QMMyDubbingViewController::wordBackgroundTapped() {
    if (wordBackgroundView) wordBackgroundView->removeFromSuperview();
    hideTranslationView();
}

void QMMyDubbingViewController::hideTranslationView() {
    if (translationView) translationView->removeFromSuperview();
    NSNotificationCenter::defaultCenter().post(kCancelSelectedView);
}

void QMMyDubbingViewController::selectedBlockDismiss(const NSNotification&) {
    qmVideoplayerView->playAction();
    if (translationView) translationView->removeFromSuperview();
}

void QMMyDubbingViewController::addRightButtonItem() {
    VideoCorrectButton = UIButton::buttonWithType(UIButtonType::Custom);
    markView(*VideoCorrectButton, QMRecordingIds::reportButton);
    VideoCorrectButton->setFrame({0, 0, 30, 30});
    VideoCorrectButton->setBackgroundImage(UIImage::imageNamed("dubbing_icon_report_graybg"), UIControlStateNormal);
    VideoCorrectButton->addTarget(self<QMMyDubbingViewController>(), &QMMyDubbingViewController::VideoCorrect,
                                  UIControlEventTouchUpInside);
    navigationItem()->setRightBarButtonItem(std::make_shared<UIBarButtonItem>(VideoCorrectButton));
}

void QMMyDubbingViewController::VideoCorrect() {
    MobClick::event("Video_detail", std::map<std::string, std::string>{{"tap", "correction"}});
    navigationItem()->setBackBarButtonItem(std::make_shared<UIBarButtonItem>("", UIBarButtonItemStyle::Plain));
    auto web = std::make_shared<QMCommonWebViewController>();
    web->titleStr = "课程纠错";
    web->urlString = session.dubbingModel ? session.dubbingModel->modifyWrongUrl : std::string();
    if (auto nav = navigationController()) nav->pushViewController(web, true);
}
