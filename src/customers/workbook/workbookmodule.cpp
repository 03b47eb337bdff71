/*
 * Forwards each call to the extern "C" function that workbookexports.cpp exports from the module
 * vonu_workbook. The result slot is passed by pointer, and the wrapper then returns it.
 */
#include "workbookmodule.h"

#include "common/failure.h"
#include "common/programmodule.h"

namespace vonu::WorkbookModule {

namespace {

// The name is looked up with no type information, so the Function type given here must match the
// exported function's signature exactly. When the name is not found, the Failure names the module.
template<typename Function>
Function *entry(const char *name)
{
    const QString module = QStringLiteral("vonu_workbook");
    if (Function *f = ProgramModule::function<Function>(module, name))
        return f;
    throw Failure(ProgramModule::missingText(QStringLiteral("ไฟล์ Excel"), module));
}

} // namespace

QList<CustomerSheet::CellLeftOut> writeCustomerCard(const QString &path, const CustomerCardValues &values)
{
    QList<CustomerSheet::CellLeftOut> leftOut;
    entry<void(const QString &, const CustomerCardValues &, QList<CustomerSheet::CellLeftOut> *)>(
        "vonu_write_customer_card")(path, values, &leftOut);
    return leftOut;
}

QList<CustomerSheet::CellLeftOut> writeCustomerList(const QString &path, const QList<CustomerRow> &rows)
{
    QList<CustomerSheet::CellLeftOut> leftOut;
    entry<void(const QString &, const QList<CustomerRow> &, QList<CustomerSheet::CellLeftOut> *)>(
        "vonu_write_customer_list")(path, rows, &leftOut);
    return leftOut;
}

SheetGrid readSheet(const QString &path, int rows, int columns, RowsLeftOut *leftOut)
{
    SheetGrid grid;
    entry<void(const QString &, int, int, SheetGrid *, RowsLeftOut *)>("vonu_read_workbook_sheet")(path, rows, columns,
                                                                                                   &grid, leftOut);
    return grid;
}

} // namespace vonu::WorkbookModule
