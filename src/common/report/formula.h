#pragma once

#include <QDate>
#include <QString>
#include <QVariant>

#include <memory>
#include <vector>

namespace vonu::report {

// One node of a parsed selection formula or formula value. Conditions (Or, And, Not, Compare,
// Like, InRange) have operands in `args`; Compare keeps its operator ("=", "<>", ">", "<", ">=",
// "<=") in `op`; DateDiff keeps its interval ("d") in `op` and its two dates in `args`.
struct FormulaNode
{
    enum class Kind { Or, And, Not, Compare, Like, InRange, Field, Text, Number, Boolean, Date, CurrentDate, DateDiff };

    Kind kind;
    QString op = {};
    QString table = {}; // Field: as written in the formula (matched without regard to case)
    QString column = {};
    QVariant value = {}; // Text: QString, Number: double, Boolean: bool, Date: QDate
    std::vector<std::unique_ptr<FormulaNode>> args = {};

    bool isCondition() const
    {
        return kind == Kind::Or || kind == Kind::And || kind == Kind::Not || kind == Kind::Compare || kind == Kind::Like
            || kind == Kind::InRange || kind == Kind::Boolean;
    }
    bool isConstant() const;
};

using FormulaTree = std::unique_ptr<FormulaNode>;

} // namespace vonu::report
