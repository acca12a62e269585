#include "platform/sdk/common/LoopbackPoll.h"

#include "platform/core/Json.h"

#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>

LoopbackAddress LoopbackAddress::parse(const std::string& baseURL) {
    LoopbackAddress a;
    std::string rest = baseURL;
    const std::string scheme = "http://";
    if (rest.rfind(scheme, 0) == 0) rest = rest.substr(scheme.size());
    if (auto slash = rest.find('/'); slash != std::string::npos) rest = rest.substr(0, slash);
    if (auto colon = rest.rfind(':'); colon != std::string::npos) {
        a.host = rest.substr(0, colon);
        a.port = std::atoi(rest.c_str() + colon + 1);
    } else {
        a.host = rest;
        a.port = 80;
    }
    return a;
}

std::unique_ptr<httplib::Client> LoopbackAddress::client(int readSeconds) const {
    auto c = std::make_unique<httplib::Client>(host, port);
    c->set_connection_timeout(2, 0);
    c->set_read_timeout(readSeconds, 0);
    c->set_write_timeout(10, 0);
    c->set_keep_alive(true);
    c->set_tcp_nodelay(true);
    return c;
}

LoopbackPoller::LoopbackPoller(Setup setup) : setup_(std::move(setup)) {}

std::shared_ptr<LoopbackPoller> LoopbackPoller::start(Setup setup) {
    std::shared_ptr<LoopbackPoller> p(new LoopbackPoller(std::move(setup)));
    p->client_ = p->setup_.address.client(40);
    // The thread holds the poller while it runs: a stop from its own callbacks leaves it whole.
    p->thread_ = std::thread([p] { p->run(); });
    return p;
}

LoopbackPoller::~LoopbackPoller() {
    stopping_ = true;
    if (thread_.joinable()) thread_.detach();   // only the thread itself can hold the last reference
}

void LoopbackPoller::stop() {
    stopping_ = true;
    {
        std::lock_guard lock(mutex_);
        if (client_) client_->stop();
    }
    wake_.notify_all();
    if (thread_.joinable() && thread_.get_id() != std::this_thread::get_id()) thread_.join();
}

bool LoopbackPoller::pause(double seconds) {
    std::unique_lock lock(mutex_);
    wake_.wait_for(lock, std::chrono::duration<double>(seconds), [&] { return stopping_.load(); });
    return !stopping_;
}

void LoopbackPoller::say(const std::string& line) const {
    if (setup_.log) setup_.log(line);
}

void LoopbackPoller::run() {
    httplib::Headers headers;
    for (const auto& [name, value] : setup_.headers) headers.emplace(name, value);
    long long ack = 0;
    bool skip = false;
    while (!stopping_) {
        std::string body;
        bool oversized = false;
        httplib::Client* c;
        {
            std::lock_guard lock(mutex_);
            c = client_.get();
        }
        auto res = c->Get(setup_.path(ack, skip), headers, [&](const char* data, size_t length) {
            if (body.size() + length > setup_.maxReplyBytes) {
                oversized = true;
                return false;
            }
            body.append(data, length);
            return true;
        });
        if (stopping_) return;
        skip = false;
        if (oversized) {
            say("refused a reply over " + std::to_string(setup_.maxReplyBytes) + " bytes");
            if (setup_.skipOversized) skip = true;
            else if (!pause(0.1)) return;
            continue;
        }
        if (!res || res->status == 410) {
            if (!setup_.lost) {
                if (!pause(1)) return;   // the host is away: try again in a moment
                continue;
            }
            setup_.lost();
            if (setup_.pingPath.empty()) return;
            for (double wait = 0.1; !stopping_; wait = std::min(wait * 2, 2.0)) {
                if (!pause(wait)) return;
                auto ping = setup_.address.client(2)->Get(setup_.pingPath);
                if (ping && ping->status == 200 && (stopping_ || !setup_.back || setup_.back())) return;
            }
            return;
        }
        if (res->status != 200) {
            say("the host answered a poll with " + std::to_string(res->status));
            if (!pause(0.5)) return;
            continue;
        }
        Json reply = Json::parse(body, nullptr, false);
        if (!reply.is_object() || !reply.contains("frames") || !reply["frames"].is_array()) {
            say("refused a malformed reply (" + std::to_string(body.size()) + " bytes)");
            if (!pause(0.1)) return;
            continue;
        }
        bool ended = false;
        for (const auto& frame : reply["frames"]) {
            const auto seq = frame.is_object() ? frame.find("seq") : frame.end();
            if (!frame.is_object() || seq == frame.end() || !seq->is_number_integer()) {
                say("refused a frame without its number");
                continue;
            }
            if (seq->get<long long>() <= ack) continue;   // taken before the last poll confirmed it
            ack = seq->get<long long>();
            if (!setup_.frame(frame)) ended = true;
        }
        if (ended) {
            // Confirm what was taken; the session is over on both ends.
            if (!setup_.finalQuery.empty()) {
                std::lock_guard lock(mutex_);
                client_->Get(setup_.path(ack, false) + setup_.finalQuery, headers);
            }
            return;
        }
    }
}
