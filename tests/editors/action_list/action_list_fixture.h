#pragma once

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "editors/action_list/macro_action_list.h"
#include "platform/window/message_box.h"
#include "support/scoped_app_paths.h"

namespace tessarin::testing {

// A row as (delay, key id, release), so rows compare and print.
using Row = std::tuple<std::uint32_t, KeyId, std::uint16_t>;
std::vector<Row> RowsOf(const MacroActionList& list);

// An action list on the offscreen platform with the real language files; message boxes are
// answered with `answer` and kept in `boxes`.
class ActionListTest : public ::testing::Test {
  protected:
    ActionListTest();
    ~ActionListTest() override;

    void AddStored(const std::vector<Row>& rows);
    void SelectRow(int row) { list.selectRow(row); }

    ScopedAppPaths appPaths;
    MacroActionList list;
    int applyCount = 0;
    int stopCount = 0;
    MessageAnswer answer = MessageAnswer::No;
    std::vector<MessageBoxRequest> boxes;
};

}  // namespace tessarin::testing
