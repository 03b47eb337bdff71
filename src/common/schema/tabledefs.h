/*
 * Holds every table's column list as preprocessor data, plus the expander macros that turn a list
 * into SQL text or into C++ name lists at compile time. A caller hands a table macro its
 * expanders. The DDL pair builds column clauses that VONU_CREATE_TABLE wraps into a statement.
 * VONU_NAME builds QStringLiteral entries, and VONU_SKIP drops a slot. The CONTAINS family builds
 * quoted, new.- or old.-prefixed and char(1)-marked lists for the Customer trigram index. The
 * statements say IF NOT EXISTS, so a table already in a file keeps its old columns after a macro
 * changes, and running the statement again does not alter it.
 */
#pragma once

// The one definition of every table's columns, in their stored order, as X-macros: each table
// macro calls FIRST(name, type) for its first column and NEXT(name, type) for the others (the
// contract table also SHARED(name, type) for the columns that `card` has too). The table
// statements and the column lists of columns.h are both expanded from these, so they cannot
// drift apart. Dates are ISO text, Booleans 0/1.

#define VONU_TEXT "TEXT"
// Amounts, rates and balances use this. In SQLite a column declared REAL has REAL affinity: an
// integer written to it, say 500, is read back as the floating value 500.0, and a text that looks
// numeric, such as '12.5', is converted when stored, while other text is kept as text. Arithmetic
// on these values is binary floating point, so a sum over many instalments can differ from the
// decimal total in its last places, and rounding has to be done where the values are used.
#define VONU_NUMBER "REAL"
// Counters, run numbers, instalment numbers, durations and numeric settings use this. INTEGER
// affinity converts a text such as '7' to the integer 7 when it is stored, so comparisons and
// ORDER BY on these columns are numeric: 10 sorts after 9, whereas as text '10' would sort before
// '9'. A value with a fraction, such as 2.5, is not cut down; it stays a floating value in the
// column.
#define VONU_WHOLE "INTEGER"
// Kept apart from VONU_TEXT although both give TEXT, so the column lists show which columns hold
// dates, and a change of date storage touches one macro. A date stored as year-month-day text with
// zero-padded parts compares and sorts correctly by plain string comparison, because the most
// significant part comes first and every part has a fixed width. A value in another order or
// without padding would sort wrongly yet still be accepted, since TEXT affinity stores any string
// unchecked.
#define VONU_DATE "TEXT"
// Booleans are stored as 0 and 1 in an INTEGER column, so WHERE Backup_alert selects the true rows
// and SUM over the column counts them. The column itself does not limit values to 0 and 1. A NULL
// is neither true nor false in a WHERE clause, so rows holding NULL drop out both of a test for
// the column and of one for its negation. Customer's city_call is a TEXT column with default
// 'False' and does not follow this 0/1 form.
#define VONU_BOOL "INTEGER"
// A key that the database assigns and never hands out again, even after the row left.
#define VONU_AUTOKEY "INTEGER PRIMARY KEY AUTOINCREMENT"

// The lender's name, address and tax number, in both settings rows.
#define VONU_LENDER(NEXT)                                                                                                        \
    NEXT(company_name, VONU_TEXT)                                                                                                \
    NEXT(address1, VONU_TEXT)                                                                                                    \
    NEXT(address2, VONU_TEXT)                                                                                                    \
    NEXT(Tel, VONU_TEXT)                                                                                                         \
    NEXT(Fax, VONU_TEXT)                                                                                                         \
    NEXT(Tax_no, VONU_TEXT)

// config_setting, loan database: the settings row.
#define VONU_SETTINGS_ROW(FIRST, NEXT)                                                                                           \
    FIRST(Run_Policy, VONU_WHOLE)                                                                                                \
    NEXT(Run_Policy2, VONU_WHOLE)                                                                                                \
    NEXT(Run_Policy3, VONU_WHOLE)                                                                                                \
    NEXT(Pre_Recv1, VONU_TEXT)                                                                                                   \
    NEXT(Run_Recv, VONU_WHOLE)                                                                                                   \
    NEXT(Pre_Recv2, VONU_TEXT)                                                                                                   \
    NEXT(Run_Recv2, VONU_WHOLE)                                                                                                  \
    NEXT(Pre_VAT, VONU_TEXT)                                                                                                     \
    NEXT(Run_VAT, VONU_WHOLE)                                                                                                    \
    NEXT(Int_Cal_Daily, VONU_TEXT)                                                                                               \
    NEXT(Int_Cal_Weekly, VONU_TEXT)                                                                                              \
    NEXT(Int_Cal_Monthly, VONU_TEXT)                                                                                             \
    NEXT(Cal_Int_Follow, VONU_BOOL)                                                                                              \
    NEXT(Day_Per_Month, VONU_NUMBER)                                                                                             \
    NEXT(Ect2_rate, VONU_NUMBER)                                                                                                 \
    NEXT(Fix_NextPay, VONU_BOOL)                                                                                                 \
    NEXT(NextPayOn, VONU_WHOLE)                                                                                                  \
    NEXT(min_pay, VONU_NUMBER)                                                                                                   \
    NEXT(summary_on, VONU_WHOLE)                                                                                                 \
    NEXT(decimall_fix, VONU_WHOLE)                                                                                               \
    NEXT(Vat_RATE, VONU_NUMBER)                                                                                                  \
    NEXT(TAX_Type, VONU_TEXT)                                                                                                    \
    NEXT(fee_one, VONU_NUMBER)                                                                                                   \
    NEXT(fee_one_add, VONU_BOOL)                                                                                                 \
    NEXT(service_one, VONU_NUMBER)                                                                                               \
    NEXT(service_one_add, VONU_BOOL)                                                                                             \
    NEXT(Follow_rate, VONU_NUMBER)                                                                                               \
    NEXT(Letter_rate, VONU_NUMBER)                                                                                               \
    NEXT(Notice_rate, VONU_NUMBER)                                                                                               \
    NEXT(Ect1_rate, VONU_NUMBER)                                                                                                 \
    NEXT(Ect1_detail, VONU_TEXT)                                                                                                 \
    NEXT(Ect2_detail, VONU_TEXT)                                                                                                 \
    NEXT(ect3_detail, VONU_TEXT)                                                                                                 \
    NEXT(payan_one, VONU_TEXT)                                                                                                   \
    NEXT(payan_two, VONU_TEXT)                                                                                                   \
    NEXT(payan_pim, VONU_TEXT)                                                                                                   \
    NEXT(B_interest_rate, VONU_NUMBER)                                                                                           \
    NEXT(F_interest_rate, VONU_NUMBER)                                                                                           \
    NEXT(B_Fee_rate, VONU_NUMBER)                                                                                                \
    NEXT(F_Fee_rate, VONU_NUMBER)                                                                                                \
    NEXT(B_Plub_Daily_rate, VONU_NUMBER)                                                                                         \
    NEXT(F_Plub_Daily_rate, VONU_NUMBER)                                                                                         \
    NEXT(B_Plub_weekly_rate, VONU_NUMBER)                                                                                        \
    NEXT(F_Plub_weekly_rate, VONU_NUMBER)                                                                                        \
    NEXT(B_Plub_monthly_rate, VONU_NUMBER)                                                                                       \
    NEXT(F_Plub_monthly_rate, VONU_NUMBER)                                                                                       \
    NEXT(P_Plub_Daily_Bank, VONU_NUMBER)                                                                                         \
    NEXT(P_Plub_Daily_Finance, VONU_NUMBER)                                                                                      \
    NEXT(P_Plub_weekly_Bank, VONU_NUMBER)                                                                                        \
    NEXT(P_Plub_weekly_Finance, VONU_NUMBER)                                                                                     \
    NEXT(P_Plub_monthly_Bank, VONU_NUMBER)                                                                                       \
    NEXT(P_Plub_monthly_Finance, VONU_NUMBER)                                                                                    \
    NEXT(Percent_Plub_Select_Bank, VONU_BOOL)                                                                                    \
    NEXT(Percent_Plub_Select_Finance, VONU_BOOL)                                                                                 \
    NEXT(PlubAsTable, VONU_BOOL)                                                                                                 \
    NEXT(PlubAsTable_Finance, VONU_BOOL)                                                                                         \
    NEXT(recv_cfg, VONU_TEXT)                                                                                                    \
    NEXT(recv_TTonly, VONU_BOOL)                                                                                                 \
    NEXT(Policy_use, VONU_TEXT)                                                                                                  \
    NEXT(show_rate, VONU_BOOL)                                                                                                   \
    NEXT(com_kon, VONU_BOOL)                                                                                                     \
    VONU_LENDER(NEXT)                                                                                                            \
    NEXT(street, VONU_TEXT)                                                                                                      \
    NEXT(tumbol, VONU_TEXT)                                                                                                      \
    NEXT(ampur, VONU_TEXT)                                                                                                       \
    NEXT(Province, VONU_TEXT)                                                                                                    \
    NEXT(zip, VONU_TEXT)                                                                                                         \
    NEXT(backup_path, VONU_TEXT)                                                                                                 \
    NEXT(backup_date, VONU_DATE)                                                                                                 \
    NEXT(Backup_alert, VONU_BOOL)                                                                                                \
    NEXT(Backup_duration, VONU_WHOLE)                                                                                            \
    NEXT(need_customer, VONU_BOOL)                                                                                               \
    NEXT(emp_screen_default, VONU_BOOL)                                                                                          \
    NEXT(version, VONU_BOOL)                                                                                                     \
    NEXT(allow_zero, VONU_BOOL)                                                                                                  \
    NEXT(Run_invoice, VONU_TEXT)

// config_setting, customer database: the copy of the lender's details.
#define VONU_CUSTOMER_SETTINGS_ROW(FIRST, NEXT)                                                                                  \
    FIRST(ect3_detail, VONU_TEXT)                                                                                                \
    VONU_LENDER(NEXT)                                                                                                            \
    NEXT(com_kon, VONU_BOOL)

// The six penalty step tables. ID only grows, so stored order and ID order agree.
#define VONU_PENALTY_STEP(FIRST, NEXT)                                                                                           \
    FIRST(ID, VONU_AUTOKEY)                                                                                                      \
    NEXT(duration, VONU_WHOLE)                                                                                                   \
    NEXT(fee, VONU_NUMBER)

// employee. An empty right acts as "any other value"; a new row is not a supervisor.
#define VONU_EMPLOYEE(FIRST, NEXT)                                                                                               \
    FIRST(EN, VONU_TEXT)                                                                                                         \
    NEXT(E_name, VONU_TEXT)                                                                                                      \
    NEXT(PWD, VONU_TEXT)                                                                                                         \
    NEXT(Policy, "TEXT DEFAULT ''")                                                                                              \
    NEXT(Card, "TEXT DEFAULT ''")                                                                                                \
    NEXT(tool, "TEXT DEFAULT ''")                                                                                                \
    NEXT(Blacklist, "TEXT DEFAULT ''")                                                                                           \
    NEXT(Sp1, "TEXT DEFAULT ''")                                                                                                 \
    NEXT(BK, "TEXT DEFAULT ''")                                                                                                  \
    NEXT(RS, "TEXT DEFAULT ''")                                                                                                  \
    NEXT(admin, "INTEGER NOT NULL DEFAULT 0")

// Per-report printer settings. Printer_name, Printer_index and OffsetLeft are all TEXT, so an
// index or offset comes back as a string and has to be converted by whatever reads it. The table
// has no key and no UNIQUE constraint, so the database accepts two rows with the same report_name
// and leaves the choice between them to the query that reads them.
#define VONU_PRINTER_TB(FIRST, NEXT)                                                                                             \
    FIRST(report_name, VONU_TEXT)                                                                                                \
    NEXT(Printer_name, VONU_TEXT)                                                                                                \
    NEXT(Printer_index, VONU_TEXT)                                                                                               \
    NEXT(OffsetLeft, VONU_TEXT)                                                                                                  \
    NEXT(Preview, VONU_BOOL)                                                                                                     \
    NEXT(Recv_cfg, VONU_BOOL)                                                                                                    \
    NEXT(Interes_cal, VONU_TEXT)                                                                                                 \
    NEXT(recv_style, VONU_WHOLE)

// The same printer columns as VONU_PRINTER_TB, without Recv_cfg and Interes_cal, behind a numeric
// key, so a column keeps its name but not its position: report_name is column 0 there and column 1
// here. A plain INTEGER PRIMARY KEY, unlike VONU_AUTOKEY, is SQLite's rowid. An INSERT may give
// the ID itself; without one, SQLite takes the largest present ID plus one, so an ID can come back
// after the row holding the largest was deleted. Inserting an ID already present fails with a
// constraint error.
#define VONU_K_PRINTER(FIRST, NEXT)                                                                                              \
    FIRST(ID, "INTEGER PRIMARY KEY")                                                                                             \
    NEXT(report_name, VONU_TEXT)                                                                                                 \
    NEXT(Printer_name, VONU_TEXT)                                                                                                \
    NEXT(Printer_index, VONU_TEXT)                                                                                               \
    NEXT(OffsetLeft, VONU_TEXT)                                                                                                  \
    NEXT(Preview, VONU_BOOL)                                                                                                     \
    NEXT(recv_style, VONU_WHOLE)

// Policy: the contract row, in the loan database and in the archive. PID is never reused and is
// copied with the row between the two databases.
#define VONU_POLICY(FIRST, NEXT, SHARED)                                                                                         \
    FIRST(PID, VONU_AUTOKEY)                                                                                                     \
    SHARED(Policy_no, "TEXT NOT NULL UNIQUE")                                                                                    \
    NEXT(Ref_no, VONU_TEXT)                                                                                                      \
    NEXT(Amount, VONU_NUMBER)                                                                                                    \
    NEXT(Word, VONU_TEXT)                                                                                                        \
    NEXT(Interest_rate, VONU_NUMBER)                                                                                             \
    NEXT(Fee_rate, VONU_NUMBER)                                                                                                  \
    SHARED(plub, VONU_NUMBER)                                                                                                    \
    NEXT(Plub_percent, "INTEGER NOT NULL DEFAULT 0")                                                                             \
    NEXT(PlubAsTable, "INTEGER NOT NULL DEFAULT 0")                                                                              \
    NEXT(Follow_rate, VONU_NUMBER)                                                                                               \
    NEXT(Letter_rate, VONU_NUMBER)                                                                                               \
    NEXT(Notice_rate, VONU_NUMBER)                                                                                               \
    NEXT(ect1_detail, VONU_TEXT)                                                                                                 \
    NEXT(Ect1_rate, VONU_NUMBER)                                                                                                 \
    NEXT(Ect2_detail, VONU_TEXT)                                                                                                 \
    NEXT(Ect3_detail, VONU_TEXT)                                                                                                 \
    NEXT(total_payback, VONU_NUMBER)                                                                                             \
    NEXT(fee_one, VONU_NUMBER)                                                                                                   \
    NEXT(fee_one_value, "REAL DEFAULT 0")                                                                                        \
    NEXT(fee_one_add, "INTEGER NOT NULL DEFAULT 0")                                                                              \
    NEXT(service_one, VONU_NUMBER)                                                                                               \
    NEXT(service_one_value, "REAL DEFAULT 0")                                                                                    \
    NEXT(service_one_add, "INTEGER NOT NULL DEFAULT 0")                                                                          \
    NEXT(ku_request, VONU_NUMBER)                                                                                                \
    NEXT(asset, VONU_TEXT)                                                                                                       \
    NEXT(asset_show, "INTEGER NOT NULL DEFAULT 0")                                                                               \
    NEXT(Image1, VONU_TEXT)                                                                                                      \
    NEXT(Image2, VONU_TEXT)                                                                                                      \
    NEXT(Image3, VONU_TEXT)                                                                                                      \
    NEXT(dt_im1, VONU_TEXT)                                                                                                      \
    NEXT(dt_im2, VONU_TEXT)                                                                                                      \
    NEXT(dt_im3, VONU_TEXT)                                                                                                      \
    NEXT(ppp, VONU_NUMBER)                                                                                                       \
    NEXT(period_pay, VONU_TEXT)                                                                                                  \
    SHARED(pay_no, VONU_WHOLE)                                                                                                   \
    NEXT(P_status, "INTEGER NOT NULL DEFAULT 1")                                                                                 \
    NEXT(total_month, VONU_NUMBER)                                                                                               \
    NEXT(P_note, VONU_TEXT)                                                                                                      \
    NEXT(Policy_date, VONU_DATE)                                                                                                 \
    NEXT(End_date, VONU_DATE)                                                                                                    \
    NEXT(First_pay_date, VONU_DATE)                                                                                              \
    NEXT(En_Followup, VONU_TEXT)                                                                                                 \
    NEXT(Payan1, VONU_TEXT)                                                                                                      \
    NEXT(Payan2, VONU_TEXT)                                                                                                      \
    NEXT(Payan3, VONU_TEXT)                                                                                                      \
    NEXT(Ku_code, VONU_TEXT)                                                                                                     \
    NEXT(Ku_name, VONU_TEXT)                                                                                                     \
    NEXT(Ku_Fname, VONU_TEXT)                                                                                                    \
    NEXT(Ku_Lname, VONU_TEXT)                                                                                                    \
    NEXT(Ku_age, VONU_TEXT)                                                                                                      \
    NEXT(Ku_ID, VONU_TEXT)                                                                                                       \
    NEXT(Ku_MP, VONU_TEXT)                                                                                                       \
    NEXT(Ku_address, VONU_TEXT)                                                                                                  \
    NEXT(Ku_other, VONU_TEXT)                                                                                                    \
    NEXT(K1_code, VONU_TEXT)                                                                                                     \
    NEXT(K1_name, VONU_TEXT)                                                                                                     \
    NEXT(K1_age, VONU_TEXT)                                                                                                      \
    NEXT(K1_ID, VONU_TEXT)                                                                                                       \
    NEXT(K1_MP, VONU_TEXT)                                                                                                       \
    NEXT(K1_address, VONU_TEXT)                                                                                                  \
    NEXT(K1_other, VONU_TEXT)                                                                                                    \
    NEXT(K2_code, VONU_TEXT)                                                                                                     \
    NEXT(K2_name, VONU_TEXT)                                                                                                     \
    NEXT(K2_age, VONU_TEXT)                                                                                                      \
    NEXT(K2_ID, VONU_TEXT)                                                                                                       \
    NEXT(K2_MP, VONU_TEXT)                                                                                                       \
    NEXT(K2_address, VONU_TEXT)                                                                                                  \
    NEXT(K2_other, VONU_TEXT)                                                                                                    \
    NEXT(interes_cal, VONU_TEXT)                                                                                                 \
    NEXT(Int_Periodly, VONU_NUMBER)                                                                                              \
    NEXT(Fee_periodly, VONU_NUMBER)                                                                                              \
    NEXT(Int_daily, VONU_NUMBER)                                                                                                 \
    NEXT(Fee_daily, VONU_NUMBER)                                                                                                 \
    NEXT(cal_use, VONU_TEXT)                                                                                                     \
    NEXT(TAX_Type, "TEXT DEFAULT ''")                                                                                            \
    NEXT(Company_name, VONU_TEXT)                                                                                                \
    NEXT(address1, VONU_TEXT)                                                                                                    \
    NEXT(address2, VONU_TEXT)                                                                                                    \
    NEXT(last_pay, VONU_DATE)                                                                                                    \
    NEXT(last_int_cal, VONU_DATE)                                                                                                \
    SHARED(last_cal_after_pay, VONU_DATE)                                                                                        \
    NEXT(Close_date, VONU_DATE)                                                                                                  \
    NEXT(SystemDate, VONU_DATE)

// card: the instalment rows. Its order is shared position by position with LatestPayment and the
// archive's card. ID is never reused, so a payment snapshot never points at another row.
#define VONU_CARD(FIRST, NEXT)                                                                                                   \
    FIRST(ID, VONU_AUTOKEY)                                                                                                      \
    NEXT(Policy_no, "TEXT NOT NULL")                                                                                             \
    NEXT(pay_no, VONU_WHOLE)                                                                                                     \
    NEXT(plan_date, VONU_DATE)                                                                                                   \
    NEXT(pay_date, VONU_DATE)                                                                                                    \
    NEXT(last_cal_after_pay, VONU_DATE)                                                                                          \
    NEXT(Lastest_PayDate, VONU_DATE)                                                                                             \
    NEXT(TodayIs, VONU_DATE)                                                                                                     \
    NEXT(SystemDateIs, VONU_DATE)                                                                                                \
    NEXT(Next_Pay, VONU_DATE)                                                                                                    \
    NEXT(Previus_Pay, VONU_TEXT)                                                                                                 \
    NEXT(YodYokMa, VONU_NUMBER)                                                                                                  \
    NEXT(YodYokMa2, VONU_NUMBER)                                                                                                 \
    NEXT(deduc, VONU_NUMBER)                                                                                                     \
    NEXT(Interest, VONU_NUMBER)                                                                                                  \
    NEXT(Fee, VONU_NUMBER)                                                                                                       \
    NEXT(plub, VONU_NUMBER)                                                                                                      \
    NEXT(discount, VONU_NUMBER)                                                                                                  \
    NEXT(Net_pay, VONU_NUMBER)                                                                                                   \
    NEXT(Balance, VONU_NUMBER)                                                                                                   \
    NEXT(balance2, VONU_NUMBER)                                                                                                  \
    NEXT(ton_yokma, VONU_NUMBER)                                                                                                 \
    NEXT(int_yokma, VONU_NUMBER)                                                                                                 \
    NEXT(fee_yokma, VONU_NUMBER)                                                                                                 \
    NEXT(plub_yokma, VONU_NUMBER)                                                                                                \
    NEXT(follow_yokma, VONU_NUMBER)                                                                                              \
    NEXT(ton_fwd, VONU_NUMBER)                                                                                                   \
    NEXT(int_fwd, VONU_NUMBER)                                                                                                   \
    NEXT(fee_fwd, VONU_NUMBER)                                                                                                   \
    NEXT(plub_fwd, VONU_NUMBER)                                                                                                  \
    NEXT(follow_fwd, VONU_NUMBER)                                                                                                \
    NEXT(recv_no, VONU_TEXT)                                                                                                     \
    NEXT(EN_recv, VONU_TEXT)                                                                                                     \
    NEXT(C_Note, VONU_TEXT)                                                                                                      \
    NEXT(wordsay, VONU_TEXT)                                                                                                     \
    NEXT(pay_type, VONU_TEXT)                                                                                                    \
    NEXT(bank, VONU_TEXT)                                                                                                        \
    NEXT(cheq_no, VONU_TEXT)                                                                                                     \
    NEXT(ect2, VONU_NUMBER)                                                                                                      \
    NEXT(ect3, VONU_NUMBER)                                                                                                      \
    NEXT(point_config, VONU_TEXT)

// LatestPayment: its own key, the card's columns 1.. in the card's order and types, then PayId.
#define VONU_LATEST_PAYMENT(FIRST, NEXT)                                                                                         \
    VONU_CARD(FIRST, NEXT)                                                                                                       \
    NEXT(PayId, VONU_WHOLE)

// Log: the audit trail ("Where" and "When" are keywords: always quoted).
#define VONU_LOG(FIRST, NEXT)                                                                                                    \
    FIRST(ID, VONU_AUTOKEY)                                                                                                      \
    NEXT(What, VONU_TEXT)                                                                                                        \
    NEXT(Where, VONU_TEXT)                                                                                                       \
    NEXT(When, VONU_DATE)                                                                                                        \
    NEXT(Who, VONU_TEXT)                                                                                                         \
    NEXT(Note, VONU_TEXT)

// Interest: the interest-run log.
#define VONU_INTEREST_LOG(FIRST, NEXT)                                                                                           \
    FIRST(ID, VONU_AUTOKEY)                                                                                                      \
    NEXT(when, VONU_DATE)                                                                                                        \
    NEXT(interes_cal, VONU_TEXT)                                                                                                 \
    NEXT(who, VONU_TEXT)                                                                                                         \
    NEXT(note, VONU_TEXT)

// temp, spending and service: a customer's dealings.
#define VONU_HISTORY(FIRST, NEXT)                                                                                                \
    FIRST(description, VONU_TEXT)                                                                                                \
    NEXT(tt_price, VONU_NUMBER)                                                                                                  \
    NEXT(s_date, VONU_DATE)                                                                                                      \
    NEXT(s_group, VONU_TEXT)                                                                                                     \
    NEXT(s_group2, VONU_TEXT)                                                                                                    \
    NEXT(employee, VONU_TEXT)                                                                                                    \
    NEXT(c_code, VONU_TEXT)

// Customer: fifty columns whose order the list, the export and the import rely on. ID is never
// reused, since a customer's code is made from it.
#define VONU_CUSTOMER(FIRST, NEXT)                                                                                               \
    FIRST(ID, VONU_AUTOKEY)                                                                                                      \
    NEXT(C_code, VONU_TEXT)                                                                                                      \
    NEXT(C_prename, VONU_TEXT)                                                                                                   \
    NEXT(C_name, VONU_TEXT)                                                                                                      \
    NEXT(C_Sname, VONU_TEXT)                                                                                                     \
    NEXT(birthday, VONU_DATE)                                                                                                    \
    NEXT(C_age, VONU_WHOLE)                                                                                                      \
    NEXT(C_ID, VONU_TEXT)                                                                                                        \
    NEXT(C_address, VONU_TEXT)                                                                                                   \
    NEXT(C_moo, VONU_TEXT)                                                                                                       \
    NEXT(C_soi, VONU_TEXT)                                                                                                       \
    NEXT(C_road, VONU_TEXT)                                                                                                      \
    NEXT(C_tumbol, VONU_TEXT)                                                                                                    \
    NEXT(C_Ampor, VONU_TEXT)                                                                                                     \
    NEXT(C_Province, VONU_TEXT)                                                                                                  \
    NEXT(C_MP, VONU_TEXT)                                                                                                        \
    NEXT(C_HP, VONU_TEXT)                                                                                                        \
    NEXT(C_FAX, VONU_TEXT)                                                                                                       \
    NEXT(user1, VONU_TEXT)                                                                                                       \
    NEXT(user2, VONU_TEXT)                                                                                                       \
    NEXT(user3, VONU_TEXT)                                                                                                       \
    NEXT(user4, VONU_NUMBER)                                                                                                     \
    NEXT(user5, VONU_DATE)                                                                                                       \
    NEXT(email, VONU_TEXT)                                                                                                       \
    NEXT(Note, VONU_TEXT)                                                                                                        \
    NEXT(image1, VONU_TEXT)                                                                                                      \
    NEXT(image2, VONU_TEXT)                                                                                                      \
    NEXT(image3, VONU_TEXT)                                                                                                      \
    NEXT(Excel_file, VONU_TEXT)                                                                                                  \
    NEXT(dt_im1, VONU_TEXT)                                                                                                      \
    NEXT(dt_im2, VONU_TEXT)                                                                                                      \
    NEXT(dt_im3, VONU_TEXT)                                                                                                      \
    NEXT(Excel_name, VONU_TEXT)                                                                                                  \
    NEXT(C_income, VONU_NUMBER)                                                                                                  \
    NEXT(city_call, "TEXT DEFAULT 'False'")                                                                                      \
    NEXT(class, VONU_TEXT)                                                                                                       \
    NEXT(sex, VONU_TEXT)                                                                                                         \
    NEXT(education, VONU_TEXT)                                                                                                   \
    NEXT(marrital, VONU_TEXT)                                                                                                    \
    NEXT(spouse, VONU_TEXT)                                                                                                      \
    NEXT(spouse_occ, VONU_TEXT)                                                                                                  \
    NEXT(spouse_detail, VONU_TEXT)                                                                                               \
    NEXT(Spare1, VONU_TEXT)                                                                                                      \
    NEXT(Spare2, VONU_TEXT)                                                                                                      \
    NEXT(Spare3, VONU_TEXT)                                                                                                      \
    NEXT(Full_address1, VONU_TEXT)                                                                                               \
    NEXT(Full_address2, VONU_TEXT)                                                                                               \
    NEXT(zip, VONU_TEXT)                                                                                                         \
    NEXT(month_birth, VONU_TEXT)                                                                                                 \
    NEXT(C_point, VONU_NUMBER)

// The Customer columns that the search keys and the filter compare with "contains" (the trigram
// index Customer_contains holds them).
#define VONU_CUSTOMER_CONTAINS(FIRST, NEXT)                                                                                      \
    FIRST(C_code, VONU_TEXT)                                                                                                     \
    NEXT(C_name, VONU_TEXT)                                                                                                      \
    NEXT(C_Sname, VONU_TEXT)                                                                                                     \
    NEXT(C_ID, VONU_TEXT)                                                                                                        \
    NEXT(C_MP, VONU_TEXT)                                                                                                        \
    NEXT(user1, VONU_TEXT)                                                                                                       \
    NEXT(user2, VONU_TEXT)                                                                                                       \
    NEXT(user3, VONU_TEXT)                                                                                                       \
    NEXT(email, VONU_TEXT)
// The plain list of the contains columns, each name in double quotes so SQL reads it as an
// identifier even where it is a keyword. FIRST adds no comma and NEXT starts with one. So
// VONU_CUSTOMER_CONTAINS(VONU_CONTAINS_FIRST, VONU_CONTAINS_NEXT) becomes, by joining adjacent
// literals, "C_code", "C_name", "C_Sname" and so on up to "email": nine names and eight commas.
// Every CONTAINS expander ignores its type argument, so only the names matter here.
#define VONU_CONTAINS_FIRST(name, type) "\"" #name "\""
// The pair must be used together, with FIRST in the first slot. Passing NEXT for both would make
// the list start with , "C_code", which breaks the statement unless text before it already
// supplies a column.
#define VONU_CONTAINS_NEXT(name, type) ", \"" #name "\""
// The same nine names prefixed with new., which is how an SQLite trigger body refers to the row as
// it is after an INSERT or UPDATE. Outside a trigger, or in a DELETE trigger, new. has no row to
// refer to and the statement is rejected. The expansion reads new."C_code", new."C_name" and so
// on, in the same order as the plain list, so position n of one list matches position n of the
// other.
#define VONU_CONTAINS_NEW_FIRST(name, type) "new.\"" #name "\""
// The prefix sits outside the quotes: new."C_name", not "new.C_name", which SQL would read as a
// single column whose name contains a dot.
#define VONU_CONTAINS_NEW_NEXT(name, type) ", new.\"" #name "\""
// Prefixed with old., the row as it was before an UPDATE or DELETE. An INSERT trigger has no old
// row, so these lists fit only UPDATE and DELETE triggers. An UPDATE trigger has both rows, so it
// can use the old. and the new. list side by side, in the same column order.
#define VONU_CONTAINS_OLD_FIRST(name, type) "old.\"" #name "\""
// Like the new. form, this keeps the nine names in VONU_CUSTOMER_CONTAINS order, so an old. list
// and a new. list aimed at the same target line up column for column.
#define VONU_CONTAINS_OLD_NEXT(name, type) ", old.\"" #name "\""
// The same with the mark the trigram index reads after each text (char(1), which no one types).
#define VONU_CONTAINS_MARKED_FIRST(name, type) "\"" #name "\" || char(1) AS \"" #name "\""
// Cut into overlapping three-character pieces, a text of n characters gives n − 2 of them, so the
// mark adds exactly one. For example, 'abc' gives one piece and 'abc' plus the mark gives two, the
// new one ending in char(1). A two-character value gives no piece unmarked but one once marked.
#define VONU_CONTAINS_MARKED_NEXT(name, type) ", \"" #name "\" || char(1) AS \"" #name "\""
// The new. and old. marked forms have no AS alias. They give bare expressions, which is what a
// VALUES list or an argument list takes, and SQLite rejects AS there. Example: new."C_MP" ||
// char(1), in the position C_MP holds in VONU_CUSTOMER_CONTAINS.
#define VONU_CONTAINS_MARKED_NEW_FIRST(name, type) "new.\"" #name "\" || char(1)"
// Apart from the prefix, this yields the same text for a row as the marked SELECT list does, so a
// value marked by a trigger and the same value marked by a query over the table are equal strings.
#define VONU_CONTAINS_MARKED_NEW_NEXT(name, type) ", new.\"" #name "\" || char(1)"
// Old values are marked the same way, so the text built for the previous row equals, character for
// character, the text built for it from new. when it was inserted or last updated. This holds only
// if neither VONU_CUSTOMER_CONTAINS nor the mark changed in between.
#define VONU_CONTAINS_MARKED_OLD_FIRST(name, type) "old.\"" #name "\" || char(1)"
// All six MARKED forms have to change together if the mark ever changes, since a text marked one
// way never equals the same text marked another.
#define VONU_CONTAINS_MARKED_OLD_NEXT(name, type) ", old.\"" #name "\" || char(1)"

// Place lookup rows: a code, province, district, sub-district and post code, all TEXT, so a post
// code keeps any leading zeros as typed. No column is UNIQUE, so the same Post_code may appear on
// several rows. Customer and the settings row store their own place texts (C_tumbol, C_Ampor,
// C_Province, zip; tumbol, ampur, Province, zip), not an ID from here, so editing or deleting a
// row here changes no stored address.
#define VONU_POST_CODE(FIRST, NEXT)                                                                                              \
    FIRST(ID, VONU_AUTOKEY)                                                                                                      \
    NEXT(location_code, VONU_TEXT)                                                                                               \
    NEXT(Province, VONU_TEXT)                                                                                                    \
    NEXT(District, VONU_TEXT)                                                                                                    \
    NEXT(Sub_district, VONU_TEXT)                                                                                                \
    NEXT(Post_code, VONU_TEXT)

// Each pre_name row also carries a sex text. Customer keeps C_prename and sex as its own text
// columns, not as an id from here, so deleting a row here leaves customers that used it unchanged.
// id is an AUTOKEY, so a deleted row's id is never given to a new one.
#define VONU_PRE_NAME(FIRST, NEXT)                                                                                               \
    FIRST(id, VONU_AUTOKEY)                                                                                                      \
    NEXT(pre_name, VONU_TEXT)                                                                                                    \
    NEXT(sex, VONU_TEXT)

// size (customer groups) and status_cust (customer statuses).
#define VONU_NAME_LIST(FIRST, NEXT)                                                                                              \
    FIRST(id, VONU_AUTOKEY)                                                                                                      \
    NEXT(size, VONU_TEXT)

// Rows pair a db_field text and a field_index with a user_caption. ID is a plain INTEGER PRIMARY
// KEY, so the inserting code may give IDs itself, and a deleted largest ID can come back. db_field
// is plain TEXT with no link to any table's columns, so renaming or removing a column in these
// macros leaves rows here unchanged, still holding the old text.
#define VONU_USER_COLUMN(FIRST, NEXT)                                                                                            \
    FIRST(ID, "INTEGER PRIMARY KEY")                                                                                             \
    NEXT(db_field, VONU_TEXT)                                                                                                    \
    NEXT(field_index, VONU_WHOLE)                                                                                                \
    NEXT(user_caption, VONU_TEXT)

// Expanders.
#define VONU_DDL_FIRST(name, type) "\"" #name "\" " type
// Only the name is stringified with #, which does not expand it; class is a C++ keyword but the
// preprocessor treats it as an identifier, and the double quotes keep Where and When from being
// read as SQL keywords. type is used bare, so it is expanded first: NEXT(fee, VONU_NUMBER) joins
// to , "fee" REAL. Traced, VONU_CREATE_TABLE("steps", VONU_PENALTY_STEP) is CREATE TABLE IF NOT
// EXISTS "steps" ("ID" INTEGER PRIMARY KEY AUTOINCREMENT, "duration" INTEGER, "fee" REAL). The
// table argument must be a string literal, since it is joined by adjacency.
#define VONU_DDL_NEXT(name, type) ", \"" #name "\" " type
// Each name becomes QStringLiteral("name") followed by a comma, so VONU_NAME in every slot, inside
// braces, gives a complete initializer list in which the final trailing comma is allowed.
// VONU_PENALTY_STEP(VONU_NAME, VONU_NAME) yields ID, duration and fee, unquoted and in stored
// order, so index n is column n. VONU_LATEST_PAYMENT(VONU_NAME, VONU_NAME) gives the card's names
// followed by PayId, so a column added to VONU_CARD lands before PayId in both tables.
#define VONU_NAME(name, type) QStringLiteral(#name),
// Expands to nothing, so it removes whatever slot it is passed for. VONU_CARD(VONU_SKIP,
// VONU_NAME) gives the card's names from Policy_no on, without ID. VONU_POLICY(VONU_SKIP,
// VONU_SKIP, VONU_NAME) keeps only the SHARED slots: Policy_no, plub, pay_no and
// last_cal_after_pay. Skipping FIRST under an SQL expander leaves the next column's leading comma
// first. VONU_CREATE_TABLE passes two expanders, so a three-slot macro like VONU_POLICY must be
// wrapped down to two slots before it is given to it.
#define VONU_SKIP(name, type)
// A "CREATE TABLE IF NOT EXISTS" statement literal for `table` from its column macro.
#define VONU_CREATE_TABLE(table, COLUMNS) "CREATE TABLE IF NOT EXISTS \"" table "\" (" COLUMNS(VONU_DDL_FIRST, VONU_DDL_NEXT) ")"
