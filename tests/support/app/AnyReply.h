#pragma once
// A success that fits every typed service operation, whatever its endpoint's model: tables of
// request cases hand one to each operation and read the reply's common part, and the model or
// the list's rows as base models (nothing for raw data).
#include "src/foundation/model/QMBaseModel.h"
#include "src/net/QMEndpoint.h"

#include <functional>
#include <memory>
#include <vector>

struct AnyReply {
    std::function<void(const QMNetReply&)> received;
    std::function<void(const QMNetReply&, const std::vector<std::shared_ptr<QMBaseModel>>&)> receivedModels;

    template <class M> operator QMSuccess<M>() const {
        return [received = received, receivedModels = receivedModels](const QMReply<M>& reply) {
            if (received) received(reply);
            if (!receivedModels) return;
            std::vector<std::shared_ptr<QMBaseModel>> models;
            if constexpr (requires { reply.list; }) {
                for (const auto& row : reply.rows()) models.push_back(row);
            } else if constexpr (requires { reply.model; }) {
                if (reply.model) models.push_back(reply.model);
            }
            receivedModels(reply, models);
        };
    }
};
