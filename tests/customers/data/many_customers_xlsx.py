# 5,000 customers in sheet rows 2 to 5001 (codes "1" to "5000", prefix "นาย"), the mobile number
# 812345678 in column O under "0000000000", 15000 in column U under "#,##0", and in X2 a formula
# that openpyxl leaves without a result. Writes the .xlsx named by the first argument.
import sys, openpyxl
from openpyxl.cell import WriteOnlyCell
book = openpyxl.Workbook(write_only=True)
sheet = book.create_sheet()
sheet.append(sys.argv[2].split("\t"))
for i in range(1, 5001):
    phone = WriteOnlyCell(sheet, 812345678)
    phone.number_format = "0000000000"
    income = WriteOnlyCell(sheet, 15000)
    income.number_format = "#,##0"
    row = [str(i), "นาย", "ลูกค้า %d" % i] + [None] * 11 + [phone] + [None] * 5 + [income]
    if i == 1:
        row += [None, None, "=1+1"]
    sheet.append(row)
book.save(sys.argv[1])
