#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace velmar::cli_test {

// Names each row of a table by its name field, so a failure says which row.
struct RowName {
    template <typename Row>
    std::string operator()(const ::testing::TestParamInfo<Row>& row) const {
        return row.param.name;
    }
};

// The tables' rows live in each test file's unnamed namespace; declared in the
// same unnamed namespace, this is found for them and prints a row by its name
// instead of its bytes.
namespace {
template <typename Row>
requires requires(const Row& row) {
    row.name;
}
void PrintTo(const Row& row, std::ostream* out) {
    *out << row.name;
}
}  // namespace

}  // namespace velmar::cli_test
