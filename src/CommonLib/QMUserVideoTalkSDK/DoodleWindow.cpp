#include "src/CommonLib/QMUserVideoTalkSDK/DoodleWindow.h"

#include "platform/core/Json.h"
#include "platform/core/Value.h"
#include "platform/graphics/UIFont.h"
#include "platform/ui/UILabel.h"
#include "src/CommonLib/QMUserVideoTalkSDK/DoodleDrawView.h"
#include "src/CommonLib/QMUserVideoTalkSDK/DoodleViewController.h"

namespace {
// The page a record names, read as a whole number; none when the record names none.
std::optional<long> doodlePageOf(const Json& attributes) {
    const Json& page = jsonAt(attributes, MtcDoodlePageIdKey);
    if (!page.is_number_integer()) return std::nullopt;
    return page.get<long>();
}
Json doodleAttributes(const std::string& text) {
    Json j = Json::parse(text, nullptr, false);
    return j.is_object() ? j : Json::object();
}
}  // namespace

DoodleWindow::DoodleWindow(CGRect frame) : UIWindow(frame) {}

std::shared_ptr<DoodleWindow> DoodleWindow::create(CGRect frame, int pageCount, const std::vector<std::string>& images) {
    const CGSize screen = UIScreen::mainScreen()->bounds().size;
    const double ratio = screen.width > 0 ? screen.height / screen.width : 0;
    auto window = std::make_shared<DoodleWindow>(CGRect{frame.origin.x, frame.origin.y, frame.size.width, frame.size.width * ratio});
    window->build(pageCount, images);
    return window;
}

void DoodleWindow::build(int pageCount, const std::vector<std::string>& images) {
    setBackgroundColor(UIColor::blackColor());
    windowLevel = UIWindowLevelNormal;
    setHidden(true);
    makeKeyAndVisible();
    brushSelectStatus = true;
    eraserSelectStatus = false;
    auto me = self<DoodleWindow>();
    for (int i = 0; i < pageCount; ++i) {
        auto page = std::make_shared<DoodleViewController>("DoodleViewController", "JusCall", i,
                                                           i < static_cast<int>(images.size()) ? images[i] : std::string());
        page->pageCount = pageCount;
        page->delegate = std::static_pointer_cast<DoodleViewDelegate>(me);
        page->initalBrushSelectStatus = brushSelectStatus;
        page->initalEraserSelectStatus = eraserSelectStatus;
        doodleViews_.push_back(page);
    }
    brushColor = DoodleDrawView::configuredColor();
    brushWidth = DoodleDrawView::configuredWidth();
    currentPageId_ = 0;
    if (!doodleViews_.empty()) setRootViewController(doodleViews_.front());
    timeCountLabel = std::make_shared<UILabel>(CGRect{15, 45, 80, 20});
    markView(*timeCountLabel, DoodleWindowIds::lessonTime);
    timeCountLabel->setTextColor(UIColor::colorWithRed(1, 0.25, 0.25, 1));
    timeCountLabel->setFont(UIFont::systemFontOfSize(15));
    addSubview(timeCountLabel);
    bringSubviewToFront(timeCountLabel);
}

std::shared_ptr<DoodleViewController> DoodleWindow::page(int index) const {
    if (index < 0 || index >= pageCount()) return nullptr;
    return doodleViews_[index];
}

void DoodleWindow::show() {
    setHidden(false);
    bringSubviewToFront(timeCountLabel);
}

void DoodleWindow::dismiss() { setHidden(true); }

std::shared_ptr<DoodleViewController> DoodleWindow::pageNamedIn(const Json& attributes) const {
    const auto index = doodlePageOf(attributes);
    if (!index || *index < 0 || *index >= pageCount()) return nullptr;
    return doodleViews_[*index];
}

void DoodleWindow::procAction(const DoodleAction& action) {
    const Json attributes = doodleAttributes(DoodleGetActionAttr(action));
    if (auto p = pageNamedIn(attributes)) p->procAction(action, attributes);
}

void DoodleWindow::cleanAction(const DoodleAction& action) {
    if (auto p = pageNamedIn(doodleAttributes(DoodleGetActionAttr(action)))) p->cleanAction();
}

void DoodleWindow::procImage(const DoodleImage& image) {
    const Json attributes = doodleAttributes(DoodleGetImageAttr(image));
    if (auto p = pageNamedIn(attributes)) p->showPicture(stringValue(jsonAt(attributes, MtcDoodleImageUriKey)));
}

void DoodleWindow::selectPage(long n) {
    if (n < 0 || n >= pageCount() || n == currentPageId_) return;
    switchTo(static_cast<int>(n));
}

void DoodleWindow::switchTo(int n) {
    currentPageId_ = n;
    auto p = doodleViews_[n];
    p->initalBrushSelectStatus = brushSelectStatus;
    p->initalEraserSelectStatus = eraserSelectStatus;
    if (p->isViewLoaded()) {
        p->drawView->lineWidth = brushWidth;
        p->drawView->lineColor = brushColor;
    }
    setRootViewController(p, 0.5, UIViewAnimationOptionTransitionCrossDissolve, guarded(this, [](DoodleWindow& me, bool) {
        me.bringSubviewToFront(me.timeCountLabel);
    }));
    bringSubviewToFront(timeCountLabel);
}

void DoodleWindow::setRemainingTimeString(const std::string& text) {
    timeCountLabel->setText(text);
    // The label grows with a longer text ("下课时间到58") rather than cutting it.
    CGRect f = timeCountLabel->frame();
    f.size.width = std::max<CGFloat>(80, timeCountLabel->sizeThatFits(CGSize{1000, 20}).width);
    timeCountLabel->setFrame(f);
}
std::string DoodleWindow::remainingTimeString() const { return timeCountLabel->text(); }

void DoodleWindow::back() {
    if (auto d = delegate.lock()) d->stop();
}

void DoodleWindow::nextPage(int page) {
    if (page < 0 || page >= pageCount() - 1) return;
    switchTo(page + 1);
    if (auto d = delegate.lock()) d->selectPage(page + 1);
}

void DoodleWindow::previousPage(int page) {
    if (page <= 0 || page >= pageCount()) return;
    switchTo(page - 1);
    if (auto d = delegate.lock()) d->selectPage(page - 1);
}

void DoodleWindow::doAction(const DoodleAction& action) {
    if (auto d = delegate.lock()) d->doAction(action);
}
void DoodleWindow::clean(const DoodleAction& action) {
    if (auto d = delegate.lock()) d->clean(action);
}
void DoodleWindow::sendImage(const DoodleImage& image, const std::string& path, int page) {
    if (auto d = delegate.lock()) d->sendImage(image, path, page);
}
std::uint32_t DoodleWindow::getCallId() {
    auto d = delegate.lock();
    return d ? d->getCallId() : 0xFFFFFFFFu;
}
DoodleImage DoodleWindow::getImage(int index) {
    auto d = delegate.lock();
    return d ? d->getImage(index) : nullptr;
}
void DoodleWindow::saveButtonSelectedStatus(int which, bool selectStatus) {
    if (which != 0) eraserSelectStatus = selectStatus;
    else brushSelectStatus = selectStatus;
}
