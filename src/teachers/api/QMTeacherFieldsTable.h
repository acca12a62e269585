#pragma once
// The table lines of a teacher's facts that every teacher row names alike (QMTeachModel and
// QMForeignerTeacherModel), from "email" to "order_online", in the rows' order. Include it only
// in a file that defines a model table.
#include "src/foundation/model/QMModelTableBuilder.h"

template <class Builder>
void describeTeacherFields(Builder& t) {
    QM_FIELD(t, email);
    QM_FIELD(t, nickName, "nickname");
    QM_FIELD(t, mobile);
    QM_NUMBER(t, sex);
    QM_FIELD(t, country);
    QM_FIELD(t, province);
    QM_FIELD(t, city);
    QM_FIELD(t, sign);
    QM_FIELD(t, avatar);
    QM_FIELD(t, price);
    QM_NUMBER(t, isOnline, "is_online");
    QM_FIELD(t, star);
    QM_NUMBER(t, totalOnline, "total_online");
    QM_NUMBER(t, status);
    QM_NUMBER(t, birthday);
    QM_FIELD(t, language);
    QM_NUMBER(t, createTime, "create_time");
    QM_NUMBER(t, updateTime, "update_time");
    QM_NUMBER(t, isexamine, "is_examine");
    QM_NUMBER(t, orderOnline, "order_online");
}
