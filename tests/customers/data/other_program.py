# A customer workbook as openpyxl writes it, with what openpyxl does not write put in by hand: F001
# with a formula never calculated (X2), an empty row, then F002 with a formula's stored result (X4),
# its name as a shared string, a date, a Boolean and numbers under the formats a register uses.
import re, sys, zipfile, datetime, openpyxl
book = openpyxl.Workbook()
sheet = book.active
sheet.append(sys.argv[2].split("\t"))
def put(ref, value, form=None):
    sheet[ref] = value
    if form:
        sheet[ref].number_format = form
for ref, value in (("A2", "F001"), ("B2", "นาย"), ("C2", "มีสูตร"), ("X2", "=1+1"),
                   ("A4", "F002"), ("B4", "นาง"), ("C4", "ค่าที่คำนวณแล้ว"), ("X4", "=2+3")):
    put(ref, value)
put("E4", datetime.date(1980, 5, 17))
put("G4", 12345678901, "0000000000000")
put("O4", 812345678, "0000000000")
put("P4", 21234567)
put("R4", True)
put("S4", 1234.5, "#,##0.00")
put("T4", 42, "@")
put("U4", 15000, "#,##0")
book.save(sys.argv[1])
with zipfile.ZipFile(sys.argv[1]) as z:
    parts = {name: z.read(name).decode() for name in z.namelist()}
part = "xl/worksheets/sheet1.xml"
parts[part] = parts[part].replace("<f>2+3</f><v></v>", "<f>2+3</f><v>5</v>")
parts[part] = re.sub(r'<c r="C4" t="inlineStr"><is><t>[^<]*</t></is></c>', '<c r="C4" t="s"><v>0</v></c>', parts[part])
assert "<v>5</v>" in parts[part] and 't="s"' in parts[part] and "<f>1+1</f><v></v>" in parts[part]
main = "http://schemas.openxmlformats.org/"
parts["xl/sharedStrings.xml"] = ('<sst xmlns="' + main + 'spreadsheetml/2006/main" count="1" uniqueCount="1">'
                                 "<si><t>ค่าที่คำนวณแล้ว</t></si></sst>")
parts["xl/_rels/workbook.xml.rels"] = parts["xl/_rels/workbook.xml.rels"].replace("</Relationships>",
    '<Relationship Id="rIdStrings" Type="' + main + 'officeDocument/2006/relationships/sharedStrings" '
    'Target="sharedStrings.xml"/></Relationships>')
parts["[Content_Types].xml"] = parts["[Content_Types].xml"].replace("</Types>",
    '<Override PartName="/xl/sharedStrings.xml" ContentType="application/'
    'vnd.openxmlformats-officedocument.spreadsheetml.sharedStrings+xml"/></Types>')
with zipfile.ZipFile(sys.argv[1], "w", zipfile.ZIP_DEFLATED) as z:
    for name, text in parts.items():
        z.writestr(name, text.encode())
