#include "platform/sdk/common/SerialWorker.h"

#include <condition_variable>
#include <deque>
#include <mutex>

struct SerialWorker::State {
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<Task> tasks;
    bool quit = false;

    void loop() {
        for (;;) {
            Task task;
            {
                std::unique_lock lock(mutex);
                wake.wait(lock, [&] { return quit || !tasks.empty(); });
                if (tasks.empty()) return;
                task = std::move(tasks.front());
                tasks.pop_front();
            }
            if (task) task();
        }
    }
};

SerialWorker::SerialWorker(std::string name) : name_(std::move(name)), state_(std::make_shared<State>()) {
    thread_ = std::thread([state = state_] { state->loop(); });
    threadId_ = thread_.get_id();
}

SerialWorker::~SerialWorker() {
    {
        std::lock_guard lock(state_->mutex);
        state_->quit = true;
    }
    state_->wake.notify_all();
    if (isCurrent()) thread_.detach();
    else thread_.join();
}

void SerialWorker::async(Task task) {
    {
        std::lock_guard lock(state_->mutex);
        if (state_->quit) return;
        state_->tasks.push_back(std::move(task));
    }
    state_->wake.notify_one();
}
