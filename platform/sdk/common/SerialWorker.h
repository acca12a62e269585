#pragma once
// A thread of its own that runs tasks one at a time, in order: the thread a vendor kit calls
// its delegates on.
#include "platform/core/Types.h"

#include <memory>
#include <string>
#include <thread>

class SerialWorker {
public:
    explicit SerialWorker(std::string name);
    // Runs what is queued, then joins. Destroyed from one of its own tasks, it lets the
    // thread finish the queue alone.
    ~SerialWorker();
    SerialWorker(const SerialWorker&) = delete;
    SerialWorker& operator=(const SerialWorker&) = delete;

    void async(Task task);
    bool isCurrent() const { return std::this_thread::get_id() == threadId_; }
    std::thread::id threadId() const { return threadId_; }
    const std::string& name() const { return name_; }

    struct State;
private:
    std::string name_;
    std::shared_ptr<State> state_;
    std::thread thread_;
    std::thread::id threadId_;
};
