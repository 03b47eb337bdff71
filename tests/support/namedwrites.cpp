/*
 * Installs, during static initialization before main, a check that stops the test program with
 * qFatal whenever a write commits without a name inside an action.
 */
#include "namedwrites.h"

#include <QtGlobal>

// Linked into every test program (vonu_add_test).
namespace {

const bool checked = [] {
    vonu::UnnamedWrites::setCheck([](const QString &what) {
        qFatal("A write commits without a name inside an action (name it with LandedCheck::what, or commit it with "
               "Transaction::commitHousekeeping when no user asked for it): %s",
               qPrintable(what));
    });
    return true;
}();

} // namespace
