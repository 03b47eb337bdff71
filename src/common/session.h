#pragma once

#include "serversettings.h"

#include <QString>

#include <optional>

namespace vonu {

// The logged-in employee's rights, as the stored texts ("อนุญาต", "อ่านอย่างเดียว", "ไม่อนุญาต" or
// anything else, which each reader treats as its own default).
struct Rights
{
    QString policy;    // PermPolicy
    QString card;      // PermCard
    QString tool;      // PermTool
    QString blacklist; // PermBlacklist
    QString bk;        // PermBK
    QString rs;        // PermRS
};

// What start-up and login establish, read by every window.
struct LoginState
{
    QString programFolder;
    QString drivePath;  // DrivePath, ends in "/"
    QString loanDbPath; // LoanDbPath
    QString custDbPath; // CustDbPath
    QString dbPwd;      // DbPwd: never shown or logged
    QString masterPassword;
    bool useIdCardReader = false; // UseIDCardReader
    QString loanConnStr;          // LoanConnStr: carries the password, never shown
    QString custConnStr;          // CustConnStr
    QString currentEN;            // CurrentEN, the code as typed
    Rights rights;
    // Taken from the employee's admin flag at login; stands where a supervisor password was kept.
    bool isSupervisor = false;
    // The server of vonu.ini's [Database] section; nothing while the databases are the files.
    std::optional<ServerSettings> server = {};

    // The archive database file of the data folder (ClosedPolicy.mdb).
    QString archivePath() const;
};

// Values an opener sets just before it shows a window, and the scratch values windows share.
struct HandOver
{
    QString callerTag;            // CallerTag
    QString policyMode;           // PolicyMode: "Addnew" / "Edit"
    QString loanKind;             // LoanKind: "Daily", "Weekly", "Monthly"
    QString policyPrefix;         // PolicyPrefix: "01-", "02-", "03-"
    QString currentPolicyNo;      // CurrentPolicyNo
    QString intCalMode;           // IntCalMode: the contract window's calculation mode
    QString editMode;             // EditMode
    QString listSelectionFormula; // ListSelectionFormula
    bool policyFound = false;     // PolicyFound
    int policyBookmark = 0;       // PolicyBookmark
};

// The process-wide login and hand-over state (one thread runs everything).
class Session
{
public:
    static LoginState &login();
    static HandOver &handOver();
    // Back to the state of a fresh start (tests).
    static void reset();
};

} // namespace vonu
