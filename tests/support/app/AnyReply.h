#pragma once
// A success that fits every typed service operation, whatever its endpoint's model: tables of
// request cases hand one to each operation and read the reply's common part, the model or the
// list's rows as base models (nothing for raw data), or the payload as the request manager's
// untyped data.
#include "src/foundation/model/QMBaseModel.h"
#include "src/foundation/model/QMResponseData.h"
#include "src/net/QMEndpoint.h"

#include <functional>
#include <memory>
#include <vector>

struct AnyReply {
    std::function<void(const QMNetReply&)> received{};
    std::function<void(const QMNetReply&, const std::vector<std::shared_ptr<QMBaseModel>>&)> receivedModels{};
    std::function<void(const QMNetReply&, const QMResponseData&)> receivedData{};

    template <class M> operator QMSuccess<M>() const {
        return [received = received, receivedModels = receivedModels, receivedData = receivedData](
                   const QMReply<M>& reply) {
            if (received) received(reply);
            if (receivedData) receivedData(reply, payload(reply));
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

    // The typed payload as the untyped data: the model, the rows, else the JSON.
    template <class M> static QMResponseData payload(const QMReply<M>& reply) {
        if constexpr (requires { reply.list; }) {
            if (reply.list) return QMResponseData::fromModels({reply.list->begin(), reply.list->end()});
        } else if constexpr (requires { reply.model; }) {
            if (reply.model) return QMResponseData::fromModel(reply.model);
        }
        QMResponseData data;
        data.json = reply.data;
        return data;
    }
};
