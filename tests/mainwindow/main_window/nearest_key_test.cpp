#include <QRect>

#include <gtest/gtest.h>

#include <vector>

#include "mainwindow/main_window/nearest_key.h"

namespace tessarin::testing {
namespace {

// A piece of the keyboard as it stands: the digit row, Q W E, Caps Lock A S, and a tall
// key at the row end.
const std::vector<QRect> kPlaces = {
    {127, 151, 40, 40},  // 0: 1
    {169, 151, 40, 40},  // 1: 2
    {148, 193, 40, 40},  // 2: Q
    {190, 193, 40, 40},  // 3: W
    {232, 193, 40, 40},  // 4: E
    {85, 235, 71, 40},   // 5: Caps Lock
    {158, 235, 40, 40},  // 6: A
    {200, 235, 40, 40},  // 7: S
    {300, 193, 40, 82},  // 8: tall key beside E and S
};

TEST(NearestKey, LeadsToTheNearestKeyInTheRowOrColumn) {
    struct Case {
        int from;
        ArrowDirection direction;
        int to;
    };
    const Case cases[] = {
        {2, ArrowDirection::Right, 3},  // Q -> W
        {3, ArrowDirection::Left, 2},   // W -> Q
        {2, ArrowDirection::Down, 6},   // Q -> A, nearer than Caps Lock below it too
        {6, ArrowDirection::Up, 2},     // A -> Q, nearer than W
        {2, ArrowDirection::Up, 0},     // between 1 and 2: the first
        {4, ArrowDirection::Right, 8},  // E -> the tall key
        {7, ArrowDirection::Right, 8},  // S -> the same tall key
        {8, ArrowDirection::Left, 4},   // back to the upper row
        {5, ArrowDirection::Left, -1},  // the row ends
        {0, ArrowDirection::Up, -1},    // the top row
        {8, ArrowDirection::Down, -1},
    };
    for (const Case& c : cases) {
        std::vector<QRect> others;
        std::vector<int> index;
        for (int i = 0; i < static_cast<int>(kPlaces.size()); ++i) {
            if (i != c.from) {
                others.push_back(kPlaces[static_cast<std::size_t>(i)]);
                index.push_back(i);
            }
        }
        const int found =
            NearestKey(others, kPlaces[static_cast<std::size_t>(c.from)], c.direction);
        EXPECT_EQ(found < 0 ? -1 : index[static_cast<std::size_t>(found)], c.to)
            << c.from << " " << static_cast<int>(c.direction);
    }
}

TEST(NearestKey, OnlyTheArrowKeysHaveADirection) {
    EXPECT_EQ(ArrowOf(Qt::Key_Up), ArrowDirection::Up);
    EXPECT_EQ(ArrowOf(Qt::Key_Left), ArrowDirection::Left);
    EXPECT_FALSE(ArrowOf(Qt::Key_Tab).has_value());
    EXPECT_FALSE(ArrowOf(Qt::Key_Home).has_value());
}

}  // namespace
}  // namespace tessarin::testing
