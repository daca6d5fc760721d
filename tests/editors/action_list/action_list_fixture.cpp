/*
 * Builds a visible action list whose callbacks and message boxes are recorded in the fixture, so
 * that tests can count them.
 */
#include "action_list_fixture.h"

namespace tessarin::testing {

std::vector<Row> RowsOf(const MacroActionList& list) {
    std::vector<Row> rows;
    for (const MacroAction& action : list.Actions()) {
        rows.emplace_back(action.delay, action.keyId, action.release);
    }
    return rows;
}

ActionListTest::ActionListTest() {
    SetMessageBoxPresenter([this](const MessageBoxRequest& request) {
        boxes.push_back(request);
        // A box with only an Ok button gets Ok whatever `answer` holds.
        return request.buttons == MessageButtons::Ok ? MessageAnswer::Ok : answer;
    });
    list.SetApplyEnabler([this] { ++applyCount; });
    list.SetStopRecording([this] { ++stopCount; });
    list.resize(600, 400);
    list.show();
}

ActionListTest::~ActionListTest() {
    // The presenter captures this fixture, so it must not outlive it.
    SetMessageBoxPresenter(nullptr);
}

void ActionListTest::AddStored(const std::vector<Row>& rows) {
    for (const auto& [delay, keyId, release] : rows) {
        list.AddStoredAction({delay, keyId, release});
    }
}

}  // namespace tessarin::testing
