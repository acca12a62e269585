#include "src/publish/QMCommonShare.h"

#include "platform/core/Dispatch.h"
#include "platform/core/RunLoop.h"

std::shared_ptr<QMCommonShare> QMCommonShare::sharedInstance() {
    static dispatch_once_t once;
    static std::shared_ptr<QMCommonShare> shared;
    dispatch_once(once, [] { shared = std::make_shared<QMCommonShare>(); });
    return shared;
}

void QMCommonShare::shareFromViewController(const std::shared_ptr<UIViewController>& controller,
                                            const std::shared_ptr<QMCommonShareContent>& content,
                                            Completion fullCompletion) {
    if (presenter_) {
        presenter_(controller, content, std::move(fullCompletion));
        return;
    }
    RunLoop::main().post([content, fullCompletion] {
        if (fullCompletion) fullCompletion(0, QMCommonShareResultCancelled, content, std::nullopt);
    });
}
