#pragma once
// The share facade: the one entry through which screens share a text, a picture or a web page
// to WeChat friends (channel 3), WeChat moments (4), Weibo (5), QQ friends (6) or QZone (7).
// A screen names the channel itself (shareContent) or lets the facade show its own channel
// panel inside the screen (shareFromViewController). The facade checks the content, records
// the "share_total" event, builds the share message and hands it to the share engine; it shows
// nothing itself. Statuses: 0 handed to the app, 1 success, 2 failure or refused content,
// 3 cancelled, 4 app not installed. Channel 0 is a success at once.
#include "platform/core/Object.h"
#include "platform/core/Types.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

class UIViewController;
class QMCommonShareData;

class QMCommonShareContent : public Object {
public:
    long dataType = 0;   // 0 text, 1 image, 2 web page
    std::optional<std::string> text;          // the text, or the picture's caption
    std::optional<std::string> title;         // web page
    std::optional<std::string> desc;          // web page
    std::optional<Bytes> imageData;           // the encoded picture of an image share
    std::optional<Bytes> thumbnailData;       // image and web page shares
    std::optional<std::string> webpageUrl;    // web page
    std::string commentStr;                   // shown by the share page as its caption; never sent
};

// Result codes of a share.
enum QMCommonShareResult : long {
    QMCommonShareResultSending = 0,
    QMCommonShareResultSuccess = 1,
    QMCommonShareResultFailed = 2,
    QMCommonShareResultCancelled = 3,
    QMCommonShareResultNotInstalled = 4,
};

class QMCommonShare : public Object {
public:
    using Completion = std::function<void(long status, const std::string& text)>;
    using FullCompletion = std::function<void(long channel, long status, const std::string& text)>;
    using EngineCompletion = std::function<void(long channel, long status, const std::shared_ptr<QMCommonShareData>& data,
                                                const std::optional<NSError>& error)>;

    static std::shared_ptr<QMCommonShare> sharedInstance();

    // Registers one channel key: 1 the WeChat app id, 2 the Weibo app key, 3 the QQ app id.
    void setAppkey(const std::string& key, long type);
    // Fills the facade's panel ("分享到", 70 x 70 items in four columns) with the registered channels.
    void initShareView();
    // Passes an opened URL to the share clients; true when one of them took it.
    static bool handleOpenURL(const std::string& url);

    // Checks the content and shares it to `type` without a panel.
    void shareContent(const std::shared_ptr<QMCommonShareContent>& content, long type, Completion completion);
    // Shows the facade's panel inside the screen's view and shares to the channel chosen there.
    void shareFromViewController(const std::shared_ptr<UIViewController>& controller,
                                 const std::shared_ptr<QMCommonShareContent>& content, Completion completion);
    void shareFromViewController(const std::shared_ptr<UIViewController>& controller,
                                 const std::shared_ptr<QMCommonShareContent>& content, FullCompletion fullCompletion);
    void shareTextFrom(const std::shared_ptr<UIViewController>& controller, const std::string& text, EngineCompletion completion);
    void shareImageFrom(const std::shared_ptr<UIViewController>& controller, const std::string& text, const std::optional<Bytes>& image,
                        const std::optional<Bytes>& thumbnail, EngineCompletion completion);
    void shareWebpageFrom(const std::shared_ptr<UIViewController>& controller, const std::string& title, const std::string& desc,
                          const std::optional<Bytes>& thumbnail, const std::string& url, EngineCompletion completion);

    bool initFlagWeChat = false;
    bool initFlagWeibo = false;
    bool initFlagQQ = false;
    bool isChannelInit = false;

    // A fresh facade and engine for the next test of a program.
    static void resetForTests();

private:
    static std::shared_ptr<QMCommonShareData> messageFor(const QMCommonShareContent& content);
    void showPanel(const std::shared_ptr<UIViewController>& controller, const std::shared_ptr<QMCommonShareData>& data,
                   EngineCompletion completion);
};
