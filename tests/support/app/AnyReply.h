#pragma once
// A success that fits every typed service operation, whatever its endpoint's model: tables of
// request cases hand one to each operation and read the reply's common part.
#include "src/net/QMEndpoint.h"

#include <functional>

struct AnyReply {
    std::function<void(const QMNetReply&)> received;
    template <class M> operator QMSuccess<M>() const {
        return [received = received](const QMReply<M>& reply) {
            if (received) received(reply);
        };
    }
};
