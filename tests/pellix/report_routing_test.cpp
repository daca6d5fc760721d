#include <gtest/gtest.h>

#include <optional>

#include "descriptor_fixtures.h"
#include "pellix/hidraw/report_routing.h"

namespace tessarin::pellix {
namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes WithTail(Bytes head, std::size_t size) {
    head.resize(size, 0xA5);
    return head;
}

struct RouteCase {
    const char* fixture;
    Bytes report;
    std::optional<Collection> collection;
    std::size_t offset;
    std::uint8_t reportId;
};

TEST(RouteInputReport, SendsEachReportToTheCollectionOfItsId) {
    const RouteCase cases[] = {
        {"one_interface", WithTail({4}, 64), Collection::Control, 0, 4},
        {"one_interface", {3, 0xFF, 0x02}, Collection::Consumer, 1, 3},
        {"one_interface", {5, 0x02}, std::nullopt, 0, 0},  // the bank has no input report
        {"one_interface", {9, 1, 2}, std::nullopt, 0, 0},
        {"one_interface", {}, std::nullopt, 0, 0},
        {"split_vendor_interface", WithTail({4}, 64), Collection::Control, 0, 0},
        {"split_consumer_interface", {2, 0x01}, std::nullopt, 0, 0},  // system control
        {"split_consumer_interface", {3, 0x01, 0x04}, Collection::Consumer, 1, 3},
        {"boot_keyboard", {0, 0, 4, 0, 0, 0, 0, 0}, std::nullopt, 0, 0},
        // Only the feature report has an id: input reports are taken whole, whatever byte 0.
        {"numbered_feature_only", WithTail({4}, 64), Collection::Control, 0, 0},
        {"numbered_feature_only", WithTail({7}, 64), Collection::Control, 0, 0},
        {"unnumbered_consumer_and_bank", {0x01, 0x04}, Collection::Consumer, 0, 0},
        {"usage_page_after_usage", {3, 0x01, 0x04}, Collection::Consumer, 1, 3},
    };
    for (const RouteCase& c : cases) {
        SCOPED_TRACE(std::string(c.fixture) + " report of " + std::to_string(c.report.size()));
        std::optional<RoutedInput> routed =
            RouteInputReport(testing::DescriptorFixtureLayout(c.fixture), c.report);
        ASSERT_EQ(routed.has_value(), c.collection.has_value());
        if (routed) {
            EXPECT_EQ(routed->collection, *c.collection);
            EXPECT_EQ(routed->offset, c.offset);
            EXPECT_EQ(routed->reportId, c.reportId);
        }
    }
}

struct OutgoingCase {
    const char* fixture;
    Collection collection;
    Bytes data;
    std::optional<ReportType> type;
    Bytes written;
};

TEST(PrepareOutgoingReport, WritesWhatTheDescriptorDeclares) {
    Bytes command = WithTail({4, 0x34, 0x12, 0x03}, 64);
    Bytes unnumbered = command;
    unnumbered.insert(unnumbered.begin(), 0);
    const OutgoingCase cases[] = {
        // Report id 4 is byte 0 of the command report: written as it is.
        {"one_interface", Collection::Control, command, ReportType::Output, command},
        // Short data is padded to the declared 1 + 63 bytes.
        {"one_interface",
         Collection::Control,
         {4, 1, 2},
         ReportType::Output,
         [] {
             Bytes padded(64, 0);
             padded[0] = 4, padded[1] = 1, padded[2] = 2;
             return padded;
         }()},
        {"one_interface", Collection::Bank, {5, 2}, ReportType::Output, {5, 2}},
        {"one_interface", Collection::Control, {5, 2}, std::nullopt, {}},  // not control's id
        {"one_interface", Collection::Consumer, {3, 0, 0}, std::nullopt, {}},
        {"one_interface", Collection::Control, {}, std::nullopt, {}},
        // A node without report ids: hidraw's leading 0, then the whole report as data.
        {"split_vendor_interface", Collection::Control, command, ReportType::Output, unnumbered},
        {"split_consumer_interface", Collection::Bank, {5, 3}, ReportType::Feature, {5, 3}},
        {"split_consumer_interface", Collection::Control, command, std::nullopt, {}},
        // Longer data is cut to the declared size.
        {"one_interface", Collection::Control, WithTail(command, 80), ReportType::Output, command},
        {"one_interface", Collection::Bank, {5, 2, 7}, ReportType::Output, {5, 2}},
        // Output without an id beside a numbered feature report: the command goes whole.
        {"numbered_feature_only", Collection::Control, command, ReportType::Output, unnumbered},
        {"numbered_feature_only", Collection::Control, WithTail(command, 70), ReportType::Output,
         unnumbered},
        // Bank and consumer reports without an id take the data after the caller's id byte.
        {"unnumbered_consumer_and_bank", Collection::Bank, {5, 2}, ReportType::Output, {0, 2}},
        {"unnumbered_consumer_and_bank",
         Collection::Bank,
         {5, 2, 9, 9},
         ReportType::Output,
         {0, 2}},
        {"unnumbered_consumer_and_bank", Collection::Bank, {5}, ReportType::Output, {0, 0}},
        {"unnumbered_consumer_and_bank", Collection::Consumer, {3, 1, 4}, std::nullopt, {}},
    };
    for (const OutgoingCase& c : cases) {
        SCOPED_TRACE(std::string(c.fixture) + " collection " +
                     std::to_string(IndexOf(c.collection)) + " data of " +
                     std::to_string(c.data.size()));
        std::optional<OutgoingReport> report = PrepareOutgoingReport(
            testing::DescriptorFixtureLayout(c.fixture), c.collection, c.data);
        ASSERT_EQ(report.has_value(), c.type.has_value());
        if (report) {
            EXPECT_EQ(report->type, *c.type);
            EXPECT_EQ(report->bytes, c.written);
        }
    }
}

}  // namespace
}  // namespace tessarin::pellix
