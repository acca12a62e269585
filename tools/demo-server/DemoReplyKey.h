#pragma once
// The keys of a reply as the app's reply models read them. A handler names a key by the reply
// model and the member of it that reads the key, and the key is the one that model's field
// table gives the member:
//
//     j[DEMO_KEY(QMAdvertModel, pic)] = fileURL(r, apiText(row, "pic_key"));
//     apiAdd(j, DEMO_KEY(QMAdvertModel, viewCount), apiInt(row, "views"));
//
// so a member renamed or dropped in the app fails to build here, and a key changed in the table
// changes the reply with it. The handler still decides the order of the keys and the JSON type
// of each value. A table line takes its property's name from its member (QM_FIELD(t, pic) is the
// property "pic" of the member `pic`), which is how the member finds its line; an inherited
// member is looked up in the reading class's table, where that class may map it elsewhere.
// Keys no model of the app reads are written as text, with a word that says so.
//
// Every key a handler names is looked up when the program starts: a member whose table keeps it
// out of JSON, reads it from a nested path or has no line for it stops the program there, with
// the class and the member named.
#include "src/foundation/model/QMBaseModel.h"

#include <cstddef>
#include <string>

// The plain key of a table's property; nothing when there is no property, or it is kept out of
// JSON or read from a nested path.
const std::string* demoModelKey(const QMModelProperty* property);
// The plain key of the member `member` in `table`, stopping the program with a message naming
// the class and the member when there is none.
const std::string& demoCheckedModelKey(const QMModelTable& table, const char* member);

// A member's name as a template argument.
template <std::size_t N> struct DemoMemberName {
    char text[N];
    constexpr DemoMemberName(const char (&name)[N]) {
        for (std::size_t i = 0; i < N; ++i) text[i] = name[i];
    }
};

template <class Model, DemoMemberName Member> struct DemoReplyKey {
    static const std::string& get() {
        static_cast<void>(&atStart);
        static const std::string& key = demoCheckedModelKey(Model::table(), Member.text);
        return key;
    }
    // Looked up when the program starts, whether a request ever asks for it or not.
    static const bool atStart;
};
template <class Model, DemoMemberName Member>
const bool DemoReplyKey<Model, Member>::atStart = (DemoReplyKey<Model, Member>::get(), true);

// The key the reply model's table gives its member (see the top of this file).
#define DEMO_KEY(Model, member) (static_cast<void>(&Model::member), DemoReplyKey<Model, #member>::get())
