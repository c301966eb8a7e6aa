// Looks up the campus goods table's own rows by name, for the raid and menu tests.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "raid/GoodsDataManager.h"

namespace table_rows {

inline Brindor::GoodsDataScriptObject& Table() {
    return Brindor::GoodsDataManager::Instance().goodsDataScriptObject;
}

/// The table's own goods row of that name (a test failure and a blank row when missing).
inline std::shared_ptr<Brindor::GoodsData> GoodsRow(const std::string& name) {
    for (auto& row : Table().goodsDatas)
        if (row->name == name) return row;
    ADD_FAILURE() << "no goods row " << name;
    return std::make_shared<Brindor::GoodsData>();
}

/// The table's own weapon row of that name (a test failure and a blank row when missing).
inline std::shared_ptr<Brindor::WeaponData> WeaponRow(const std::string& name) {
    for (auto& row : Table().weaponDatas)
        if (row->name == name) return row;
    ADD_FAILURE() << "no weapon row " << name;
    return std::make_shared<Brindor::WeaponData>();
}

}  // namespace table_rows
