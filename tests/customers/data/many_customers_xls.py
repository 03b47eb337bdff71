# The same 5,000 customers as many_customers_xlsx.py (without the formula) as a legacy .xls.
import sys, xlwt
book = xlwt.Workbook(encoding="utf-8")
sheet = book.add_sheet("Sheet1")
phone = xlwt.easyxf(num_format_str="0000000000")
income = xlwt.easyxf(num_format_str="#,##0")
for column, caption in enumerate(sys.argv[2].split("\t")):
    sheet.write(0, column, caption)
for i in range(1, 5001):
    sheet.write(i, 0, str(i))
    sheet.write(i, 1, "นาย")
    sheet.write(i, 2, "ลูกค้า %d" % i)
    sheet.write(i, 14, 812345678, phone)
    sheet.write(i, 20, 15000, income)
book.save(sys.argv[1])
