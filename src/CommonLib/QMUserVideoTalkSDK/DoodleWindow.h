#pragma once
// The whiteboard: a full-screen window over the call screen with one page screen per lesson
// card. It draws what the peer sends (strokes, clears, page pictures, page turns) and hands
// what the user does on a page to the call's whiteboard session.
#include "platform/core/JsonFwd.h"
#include "platform/sdk/callkit/Doodle.h"
#include "platform/ui/UIWindow.h"
#include "platform/ui/UIViewId.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class UILabel;
class DoodleViewController;

struct DoodleWindowIds {
    static constexpr UIViewId<UILabel> lessonTime{"doodleWindow.timeCountLabel"};
};

// What the window reports to its call's whiteboard session.
class DoodleWindowDelegate {
public:
    virtual ~DoodleWindowDelegate() = default;
    virtual void stop() = 0;
    virtual void doAction(const DoodleAction& action) = 0;
    virtual void clean(const DoodleAction& action) = 0;
    virtual void selectPage(int page) = 0;
    virtual void sendImage(const DoodleImage& image, const std::string& path, int page) = 0;
    virtual std::uint32_t getCallId() = 0;
    virtual DoodleImage getImage(int index) = 0;
};

// What a page screen reports to the window.
class DoodleViewDelegate {
public:
    virtual ~DoodleViewDelegate() = default;
    virtual void back() = 0;
    virtual void nextPage(int page) = 0;
    virtual void previousPage(int page) = 0;
    virtual void doAction(const DoodleAction& action) = 0;
    virtual void clean(const DoodleAction& action) = 0;
    virtual void sendImage(const DoodleImage& image, const std::string& path, int page) = 0;
    virtual std::uint32_t getCallId() = 0;
    virtual DoodleImage getImage(int index) = 0;
    // which: 0 the brush, otherwise the eraser.
    virtual void saveButtonSelectedStatus(int which, bool selectStatus) = 0;
};

class DoodleWindow : public UIWindow, public DoodleViewDelegate {
public:
    // Builds the pages (call after make_shared: the pages hold the window as their delegate).
    static std::shared_ptr<DoodleWindow> create(CGRect frame, int pageCount, const std::vector<std::string>& images);

    void show();
    void dismiss();
    // Each checks the page the peer named against the pages before touching one.
    void procAction(const DoodleAction& action);
    void procImage(const DoodleImage& image);
    void cleanAction(const DoodleAction& action);
    // Shows a page without telling the peer; an index outside the pages, or the page shown, is ignored.
    void selectPage(long page);
    void setRemainingTimeString(const std::string& text);
    std::string remainingTimeString() const;

    // DoodleViewDelegate
    void back() override;
    void nextPage(int page) override;
    void previousPage(int page) override;
    void doAction(const DoodleAction& action) override;
    void clean(const DoodleAction& action) override;
    void sendImage(const DoodleImage& image, const std::string& path, int page) override;
    std::uint32_t getCallId() override;
    DoodleImage getImage(int index) override;
    void saveButtonSelectedStatus(int which, bool selectStatus) override;

    int currentPageId() const { return currentPageId_; }
    int pageCount() const { return static_cast<int>(doodleViews_.size()); }
    std::shared_ptr<DoodleViewController> page(int index) const;

    double brushWidth = 4;
    UIColor brushColor = UIColor::blackColor();
    bool brushSelectStatus = true;
    bool eraserSelectStatus = false;
    std::weak_ptr<DoodleWindowDelegate> delegate;
    std::shared_ptr<UILabel> timeCountLabel;

    explicit DoodleWindow(CGRect frame);

private:
    void build(int pageCount, const std::vector<std::string>& images);
    void switchTo(int page);
    // The page a record from the peer names, when it is one of the pages.
    std::shared_ptr<DoodleViewController> pageNamedIn(const Json& attributes) const;
    std::vector<std::shared_ptr<DoodleViewController>> doodleViews_;
    int currentPageId_ = 0;
};
