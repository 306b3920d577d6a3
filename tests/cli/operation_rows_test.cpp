// SPDX-FileCopyrightText: 2026 Velmora developers
// SPDX-License-Identifier: MIT

// Every row of the operations table, run through the command's field map with
// one valid triangle (H 5, A 4, O 3): each handler must read the fields its row
// names, in the row's order, and write each result under its own quantity.
#include "cli/panel_fields.h"
#include "solver/numeric_model/solver_state.h"
#include "solver/operations/operations.h"
#include "support/separator_scope.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

using namespace velmora;

namespace {

// The command's fields, recording the name of every field read.
class ReadRecordingFields : public cli::PanelFields {
public:
    using PanelFields::PanelFields;

    std::string text(std::string_view name) const override {
        reads.emplace_back(name);
        return PanelFields::text(name);
    }

    mutable std::vector<std::string> reads;
};

const std::map<std::string_view, std::string> kTriangleTexts{
    {"H", "5"}, {"A", "4"}, {"O", "3"}, {"Ang", "36.86989764584402"}};
const std::map<std::string_view, double> kTriangleValues{
    {"H", 5.0}, {"A", 4.0}, {"O", 3.0}, {"ANG", 36.86989764584402}};

} // namespace

TEST(OperationRows, EachHandlerUsesTheFieldsOfItsOwnRow) {
    InitFloatingPoint();
    const SeparatorScope point('.');
    for (const Operation& operation : Operations()) {
        SCOPED_TRACE(std::string(operation.command));
        ReadRecordingFields fields(operation);
        std::vector<std::string> rowOrder;
        for (const PanelField& input : operation.inputFields()) {
            ASSERT_TRUE(fields.setInput(input.quantity, kTriangleTexts.at(input.quantity)));
            rowOrder.emplace_back(input.field);
        }

        operation.run(fields);

        EXPECT_EQ(fields.reads, rowOrder);
        ASSERT_EQ(fields.results().size(), operation.resultFields().size());
        for (std::size_t i = 0; i < fields.results().size(); ++i) {
            const auto& [quantity, text] = fields.results()[i];
            EXPECT_EQ(quantity, operation.resultFields()[i].quantity);
            // The angle input is rounded to single, so the sides it gives
            // agree to about seven digits.
            const double expected = kTriangleValues.at(quantity);
            EXPECT_NEAR(std::stod(text), expected, expected * 1e-6) << quantity << " = " << text;
        }
    }
}
