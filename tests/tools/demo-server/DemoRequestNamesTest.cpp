// Every request the app sends is known to the demo server. The names are those of the table of
// the app's requests (QMEndpointTable: every folder's api/ endpoints). A name the server does not
// serve yet stands in the list below, which shrinks to nothing as the handlers come; a name that
// is served, or no longer sent, leaves it. Every model class an endpoint of the table maps a reply
// into has a row of the request table (DemoRequestTable.h) that drives the request and maps its
// reply into that class.
#include "tools/demo-server/DemoServer.h"

#include "platform/core/Json.h"
#include "platform/core/Value.h"
#include "platform/store/FileIO.h"
#include "platform/store/NSBundle.h"
#include "src/app/QMEndpointTable.h"
#include "src/foundation/model/QMBaseModel.h"
#include "src/net/QMEndpoint.h"
#include "tests/tools/demo-server/DemoRequestTable.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace {

// Not answered yet.
const std::set<std::string>& notYetServed() {
    static const std::set<std::string> names = {};
    return names;
}

// The rows of the table of the app's requests that name an API (the translation service's
// requests go to that service's address: the server answers its path).
std::vector<QMEndpointRow> apiRows() {
    std::vector<QMEndpointRow> rows;
    for (const auto& row : QMEndpointTable::rows())
        if (row.route.road != QMRequestRoad::Translation) rows.push_back(row);
    return rows;
}

// The API names of the table of the app's requests.
std::set<std::string> namesTheAppSends() {
    std::set<std::string> names;
    for (const auto& row : apiRows()) names.insert(row.route.apiName);
    return names;
}

// What the app's endpoints map each request's reply into: request name -> model classes. A list's
// element class counts; QMRawData (the caller reads the JSON) does not.
std::map<std::string, std::set<std::string>> endpointModels() {
    std::map<std::string, std::set<std::string>> models;
    for (const auto& row : apiRows())
        if (row.model) models[row.route.apiName].insert(row.model()->className);
    return models;
}

}  // namespace

TEST(DemoRequestNamesTest, EveryRequestTheAppSendsIsKnownToTheServer) {
    auto text = FileIO::readText(NSBundle::builtInResourcesPath() + "/QMLarkwellConfig.json");
    ASSERT_TRUE(text);
    auto dictionary = parseJSON(*text);
    ASSERT_TRUE(dictionary && dictionary->is_object());
    const auto sent = namesTheAppSends();
    ASSERT_GT(sent.size(), 200u) << "the table of the app's requests lost its folders";
    std::set<std::string> served;
    for (const auto& name : DemoServer::servedApis()) served.insert(name);

    for (const auto& name : sent) {
        EXPECT_TRUE(served.count(name) || notYetServed().count(name)) << name << " is unknown to the demo server";
    }
    for (const auto& name : notYetServed()) {
        EXPECT_FALSE(served.count(name)) << name << " is served now: take it off the list";
        EXPECT_TRUE(sent.count(name)) << name << " is no longer sent by the app: take it off the list";
    }
}

// The server answers only what the app sends: a request the app stopped sending takes its
// handler along.
TEST(DemoRequestNamesTest, EveryRequestTheServerAnswersIsSentByTheApp) {
    const auto sent = namesTheAppSends();
    ASSERT_GT(sent.size(), 200u) << "the table of the app's requests lost its folders";
    for (const auto& name : DemoServer::servedApis()) {
        EXPECT_TRUE(sent.count(name)) << name << " is answered by the demo server but sent by no endpoint of the app";
    }
}

// An endpoint of the table names an API of the dictionary (an unknown name is refused before it
// is sent) and, where it maps a model, one the registry knows by its class name.
TEST(DemoRequestNamesTest, EveryEndpointOfTheTableNamesAnApiAndAKnownModel) {
    auto text = FileIO::readText(NSBundle::builtInResourcesPath() + "/QMLarkwellConfig.json");
    ASSERT_TRUE(text);
    auto dictionary = parseJSON(*text);
    ASSERT_TRUE(dictionary && dictionary->is_object());
    const auto rows = QMEndpointTable::rows();
    ASSERT_FALSE(rows.empty());
    for (const auto& row : rows) {
        const std::string api = row.route.apiName;
        // The translation service's requests name no API: their address is the service's.
        if (row.route.road == QMRequestRoad::Translation) EXPECT_EQ(api, "");
        else EXPECT_TRUE(dictionary->contains(api)) << api << " is not an API of the dictionary";
        if (!row.model) continue;
        const auto* table = row.model();
        ASSERT_NE(table, nullptr) << api;
        EXPECT_EQ(QMModelRegistry::tableForClassName(table->className), table) << api << " maps into " << table->className;
    }
}

// Every model an endpoint of the app maps a request's reply into is checked by a row of the
// request table that drives that request against a started server.
TEST(DemoRequestNamesTest, EveryModelTheAppMapsARequestIntoIsCheckedByTheRequestTable) {
    // Endpoints whose reply carries no data for their model: the caller reads the status only.
    const std::set<std::pair<std::string, std::string>> statusOnly = {{"words_delete", "QMWordModel"}};
    const auto models = endpointModels();
    ASSERT_GT(models.size(), 100u) << "the table of the app's requests lost its folders";
    std::map<std::string, std::set<std::string>> checked;
    for (const auto& row : demo_request_table::cases())
        if (row.model) checked[row.api].insert(row.model->className);
    for (const auto& [api, classes] : models) {
        for (const auto& model : classes) {
            if (statusOnly.count({api, model})) continue;
            EXPECT_TRUE(checked[api].count(model)) << api << " maps into " << model
                                                   << " and no row of the request table checks it";
        }
    }
}
