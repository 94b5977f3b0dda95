/*
 * Words a row's problem from its line, column, text and fault.
 */
#include "tables/rowproblem.h"

#include "shell/texts/rows.h"

std::string RowProblem::Worded() const {
    return Texts::Rows::Problem(Line, Column, Text, What);
}
