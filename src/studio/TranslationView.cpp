#include "src/studio/TranslationView.h"
#include "platform/core/JsonText.h"

#include "platform/core/Json.h"
#include "platform/core/Value.h"
#include "platform/graphics/UIImage.h"
#include "platform/media/AVPlayer.h"
#include "platform/store/NSUserDefaults.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITextView.h"
#include "platform/ui/kit/ProgressHUD.h"
#include "src/foundation/controls/QMDirectionButton.h"
#include "src/foundation/style/QMStyleSheet.h"
#include "src/foundation/utils/QMUtils.h"
#include "src/net/QMLoginManager.h"
#include "src/net/QMEndpoint.h"
#include "src/search/api/QMMyWordService.h"
#include "src/search/api/QMSearchEndpoints.h"


std::shared_ptr<TranslationView> TranslationView::create() {
    auto view = std::make_shared<TranslationView>();
    view->setUp();
    return view;
}

void TranslationView::setUp() {
    auto css = QMStyleSheet::currentStyleSheet();
    setFrame({0, 0, static_cast<CGFloat>(QMUtils::GetScreeWidth()), 200});
    wordLabel = std::make_shared<UILabel>();
    markView(*wordLabel, TranslationViewIds::wordLabel);
    wordLabel->setFont(css->fontOfH1);
    wordLabel->setTextColor(css->color_3);
    addSubview(wordLabel);
    prononceButton = std::make_shared<UIButton>();
    prononceButton->setImage(UIImage::imageNamed("dubbing_icon_pronounce"));
    prononceButton->addAction(guarded(this, [](auto& view) { view.prononceButtonTap(); }), UIControlEventTouchUpInside);
    addSubview(prononceButton);
    phoneticSymbol = std::make_shared<UILabel>();
    markView(*phoneticSymbol, TranslationViewIds::phonetic);
    phoneticSymbol->setFont(css->fontOfH3);
    phoneticSymbol->setTextColor(css->color_4);
    addSubview(phoneticSymbol);
    addWordButton = std::make_shared<QMDirectionButton>();
    markView(*addWordButton, TranslationViewIds::addWordButton);
    addWordButton->setLayoutDirection(QMDirectionButton::ImageLeftOfTitle);
    addWordButton->setImage(UIImage::imageNamed("my_nwordbook"));
    addWordButton->setTitle(std::string("加入生词本"));
    addWordButton->setTitleColor(css->color_1);
    addWordButton->setTitleColor(css->color_2, UIControlStateHighlighted);
    addWordButton->titleLabel()->setFont(css->fontOfH3);
    addWordButton->addAction(guarded(this, [](auto& view) { view.wordAddButton(); }), UIControlEventTouchUpInside);
    addSubview(addWordButton);
    bottomLineView = std::make_shared<UIImageView>();
    bottomLineView->setBackgroundColor(css->colorOfSeperatorColor);
    addSubview(bottomLineView);
    resultTextView = std::make_shared<UITextView>();
    markView(*resultTextView, TranslationViewIds::meaning);
    resultTextView->editable = false;
    resultTextView->textColor = css->color_4;
    resultTextView->setFont(css->fontOfH3);
    addSubview(resultTextView);
}

void TranslationView::layoutSubviews() {
    UIView::layoutSubviews();
    const CGFloat w = bounds().size.width;
    wordLabel->setFrame({15, 12, w - 150, 30});
    prononceButton->setFrame({15, 46, 24, 24});
    phoneticSymbol->setFrame({45, 46, w - 180, 24});
    addWordButton->setFrame({w - 125, 12, 110, 30});
    bottomLineView->setFrame({15, 78, w - 30, 0.5});
    resultTextView->setFrame({10, 84, w - 20, 110});
}

void TranslationView::playPronunciation() {
    const std::string word = wordLabel->text();
    const Json known = NSUserDefaults::standardUserDefaults()->arrayForKey("wordList");
    for (std::size_t i = 0; known.is_array() && i < known.size(); ++i)
        if (stringValue(known[i]) == word) addWordButton->setSelected(true);
    if (!word.empty()) player = QMMyWordService::playPronunciation(word);
}

void TranslationView::prononceButtonTap() {
    prononceButton->setTransform(CGAffineTransformMakeScale(1 / 1.1, 1 / 1.1));
    UIView::animateWithDuration(0.02, [button = prononceButton] { (void)button; },
                                guarded(this, [](auto& view, bool) {
                                    view.prononceButton->setTransform(CGAffineTransformIdentity);
                                    view.playPronunciation();
                                }));
}

void TranslationView::wordAddButton() {
    if (QMLoginManager::sharedManager().hasLogin()) {
        addWordButton->setSelected(true);
        addWords(wordLabel->text());
    } else if (enterLoginVCBlock) {
        enterLoginVCBlock();
    }
}

std::string TranslationView::wordEntry(const std::string& word, const std::string& usphonetic, const std::string& meaning) {
    const Json entry = {{"word", word}, {"usphonetic", usphonetic}, {"meaning", meaning}};
    return "[" + jsonText(entry, 2) + "]";
}

void TranslationView::notice(const std::string& text) {
    auto hud = ProgressHUD::showHUDAddedTo(self<UIView>(), false);
    hud->setMode(ProgressHUDMode::Text);
    hud->setLabelText(text);
    hud->removeFromSuperViewOnHide = true;
    hud->hide(true, 2.0);
}

void TranslationView::addWords(const std::string& word) {
    auto busy = ProgressHUD::showHUDAddedTo(self<UIView>(), true);
    busy->setLabelText("请稍等");
    busy->removeFromSuperViewOnHide = true;
    QMSearchEndpoints::wordBookAdd.send(
        QMSearchEndpoints::WordBookAddParams{wordEntry(word, phonetic, explain)},
        guarded(this, [busy](auto& view, const QMReply<QMRawData>& reply) {
            busy->hide(false);
            const std::string text = reply.msg.value_or("");
            if (reply.status != 0) {
                view.notice(text);
            } else if (text == "操作失败，请重试") {
                view.notice("已存在生词本中!");   // the word is in the book already
            } else {
                // A refused add is not in the book: the button offers it again.
                view.addWordButton->setSelected(false);
                view.notice(text.empty() ? "加入失败" : text);
            }
        }),
        guarded(this, [busy](auto& view, const QMNetReply&) {
            busy->hide(false);
            view.addWordButton->setSelected(false);
            view.notice("加入失败");
        }));
}
