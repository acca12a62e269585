#include "src/teacherchat/api/QMRecordDatabaseService.h"

#include "platform/core/Dispatch.h"
#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/core/Value.h"
#include "platform/store/FMDatabaseQueue.h"
#include "platform/store/Sandbox.h"
#include "src/teacherchat/api/QMChattingMessageModel.h"

#include <filesystem>
#include <mutex>

namespace {

std::mutex databaseMutex;
std::shared_ptr<FMDatabaseQueue>& sharedQueue() {
    static std::shared_ptr<FMDatabaseQueue> queue;
    return queue;
}

const std::string kTable = std::string("\"") + kQMCallingChattingRecordTableName + "\"";

bool isOwnTable(const std::string& name) {
    if (name == kQMCallingChattingRecordTableName) return true;
    Log::warn("call-chat records: refused the table name %@", name);
    return false;
}

void insertRow(FMDatabase& db, const QMChattingMessageModel& m) {
    db.executeUpdate("INSERT INTO " + kTable +
                         " (cid, fromId, toId, content, datalen, nickname, contentWidth, contentHeight, date) "
                         "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
                     {m.cid, m.fromId, m.toId, m.content, m.datalen, m.nickname, m.contentWidth, m.contentHeight,
                      static_cast<long long>(m.date)});
}

}  // namespace

std::shared_ptr<FMDatabaseQueue> QMRecordDatabaseService::database() {
    std::lock_guard lock(databaseMutex);
    auto& queue = sharedQueue();
    if (!queue) {
        const std::string folder = Sandbox::documentsPath() + "/" + kQMCallingChattingRecordDatabaseName;
        std::error_code ec;
        std::filesystem::create_directories(folder, ec);
        queue = FMDatabaseQueue::databaseQueueWithPath(folder + "/" + kQMCallingChattingRecordDatabaseName + ".db");
    }
    return queue;
}

bool QMRecordDatabaseService::createSaveInfoTable(const std::string& tableName) {
    if (!isOwnTable(tableName)) return false;
    auto queue = database();
    if (!queue) return false;
    bool ok = false;
    queue->inDatabase([&](FMDatabase& db) {
        ok = db.executeUpdate("CREATE TABLE if not exists " + kTable +
                              " (cid TEXT, fromId TEXT, toId TEXT, content TEXT, datalen TEXT, nickname TEXT, "
                              "contentWidth REAL, contentHeight REAL, date REAL)");
    });
    return ok;
}

void QMRecordDatabaseService::insertInfoToDatabaseForModel(const std::shared_ptr<QMChattingMessageModel>& model) {
    if (!model) return;
    createSaveInfoTable(kQMCallingChattingRecordTableName);
    auto row = *model;
    dispatch_async(dispatch_get_global_queue(DispatchPriority::Low), [row] {
        if (auto queue = database()) queue->inDatabase([&](FMDatabase& db) { insertRow(db, row); });
    });
}

void QMRecordDatabaseService::insertInfoToDatabaseForItems(const std::vector<std::shared_ptr<QMChattingMessageModel>>& items) {
    createSaveInfoTable(kQMCallingChattingRecordTableName);
    std::vector<QMChattingMessageModel> rows;
    for (const auto& m : items)
        if (m) rows.push_back(*m);
    dispatch_async(dispatch_get_global_queue(DispatchPriority::Default), [rows] {
        auto queue = database();
        if (!queue) return;
        for (const auto& row : rows) queue->inDatabase([&](FMDatabase& db) { insertRow(db, row); });
    });
}

std::optional<std::vector<std::shared_ptr<QMChattingMessageModel>>> QMRecordDatabaseService::fetchDataFromDatabaseForCid(
    const std::optional<std::string>& cid) {
    if (!cid) return std::nullopt;
    createSaveInfoTable(kQMCallingChattingRecordTableName);
    std::vector<std::shared_ptr<QMChattingMessageModel>> out;
    if (auto queue = database())
        queue->inDatabase([&](FMDatabase& db) {
            auto rows = db.executeQuery("SELECT * FROM " + kTable + " WHERE cid = ?", {*cid});
            if (!rows) return;
            for (const auto& r : *rows) {
                auto m = std::make_shared<QMChattingMessageModel>();
                m->cid = stringValue(jsonAt(r, "cid"));
                m->fromId = stringValue(jsonAt(r, "fromId"));
                m->toId = stringValue(jsonAt(r, "toId"));
                m->content = stringValue(jsonAt(r, "content"));
                m->datalen = stringValue(jsonAt(r, "datalen"));
                m->nickname = stringValue(jsonAt(r, "nickname"));
                m->contentWidth = doubleValue(jsonAt(r, "contentWidth"));
                m->contentHeight = doubleValue(jsonAt(r, "contentHeight"));
                m->date = static_cast<std::uint64_t>(longLongValue(jsonAt(r, "date")));
                out.push_back(std::move(m));
            }
        });
    return out;
}

bool QMRecordDatabaseService::deleteTable(const std::string& tableName) {
    if (!isOwnTable(tableName)) return false;
    auto queue = database();
    if (!queue) return false;
    bool ok = false;
    queue->inDatabase([&](FMDatabase& db) { ok = db.executeUpdate("DROP TABLE if exists " + kTable); });
    return ok;
}

void QMRecordDatabaseService::resetForTests() {
    std::lock_guard lock(databaseMutex);
    if (sharedQueue()) sharedQueue()->close();
    sharedQueue().reset();
}
