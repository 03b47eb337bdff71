# One customer (E1) whose numbers stand under formats a register may meet: 12345 under an
# exponent in O (C_MP, text) and V (user5, a date column), -5 under "0;;" in P (C_HP) and U
# (user4, a number), -5 and 5 under ";;;" in R and S (user1, user2). Writes an .xlsx (openpyxl)
# or a legacy .xls (xlwt), by the ending of the name it is given.
import sys
path, header = sys.argv[1], sys.argv[2].split("\t")
cells = [(0, "E1", None), (1, "นาย", None), (2, "ตัวเลข", None),
         (14, 12345, "0.000E+00"), (21, 12345, "0.000E+00"), (15, -5, "0;;"), (20, -5, "0;;"),
         (17, -5, ";;;"), (18, 5, ";;;")]
if path.endswith(".xls"):
    import xlwt
    book = xlwt.Workbook(encoding="utf-8")
    sheet = book.add_sheet("Sheet1")
    for column, caption in enumerate(header):
        sheet.write(0, column, caption)
    for column, value, form in cells:
        sheet.write(1, column, value, xlwt.easyxf(num_format_str=form) if form else xlwt.Style.default_style)
else:
    import openpyxl
    book = openpyxl.Workbook()
    sheet = book.active
    sheet.append(header)
    for column, value, form in cells:
        cell = sheet.cell(row=2, column=column + 1, value=value)
        if form:
            cell.number_format = form
book.save(path)
