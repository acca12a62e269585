#pragma once
// The video request form: the user describes a video he would like to find in the app and the
// text goes to the server as feedback ("public_feedback", "content"). Any reply counts as
// delivered: the form runs showSuccess, closes the keyboard and pops itself. A failed request
// shows the load-failed hint and keeps the form open with its text.
//
// Least form: the text box, "确定" and the sending; the placeholder, the 120-character limit,
// the "取消" button and the link to the video platform come with the help and feedback screens
// of the settings feature that owns it.
#include "src/foundation/screens/QMCommonViewController.h"

#include <functional>
#include <memory>

class QMPlaceholderTextView;
class UIButton;

class ModalViewController : public QMCommonViewController {
public:
    // Title of the form; only a form titled "视频推荐" sends its text.
    static constexpr const char* kVideoRequestTitle = "视频推荐";

    std::shared_ptr<QMPlaceholderTextView> textView;
    std::shared_ptr<UIButton> OKBtn;
    std::function<void()> showSuccess;   // run once the server answered

    void viewDidLoad() override;
    void OKBtnTapped();
    void upLoad();
};
